#include "engine/physics/Collider.h"

namespace zen {
struct Collider::Impl {};
Collider::Collider() = default;
Collider::~Collider() = default;
void Collider::Awake() {}
void Collider::OnDestroy() {}
void Collider::OnEnable() {}
void Collider::OnDisable() {}
void Collider::ShapeChanged() {}
void SphereCollider::SetRadius(float r) { radius_ = r; ShapeChanged(); }
void CapsuleCollider::SetRadius(float r) { radius_ = r; ShapeChanged(); }
void CapsuleCollider::SetHeight(float h) { height_ = h; ShapeChanged(); }
void CapsuleCollider::SetDirection(Axis a) { direction_ = a; ShapeChanged(); }
void BoxCollider::SetSize(const glm::vec3& s) { size_ = s; ShapeChanged(); }
}  // namespace zen
