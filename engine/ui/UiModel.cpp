/*
 * Fits a mesh into a UI box by building one matrix. ScreenMatrix gets the mesh from GetMesh,
 * measures it again only when its id or version changes, then picks one uniform scale for the box.
 * A missing or empty mesh gives the zero matrix.
 */
#include "engine/ui/UiModel.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/SceneObject.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"

namespace zen {

const Mesh* UiModel::GetMesh() const {
  const MeshFilter* filter = Object().GetComponent<MeshFilter>();
  return filter && filter->mesh ? filter->mesh.get() : nullptr;
}

glm::mat4 UiModel::ScreenMatrix(const UiLayout::Box& box) const {
  const Mesh* mesh = GetMesh();
  if (!mesh || mesh->VertexCount() == 0) return glm::mat4(0.0f);
  if (mesh->Id() != meshId_ || mesh->Version() != meshVersion_) {
    centre_ = (mesh->BoundsMin() + mesh->BoundsMax()) * 0.5f;
    halfSize_ = (mesh->BoundsMax() - mesh->BoundsMin()) * 0.5f;
    float reach = 0.0f;
    for (const glm::vec3& p : mesh->positions) reach = std::max(reach, glm::length(p - centre_));
    radius_ = reach;
    meshId_ = mesh->Id();
    meshVersion_ = mesh->Version();
  }
  glm::vec2 size = box.Size();
  float scale = 0.0f;
  if (fit == Fit::Sphere) {
    // A radius of 2 in a 200 by 100 box with fill 0.9 gives 0.9 * 50 / 2 = 22.5 pixels a unit.
    if (radius_ > 0) scale = fill * 0.5f * std::min(size.x, size.y) / radius_;
  } else {
    // A flat axis gets a huge limit, so the other axis decides.
    float sx = halfSize_.x > 0 ? size.x * 0.5f / halfSize_.x : 1e9f;
    float sy = halfSize_.y > 0 ? size.y * 0.5f / halfSize_.y : 1e9f;
    scale = fill * std::min(sx, sy);
    if (scale >= 1e9f) scale = 0.0f;
  }
  glm::vec2 c = box.Center();
  // Vertices meet these steps in reverse: centred, turned, scaled, then moved to the box, so the
  // mesh turns about its own centre.
  glm::mat4 m = glm::translate(glm::mat4(1.0f), glm::vec3(c, 0.0f));
  m = glm::scale(m, glm::vec3(scale));
  m = m * glm::mat4_cast(Object().transform.LocalRotation());
  return glm::translate(m, -centre_);
}

}  // namespace zen
