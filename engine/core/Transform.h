#pragma once
#include <algorithm>
#include <cstdint>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace zen {

class SceneObject;

enum class Space { Self, World };

// Placement of a scene object: local position, rotation and scale under its parent.
// Axes: x right, y up, z forward. Euler angles are degrees in [0, 360), applied
// about z, then x, then y.
class Transform {
 public:
  explicit Transform(SceneObject& owner) : owner_(owner) { Changed(); }
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  SceneObject& Object() const { return owner_; }

  glm::vec3 LocalPosition() const { return localPosition_; }
  void SetLocalPosition(const glm::vec3& p) {
    localPosition_ = p;
    Changed();
  }
  glm::quat LocalRotation() const { return localRotation_; }
  void SetLocalRotation(const glm::quat& q);
  glm::vec3 LocalScale() const { return localScale_; }
  void SetLocalScale(const glm::vec3& s) {
    localScale_ = s;
    Changed();
  }
  glm::vec3 LocalEulerAngles() const;
  void SetLocalEulerAngles(const glm::vec3& degrees);

  glm::vec3 Position() const;
  void SetPosition(const glm::vec3& p);
  glm::quat Rotation() const {
    if (!parent_) return localRotation_;
    const uint64_t stamp = ChainStamp();
    return rotationStamp_ == stamp ? rotation_ : WorkOutRotation(stamp);
  }
  void SetRotation(const glm::quat& q);
  glm::vec3 EulerAngles() const;
  void SetEulerAngles(const glm::vec3& degrees);
  glm::vec3 LossyScale() const {
    if (!parent_) return localScale_;
    const uint64_t stamp = ChainStamp();
    return scaleStamp_ == stamp ? scale_ : WorkOutScale(stamp);
  }

  glm::vec3 Right() const { return Rotation() * glm::vec3(1, 0, 0); }
  glm::vec3 Up() const { return Rotation() * glm::vec3(0, 1, 0); }
  glm::vec3 Forward() const { return Rotation() * glm::vec3(0, 0, 1); }

  // A serial that moves on whenever this transform's world placement may have changed (it or
  // a parent was placed or re-parented): equal serials mean the same world placement.
  uint64_t ChainStamp() const {
    uint64_t latest = changed_;
    for (const Transform* p = parent_; p; p = p->parent_) latest = std::max(latest, p->changed_);
    return latest;
  }

  glm::mat4 LocalMatrix() const;
  glm::mat4 LocalToWorld() const {
    const uint64_t stamp = ChainStamp();
    return worldStamp_ == stamp ? world_ : WorkOutWorld(stamp);
  }
  glm::mat4 WorldToLocal() const {
    const uint64_t stamp = ChainStamp();
    return inverseStamp_ == stamp ? inverse_ : WorkOutInverse(stamp);
  }
  glm::vec3 TransformPoint(const glm::vec3& local) const;
  glm::vec3 InverseTransformPoint(const glm::vec3& world) const;
  glm::vec3 TransformDirection(const glm::vec3& local) const { return Rotation() * local; }

  // Moves by `delta`; in Space::Self the vector is read in this object's own axes.
  void Translate(const glm::vec3& delta, Space space = Space::Self);
  // Turns by Euler angles in degrees about this object's own axes (or the world's).
  void Rotate(const glm::vec3& degrees, Space space = Space::Self);

  Transform* Parent() const { return parent_; }
  // Re-parents; with worldPositionStays the world placement is kept.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  int ChildCount() const { return static_cast<int>(children_.size()); }
  Transform* GetChild(int index) const;
  // Direct child by name, or null.
  Transform* Find(std::string_view name) const;
  // Descendant at any depth by name, or null.
  Transform* FindDeep(std::string_view name) const;
  bool IsChildOf(const Transform& ancestor) const;
  const std::vector<Transform*>& Children() const { return children_; }

  static glm::quat FromEuler(const glm::vec3& degrees);
  static glm::vec3 ToEuler(const glm::quat& q);

 private:
  friend class SceneObject;
  void DetachFromParent();
  // World placements are asked for far more often than set (physics, drawing, the game), so
  // each transform keeps the last one worked out until it or a parent moves. A change stamps
  // the transform from one clock that all transforms share: a kept value is out of date when
  // some stamp up the chain is later than the one it was worked out at.
  void Changed() { changed_ = ++clock_; }
  // The kept values worked out again for the chain's current stamp.
  const glm::mat4& WorkOutWorld(uint64_t stamp) const;
  glm::quat WorkOutRotation(uint64_t stamp) const;
  glm::vec3 WorkOutScale(uint64_t stamp) const;
  const glm::mat4& WorkOutInverse(uint64_t stamp) const;

  SceneObject& owner_;
  glm::vec3 localPosition_{0.0f};
  glm::quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 localScale_{1.0f};
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  uint64_t changed_ = 0;
  mutable uint64_t worldStamp_ = 0, rotationStamp_ = 0, scaleStamp_ = 0, inverseStamp_ = 0;
  mutable glm::mat4 world_{1.0f}, inverse_{1.0f};
  mutable glm::quat rotation_{1.0f, 0.0f, 0.0f, 0.0f};
  mutable glm::vec3 scale_{1.0f};
  static inline uint64_t clock_ = 0;
};

}  // namespace zen
