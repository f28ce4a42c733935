#pragma once
// Physics side of colliders and rigid bodies: what the world keeps per registered component.
// Only the physics sources include this header; game code sees the component headers.
#include <cstdint>
#include <memory>
#include <vector>

#include <btBulletDynamicsCommon.h>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"

namespace zen {

inline btVector3 ToBt(const glm::vec3& v) {
  return {v.x, v.y, v.z};
}
inline glm::vec3 ToGlm(const btVector3& v) {
  return {v.x(), v.y(), v.z()};
}
inline btQuaternion ToBt(const glm::quat& q) {
  return {q.x, q.y, q.z, q.w};
}
inline glm::quat ToGlm(const btQuaternion& q) {
  return {q.w(), q.x(), q.y(), q.z()};
}

// What a Bullet collision object stands for (its user index); the user pointer is the
// Collider (standalone shape) or the RigidBody.
enum class PhysicsOwner : int { None = 0, Collider = 1, Body = 2 };

struct Collider::Impl {
  PhysicsWorld* world = nullptr;  // the world it is registered with, or null
  std::uint64_t id = 0;           // serial of this registration; 0 when not in a world

  std::unique_ptr<btCollisionShape> shape;  // sized with the object's scale
  glm::vec3 builtScale{0.0f};
  bool shapeDirty = true;
  // The transform's stamp when its scale was last seen to be builtScale.
  std::uint64_t scaleStamp = 0;

  // A solid collider under a rigid body is a part of that body's shape.
  RigidBody* body = nullptr;
  // Any other collider is an object of its own: static (or moved by its transform), or a
  // trigger that follows the body it sits under.
  std::unique_ptr<btCollisionObject> object;
  RigidBody* follows = nullptr;
  glm::vec3 placedPosition{0.0f};
  glm::quat placedRotation{1.0f, 0.0f, 0.0f, 0.0f};
  // What the placement was worked out from: the transform's stamp and the collider's offsets.
  std::uint64_t placedStamp = 0;
  glm::vec3 placedCenter{0.0f};
  glm::quat placedOffset{1.0f, 0.0f, 0.0f, 0.0f};
  float appliedFriction = -1, appliedRestitution = -1;
};

struct RigidBody::Impl {
  PhysicsWorld* world = nullptr;
  std::uint64_t id = 0;

  std::unique_ptr<btRigidBody> body;
  std::unique_ptr<btCompoundShape> compound;  // when the body has more than one part
  btEmptyShape empty;                         // a body without colliders
  std::vector<Collider*> parts;               // solid colliders, in compound child order
  bool rebuild = true;
  bool inWorld = false;

  // Set before the body exists in the world; applied when it joins.
  glm::vec3 pendingVelocity{0.0f};
  glm::vec3 pendingAngular{0.0f};
  glm::vec3 pendingForce{0.0f};

  // The placement last written to (or taken from) the object, to see game-code teleports.
  glm::vec3 writtenPosition{0.0f};
  glm::quat writtenRotation{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 stepStartVelocity{0.0f};

  // Settings as last given to Bullet.
  float appliedMass = -1, appliedDrag = -1, appliedAngularDrag = -1;
  bool appliedGravity = true, appliedKinematic = false, appliedCcd = false;
  glm::vec3 appliedWorldGravity{0.0f};
};

}  // namespace zen
