/*
 * Ties each collider's life to the physics world and tells that world when a shape is out of date.
 * Enabling registers the collider with the current world, if one is found; disabling, destroying
 * and the destructor take it out again. The size setters store the new value and mark the shape
 * stale through ShapeChanged.
 */
#include "engine/physics/Collider.h"

#include "engine/core/Current.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/PhysicsRecords.h"
#include "engine/physics/PhysicsWorld.h"

namespace zen {

Collider::Collider() : impl_(std::make_unique<Impl>()) {}

// Often the collider is already out by now: RemoveCollider clears impl_->world, so a second
// removal does nothing.
Collider::~Collider() {
  if (impl_->world) impl_->world->RemoveCollider(*this);
}

void Collider::Awake() {}

void Collider::OnEnable() {
  PhysicsWorld* world = Current<PhysicsWorld>::Find();
  if (world && IsActiveAndEnabled()) world->AddCollider(*this);
}

void Collider::OnDisable() {
  if (impl_->world) impl_->world->RemoveCollider(*this);
}

void Collider::OnDestroy() {
  if (impl_->world) impl_->world->RemoveCollider(*this);
}

void Collider::ShapeChanged() {
  if (impl_->world)
    impl_->world->ColliderShapeChanged(*this);
  else
    impl_->shapeDirty = true;
}

glm::vec3 Collider::WorldCenter() const {
  return GetTransform().TransformPoint(center);
}

glm::quat Collider::WorldRotation() const {
  return GetTransform().Rotation() * rotation;
}

// At most one of the two is set: body for a solid part, follows for a trigger.
RigidBody* Collider::AttachedRigidBody() const {
  return impl_->body ? impl_->body : impl_->follows;
}

void SphereCollider::SetRadius(float r) {
  radius_ = r;
  ShapeChanged();
}

void CapsuleCollider::SetRadius(float r) {
  radius_ = r;
  ShapeChanged();
}

void CapsuleCollider::SetHeight(float h) {
  height_ = h;
  ShapeChanged();
}

void CapsuleCollider::SetDirection(Axis a) {
  direction_ = a;
  ShapeChanged();
}

void BoxCollider::SetSize(const glm::vec3& s) {
  size_ = s;
  ShapeChanged();
}

}  // namespace zen
