#include "content/levels/LevelTemplate.h"

#include <cmath>

#include "content/looks/FieldMarkLook.h"
#include "content/match/FieldFigures.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Scene.h"
#include "game/Tags.h"
#include "game/economy/InventoryLoader.h"
#include "game/field/ArrowController.h"
#include "game/field/BonusMover.h"
#include "game/field/Footballer.h"
#include "game/field/GoalKeeperVariator.h"
#include "game/field/Goalkeeper.h"

namespace zentoro {

// Angle 0 at 20 m gives (0, 0.11, -20); 30 degrees gives x = 10 and z = -17.32. The height is the
// ball's radius, so it rests on the ground.
glm::vec3 LevelTemplate::BallPosition(const LevelLayout& layout) {
  const float a = glm::radians(layout.angle);
  return glm::vec3(layout.distance * std::sin(a), kBallRadius, -layout.distance * std::cos(a));
}

// Level with the ground and of length 1. The distance must not be 0, as there would be no
// direction to normalize.
glm::vec3 LevelTemplate::KickDirection(const LevelLayout& layout) {
  glm::vec3 toGoal = glm::vec3(0.0f, kBallRadius, 0.0f) - BallPosition(layout);
  toGoal.y = 0.0f;
  return glm::normalize(toGoal);
}

glm::vec3 LevelTemplate::CameraPosition(const LevelLayout& layout) {
  const glm::vec3 ball = BallPosition(layout);
  const glm::vec3 back = ball - KickDirection(layout) * kCameraBack;
  return glm::vec3(back.x, kCameraHeight, back.z);
}

glm::quat LevelTemplate::CameraRotation(const LevelLayout& layout) {
  // Looking along the kick, tilted down so that the ball sits at its height on the screen:
  // the ball lies `below` under the horizon, and a point (1 - 2h) of the half-height below
  // the screen's middle lies `offAxis` under the view's axis.
  const float halfHeight = std::tan(glm::radians(kCameraFieldOfView) * 0.5f);
  const float offAxis = std::atan((1.0f - 2.0f * kBallScreenHeight) * halfHeight);
  const float below = std::atan((kCameraHeight - kBallRadius) / kCameraBack);
  const float tilt = below - offAxis;
  const glm::vec3 forward = KickDirection(layout);
  const glm::vec3 look(forward.x * std::cos(tilt), -std::sin(tilt), forward.z * std::cos(tilt));
  return FieldFigures::LookRotation(look);
}

zen::TemplateRef LevelTemplate::Make(const LevelLayout& layout) {
  return zen::MakeTemplate(layout.name, [layout](zen::SceneObject& root) {
    zen::Scene& scene = *root.GetScene();
    const glm::vec3 ball = BallPosition(layout);
    const glm::vec3 forward = KickDirection(layout);
    const glm::vec3 right(forward.z, 0.0f, -forward.x);
    const glm::quat facing = FieldFigures::LookRotation(forward);
    const glm::quat facingBall = FieldFigures::LookRotation(-forward);

    // Child 0: the wall's placement points, side by side across the line to the goal.
    zen::SceneObject& wall = scene.CreateObject("Wall", &root.transform);
    const glm::vec3 wallCentre = ball + forward * kWallDistance + right * layout.wallShift;
    for (int i = 0; i < layout.wallCount; ++i) {
      const float offset = (static_cast<float>(i) - (layout.wallCount - 1) / 2.0f) * kGuardSpacing;
      zen::SceneObject& point =
          scene.CreateObject("WallPoint_" + std::to_string(i + 1), &wall.transform);
      point.transform.SetPosition(glm::vec3(wallCentre.x, 0.0f, wallCentre.z) + right * offset);
      point.transform.SetRotation(facingBall);
      auto& walker = point.AddComponent<Footballer>();
      walker.moveRange = layout.wallMoveRange;
      walker.moveSpeed = layout.wallMoveSpeed;
    }
    // The equipped wall players come from the match's pool onto the points.
    root.AddComponent<InventoryLoader>();

    zen::SceneObject& camera = scene.CreateObject("CameraSpawnPoint", &root.transform);
    camera.transform.SetPosition(CameraPosition(layout));
    camera.transform.SetRotation(CameraRotation(layout));

    zen::SceneObject& ballPoint = scene.CreateObject("BallSpawnPoint", &root.transform);
    ballPoint.transform.SetPosition(ball);
    ballPoint.transform.SetRotation(facing);

    const glm::vec3 bonus(layout.bonus.x, layout.bonus.y, -0.3f);
    zen::SceneObject& bonusPoint = scene.CreateObject("BonusPoint", &root.transform);
    bonusPoint.transform.SetPosition(bonus);

    zen::SceneObject& keeper = scene.CreateObject("Goalkeeper", &root.transform);
    keeper.transform.SetPosition(glm::vec3(layout.keeperX, 0.0f, kKeeperLine));
    keeper.transform.SetRotation(facingBall);
    keeper.SetTag(tags::Goalkeeper);
    // One keeper per guard kind, hidden; the variator shows the one of the equipped guards.
    keeper.AddComponent<GoalKeeperVariator>().m_GoalKeepers = FieldFigures::AddKeepers(keeper);
    auto& keeperWalk = keeper.AddComponent<Goalkeeper>();
    keeperWalk.moveRange = layout.keeperRange;
    keeperWalk.moveSpeed = layout.keeperSpeed;

    if (layout.ownBonusBall) {
      zen::SceneObject& target = scene.CreateObject("Bonus_Ball", &root.transform);
      target.SetTag(tags::BonusBall);
      target.transform.SetPosition(bonus);
      auto& sphere = target.AddComponent<zen::SphereCollider>();
      sphere.SetRadius(0.4f);
      sphere.isTrigger = true;
      target.AddComponent<BonusMover>().bNotMove = true;
      FieldMarkLook::DressBonus(target, tags::BonusBall);
      // The aim arrow points from the ball at the target; a press shows another one under the
      // finger that turns as the finger goes, from the line to the goal.
      zen::SceneObject& arrow = scene.CreateObject("Arrow", &root.transform);
      arrow.transform.SetPosition(ball + forward * 1.0f + glm::vec3(0.0f, 0.02f, 0.0f));
      arrow.transform.SetRotation(FieldFigures::LookRotation(bonus - ball));
      FieldMarkLook::DressArrow(arrow);
      arrow.AddComponent<ArrowController>().arrow = FieldMarkLook::AimArrow(facing);
    }
  });
}

std::vector<zen::TemplateRef> LevelTemplate::MakeList(const LevelList& list) {
  std::vector<zen::TemplateRef> templates;
  templates.reserve(list.entries.size());
  // Null templates keep the slots aligned: entry i of the result belongs to entry i of the list.
  for (const auto& entry : list.entries) templates.push_back(entry ? Make(*entry) : nullptr);
  return templates;
}

}  // namespace zentoro
