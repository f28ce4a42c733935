#pragma once
#include <memory>

#include <glm/glm.hpp>

#include "engine/physics/RaycastHit.h"

namespace zen {

class Scene;
class Collider;
class RigidBody;

// The Bullet world of the running scene, stepped at the fixed step. Each step it takes the
// placements of static and kinematic colliders from their objects, simulates, writes dynamic
// bodies back to their objects, then delivers new solid contacts and trigger entries (once per
// pair until the pair separates) to the components of both objects.
//
// Contacts and trigger entries are collected after the step and delivered afterwards, so
// handlers may spawn, remove or push objects. An object that was removed, or a collider that
// left the world (disabled, deactivated) in an earlier handler of the same round, gets no
// more deliveries; an object only marked for removal (removed at the end of the frame) still
// gets them, as it still exists this frame. Deliveries go to the enabled components.
// Friction and restitution of a touching pair are the averages of the two colliders'.
class PhysicsWorld {
 public:
  PhysicsWorld();
  ~PhysicsWorld();

  glm::vec3 gravity{0.0f, -9.81f, 0.0f};

  void Step(Scene& scene, float dt);
  // The nearest hit within maxDistance, skipping triggers and colliders that ignore rays.
  bool Raycast(const Ray& ray, float maxDistance, RaycastHit& hit);

  int ColliderCount() const;
  int BodyCount() const;

  struct Impl;  // the Bullet world, known only to the physics sources

 private:
  // Colliders and bodies join while enabled on an active object, and say so themselves.
  friend class Collider;
  friend class RigidBody;
  void AddCollider(Collider& collider);
  void RemoveCollider(Collider& collider);
  void ColliderShapeChanged(Collider& collider);
  void AddBody(RigidBody& body);
  void RemoveBody(RigidBody& body);

  std::unique_ptr<Impl> impl_;
};

}  // namespace zen
