#pragma once
#include <glm/glm.hpp>

#include "engine/core/Ref.h"

namespace zen {

class Collider;

// A solid contact as the components of both objects receive it.
struct Collision {
  ObjectRef other;  // the touched object
  Collider* otherCollider = nullptr;
  glm::vec3 point{0.0f};   // world point of the first contact
  glm::vec3 normal{0.0f};  // pointing from the other object towards this one
  // The other object's velocity minus this one's, as they came together (before the step
  // resolved the contact: the ball's own velocity read in the handler is already resolved).
  glm::vec3 relativeVelocity{0.0f};
};

}  // namespace zen
