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

  std::string_view TypeName() const override { return "MeshFilter"; }
};

}  // namespace zen
