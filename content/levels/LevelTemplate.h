#pragma once
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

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
  // The view from behind the kicker: the camera stands on the line from the goal through the
  // ball, kCameraBack metres behind the ball and kCameraHeight above the grass, high enough
  // to look over the wall, with a narrow vertical field of view so that the goal fills the
  // middle of the picture (more than 60% of the width from 16 to 20 m). It is tilted so that
  // the ball lies kBallScreenHeight of the screen's height above its bottom edge: in the
  // lowest fifth, with room above it for the swipe, and wholly above the ad banner's strip
  // along the bottom edge, which would otherwise hide it and take the press.
  static constexpr float kCameraBack = 10.5f;
  static constexpr float kCameraHeight = 3.2f;
  static constexpr float kCameraFieldOfView = 31.0f;
  static constexpr float kBallScreenHeight = 0.16f;

  static zen::TemplateRef Make(const LevelLayout& layout);
  // One template per entry; an empty slot stays null.
  static std::vector<zen::TemplateRef> MakeList(const LevelList& list);

  // Where the ball lies and which way it faces (towards the middle of the goal).
  static glm::vec3 BallPosition(const LevelLayout& layout);
  static glm::vec3 KickDirection(const LevelLayout& layout);
  // The camera's post and its rotation.
  static glm::vec3 CameraPosition(const LevelLayout& layout);
  static glm::quat CameraRotation(const LevelLayout& layout);
};

}  // namespace zentoro
