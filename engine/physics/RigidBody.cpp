#include "engine/physics/RigidBody.h"

namespace zen {
struct RigidBody::Impl {
  glm::vec3 velocity{0.0f}, angular{0.0f};
};
RigidBody::RigidBody() : impl_(std::make_unique<Impl>()) {}
RigidBody::~RigidBody() = default;
glm::vec3 RigidBody::Velocity() const { return impl_->velocity; }
void RigidBody::SetVelocity(const glm::vec3& v) { impl_->velocity = v; }
glm::vec3 RigidBody::AngularVelocity() const { return impl_->angular; }
void RigidBody::SetAngularVelocity(const glm::vec3& w) { impl_->angular = w; }
void RigidBody::AddImpulse(const glm::vec3& i) { impl_->velocity += i / mass; }
void RigidBody::AddRelativeImpulse(const glm::vec3& i) { AddImpulse(i); }
void RigidBody::AddForce(const glm::vec3&) {}
void RigidBody::Sleep() {}
void RigidBody::WakeUp() {}
void RigidBody::Awake() {}
void RigidBody::OnDestroy() {}
void RigidBody::OnEnable() {}
void RigidBody::OnDisable() {}
}  // namespace zen
