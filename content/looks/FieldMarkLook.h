#pragma once
#include <string_view>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/SceneTag.h"
#include "engine/scene/Template.h"

namespace zen {
class SceneObject;
}

namespace zentoro {

// Looks of the things in the goal mouth and on the grass that are not people: the bonus
// targets and the aim arrow.
class FieldMarkLook {
 public:
  // A glowing ball of 0.4 m: gold for an extra ball ("BonusBall"), cyan for extra time.
  static void DressBonus(zen::SceneObject& target, zen::SceneTag tag);
  // A flat yellow arrow on the grass pointing along the object's forward axis.
  static void DressArrow(zen::SceneObject& arrow);
  // The arrow that follows the finger: a white arrow that starts a little ahead of where it
  // is spawned, turned by `rotation`.
  static zen::TemplateRef AimArrow(glm::quat rotation);
};

}  // namespace zentoro
