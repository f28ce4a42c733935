#pragma once
#include <memory>

#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace zen {

class PhysicsWorld;

// A dynamic body simulated by the physics world. Its colliders are the colliders on the same
// object and on its children (a compound shape). Each step the world writes the body's
// placement back to its object; moving the object from game code places the body there
// (its velocity is kept). A kinematic body follows its object's transform instead.
// Continuous collision works for a body with one convex collider at its origin (the ball).
class RigidBody : public Component {
 public:
  RigidBody();
  ~RigidBody() override;

  float mass = 1.0f;
  // Damping as game engines usually define it: each step v <- v / (1 + drag * dt).
  float drag = 0.0f;
  float angularDrag = 0.05f;
  bool useGravity = true;
  bool isKinematic = false;
  // Continuous collision: a fast body sweeps its path so it cannot pass through thin colliders.
  bool continuousCollision = false;

  glm::vec3 Velocity() const;
  void SetVelocity(const glm::vec3& v);
  glm::vec3 AngularVelocity() const;
  void SetAngularVelocity(const glm::vec3& w);
  // Velocity change = impulse / mass, the impulse read in world axes or the body's own.
  void AddImpulse(const glm::vec3& impulse);
  void AddRelativeImpulse(const glm::vec3& impulse);
  void AddForce(const glm::vec3& force);  // over the next step
  void Sleep();
  void WakeUp();
  bool IsSleeping() const;
  // The mass used for impulses and simulation (mass, but never zero).
  float EffectiveMass() const;
  static constexpr float kMinMass = 1e-4f;

  void Awake() override;
  void OnDestroy() override;
  void OnEnable() override;
  void OnDisable() override;
  std::string_view TypeName() const override { return "RigidBody"; }

 private:
  // The Bullet body behind it is the physics world's alone.
  friend class PhysicsWorld;
  struct Impl;
  Impl* GetImpl() const { return impl_.get(); }
  std::unique_ptr<Impl> impl_;
};

}  // namespace zen
