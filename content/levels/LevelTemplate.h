#pragma once
#include <vector>

#include <glm/glm.hpp>

#include "content/levels/LevelLayout.h"
#include "engine/scene/Template.h"

namespace zentoro {

// Builds the level templates that the match controller places: each one holds the wall's
// placement points (its first child), the camera's, ball's and bonus target's posts and the
// goalkeeper; a tutorial level may bring its own bonus target and aim arrow.
class LevelTemplate {
 public:
  static constexpr float kBallRadius = 0.11f;
  static constexpr float kWallDistance = 9.15f;
  static constexpr float kGuardSpacing = 0.55f;
  static constexpr float kKeeperLine = -0.45f;  // the keeper stands just in front of the line
  static constexpr float kCameraBack = 3.5f;
  static constexpr float kCameraHeight = 1.6f;

  static zen::TemplateRef Make(const LevelLayout& layout);
  // One template per entry; an empty slot stays null.
  static std::vector<zen::TemplateRef> MakeList(const LevelList& list);

  // Where the ball lies and which way it faces (towards the middle of the goal).
  static glm::vec3 BallPosition(const LevelLayout& layout);
  static glm::vec3 KickDirection(const LevelLayout& layout);
};

}  // namespace zentoro
