#pragma once
#include <memory>

#include <glm/glm.hpp>

#include "engine/physics/Ray.h"

namespace zen {

class Scene;

// The Bullet world of the running scene, stepped at the fixed step. Each step it takes the
// placements of static and kinematic colliders from their objects, simulates, writes dynamic
// bodies back to their objects, then delivers new solid contacts and trigger entries (once per
// pair until the pair separates) to the components of both objects.
class PhysicsWorld {
 public:
  PhysicsWorld();
  ~PhysicsWorld();

  glm::vec3 gravity{0.0f, -9.81f, 0.0f};

  void Step(Scene& scene, float dt);
  // The nearest hit within maxDistance, skipping triggers and colliders that ignore rays.
  bool Raycast(const Ray& ray, float maxDistance, RaycastHit& hit);

  struct Impl;
  Impl& GetImpl() { return *impl_; }

 private:
  std::unique_ptr<Impl> impl_;
};

}  // namespace zen
