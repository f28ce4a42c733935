/*
 * Plays a ball inside a full match and checks how pointer input becomes a kick, how the curve and
 * the speed limit act on its body, and what contacts and triggers do to the ball, the sounds and
 * the score. The fixture opens a match, waits until it can be played and keeps a pointer to its
 * ball. Tests then either send pointer events and let frames run, or mark the ball as kicked and
 * call its methods directly with a chosen velocity. Scene, sounds and pause state are reached
 * through statics, so one match is closed before the next opens.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Animator.h"
#include "engine/scene/Scene.h"
#include "game/effects/SoundController.h"
#include "game/effects/SoundProperties.h"
#include "game/field/BallController.h"
#include "game/effects/RandomRotator.h"
#include "game/match/GameLogic.h"
#include "game/match/GameProps.h"
#include "tests/game/MatchWorld.h"

namespace {

using zentest::MatchWorld;
using zentoro::BallController;
using zentoro::GameProps;
using zentoro::SoundController;

// A match with the first ball ready to be kicked.
class Ball : public ::testing::Test {
 protected:
  // Can be called again inside a test to start over with a fresh match. The assertions return only
  // from this helper when they fail, not from the test that called it.
  void Open(MatchWorld::Options options) {
    // Destroys the old match before the new one is built; the assignment alone would construct the
    // new one while the old still lived, and both would share the static scene and sound
    // instances. From here until it is assigned below, `ball` must not be used.
    world.reset();
    world = std::make_unique<MatchWorld>(options);
    ASSERT_TRUE(world->UntilCanPlay());
    world->Frames(2);
    ball = world->Ball();
    ASSERT_NE(ball, nullptr);
  }
  // The sound bank is asked for here because many tests look at sound slots; those that reopen
  // with default options check no sounds.
  void SetUp() override { Open({.soundBank = true}); }

  zen::RigidBody& Body() { return *ball->m_Rbdoy; }
  // The velocity in the ball's own axes (x right, y up, z forward).
  glm::vec3 LocalVelocity() {
    // Undoing the ball's rotation makes the sideways, lift and pace checks hold whichever way the
    // ball is turned.
    return glm::inverse(ball->GetTransform().Rotation()) * Body().Velocity();
  }
  // The result is dereferenced unchecked, so the name must exist in the scene; inactive objects
  // are found too.
  zen::SceneObject& Named(const std::string& name) {
    return *zen::Scene::Active().FindIncludingInactive(name);
  }
  // Fills in only the other object and its collider. The speed of a hit is therefore given by
  // setting the body's velocity before the contact is passed in.
  zen::Collision Touch(zen::SceneObject& other) {
    zen::Collision c;
    c.other = other.Handle();
    c.otherCollider = other.GetComponent<zen::Collider>();
    return c;
  }
  // Sets the two flags that a kick leaves behind, without its velocity, curve, sounds or report to
  // the match. Contact tests need it, since contacts before the kick are ignored.
  void MarkKicked() {
    ball->bKicked = true;
    ball->bCanKick = false;
  }
  // Takes a pointer to member, so one helper reaches whichever sound slot a test names on the
  // current controller instance.
  zentoro::SoundProperties& Slot(zentoro::SoundProperties* SoundController::*slot) {
    return *(SoundController::instance->*slot);
  }
  float SourceVolume(zentoro::SoundProperties* SoundController::*slot) {
    return Slot(slot).m_AudioSource->Volume();
  }
  bool Playing(zentoro::SoundProperties* SoundController::*slot) {
    return Slot(slot).m_AudioSource->IsPlaying();
  }

  std::unique_ptr<MatchWorld> world;
  // Not owned: it belongs to the current match and is fetched anew by each Open.
  BallController* ball = nullptr;
};

// ---------------------------------------------------------------------------------------
// Swipes

struct ScaleCase {
  int width, height;
  float widthScale, heightScale;
};

// Width and height scale separately, each as reference size over screen size: 720 by 1280 gives
// 640 / 720, about 0.889, across and 960 / 1280 = 0.75 up.
TEST(BallScales, ScreenSizesScaleToTheReferenceScreen) {
  const ScaleCase cases[] = {
      {640, 960, 1.0f, 1.0f}, {1280, 1920, 0.5f, 0.5f}, {720, 1280, 640.0f / 720, 0.75f}};
  for (const auto& c : cases) {
    MatchWorld world({.width = c.width, .height = c.height});
    ASSERT_TRUE(world.UntilCanPlay());
    EXPECT_FLOAT_EQ(world.Ball()->widthScale, c.widthScale) << c.width;
    EXPECT_FLOAT_EQ(world.Ball()->heightScale, c.heightScale) << c.width;
  }
}

// The swipe grows with the screen while its duration stays 0.2 s. On the large screen 560 px up
// times the scale of 0.5 is 280 again, so all three velocity components must agree.
TEST(BallScales, ASwipeTwiceAsLongOnATwiceAsLargeScreenKicksTheSame) {
  glm::vec3 kicks[2];
  const int sizes[2][2] = {{640, 960}, {1280, 1920}};
  for (int i = 0; i < 2; ++i) {
    MatchWorld world({.width = sizes[i][0], .height = sizes[i][1]});
    ASSERT_TRUE(world.UntilCanPlay());
    world.Frames(2);
    BallController* ball = world.Ball();
    const float k = static_cast<float>(i + 1);
    world.SwipeOnBall(glm::vec2(40, 280) * k, 0.2f);
    ASSERT_TRUE(ball->Kicked()) << sizes[i][0];
    kicks[i] = glm::inverse(ball->GetTransform().Rotation()) * ball->m_Rbdoy->Velocity();
  }
  EXPECT_NEAR(kicks[0].x, kicks[1].x, 1e-3f);  // sideways
  EXPECT_NEAR(kicks[0].y, kicks[1].y, 1e-3f);  // lift
  EXPECT_NEAR(kicks[0].z, kicks[1].z, 1e-3f);  // pace: the same duration
  // Keeps the comparison from passing on two kicks without any sideways speed.
  EXPECT_GT(kicks[0].x, 0.0f);
}

// Press on the ball, one move, release `rise` pixels above (or below) the press.
struct ReleaseCase {
  float rise;
  bool kicks;
};

// The release must be strictly higher than the press: level with it is refused, one pixel above is
// enough. A refused release still ends the press but leaves the ball ready to be kicked.
TEST_F(Ball, OnlyAReleaseAboveThePressKicks) {
  const ReleaseCase cases[] = {{0.0f, false}, {-30.0f, false}, {1.0f, true}};
  for (const auto& c : cases) {
    Open({});
    const glm::vec2 at = world->BallScreen();
    world->driver.Press(at);
    // Goes sideways as well, so the cases differ only in the height of the release and not in
    // whether the pointer moved.
    world->driver.Move(at + glm::vec2(50, c.rise / 2));
    world->driver.Release(at + glm::vec2(100, c.rise));
    EXPECT_EQ(ball->Kicked(), c.kicks) << "rise " << c.rise;
    EXPECT_FALSE(ball->bClicked);
    EXPECT_EQ(ball->bCanKick, !c.kicks);
  }
}

TEST_F(Ball, APressHeldPastTheTimeOutIsForgotten) {
  const glm::vec2 at = world->BallScreen();
  world->driver.Press(at);
  // Longer than a press may last, so the release that follows finds no press to complete, although
  // it lies well above.
  world->Seconds(0.6f);
  world->driver.Release(at + glm::vec2(0, 300));
  EXPECT_FALSE(ball->Kicked());
  EXPECT_TRUE(ball->bCanKick);
  // The ball is still ready for a proper swipe.
  world->SwipeOnBall({0, 300}, 0.2f);
  EXPECT_TRUE(ball->Kicked());
}

// Only the place of the press decides whether a swipe belongs to the ball. Passing over the ball
// later, even through its centre, does not begin one.
TEST_F(Ball, APressBesideTheBallThatSlidesOntoItNeverKicks) {
  const glm::vec2 at = world->BallScreen();
  world->driver.Press(at + glm::vec2(-120, 0));  // on the pitch
  EXPECT_FALSE(ball->bClicked);
  world->driver.Move(at + glm::vec2(-60, 10));
  world->driver.Move(at);
  world->driver.Release(at + glm::vec2(0, 300));
  EXPECT_FALSE(ball->Kicked());
}

TEST_F(Ball, ASecondSwipeAfterTheKickIsIgnored) {
  world->SwipeOnBall({0, 300}, 0.2f);
  ASSERT_TRUE(ball->Kicked());
  const float wind = ball->windResistance;
  const glm::vec3 v = Body().Velocity();
  world->driver.Press(world->BallScreen());
  EXPECT_FALSE(ball->bClicked);
  world->driver.Release(world->BallScreen() + glm::vec2(0, 200));
  EXPECT_EQ(ball->windResistance, wind);
  // Another kick would add clearly to the speed; the margin of 0.5 leaves room for what the
  // physics does in between.
  EXPECT_LT(glm::length(Body().Velocity()), glm::length(v) + 0.5f);
}

// One swipe has to reach the match logic, the marker, the rotator and two sounds at once, while
// the trails come only after a delay.
TEST_F(Ball, TheKickReportsItselfAndHidesTheWaitingMarker) {
  zentoro::GameLogic& logic = world->Logic();
  world->SwipeOnBall({0, 300}, 0.2f);
  ASSERT_TRUE(ball->Kicked());
  EXPECT_EQ(logic.m_LatestShotBC.Get(), ball);
  EXPECT_EQ(static_cast<int>(logic.currentBallCount), 4);
  EXPECT_FALSE(ball->GetTransform().GetChild(0)->Object().ActiveSelf());
  EXPECT_TRUE(zentoro::RandomRotator::m_Instance->m_RotationIsEnabled);
  EXPECT_TRUE(Playing(&SoundController::m_KickSound));
  EXPECT_TRUE(Playing(&SoundController::m_BallKick));
  // The trails follow after the trail delay, once each.
  EXPECT_FALSE(ball->smokeTrailInst);
  world->Seconds(0.12f);
  ASSERT_TRUE(ball->smokeTrailInst);
  ASSERT_TRUE(ball->betTrailInst);
  // Remembers which trail object exists, so that the extra SpawnTrail call can be shown to keep it
  // instead of putting another in its place.
  const zen::SceneObject* smoke = ball->smokeTrailInst.Get();
  ball->SpawnTrail();
  EXPECT_EQ(ball->smokeTrailInst.Get(), smoke);
  EXPECT_EQ(ball->smokeTrailInst->transform.Parent(), &ball->GetTransform());
}

// Quick flicks: what the pointer did within one frame, in order, each step at its own
// position (offsets from the ball's centre). A step of the list is a frame.
struct FlickCase {
  // The outer list holds frames, the inner one the pointer steps that happen before that frame
  // runs.
  const char* what;
  std::vector<std::vector<std::pair<char, glm::vec2>>> frames;  // 'd'own, 'm'ove, 'u'p
  bool kicks;
};

TEST_F(Ball, AFlickWithinOneFrameIsTestedWhereItWentDownAndFollowedInOrder) {
  const FlickCase cases[] = {
      {"press and a 40 px move in one frame, release later",
       {{{'d', {0, 0}}, {'m', {0, 40}}}, {{'m', {0, 150}}}, {{'u', {0, 300}}}},
       true},
      {"press, moves and release in one frame",
       {{{'d', {0, 0}}, {'m', {0, 100}}, {'m', {0, 200}}, {'u', {0, 300}}}},
       true},
      {"a press beside the ball that slides onto it in the same frame",
       {{{'d', {-120, 0}}, {'m', {0, 0}}}, {{'u', {0, 300}}}},
       false},
      {"a release below the press in the press's frame",
       {{{'d', {0, 0}}, {'m', {0, 60}}, {'u', {0, -10}}}},
       false},
  };
  // Raw input calls are used here so that several pointer steps can pile up before a single frame;
  // the ball then has to work through them in order, each at its own position.
  for (const FlickCase& c : cases) {
    Open({});
    const glm::vec2 at = world->BallScreen();
    for (const auto& frame : c.frames) {
      for (const auto& [kind, offset] : frame) {
        if (kind == 'd') zen::Input::PointerDown(at + offset);
        if (kind == 'm') zen::Input::PointerMove(at + offset);
        if (kind == 'u') zen::Input::PointerUp(at + offset);
      }
      world->Frames(1);
    }
    EXPECT_EQ(ball->Kicked(), c.kicks) << c.what;
    EXPECT_FALSE(ball->bClicked) << c.what;
  }
}

// Press, moves and release in one frame take no time at all: the swipe kicks as hard as the
// ball can be kicked, with the lift of its length and the bow that it drew on the way.
TEST_F(Ball, AWholeSwipeInOneFrameKicksAtFullPaceWithItsBowAndCurl) {
  // Traces the bow: 30 px left is past the threshold and sets the side to "Right", 60 px left
  // moves the middle point on, and coming back to 20 px left changes nothing. The release is 60 px
  // to the right of the middle point, hence the positive curl.
  const glm::vec2 at = world->BallScreen();
  zen::Input::PointerDown(at);
  zen::Input::PointerMove(at + glm::vec2(-30, 100));
  zen::Input::PointerMove(at + glm::vec2(-60, 200));  // the bow, 60 px to the left
  zen::Input::PointerMove(at + glm::vec2(-20, 280));
  zen::Input::PointerUp(at + glm::vec2(0, 320));
  world->Frames(1);
  ASSERT_TRUE(ball->Kicked());
  EXPECT_EQ(ball->windResistanceSide, "Right");
  EXPECT_FLOAT_EQ(ball->middlePoint.x, at.x - 60.0f);
  EXPECT_FLOAT_EQ(ball->clickPos.y, at.y);
  EXPECT_FLOAT_EQ(ball->lastHitPoint.y, at.y + 320.0f);
  const float mass = Body().mass;
  // Pace is otherwise capacity divided by the swipe's duration; with a duration of zero the
  // expected result is the upper limit of the forward kick.
  EXPECT_NEAR(LocalVelocity().z, ball->forwardKick.maxSpeed / mass, 0.3f);
  EXPECT_LT(LocalVelocity().x, 0.0f);     // starts to the left of the bow
  EXPECT_GT(ball->windResistance, 0.0f);  // and curls back to the right
}

// A press that the UI took (a button under the finger) is no swipe, even when it lands on the
// ball's spot in the same frame as its release.
TEST_F(Ball, APressTheUiTookIsNoSwipe) {
  const glm::vec2 at = world->BallScreen();
  zen::Input::PointerDown(at);
  // Marked before the frame runs, so the ball sees press, moves and release together with the
  // mark. Without it this would be a valid swipe of 300 px.
  zen::Input::MarkTakenByUi(0);
  zen::Input::PointerMove(at + glm::vec2(0, 150));
  zen::Input::PointerUp(at + glm::vec2(0, 300));
  world->Frames(1);
  EXPECT_FALSE(ball->Kicked());
  EXPECT_TRUE(ball->bCanKick);
}

// The bow: the first sideways move of more than 10 raw pixels fixes the side; afterwards the
// middle point follows only further that way, in steps of more than 10 pixels.
struct BowCase {
  std::vector<float> xs;  // pointer x after the press at x = 100
  std::string side;
  float middleX;
};

// Exactly 10 px does nothing, 10.5 px counts. After 89 a move to 80 is only 9 px further and is
// ignored, while 78.5 is 10.5 px further and is taken. In the last case 95 is a step back, and 122
// counts because it lies 11 px beyond 111. The side is named after the way the ball will curl,
// opposite to the way the finger bows.
TEST_F(Ball, BowTrackingNeedsMoreThanTenPixels) {
  const BowCase cases[] = {
      {{90.0f}, "", 100.0f},
      {{89.5f}, "Right", 89.5f},
      {{110.0f}, "", 100.0f},
      {{110.5f}, "Left", 110.5f},
      {{89.0f, 80.0f}, "Right", 89.0f},
      {{89.0f, 78.5f, 120.0f}, "Right", 78.5f},  // never back
      {{111.0f, 95.0f, 122.0f}, "Left", 122.0f},
  };
  for (const auto& c : cases) {
    // The same ball serves all cases, so the middle point and side left by the previous one must
    // be cleared first.
    ball->middlePoint = glm::vec3(100, 100, 0);
    ball->windResistanceSide.clear();
    for (float x : c.xs) ball->TrackBow(glm::vec3(x, 120, 0));
    EXPECT_EQ(ball->windResistanceSide, c.side) << c.xs.back();
    EXPECT_FLOAT_EQ(ball->middlePoint.x, c.middleX) << c.xs.back();
  }
}

// Calls Kick directly on hand-set swipe state, so each velocity component can be worked out from
// known points and a known duration.
TEST_F(Ball, ABowLeftThatComesBackRightStartsLeftAndCurlsRight) {
  // The middle point 40 px left of the press, the release 30 px right of it.
  const float now = static_cast<float>(zen::Time::Now());
  ball->clickPos = glm::vec3(300, 150, 0);
  ball->middlePoint = glm::vec3(260, 250, 0);
  ball->windResistanceSide = "Right";
  ball->lastHitPoint = glm::vec3(290, 450, 0);
  // Setting the press time 0.2 s back gives the swipe its duration without running frames.
  ball->clickTime = now - 0.2f;
  ball->Kick();
  const float mass = Body().mass;
  // The starting side speed comes from the bow's offset from the press, 260 - 300 = -40, while the
  // curl comes from the release's offset from the bow, 290 - 260 = 30. The opposite signs make the
  // ball start left and bend back.
  const float side = BallController::Clamp(-40.0f * ball->sideKick.capacity,
                                           ball->sideKick.minSpeed, ball->sideKick.maxSpeed);
  EXPECT_LT(side, 0.0f);
  EXPECT_NEAR(LocalVelocity().x, side / mass, 1e-3f);
  EXPECT_FLOAT_EQ(ball->windResistance,
                  BallController::Clamp(30.0f * ball->windRes.capacity, ball->windRes.minSpeed,
                                        ball->windRes.maxSpeed));
  EXPECT_GT(ball->windResistance, 0.0f);
  // Lift from the mean of the whole length and the length to the bow.
  const float length = (glm::distance(ball->clickPos, ball->lastHitPoint) +
                        glm::distance(ball->clickPos, ball->middlePoint)) *
                       0.5f;
  EXPECT_NEAR(LocalVelocity().y, length * ball->upKick.capacity / mass, 1e-3f);
  EXPECT_NEAR(LocalVelocity().z, ball->forwardKick.capacity / 0.2f / mass, 0.05f);
}

// ---------------------------------------------------------------------------------------
// Curve and speed

struct CurveCase {
  float wind, dt;
  float push;  // sideways impulse of this frame
  float left;  // curve value afterwards
};

TEST_F(Ball, TheCurvePushesAlongTheBallsOwnXAndFadesByTenPerSecond) {
  const CurveCase cases[] = {
      {2.0f, 0.05f, 0.1f, 1.5f}, {-2.0f, 0.05f, -0.1f, -1.5f},    {0.55f, 0.05f, 0.0275f, 0.0f},
      {0.1f, 0.05f, 0.0f, 0.1f}, {0.15f, 0.05f, 0.0075f, -0.35f},
  };
  MarkKicked();
  for (const auto& c : cases) {
    // Starting from rest makes velocity times mass equal to the impulse of this one call.
    Body().SetVelocity(glm::vec3(0.0f));
    ball->windResistance = c.wind;
    ball->CurvePush(c.dt);
    EXPECT_NEAR(LocalVelocity().x * Body().mass, c.push, 1e-5f) << c.wind;
    EXPECT_NEAR(ball->windResistance, c.left, 1e-5f) << c.wind;
  }
}

// The limit looks at the length of the whole velocity: exactly 40 is left alone, while (30, 0, 30)
// has about 42.4 and goes to 80 just as 50 does.
TEST_F(Ball, TheSpeedLimitDoublesTheLimitNotClampsToIt) {
  const std::pair<glm::vec3, float> cases[] = {
      {{0, 0, 50}, 80.0f}, {{0, 0, 40}, 40.0f}, {{30, 0, 30}, 80.0f}, {{0, 10, 0}, 10.0f}};
  for (auto [v, expected] : cases) {
    Body().SetVelocity(v);
    ball->LimitSpeed();
    EXPECT_NEAR(glm::length(Body().Velocity()), expected, 1e-3f);
    // A dot product of 1 between the unit vectors shows that only the speed changed and the
    // direction was kept.
    EXPECT_NEAR(glm::dot(glm::normalize(Body().Velocity()), glm::normalize(v)), 1.0f, 1e-5f);
  }
}

// The pause is checked for each part separately: the press is not taken, the curve value stays
// exactly 2 because it neither pushes nor fades, and the speed of 50 still becomes 80 within the
// frame.
TEST_F(Ball, WhilePausedTheSwipeAndCurveStopButTheSpeedLimitHolds) {
  GameProps::m_IsPaused = true;
  world->driver.Press(world->BallScreen());
  EXPECT_FALSE(ball->bClicked);
  MarkKicked();
  ball->windResistance = 2.0f;
  Body().SetVelocity({0, 0, 50});
  world->Frames(1);
  EXPECT_FLOAT_EQ(ball->windResistance, 2.0f);
  EXPECT_NEAR(glm::length(Body().Velocity()), 80.0f, 1e-3f);
}

// ---------------------------------------------------------------------------------------
// Contacts

TEST_F(Ball, ContactsBeforeTheKickChangeNothing) {
  Body().SetVelocity({0, 0, 23});
  ball->windResistance = 1.0f;
  ball->OnCollisionEnter(Touch(Named("Net_Back")));
  ball->OnTriggerEnter(*Named("GoalTrigger").GetComponent<zen::Collider>());
  EXPECT_NEAR(Body().Velocity().z, 23.0f, 1e-4f);
  EXPECT_FALSE(ball->bGoal);
  EXPECT_FALSE(ball->bNetTouched);
  EXPECT_FALSE(world->Logic().bGoal);
}

// Each net contact divides the velocity by 11.5, so 23 becomes 2 and the next touch leaves about
// 0.17. The curve ends at the first touch.
TEST_F(Ball, TheNetTakesTheBallsPaceAndSoundsOnceAfterAGoal) {
  MarkKicked();
  Body().SetVelocity({0, 0, 23});
  ball->windResistance = 2.0f;
  ball->OnCollisionEnter(Touch(Named("Net_Back")));
  EXPECT_NEAR(Body().Velocity().z, 2.0f, 1e-4f);
  EXPECT_EQ(ball->windResistance, 0.0f);
  EXPECT_TRUE(ball->bNetTouched);
  EXPECT_FALSE(Playing(&SoundController::m_GoalGate));  // no goal yet
  ball->OnCollisionEnter(Touch(Named("Net_Back")));
  EXPECT_NEAR(Body().Velocity().z, 2.0f / 11.5f, 1e-4f);
  ball->bGoal = true;
  ball->OnCollisionEnter(Touch(Named("Net_Top")));
  EXPECT_TRUE(Playing(&SoundController::m_GoalGate));
  // Stopped by hand so that the next check can tell a sound started anew from one still playing.
  Slot(&SoundController::m_GoalGate).Stop();
  ball->OnCollisionEnter(Touch(Named("Net_Top")));
  EXPECT_FALSE(Playing(&SoundController::m_GoalGate));
}

struct GroundCase {
  float before, after;
};

// A ground contact takes 0.4 off the curve, towards zero. From 0.3 the result would be -0.1 and
// ends as 0, whereas 0.05 passes zero to -0.35 and keeps that value; zero stays zero.
TEST_F(Ball, TheGroundWearsTheCurveDown) {
  // The expected values hold only for this fixed step, since the loss of 0.4 is 20 * 0.02.
  ASSERT_FLOAT_EQ(zen::Time::FixedDeltaTime(), 0.02f);
  const GroundCase cases[] = {
      {3.0f, 2.6f}, {0.3f, 0.0f}, {0.05f, -0.35f}, {-3.0f, -2.6f}, {0.0f, 0.0f}};
  MarkKicked();
  for (const auto& c : cases) {
    ball->windResistance = c.before;
    ball->OnCollisionEnter(Touch(Named("Ground")));
    EXPECT_NEAR(ball->windResistance, c.after, 1e-5f) << c.before;
  }
}

struct BounceCase {
  glm::vec3 velocity;
  bool plays;
  float loudness;  // top of the range asked for
};

TEST_F(Ball, BouncesSoundByVerticalSpeed) {
  const BounceCase cases[] = {
      {{0, 6, 0}, true, 1.0f}, {{0, 5, 0}, true, 1.0f},     {{3, 0, 0}, true, 0.2f},
      {{0, 4, 0}, true, 1.0f}, {{0.9f, 0, 0}, false, 0.0f}, {{0, -1.5f, 0}, true, 1.0f / 6.5f},
  };
  MarkKicked();
  for (const auto& c : cases) {
    Slot(&SoundController::m_BounceSound).Stop();
    // A volume that no case expects, so a level left over from an earlier bounce cannot pass for a
    // new one.
    Slot(&SoundController::m_BounceSound).m_AudioSource->SetVolume(0.77f);
    Body().SetVelocity(c.velocity);
    ball->OnCollisionEnter(Touch(Named("Ground")));
    EXPECT_EQ(Playing(&SoundController::m_BounceSound), c.plays) << c.velocity.y;
    if (c.plays) {
      EXPECT_NEAR(SourceVolume(&SoundController::m_BounceSound), c.loudness, 1e-5f);
    }
  }
}

TEST_F(Ball, APostHitSoundsByImpactSpeed) {
  MarkKicked();
  // Both ranges are set here so that the expected volumes do not depend on the sound bank's own
  // values.
  Slot(&SoundController::m_PostHit).m_Volume = {0.5f, 1.0f};
  Slot(&SoundController::m_Log).m_Volume = {0.2f, 0.8f};
  Body().SetVelocity({0, 0, 20});
  ball->windResistance = 2.0f;
  ball->OnCollisionEnter(Touch(Named("Post_Left")));
  EXPECT_TRUE(Playing(&SoundController::m_PostHit));
  EXPECT_TRUE(Playing(&SoundController::m_Log));
  // Half the reference speed of 40: (0.5, 1.0) becomes (0.25, 0.5); the source plays its top.
  EXPECT_NEAR(SourceVolume(&SoundController::m_PostHit), 0.5f, 1e-5f);
  // The same half applied to the second range: its top of 0.8 becomes 0.4.
  EXPECT_NEAR(SourceVolume(&SoundController::m_Log), 0.4f, 1e-5f);
  EXPECT_EQ(ball->windResistance, 0.0f);
}

// The velocity is multiplied by the fixed step of 0.02, so 20 becomes 0.4 and 5 becomes 0.1.
TEST_F(Ball, TheStandsKeepOnlyAStepsFractionOfThePace) {
  MarkKicked();
  Body().SetVelocity({0, 5, 20});
  ball->OnCollisionEnter(Touch(Named("Stand_Back")));
  EXPECT_NEAR(Body().Velocity().z, 0.4f, 1e-5f);
  EXPECT_NEAR(Body().Velocity().y, 0.1f, 1e-5f);
}

TEST_F(Ball, KeeperAndWallContactsSoundAndTheWallPlayerReacts) {
  MarkKicked();
  zen::SceneObject& keeper = *world->Logic().level->transform.Find("Goalkeeper")->Object().Handle();
  // The wall player is reached by its position in the hierarchy, so the tag check below catches a
  // level whose order of children has changed.
  zen::SceneObject& guard =
      world->Logic().level->transform.GetChild(0)->GetChild(0)->GetChild(0)->Object();
  ASSERT_EQ(guard.Tag(), "FootballUnit");
  // A speed of 40 is the full reference speed, which is why the keeper's sound is expected at
  // volume 1.
  Body().SetVelocity({0, 0, 40});
  ball->windResistance = 3.0f;
  ball->OnCollisionEnter(Touch(keeper));
  EXPECT_TRUE(Playing(&SoundController::m_GoalKeeper));
  EXPECT_NEAR(SourceVolume(&SoundController::m_GoalKeeper), 1.0f, 1e-5f);
  EXPECT_EQ(ball->windResistance, 0.0f);
  // The wall uses the same sound slot as the keeper, so it is silenced before the second contact.
  Slot(&SoundController::m_GoalKeeper).Stop();
  ball->OnCollisionEnter(Touch(guard));
  EXPECT_TRUE(Playing(&SoundController::m_GoalKeeper));
  EXPECT_EQ(guard.GetComponent<zen::Animator>()->CurrentState(), "ObstacleAnim");
}

// Trigger entries of one shot, in order, and what the match hears.
struct OutcomeCase {
  // `missed` is the ball's own flag and `missReported` the one in the match logic; the two differ
  // for the trigger behind the goal.
  const char* name;
  std::vector<const char*> triggers;  // scene object names
  bool goal, missed, missReported;
  int score;
};

// The first trigger settles the shot and later ones change nothing, so a second goal trigger does
// not score again. "Back" marks the ball as missed without telling the match, yet still blocks a
// goal that comes after it.
TEST_F(Ball, AShotHasOneOutcome) {
  const OutcomeCase cases[] = {
      {"goal then out", {"GoalTrigger", "Left"}, true, false, false, 1},
      {"out then goal", {"Right", "GoalTrigger"}, false, true, true, 0},
      {"over the net", {"Back"}, false, true, false, 0},
      {"back after a goal", {"GoalTrigger", "Back"}, true, false, false, 1},
      {"the goal twice", {"GoalTrigger", "GoalTrigger"}, true, false, false, 1},
      {"out twice", {"Top", "Left"}, false, true, true, 0},
      {"back then goal", {"Back", "GoalTrigger"}, false, true, false, 0},
  };
  for (const auto& c : cases) {
    // A fresh match for each case, because score and miss flag live in the match logic and would
    // carry over.
    Open({});
    MarkKicked();
    for (const char* name : c.triggers)
      ball->OnTriggerEnter(*Named(name).GetComponent<zen::Collider>());
    EXPECT_EQ(ball->bGoal, c.goal) << c.name;
    EXPECT_EQ(ball->bMissed, c.missed) << c.name;
    EXPECT_EQ(world->Logic().bMissed, c.missReported) << c.name;
    EXPECT_EQ(world->Logic().Score(), c.score) << c.name;
  }
}

TEST_F(Ball, BonusTargetsCountOnlyBeforeTheNetAndBeforeAMiss) {
  struct Case {
    const char* name;
    const char* before;  // a trigger entered first, or a net contact ("net")
    int balls;           // after the bonus, with one ball used
  };
  const Case cases[] = {
      {"clean", nullptr, 5}, {"after the net", "net", 4}, {"after a miss", "Left", 4}};
  for (const auto& c : cases) {
    Open({});
    MarkKicked();
    // MarkKicked uses up no ball, so the count after one shot is set by hand; a bonus that counts
    // brings it back to 5.
    world->Logic().currentBallCount = 4;
    // "net" is a marker and not a scene object's name: it leads to a collision, while other names
    // are entered as triggers. The pointer is tested first because a string must not be built from
    // null.
    if (c.before && std::string(c.before) == "net")
      ball->OnCollisionEnter(Touch(Named("Net_Back")));
    else if (c.before)
      ball->OnTriggerEnter(*Named(c.before).GetComponent<zen::Collider>());
    ball->OnTriggerEnter(*Named("Bonus_Ball").GetComponent<zen::Collider>());
    EXPECT_EQ(static_cast<int>(world->Logic().currentBallCount), c.balls) << c.name;
  }
}

// The watch started by TimeOut is a scheduler sequence, so it is followed by comparing the number
// of running sequences with the number before it began.
TEST_F(Ball, ABallThatComesToRestIsReportedAndAGoalKeepsTheWatchGoing) {
  zen::Scheduler& scheduler = world->engine.GetScheduler();
  MarkKicked();
  const size_t before = scheduler.RunningSequences();
  // Still rolling: the watch goes on.
  Body().SetVelocity({0, 0, 3});
  ball->TimeOut();
  world->Frames(2);
  EXPECT_EQ(scheduler.RunningSequences(), before + 1);
  // At rest: one last look within half a second, then the report ends the watch.
  Body().SetVelocity({0, 0, 0});
  // Puts the body to rest at once instead of waiting for the physics to do so.
  ball->m_Rbdoy->Sleep();
  world->Seconds(0.6f);
  EXPECT_EQ(scheduler.RunningSequences(), before);
  // After a goal the watch repeats until the ball is removed.
  ball->bGoal = true;
  ball->TimeOut();
  // Well beyond the 0.6 s in which the watch ended without a goal, so a sequence still running
  // shows that it repeats.
  world->Seconds(1.6f);
  EXPECT_EQ(scheduler.RunningSequences(), before + 1);
  // The ball must not be used after this; only the scheduler is asked whether the watch ended with
  // it.
  ball->DestroyBall();
  world->Frames(2);
  EXPECT_EQ(scheduler.RunningSequences(), before);
}

TEST_F(Ball, ResetToDefaultMakesAKickedBallReadyAgain) {
  world->SwipeOnBall({30, 300}, 0.2f, -60.0f);
  ASSERT_TRUE(ball->Kicked());
  world->Seconds(0.12f);
  ASSERT_TRUE(ball->smokeTrailInst);
  // A swipe alone does not set these flags, so they are raised by hand to show that the reset
  // clears each of them.
  ball->bGoal = ball->bMissed = ball->bNetTouched = ball->bGoalSound = true;
  ball->ResetToDefault();
  // Gives the removal of the trail a frame to take effect before its reference is checked.
  world->Frames(1);
  EXPECT_FALSE(ball->smokeTrailInst);
  EXPECT_TRUE(ball->bCanKick);
  EXPECT_FALSE(ball->bKicked || ball->bGoal || ball->bMissed || ball->bNetTouched ||
               ball->bGoalSound);
  EXPECT_EQ(ball->windResistance, 0.0f);
  EXPECT_EQ(ball->clickPos, glm::vec3(0.0f));
  // The kick switched the rotation on, so the reset has to switch it off again.
  EXPECT_FALSE(zentoro::RandomRotator::m_Instance->m_RotationIsEnabled);
}

}  // namespace
