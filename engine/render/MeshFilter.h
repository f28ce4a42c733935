#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/render/Mesh.h"

namespace zen {

// Holds the mesh that the MeshRenderer of the same object draws.
class MeshFilter : public Component {
 public:
  MeshFilter() = default;
  explicit MeshFilter(std::shared_ptr<Mesh> m) : mesh(std::move(m)) {}

  std::shared_ptr<Mesh> mesh;
  // A cheaper stand-in, drawn where it cannot be told from `mesh`: its surface strays from
  // mesh's by at most `distantTolerance` (in the mesh's own units), and it is drawn once that
  // is under a device pixel on the screen (see DrawList::PixelsPerUnit).
  std::shared_ptr<Mesh> distant;
  float distantTolerance = 0.0f;

  std::string_view TypeName() const override { return "MeshFilter"; }
};

}  // namespace zen
