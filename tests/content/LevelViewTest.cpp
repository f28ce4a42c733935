#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "content/levels/LevelLayout.h"
#include "content/levels/LevelTemplate.h"
#include "content/match/MatchScene.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RaycastHit.h"
#include "engine/render/Camera.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/Scene.h"
#include "game/Tags.h"
#include "sdk/ads/DesktopAdNetwork.h"

namespace {

using zentoro::LevelLayout;
using zentoro::LevelList;
using zentoro::LevelTemplate;

std::vector<LevelLayout> AllLevels() {
  std::vector<LevelLayout> out;
  for (const char* file : {"tutorial.json", "practice.json", "tournament.json"})
    for (const auto& entry : LevelList::Load(LevelList::ContentPath(file)).entries)
      if (entry) out.push_back(*entry);
  return out;
}

// What the player sees of a level from its camera post, on the 640 x 960 reference screen:
// where the ball, the goal, the wall, the keeper and the bonus target fall.
class LevelView : public ::testing::TestWithParam<int> {
 protected:
  void SetUp() override {
    zen::SceneObject& o = zen::Scene::Active().CreateObject("MainCamera");
    o.SetTag(zen::tags::MainCamera);
    camera_ = &o.AddComponent<zen::Camera>();
    camera_->fieldOfView = LevelTemplate::kCameraFieldOfView;
    layout_ = AllLevels()[GetParam()];
    level_ = zen::Scene::Active().Spawn(*LevelTemplate::Make(layout_));
    const zen::Transform& post = *level_->transform.Find("CameraSpawnPoint");
    o.transform.SetPosition(post.Position());
    o.transform.SetRotation(post.Rotation());
    engine_.Frame(1.0f / 60);  // the level's colliders in the physics world
  }
  // Screen point as shares of the screen (0..1 from the bottom-left).
  glm::vec2 Seen(glm::vec3 world) const {
    const glm::vec3 p = camera_->WorldToScreenPoint(world);
    return {p.x / 640.0f, p.y / 960.0f};
  }
  const zen::Transform& Child(const char* name) const { return *level_->transform.Find(name); }

  // The first solid thing on the camera's line of sight to a world point, or null when
  // the line is clear up to it.
  // `beyond` reaches past the point (into a body standing there).
  const zen::SceneObject* InTheWay(glm::vec3 point, float beyond = -0.05f) {
    const glm::vec3 eye = camera_->GetTransform().Position();
    const glm::vec3 to = point - eye;
    zen::RaycastHit hit;
    if (!engine_.Physics().Raycast({eye, glm::normalize(to)}, glm::length(to) + beyond, hit))
      return nullptr;
    return hit.object;
  }
  static bool IsWallPlayer(const zen::SceneObject* o) {
    return o && o->CompareTag(zentoro::tags::FootballUnit);
  }

  zen::Engine engine_;
  LevelLayout layout_;
  zen::Camera* camera_ = nullptr;
  zen::ObjectRef level_;
};

TEST_P(LevelView, TheGoalFillsTheMiddleTheBallLiesLowAndTheWallHidesNeitherKeeperNorTarget) {
  const LevelLayout& l = layout_;
  const float half = zentoro::MatchScene::kGoalWidth / 2.0f;
  const float bar = zentoro::MatchScene::kGoalHeight;

  // The ball in the middle of the lowest fifth, with the screen above it for the swipe, and
  // all of it above the banner strip along the bottom edge, with a finger's breadth to spare.
  const glm::vec3 ballAt = Child("BallSpawnPoint").Position();
  const glm::vec2 ball = Seen(ballAt);
  EXPECT_NEAR(ball.x, 0.5f, 0.01f) << l.name;
  EXPECT_LT(ball.y, 0.2f) << l.name;
  const float ballBottom =
      Seen(ballAt - camera_->GetTransform().Up() * LevelTemplate::kBallRadius).y;
  const float banner = zensdk::DesktopAdNetwork::kBannerHeight / 960.0f;
  EXPECT_GT(ballBottom, banner + 0.02f) << l.name << ": the banner strip covers the ball";

  // The whole goal on the screen, around the middle of the picture.
  const glm::vec2 corners[] = {Seen({-half, 0, 0}), Seen({half, 0, 0}), Seen({-half, bar, 0}),
                               Seen({half, bar, 0})};
  float left = 1, right = 0, low = 1, high = 0;
  for (const glm::vec2& c : corners) {
    left = std::min(left, c.x);
    right = std::max(right, c.x);
    low = std::min(low, c.y);
    high = std::max(high, c.y);
  }
  EXPECT_GT(left, 0.0f) << l.name;
  EXPECT_LT(right, 1.0f) << l.name;
  EXPECT_LT(left, 0.5f) << l.name;
  EXPECT_GT(right, 0.5f) << l.name;
  const float middle = (low + high) / 2.0f;
  EXPECT_NEAR(middle, 0.5f, 0.12f) << l.name;
  const float width = right - left;
  if (l.angle == 0.0f && l.distance >= 16.0f && l.distance <= 20.0f) {
    EXPECT_GE(width, 0.6f) << l.name << ": a straight free kick from " << l.distance << " m";
  }

  // The keeper's head and shoulders stand clear of the wall, in the middle of his sway:
  // the camera sees him there, not a wall player.
  const zen::Transform& keeper = Child("Goalkeeper");
  const float sway = (l.keeperRange.x + l.keeperRange.y) / 2.0f;
  const glm::vec3 keeperAt = keeper.Position() + glm::vec3(sway, 0, 0);
  for (float height : {1.35f, 1.6f}) {
    const zen::SceneObject* seen = InTheWay(keeperAt + glm::vec3(0, height, 0), 0.5f);
    EXPECT_TRUE(seen && seen->CompareTag(zentoro::tags::Goalkeeper))
        << l.name << ": at " << height << " m the camera sees "
        << (seen ? seen->Name() : std::string("nothing")) << " instead of the keeper";
  }

  // The bonus target floats clear of the heads: no wall player stands in front of any part
  // of it, with a hand's breadth to spare below it.
  const glm::vec3 target = Child("BonusPoint").Position();
  const glm::vec3 across = camera_->GetTransform().Right();
  const glm::vec3 edges[] = {target + glm::vec3(0, -0.48f, 0), target - across * 0.4f,
                             target + across * 0.4f,
                             target + glm::vec3(0, -0.3f, 0) + across * 0.3f,
                             target + glm::vec3(0, -0.3f, 0) - across * 0.3f};
  bool hidden = false;
  for (const glm::vec3& edge : edges) hidden = hidden || IsWallPlayer(InTheWay(edge));
  EXPECT_FALSE(hidden) << l.name << ": the target hides behind the wall";
  const glm::vec2 centre = Seen(target);
  EXPECT_LT(Seen(target + glm::vec3(0, 0.4f, 0)).y, high + 0.01f)
      << l.name << ": the target floats over the bar";

  std::printf(
      "%-14s %5.1f m %+4.0f deg: goal %.0f%% of the width, its middle at %.0f%% of the height, "
      "ball at %.0f%% (its bottom at %.1f%%), target at (%.0f%%, %.0f%%)\n",
      l.name.c_str(), l.distance, l.angle, 100 * width, 100 * middle, 100 * ball.y,
      100 * ballBottom, 100 * centre.x, 100 * centre.y);
}

INSTANTIATE_TEST_SUITE_P(Shipped, LevelView,
                         ::testing::Range(0, static_cast<int>(AllLevels().size())),
                         [](const ::testing::TestParamInfo<int>& info) {
                           return AllLevels()[info.param].name;
                         });

}  // namespace
