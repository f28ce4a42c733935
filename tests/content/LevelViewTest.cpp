#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "content/levels/LevelLayout.h"
#include "content/levels/LevelTemplate.h"
#include "content/match/FieldFigures.h"
#include "content/match/MatchScene.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"

namespace {

using zentoro::FieldFigures;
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
    o.SetTag("MainCamera");
    camera_ = &o.AddComponent<zen::Camera>();
    camera_->fieldOfView = LevelTemplate::kCameraFieldOfView;
    layout_ = AllLevels()[GetParam()];
    level_ = zen::Scene::Active().Spawn(*LevelTemplate::Make(layout_));
    const zen::Transform& post = *level_->transform.Find("CameraSpawnPoint");
    o.transform.SetPosition(post.Position());
    o.transform.SetRotation(post.Rotation());
  }
  // Screen point as shares of the screen (0..1 from the bottom-left).
  glm::vec2 Seen(glm::vec3 world) const {
    const glm::vec3 p = camera_->WorldToScreenPoint(world);
    return {p.x / 640.0f, p.y / 960.0f};
  }
  const zen::Transform& Child(const char* name) const { return *level_->transform.Find(name); }

  // The wall as seen: each wall player's span across the screen and the top of his head.
  struct Head {
    float left, right, top;
  };
  std::vector<Head> WallHeads() const {
    std::vector<Head> heads;
    for (const zen::Transform* point : level_->transform.GetChild(0)->Children()) {
      const glm::vec3 at = point->Position();
      const glm::vec3 side = point->Right() * FieldFigures::kGuardRadius;
      const glm::vec3 top = at + glm::vec3(0, FieldFigures::kGuardHeight, 0);
      const float a = Seen(top - side).x, b = Seen(top + side).x;
      heads.push_back({std::min(a, b), std::max(a, b), Seen(top).y});
    }
    return heads;
  }
  // The highest wall head in front of a screen span, or 0 when no wall player stands there.
  float WallTopOver(float left, float right) const {
    float top = 0.0f;
    for (const Head& h : WallHeads())
      if (h.right > left && h.left < right) top = std::max(top, h.top);
    return top;
  }

  zen::Engine engine_;
  LevelLayout layout_;
  zen::Camera* camera_ = nullptr;
  zen::ObjectRef level_;
};

TEST_P(LevelView, TheGoalFillsTheMiddleTheBallLiesLowAndNothingHidesTheKeeperOrTheTarget) {
  const LevelLayout& l = layout_;
  const float half = zentoro::MatchScene::kGoalWidth / 2.0f;
  const float bar = zentoro::MatchScene::kGoalHeight;

  // The ball in the middle of the lowest fifth, with the screen above it for the swipe.
  const glm::vec2 ball = Seen(Child("BallSpawnPoint").Position());
  EXPECT_NEAR(ball.x, 0.5f, 0.01f) << l.name;
  EXPECT_GT(ball.y, 0.04f) << l.name;
  EXPECT_LT(ball.y, 0.2f) << l.name;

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

  // The keeper's head and shoulders stand clear of the wall's heads, in the middle of his
  // sway.
  const zen::Transform& keeper = Child("Goalkeeper");
  const float sway = (l.keeperRange.x + l.keeperRange.y) / 2.0f;
  const glm::vec3 keeperAt = keeper.Position() + keeper.Right() * sway;
  const glm::vec2 head = Seen(keeperAt + glm::vec3(0, FieldFigures::kKeeperHeight, 0));
  const glm::vec2 shoulders = Seen(keeperAt + glm::vec3(0, FieldFigures::kKeeperHeight - 0.45f, 0));
  const float keeperHalf =
      std::fabs(Seen(keeperAt + keeper.Right() * FieldFigures::kKeeperRadius).x - head.x);
  EXPECT_GT(shoulders.y, WallTopOver(head.x - keeperHalf, head.x + keeperHalf)) << l.name;

  // The bonus target floats clear of the heads: all of it above any wall player in front.
  const glm::vec3 target = Child("BonusPoint").Position();
  const glm::vec2 centre = Seen(target);
  const float radius = Seen(target + glm::vec3(0, 0.4f, 0)).y - centre.y;
  const float below = centre.y - radius;
  const float wallTop = WallTopOver(centre.x - radius * 1.5f, centre.x + radius * 1.5f);
  EXPECT_GT(below, wallTop + 0.01f) << l.name << ": the target hides behind the wall";
  EXPECT_LT(centre.y + radius, high + 0.01f) << l.name << ": the target floats over the bar";

  std::printf(
      "%-14s %5.1f m %+4.0f deg: goal %.0f%% of the width, middle at %.0f%%, ball at %.0f%% of "
      "the height; target %+.3f above the heads\n",
      l.name.c_str(), l.distance, l.angle, 100 * width, 100 * middle, 100 * ball.y,
      below - wallTop);
}

INSTANTIATE_TEST_SUITE_P(Shipped, LevelView,
                         ::testing::Range(0, static_cast<int>(AllLevels().size())),
                         [](const ::testing::TestParamInfo<int>& info) {
                           return AllLevels()[info.param].name;
                         });

}  // namespace
