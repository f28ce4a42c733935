/*
 * Derives world placement from the local position, rotation and scale, and keeps each result until
 * something up the parent chain changes. Setters write a local field and call Changed(); the world
 * getters come to the WorkOut functions here only when the chain's stamp differs from the one
 * their kept value carries. World setters convert back to local through the parent first. A write
 * to a local field or a new parent has to be followed by Changed(), or this transform and its
 * descendants go on returning old placements.
 */
#include "engine/core/Transform.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/SceneObject.h"

namespace zen {

namespace {

float Wrap360(float degrees) {
  float d = std::fmod(degrees, 360.0f);
  if (d < 0) d += 360.0f;
  // fmod keeps the sign, so -90 becomes 270 above. A tiny negative such as -1e-6 rounds to exactly
  // 360 once 360 is added, and this brings it to 0.
  if (d >= 360.0f) d -= 360.0f;
  return d;
}

}  // namespace

glm::quat Transform::FromEuler(const glm::vec3& degrees) {
  glm::vec3 r = glm::radians(degrees);
  glm::quat qx = glm::angleAxis(r.x, glm::vec3(1, 0, 0));
  glm::quat qy = glm::angleAxis(r.y, glm::vec3(0, 1, 0));
  glm::quat qz = glm::angleAxis(r.z, glm::vec3(0, 0, 1));
  return qy * qx * qz;
}

glm::vec3 Transform::ToEuler(const glm::quat& q) {
  // R = Ry * Rx * Rz; glm matrices are indexed [column][row].
  glm::mat3 m = glm::mat3_cast(glm::normalize(q));
  float r12 = m[2][1];
  float x, y, z;
  // r12 is -sin(x). Within about 0.08 degrees of x = +90 or -90, y and z turn about the same axis
  // and only their combination can be read, so the other branch puts it all in y: (90, 30, 10)
  // comes back as (90, 20, 0).
  if (std::fabs(r12) < 0.999999f) {
    x = std::asin(-r12);
    y = std::atan2(m[2][0], m[2][2]);
    z = std::atan2(m[0][1], m[1][1]);
  } else {
    x = r12 < 0 ? glm::half_pi<float>() : -glm::half_pi<float>();
    y = std::atan2(-m[0][2], m[0][0]);
    z = 0;
  }
  return {Wrap360(glm::degrees(x)), Wrap360(glm::degrees(y)), Wrap360(glm::degrees(z))};
}

void Transform::SetLocalRotation(const glm::quat& q) {
  localRotation_ = glm::normalize(q);
  Changed();
}

glm::vec3 Transform::LocalEulerAngles() const {
  return ToEuler(localRotation_);
}
void Transform::SetLocalEulerAngles(const glm::vec3& degrees) {
  localRotation_ = FromEuler(degrees);
  Changed();
}

glm::mat4 Transform::LocalMatrix() const {
  glm::mat4 m = glm::translate(glm::mat4(1.0f), localPosition_) * glm::mat4_cast(localRotation_);
  return glm::scale(m, localScale_);
}

const glm::mat4& Transform::WorkOutWorld(uint64_t stamp) const {
  world_ = parent_ ? parent_->LocalToWorld() * LocalMatrix() : LocalMatrix();
  worldStamp_ = stamp;
  return world_;
}

const glm::mat4& Transform::WorkOutInverse(uint64_t stamp) const {
  inverse_ = glm::inverse(LocalToWorld());
  inverseStamp_ = stamp;
  return inverse_;
}

glm::vec3 Transform::Position() const {
  // An object's own rotation and scale do not move its origin, so the parent's matrix is enough.
  if (!parent_) return localPosition_;
  return glm::vec3(parent_->LocalToWorld() * glm::vec4(localPosition_, 1.0f));
}

void Transform::SetPosition(const glm::vec3& p) {
  localPosition_ = parent_ ? glm::vec3(parent_->WorldToLocal() * glm::vec4(p, 1.0f)) : p;
  Changed();
}

glm::quat Transform::WorkOutRotation(uint64_t stamp) const {
  // Rotation() comes here only when there is a parent, so parent_ is not tested.
  rotation_ = glm::normalize(parent_->Rotation() * localRotation_);
  rotationStamp_ = stamp;
  return rotation_;
}

void Transform::SetRotation(const glm::quat& q) {
  localRotation_ =
      parent_ ? glm::normalize(glm::inverse(parent_->Rotation()) * q) : glm::normalize(q);
  Changed();
}

glm::vec3 Transform::EulerAngles() const {
  return ToEuler(Rotation());
}
void Transform::SetEulerAngles(const glm::vec3& degrees) {
  SetRotation(FromEuler(degrees));
}

glm::vec3 Transform::WorkOutScale(uint64_t stamp) const {
  // Multiplied axis by axis, so a rotation between parent and child is not accounted for: (2, 1,
  // 1) over (1, 3, 1) gives (2, 3, 1).
  scale_ = parent_->LossyScale() * localScale_;
  scaleStamp_ = stamp;
  return scale_;
}

glm::vec3 Transform::TransformPoint(const glm::vec3& local) const {
  return glm::vec3(LocalToWorld() * glm::vec4(local, 1.0f));
}

glm::vec3 Transform::InverseTransformPoint(const glm::vec3& world) const {
  return glm::vec3(WorldToLocal() * glm::vec4(world, 1.0f));
}

void Transform::Translate(const glm::vec3& delta, Space space) {
  // The vector is turned but not scaled: (0, 0, 1) on an object yawed 90 degrees moves it one
  // world unit along +x, whatever its scale.
  glm::vec3 worldDelta = space == Space::Self ? Rotation() * delta : delta;
  SetPosition(Position() + worldDelta);
}

void Transform::Rotate(const glm::vec3& degrees, Space space) {
  glm::quat turn = FromEuler(degrees);
  if (space == Space::Self) {
    localRotation_ = glm::normalize(localRotation_ * turn);
    Changed();
  } else {
    SetRotation(turn * Rotation());
  }
}

void Transform::DetachFromParent() {
  if (!parent_) return;
  auto& siblings = parent_->children_;
  siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  parent_ = nullptr;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  if (parent == parent_) return;
  if (parent && (parent == this || parent->IsChildOf(*this))) return;  // no cycles
  // These are read through the old parent, so they must be taken before the relinking below.
  glm::vec3 worldPos = Position();
  glm::quat worldRot = Rotation();
  glm::vec3 worldScale = LossyScale();
  const bool wasActive = owner_.ActiveInHierarchy();
  DetachFromParent();
  parent_ = parent;
  Changed();
  if (parent_) parent_->children_.push_back(this);
  SceneObject::NoteStructureChange();  // activity and lookups follow the parent
  if (worldPositionStays) {
    SetPosition(worldPos);
    SetRotation(worldRot);
    glm::vec3 parentScale = parent_ ? parent_->LossyScale() : glm::vec3(1.0f);
    // Undoes the product in LossyScale(): world scale 2 under a parent scale of 4 becomes local
    // 0.5.
    localScale_ = worldScale / parentScale;
    Changed();
  }
  owner_.ParentChanged();
  // Put back under an active parent, what was ready to start before it was hidden starts.
  if (owner_.IsLive() && !wasActive && owner_.ActiveInHierarchy()) owner_.NoteTreeReadyToStart();
}

Transform* Transform::GetChild(int index) const {
  if (index < 0 || index >= ChildCount()) return nullptr;
  return children_[index];
}

Transform* Transform::Find(std::string_view name) const {
  for (Transform* child : children_)
    if (child->owner_.Name() == name) return child;
  return nullptr;
}

Transform* Transform::FindDeep(std::string_view name) const {
  // Depth first: a match deep under the first child is returned before a direct child further
  // along the list.
  for (Transform* child : children_) {
    if (child->owner_.Name() == name) return child;
    if (Transform* found = child->FindDeep(name)) return found;
  }
  return nullptr;
}

bool Transform::IsChildOf(const Transform& ancestor) const {
  for (Transform* p = parent_; p; p = p->parent_)
    if (p == &ancestor) return true;
  return false;
}

}  // namespace zen
