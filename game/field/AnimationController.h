#pragma once
#include <span>
#include <string_view>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Component.h"

namespace zentoro {

// Two small operations that a scene's animations and controls are bound to.
class AnimationController : public zen::Component {
 public:
  // Stored as written (x = -90, w = 0); as a rotation, normalised, it is a half turn about x.
  glm::quat m_MainRotation{0.0f, -90.0f, 0.0f, 0.0f};  // glm order: w, x, y, z

  // The object's world rotation := m_MainRotation.
  void ChangeAnimState();
  // The revive sequence ran out: counts as a declined revive.
  void EndRevive();

  std::span<const NamedMethod> NamedMethods() const override;
  std::string_view TypeName() const override { return "AnimationController"; }
};

}  // namespace zentoro
