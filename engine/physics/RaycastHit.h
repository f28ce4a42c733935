/*
 * Result record of a ray query: what was struck, where, and how far away.
 */
#pragma once
#include <glm/glm.hpp>

#include "engine/core/Ray.h"

namespace zen {

class Collider;
class SceneObject;

struct RaycastHit {
  Collider* collider = nullptr;
  SceneObject* object = nullptr;
  glm::vec3 point{0.0f};
  glm::vec3 normal{0.0f};
  float distance = 0;
};

}  // namespace zen
