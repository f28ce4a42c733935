/*
 * Kicks a ball with scripted swipes in a one-level practice match and checks its pace, height,
 * curl and bounce against tuned ranges. OpenRange builds the match, Fly swipes and then follows
 * the ball frame by frame in the axes it had before the kick, and the tests hold the returned
 * Flight against their limits. Each swipe gets a fresh world, so nothing carries over from one
 * shot to the next. The bounce test uses no swipe and drops the ball by hand.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <optional>

#include "content/levels/LevelTemplate.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/RigidBody.h"
#include "game/field/BallController.h"
#include "game/match/GameLogic.h"
#include "tests/game/MatchWorld.h"

namespace {

using zentest::MatchWorld;
using zentoro::BallController;
using zentoro::GameType;
using zentoro::LevelLayout;

// A practice match on an open level (no wall, the keeper standing far aside).
std::unique_ptr<MatchWorld> OpenRange(float distance) {
  // The options ask for no first frame, so the level list is replaced before Frames(1) below runs.
  auto world = std::make_unique<MatchWorld>(
      MatchWorld::Options{.mode = GameType::Practice, .firstFrame = false});
  LevelLayout layout;
  layout.name = "Range";
  layout.distance = distance;
  layout.wallCount = 0;
  layout.keeperX = 30.0f;
  layout.keeperSpeed = 0.0f;
  world->Logic().practiceLevels = {zentoro::LevelTemplate::Make(layout)};
  world->Frames(1);
  return world;
}

// Where the kicked ball went, in the kick's own frame: sideways, height, distance.
struct Flight {
  glm::vec3 launch;            // velocity at the kick, ball axes
  // Both heights stay at -1 when the ball never gets that far, which fails every lower limit the
  // tests set.
  float heightAtWall = -1.0f;  // ball centre when 9.15 m out
  float heightAtGoal = -1.0f;  // ball centre crossing the goal line
  float fallingAtGoal = 0.0f;  // vertical speed there
  float sideAtGoal = 0.0f;     // sideways offset there
};

Flight Fly(MatchWorld& world, float distance, const MatchWorld::Swipe& s) {
  Flight f;
  if (!world.WaitForBall()) return f;
  zen::Ref<BallController> ball = world.Ball()->Object().GetRef<BallController>();
  const glm::vec3 start = ball->GetTransform().Position();
  // Taken before the swipe, because the ball turns in flight and its later rotation would no
  // longer point along the kick.
  const glm::quat axes = ball->GetTransform().Rotation();
  // The length is the straight line from start to end, so the upward part is what endX leaves:
  // length 300 with endX 180 gives 240 up. endX must not exceed the length.
  world.SwipeOnBall({s.endX, std::sqrt(s.length * s.length - s.endX * s.endX)}, s.seconds, s.bow);
  if (!ball->Kicked()) return f;
  f.launch = glm::inverse(axes) * ball->m_Rbdoy->Velocity();
  glm::vec3 last = glm::inverse(axes) * (ball->GetTransform().Position() - start);
  for (int i = 0; i < 180; ++i) {
    world.Frames(1);
    if (!ball) break;  // removed with its level
    const glm::vec3 p = glm::inverse(axes) * (ball->GetTransform().Position() - start);
    const float y = ball->GetTransform().Position().y;
    // A crossing is the first frame at or past the plane; the height is read there, not
    // interpolated.
    if (last.z < zentoro::LevelTemplate::kWallDistance &&
        p.z >= zentoro::LevelTemplate::kWallDistance)
      f.heightAtWall = y;
    if (last.z < distance && p.z >= distance) {
      f.heightAtGoal = y;
      f.fallingAtGoal = (glm::inverse(axes) * ball->m_Rbdoy->Velocity()).y;
      f.sideAtGoal = p.x;
      break;
    }
    last = p;
  }
  return f;
}

TEST(BallTuning, AComfortableSwipeKicksAtEighteenToThirtyTwo) {
  // All four swipes are 300 px long, so only the time changes the pace: 0.12 s is 2500 px/s, 0.35
  // s about 857 px/s.
  const std::pair<float, float> cases[] = {
      {0.12f, 32.0f}, {0.2f, 25.0f}, {0.25f, 20.0f}, {0.35f, 18.0f}};
  for (auto [seconds, pace] : cases) {
    auto world = OpenRange(22.0f);
    Flight f = Fly(*world, 22.0f, {seconds, 300.0f, 0.0f, 0.0f});
    EXPECT_NEAR(f.launch.z, pace, 0.5f) << seconds << " s";
  }
}

TEST(BallTuning, TheLiftClearsTheWallAndDipsUnderTheBarFromTwentyToTwentyFiveMetres) {
  // Heights are of the ball's centre, so its 0.11 radius is added over the wall (2.01) and taken
  // off under the bar (2.33).
  const float wallTop = 1.9f + 0.11f;
  const float underBar = 2.44f - 0.11f;
  for (float distance : {20.0f, 22.5f, 25.0f}) {
    std::optional<MatchWorld::Swipe> found;
    for (float length : {300.0f, 330.0f, 270.0f, 360.0f})
      for (float seconds : {0.2f, 0.16f, 0.25f}) {
        // This leaves only the inner loop; the remaining lengths then stop here at once, without
        // building a world.
        if (found) break;
        auto world = OpenRange(distance);
        Flight f = Fly(*world, distance, {seconds, length, 0.0f, 0.0f});
        if (f.heightAtWall >= wallTop && f.heightAtGoal > 0.11f && f.heightAtGoal <= underBar &&
            f.fallingAtGoal < 0.0f)
          found = MatchWorld::Swipe{seconds, length, 0.0f, 0.0f};
      }
    ASSERT_TRUE(found) << distance << " m";
    std::printf("%.1f m: %.2f s, %.0f px clears the wall and dips under the bar\n", distance,
                found->seconds, found->length);
  }
}

TEST(BallTuning, AFullBowCurlsTheBallTwoToThreeMetres) {
  for (float bow : {-150.0f, 150.0f}) {
    auto world = OpenRange(22.0f);
    Flight f = Fly(*world, 22.0f, {0.2f, 300.0f, bow, 0.0f});
    ASSERT_GT(f.heightAtGoal, 0.0f);
    // Where the launch direction alone would have taken it, against where it went.
    const float straight = f.launch.x / f.launch.z * 22.0f;
    // A launch of x 4, z 25 would cross at 3.52; arriving at 1.0 makes the curl -2.52, opposite to
    // the launch side.
    const float curl = f.sideAtGoal - straight;
    EXPECT_GE(std::fabs(curl), 2.0f) << bow;
    EXPECT_LE(std::fabs(curl), 3.0f) << bow;
    // A bow to one side starts the ball that way and curls it back the other way.
    EXPECT_EQ(f.launch.x > 0, bow > 0) << bow;
    EXPECT_EQ(curl > 0, bow < 0) << bow;
  }
}

TEST(BallTuning, ABounceOnTheTurfKeepsAboutAThirdOfTheHeight) {
  auto world = OpenRange(22.0f);
  ASSERT_TRUE(world->WaitForBall());
  BallController* ball = world->Ball();
  // The underside starts 2 m up, hence the division by 2 below: a peak of 0.66 is a third.
  ball->GetTransform().SetPosition({0, 2.11f, -22});
  ball->m_Rbdoy->SetVelocity(glm::vec3(0.0f));
  ball->m_Rbdoy->WakeUp();
  float lowest = 10.0f, peak = 0.0f;
  bool bounced = false;
  for (int i = 0; i < 150; ++i) {
    world->Frames(1);
    const float y = ball->GetTransform().Position().y - 0.11f;
    if (!bounced) {
      lowest = std::min(lowest, y);
      // Rising alone is not enough: the ball must also have come within 5 cm of the turf.
      bounced = ball->m_Rbdoy->Velocity().y > 0.0f && lowest < 0.05f;
    } else {
      peak = std::max(peak, y);
      // Stops at the top of the first bounce.
      if (ball->m_Rbdoy->Velocity().y < 0.0f) break;
    }
  }
  ASSERT_TRUE(bounced);
  EXPECT_GT(peak / 2.0f, 0.25f);
  EXPECT_LT(peak / 2.0f, 0.5f);
}

}  // namespace
