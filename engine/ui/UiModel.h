#pragma once
#include <cstdint>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/ui/UiLayout.h"

namespace zen {

class Mesh;

// Shows its object's mesh (MeshFilter and MeshRenderer on the same object) as part of the
// UI: drawn with the UI in the object's UiRect box, above the UI drawn before it and below
// what is drawn after, turned by the object's local rotation and fitted to the box. The 3D
// pass leaves such an object out. A ball on a shop stand, a figure on a card.
class UiModel : public Component {
 public:
  enum class Fit {
    Sphere,  // the vertex farthest from the mesh's centre stays inside, however it turns
    Bounds,  // the unturned bounds fill the box (figures that stand upright)
  };
  Fit fit = Fit::Sphere;
  float fill = 0.9f;  // share of the box the mesh spans
  // Where the light comes from, in screen space (x right, y up, z away from the viewer).
  glm::vec3 lightDirection{0.35f, -0.55f, 0.75f};
  glm::vec3 lightColor{0.85f};
  glm::vec3 ambient{0.5f};

  // The object's mesh, or null.
  const Mesh* GetMesh() const;
  // Mesh space to device pixels for a box on the screen: x and y in pixels from the
  // bottom-left, z in pixels away from the viewer (0 at the box's plane).
  glm::mat4 ScreenMatrix(const UiLayout::Box& box) const;

  std::string_view TypeName() const override { return "UiModel"; }

 private:
  // Cached per mesh and version: the mesh's bounds centre and its reach from there.
  mutable uint64_t meshId_ = 0;
  mutable uint32_t meshVersion_ = 0;
  mutable glm::vec3 centre_{0.0f}, halfSize_{0.0f};
  mutable float radius_ = 0.0f;
};

}  // namespace zen
