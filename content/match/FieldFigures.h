#pragma once

#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "content/looks/FigureBody.h"
#include "engine/core/Ref.h"

namespace zen {
class SceneObject;
}

namespace zentoro {

// The people on the field as the match meets them: a figure standing on its object's
// origin, facing +z, whose colliders are the solid parts of its look (body, legs, arms,
// hands, head), so the ball is stopped exactly where a figure is drawn and nowhere else.
class FieldFigures {
 public:
  // The keeper's body (not his arms) for level layouts: he should sway inside the goal.
  static constexpr float kKeeperBodyRadius = 0.3f;

  // A wall player of guard kind `kind`: tagged "FootballUnit", with the look and the
  // animator whose "ObstacleAnim" tips the whole player back when the ball hits it.
  static void BuildGuard(zen::SceneObject& figure, int kind);
  // A goalkeeper of the kind that goes with guard kind `kind`: tagged "Goalkeeper".
  static void BuildKeeper(zen::SceneObject& keeper, int kind);
  // The keepers of every kind as hidden children of `parent` ("Goalkeeper_0" …), in
  // catalogue order.
  static std::vector<zen::ObjectRef> AddKeepers(zen::SceneObject& parent);

  // A rotation whose forward (+z) looks along `direction`, up staying up.
  static glm::quat LookRotation(const glm::vec3& direction);

 private:
  static void AddBody(zen::SceneObject& figure, const FigureBody::Figure& body);
};

}  // namespace zentoro
