#pragma once
#include <memory>

#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace zen {

class PhysicsWorld;

// A dynamic body simulated by the physics world. Its colliders are the colliders on the same
// object and on its children (a compound shape).
class RigidBody : public Component {
 public:
  RigidBody();
  ~RigidBody() override;

  float mass = 1.0f;
  float drag = 0.0f;         // linear damping per second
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

  void Awake() override;
  void OnDestroy() override;
  void OnEnable() override;
  void OnDisable() override;
  std::string_view TypeName() const override { return "RigidBody"; }

  // Physics side.
  struct Impl;
  Impl* GetImpl() const { return impl_.get(); }

 private:
  std::unique_ptr<Impl> impl_;
};

}  // namespace zen
