/*
 * Keeps a renderer's material slots and replaces shared materials with private clones when
 * Materials or GetMaterial first asks for them. One vector serves both roles, and ownCopies_ tells
 * which it holds.
 */
#include "engine/render/MeshRenderer.h"

namespace zen {

MeshRenderer::MeshRenderer(std::shared_ptr<Material> material) {
  if (material) materials_.push_back(std::move(material));
}

void MeshRenderer::SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials) {
  materials_ = std::move(materials);
  ownCopies_ = false;
}

std::shared_ptr<Material> MeshRenderer::SharedMaterial() const {
  return materials_.empty() ? nullptr : materials_.front();
}

void MeshRenderer::SetSharedMaterial(std::shared_ptr<Material> material) {
  if (materials_.empty())
    materials_.push_back(std::move(material));
  else
    materials_.front() = std::move(material);
  // The other slots keep whatever they were; only the replaced one is shared now.
  ownCopies_ = false;
}

// Null slots stay null, so indices still match the shared list. The returned reference is the live
// member, which later assignments change.
const std::vector<std::shared_ptr<Material>>& MeshRenderer::Materials() {
  if (!ownCopies_) {
    for (auto& m : materials_)
      if (m) m = m->Clone();
    ownCopies_ = true;
  }
  return materials_;
}

Material* MeshRenderer::GetMaterial() {
  const auto& m = Materials();
  return m.empty() ? nullptr : m.front().get();
}

}  // namespace zen
