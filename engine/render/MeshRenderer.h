#pragma once
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace zen {

// Draws the mesh of its object's MeshFilter with one material per mesh (a mesh has one
// part, so extra materials are drawn over the first: an overlay, as with several passes).
// Disabled or on an inactive object it draws nothing.
//
// Shared materials may be used by many renderers. Materials() gives this renderer its own
// copies on first use (as a game changes one object's look without touching the others).
class MeshRenderer : public Component {
 public:
  MeshRenderer() = default;
  explicit MeshRenderer(std::shared_ptr<Material> material);

  // A dark soft disc under the object on the ground (y = 0 of the world).
  bool castShadowBlob = false;
  float shadowRadius = 0.0f;  // metres; 0 = from the mesh's size

  const std::vector<std::shared_ptr<Material>>& SharedMaterials() const { return materials_; }
  void SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials);
  std::shared_ptr<Material> SharedMaterial() const;
  void SetSharedMaterial(std::shared_ptr<Material> material);

  // This renderer's own copies (made once; later shared assignments replace them).
  const std::vector<std::shared_ptr<Material>>& Materials();
  // The first own copy (made if needed), or null when the renderer has no material.
  Material* GetMaterial();
  bool HasOwnMaterials() const { return ownCopies_; }

  std::string_view TypeName() const override { return "MeshRenderer"; }

 private:
  std::vector<std::shared_ptr<Material>> materials_;
  bool ownCopies_ = false;
};

}  // namespace zen
