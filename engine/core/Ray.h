#pragma once
#include <glm/glm.hpp>

namespace zen {

// A half-line in world space: what a camera casts through a screen point and the physics
// world follows to its nearest hit.
struct Ray {
  glm::vec3 origin{0.0f};
  glm::vec3 direction{0, 0, 1};  // unit length
  glm::vec3 At(float distance) const { return origin + direction * distance; }
};

}  // namespace zen
