#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace zen {
class SceneObject;
}

namespace zentoro {

// The bodies of the people on the field, headless: colliders and tags only (their looks are
// dressed on separately). Sizes are real ones.
class FieldFigures {
 public:
  static constexpr float kGuardHeight = 1.85f;
  static constexpr float kGuardRadius = 0.25f;
  static constexpr float kKeeperHeight = 1.9f;
  static constexpr float kKeeperRadius = 0.3f;

  // A wall player standing on its object's origin: capsule tagged "FootballUnit", with the
  // animator that plays its reaction to a hit.
  static void BuildGuard(zen::SceneObject& figure);
  // A goalkeeper standing on its object's origin: capsule tagged "Goalkeeper".
  static void BuildKeeper(zen::SceneObject& keeper);

  // A rotation whose forward (+z) looks along `direction`, up staying up.
  static glm::quat LookRotation(const glm::vec3& direction);
};

}  // namespace zentoro
