/*
 * Velocity and force calls go to the live Bullet body when there is one, and otherwise to pending
 * values held in the record. The enable, disable and destroy hooks join and leave the physics
 * world, using the record's world pointer to tell whether there is anything to leave. Impulses are
 * built on the velocity getter and setter, so they work in both states.
 */
#include "engine/physics/RigidBody.h"

#include <algorithm>

#include "engine/core/Current.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/PhysicsRecords.h"
#include "engine/physics/PhysicsWorld.h"

namespace zen {

RigidBody::RigidBody() : impl_(std::make_unique<Impl>()) {}

RigidBody::~RigidBody() {
  if (impl_->world) impl_->world->RemoveBody(*this);
}

// A mass of 0 counts as 0.0001, which keeps the division in AddImpulse finite: an impulse of 1
// then adds 10000 to the velocity.
float RigidBody::EffectiveMass() const {
  return std::max(mass, kMinMass);
}

glm::vec3 RigidBody::Velocity() const {
  if (impl_->body) return ToGlm(impl_->body->getLinearVelocity());
  return impl_->pendingVelocity;
}

void RigidBody::SetVelocity(const glm::vec3& v) {
  if (impl_->body) {
    impl_->body->setLinearVelocity(ToBt(v));
    // Bullet does not move a sleeping body, and setting its velocity does not wake it.
    impl_->body->activate(true);
  } else {
    impl_->pendingVelocity = v;
  }
}

glm::vec3 RigidBody::AngularVelocity() const {
  if (impl_->body) return ToGlm(impl_->body->getAngularVelocity());
  return impl_->pendingAngular;
}

void RigidBody::SetAngularVelocity(const glm::vec3& w) {
  if (impl_->body) {
    impl_->body->setAngularVelocity(ToBt(w));
    impl_->body->activate(true);
  } else {
    impl_->pendingAngular = w;
  }
}

void RigidBody::AddImpulse(const glm::vec3& impulse) {
  if (isKinematic) return;
  // Straight from the current mass, so a mass changed this frame already counts.
  SetVelocity(Velocity() + impulse / EffectiveMass());
}

void RigidBody::AddRelativeImpulse(const glm::vec3& impulse) {
  AddImpulse(GetTransform().Rotation() * impulse);
}

void RigidBody::AddForce(const glm::vec3& force) {
  if (isKinematic) return;
  if (impl_->body) {
    impl_->body->applyCentralForce(ToBt(force));
    impl_->body->activate(true);
  } else {
    impl_->pendingForce += force;
  }
}

void RigidBody::Sleep() {
  if (!impl_->body) {
    impl_->pendingVelocity = impl_->pendingAngular = glm::vec3(0.0f);
    return;
  }
  if (isKinematic) return;
  impl_->body->setLinearVelocity(btVector3(0, 0, 0));
  impl_->body->setAngularVelocity(btVector3(0, 0, 0));
  // The velocities are zeroed first, so a later wake-up does not resume the old motion.
  impl_->body->setActivationState(ISLAND_SLEEPING);
}

void RigidBody::WakeUp() {
  if (impl_->body) impl_->body->activate(true);
}

bool RigidBody::IsSleeping() const {
  return impl_->body && impl_->body->getActivationState() == ISLAND_SLEEPING;
}

void RigidBody::Awake() {}

void RigidBody::OnEnable() {
  PhysicsWorld* world = Current<PhysicsWorld>::Find();
  if (world && IsActiveAndEnabled()) world->AddBody(*this);
}

void RigidBody::OnDisable() {
  if (impl_->world) impl_->world->RemoveBody(*this);
}

void RigidBody::OnDestroy() {
  if (impl_->world) impl_->world->RemoveBody(*this);
}

}  // namespace zen
