/*
 * Gives each added part one flat colour and appends it, placed, to a single growing mesh.
 */
#include "content/looks/MeshBuilder.h"

#include <glm/gtc/matrix_transform.hpp>

namespace zentoro {

MeshBuilder& MeshBuilder::Add(const zen::Mesh& part, glm::vec4 color, glm::vec3 at,
                              glm::quat rotation, glm::vec3 scale) {
  // Colours go on a copy, as callers reuse one unit mesh for many parts.
  zen::Mesh coloured = part;
  coloured.colors.assign(coloured.positions.size(), color);
  glm::mat4 t = glm::translate(glm::mat4(1.0f), at) * glm::mat4_cast(rotation) *
                glm::scale(glm::mat4(1.0f), scale);
  mesh_->Append(coloured, t);
  return *this;
}

}  // namespace zentoro
