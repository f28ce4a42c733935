// The kick a swipe makes, from its numbers alone: pace from its seconds, lift from its length,
// the start sideways from its bow, the curl from how far it came back. The tuning is the game's
// ball; lengths are device pixels on the reference screen unless a case scales them.
#include <gtest/gtest.h>

#include <cmath>

#include "game/field/SwipeKick.h"

namespace {

using zentoro::SwipeKick;

SwipeKick::Tuning GameBall(float scale = 1.0f) {
  SwipeKick::Tuning t;
  t.forward = {7.74f, 13.76f, 2.15f};
  t.up = {1.3f, 5.2f, 0.0105f};
  t.side = {-1.72f, 1.72f, 0.01f};
  t.curl = {-6.0f, 6.0f, 0.05f};
  t.widthScale = t.heightScale = scale;
  return t;
}

SwipeKick::Swipe Straight(glm::vec2 press, glm::vec2 release, float seconds) {
  return {press, release, false, release, seconds};
}
SwipeKick::Swipe Bowed(glm::vec2 press, glm::vec2 bow, glm::vec2 release, float seconds) {
  return {press, bow, true, release, seconds};
}

struct KickCase {
  const char* what;
  SwipeKick::Swipe swipe;
  float scale;
  glm::vec3 impulse;  // sideways, up, forward
  float curl;
};

class SwipeKicks : public testing::TestWithParam<KickCase> {};

TEST_P(SwipeKicks, GiveTheImpulseAndCurlOfTheirMeasures) {
  const KickCase& c = GetParam();
  const SwipeKick kick = SwipeKick::From(c.swipe, GameBall(c.scale));
  EXPECT_NEAR(kick.impulse.x, c.impulse.x, 1e-4f) << "sideways";
  EXPECT_NEAR(kick.impulse.y, c.impulse.y, 1e-4f) << "lift";
  EXPECT_NEAR(kick.impulse.z, c.impulse.z, 1e-4f) << "pace";
  EXPECT_NEAR(kick.curl, c.curl, 1e-4f) << "curl";
}

// The mean of the straight and the bowed length of the bowed swipes below.
const float kBowLength = (300.0f + std::sqrt(100.0f * 100.0f + 150.0f * 150.0f)) / 2.0f;
const float kLongBowLength = (600.0f + std::sqrt(100.0f * 100.0f + 300.0f * 300.0f)) / 2.0f;

INSTANTIATE_TEST_SUITE_P(
    Cases, SwipeKicks,
    testing::Values(
        // 2.15 / 0.2 s of pace, 300 px x 0.0105 of lift, nothing sideways.
        KickCase{"StraightUp", Straight({320, 100}, {320, 400}, 0.2f), 1.0f, {0, 3.15f, 10.75f}, 0},
        // Pressed and released within one frame: the hardest kick there is, not a division
        // gone wrong.
        KickCase{
            "WithinOneFrame", Straight({320, 100}, {320, 400}, 0.0f), 1.0f, {0, 3.15f, 13.76f}, 0},
        KickCase{"ALazySwipeStillReaches",
                 Straight({320, 100}, {320, 400}, 1.0f),
                 1.0f,
                 {0, 3.15f, 7.74f},
                 0},
        KickCase{"ALongSwipeLobsNoHigher",
                 Straight({320, 100}, {320, 700}, 0.2f),
                 1.0f,
                 {0, 5.2f, 10.75f},
                 0},
        KickCase{"AShortSwipeStillLifts",
                 Straight({320, 100}, {320, 150}, 0.2f),
                 1.0f,
                 {0, 1.3f, 10.75f},
                 0},
        // Ending to the side without a bow: it starts that way and does not curl.
        KickCase{"EndingToTheRight",
                 Straight({320, 100}, {420, 400}, 0.2f),
                 1.0f,
                 {1.0f, std::sqrt(100.0f * 100.0f + 300.0f * 300.0f) * 0.0105f, 10.75f},
                 0},
        // Bowed 100 px left and back to the line: starts left, curls back right; the lift is
        // from the mean of the straight and the bowed length.
        KickCase{"BowedLeftAndBack",
                 Bowed({320, 100}, {220, 250}, {320, 400}, 0.2f),
                 1.0f,
                 {-1.0f, kBowLength * 0.0105f, 10.75f},
                 5.0f},
        KickCase{"BowedRightAndBack",
                 Bowed({320, 100}, {420, 250}, {320, 400}, 0.2f),
                 1.0f,
                 {1.0f, kBowLength * 0.0105f, 10.75f},
                 -5.0f},
        KickCase{"AWideBowKeepsToTheLimits",
                 Bowed({320, 100}, {20, 250}, {420, 800}, 0.2f),
                 1.0f,
                 {-1.72f, 5.2f, 10.75f},
                 6.0f},
        // A screen twice the reference: start and lift by reference pixels, curl by device ones.
        KickCase{"OnAScreenTwiceTheReference",
                 Bowed({320, 100}, {220, 400}, {320, 700}, 0.2f),
                 0.5f,
                 {-0.5f, kLongBowLength * 0.5f * 0.0105f, 10.75f},
                 5.0f}),
    [](const auto& info) { return std::string(info.param.what); });

}  // namespace
