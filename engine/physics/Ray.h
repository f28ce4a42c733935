/*
 * Carries a ray query and its answer as plain values; the hit's raw pointers start null and own
 * nothing.
 */
#pragma once
#include <glm/glm.hpp>

namespace zen {

class Collider;
class SceneObject;

struct Ray {
  glm::vec3 origin{0.0f};
  glm::vec3 direction{0, 0, 1};  // unit length
  glm::vec3 At(float distance) const { return origin + direction * distance; }
};

struct RaycastHit {
  Collider* collider = nullptr;
  SceneObject* object = nullptr;
  glm::vec3 point{0.0f};
  glm::vec3 normal{0.0f};
  float distance = 0;
};

}  // namespace zen
