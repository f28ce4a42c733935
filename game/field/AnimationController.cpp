/*
 * Offers two methods by name: one sets the object's world rotation from a stored quaternion, the
 * other passes the end of a revive on to the ReviveController, if there is one.
 */
#include "game/field/AnimationController.h"

#include "engine/core/SceneObject.h"
#include "game/screens/ReviveController.h"

namespace zentoro {

std::span<const zen::Component::NamedMethod> AnimationController::NamedMethods() const {
  static const NamedMethod table[] = {
      zen::Method<AnimationController, &AnimationController::ChangeAnimState>("ChangeAnimState"),
      zen::Method<AnimationController, &AnimationController::EndRevive>("EndRevive"),
  };
  return table;
}

void AnimationController::ChangeAnimState() {
  // The default quaternion has length 90, and a rotation needs length 1.
  GetTransform().SetRotation(glm::normalize(m_MainRotation));
}

void AnimationController::EndRevive() {
  if (ReviveController::instance) ReviveController::instance->ReviveFailed();
}

}  // namespace zentoro
