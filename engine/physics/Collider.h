#pragma once
#include <memory>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Component.h"

namespace zen {

class RigidBody;

// A collision shape on a scene object. On an object with a RigidBody (or under one) it is part
// of that body; otherwise it is static level geometry that follows its object's placement.
// A trigger reports entries instead of pushing back. Sizes follow the object's world scale.
// A collider is in the world while it is enabled on an active object; changing its size at
// run time rebuilds its shape. A collider's placement relative to the body it belongs to is
// taken when it joins the body.
class Collider : public Component {
 public:
  Collider();
  ~Collider() override;

  bool isTrigger = false;
  glm::vec3 center{0.0f};  // local offset of the shape
  // Local turn of the shape about its centre: a limb's capsule lies along the limb.
  glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
  float friction = 0.5f;
  float restitution = 0.0f;
  // Rays pass through colliders that ignore them (triggers ignore rays by default).
  bool ignoreRaycast = false;

  void Awake() override;
  void OnDestroy() override;
  void OnEnable() override;
  void OnDisable() override;

  // Where the shape sits in the world: its object's placement with `center` and `rotation`.
  glm::vec3 WorldCenter() const;
  glm::quat WorldRotation() const;

  // The body this collider is a part of (or, for a trigger, the body it moves with), once
  // the world has placed it; null for static geometry.
  RigidBody* AttachedRigidBody() const;

 protected:
  // The shape changed (radius, size) and must be rebuilt.
  void ShapeChanged();

 private:
  // The Bullet records behind the collider are the physics world's alone.
  friend class PhysicsWorld;
  struct Impl;
  Impl* GetImpl() const { return impl_.get(); }
  std::unique_ptr<Impl> impl_;
};

class SphereCollider : public Collider {
 public:
  float Radius() const { return radius_; }
  void SetRadius(float r);
  std::string_view TypeName() const override { return "SphereCollider"; }

 private:
  float radius_ = 0.5f;
};

class CapsuleCollider : public Collider {
 public:
  enum class Axis { X = 0, Y = 1, Z = 2 };
  float Radius() const { return radius_; }
  void SetRadius(float r);
  float Height() const { return height_; }  // end to end, caps included
  void SetHeight(float h);
  Axis Direction() const { return direction_; }
  void SetDirection(Axis a);
  std::string_view TypeName() const override { return "CapsuleCollider"; }

 private:
  float radius_ = 0.5f;
  float height_ = 2.0f;
  Axis direction_ = Axis::Y;
};

class BoxCollider : public Collider {
 public:
  glm::vec3 Size() const { return size_; }
  void SetSize(const glm::vec3& s);
  std::string_view TypeName() const override { return "BoxCollider"; }

 private:
  glm::vec3 size_{1.0f};
};

}  // namespace zen
