#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "content/levels/LevelLayout.h"
#include "content/levels/LevelTemplate.h"
#include "content/match/MatchScene.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/Cloth.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/field/BallController.h"
#include "game/match/GameLogic.h"
#include "game/match/GameProps.h"
#include "game/screens/GameplayMenuController.h"
#include "game/screens/PauseMenuController.h"
#include "tests/game/MatchWorld.h"

namespace {

using zentest::MatchWorld;
using zentoro::BallController;
using zentoro::GameLogic;
using zentoro::GameProps;
using zentoro::GameType;

// Kicks the current ball as a swipe of 0.2 s and 300 px straight up would.
void KickNow(BallController& ball) {
  // The click is dated back from the present, so the swipe has its full length without a single
  // frame passing.
  const float now = static_cast<float>(zen::Time::Now());
  ball.clickPos = glm::vec3(320, 150, 0);
  // With the middle point on the start and the side list emptied, nothing of an earlier swipe is
  // left in these fields when Kick reads them.
  ball.middlePoint = ball.clickPos;
  ball.windResistanceSide.clear();
  ball.lastHitPoint = glm::vec3(320, 450, 0);
  ball.clickTime = now - 0.2f;
  ball.Kick();
}

// Looks the main camera up on every call, so the transform belongs to the scene that is active at
// that moment.
zen::Transform& CameraTransform() {
  return zen::Camera::Main()->GetTransform();
}

TEST(ShotCycle, TheFifthRespawnEndsATournamentNotTheFourth) {
  MatchWorld world;
  GameLogic& logic = world.Logic();
  ASSERT_TRUE(world.UntilCanPlay());
  for (int shot = 1; shot <= 4; ++shot) {
    BallController* ball = world.Ball();
    ASSERT_NE(ball, nullptr) << "shot " << shot;
    ASSERT_FALSE(ball->Kicked());
    KickNow(*ball);
    EXPECT_EQ(static_cast<int>(logic.currentBallCount), 5 - shot);
    // Camera travel (about cameraMoveSpeed seconds), then the fade and the next level.
    world.Seconds(logic.cameraMoveSpeed + 0.6f);
    EXPECT_FALSE(GameProps::m_GameOver) << "after shot " << shot;
  }
  KickNow(*world.Ball());
  EXPECT_EQ(static_cast<int>(logic.currentBallCount), 0);
  int frames = 0;
  const int travelFrames = static_cast<int>(logic.cameraMoveSpeed * 60.0f);
  while (!GameProps::m_GameOver && frames < travelFrames + 60) {
    world.Frames(1);
    ++frames;
  }
  ASSERT_TRUE(GameProps::m_GameOver);
  EXPECT_GE(frames, travelFrames - 5);  // at the end of the camera travel
  // The result comes after the end whistle plus half a second (no whistle clip here): the
  // camera is turned straight then.
  const glm::quat tilted = zen::Transform::FromEuler({10, 20, 0});
  CameraTransform().SetRotation(tilted);
  world.Seconds(0.45f);
  EXPECT_GT(std::fabs(glm::dot(CameraTransform().Rotation(), tilted)), 0.9999f);
  world.Seconds(0.1f);
  EXPECT_GT(std::fabs(glm::dot(CameraTransform().Rotation(), glm::quat(1, 0, 0, 0))), 0.9999f);
}

TEST(ShotCycle, ReviveAfterALostTournamentGivesTwoBallsAndTenSeconds) {
  MatchWorld world;
  GameLogic& logic = world.Logic();
  ASSERT_TRUE(world.UntilCanPlay());
  // The lost state is written by hand instead of playing five shots: no balls, the game-over flag
  // up and all five icons hidden.
  logic.currentBallCount = 0;
  GameProps::m_GameOver = true;
  auto* display = zentoro::GameplayMenuController::instance;
  for (int i = 1; i <= 5; ++i) display->HideBall(i);
  const float clock = logic.currentTime;
  logic.Revive();
  EXPECT_EQ(static_cast<int>(logic.currentBallCount), 2);
  EXPECT_FLOAT_EQ(logic.currentTime, clock + 10.0f);
  EXPECT_FALSE(GameProps::m_GameOver);
  // Icons count from 1 and children from 0, so icon(1) looks at child 0 of the counter and at the
  // first object inside it.
  const auto icon = [&](int n) {
    return display->ballCounter->transform.GetChild(n - 1)->GetChild(0)->Object().ActiveSelf();
  };
  EXPECT_TRUE(icon(1));
  EXPECT_TRUE(icon(2));
  EXPECT_FALSE(icon(3));
  // The level goes; a new one is placed on the next frame.
  world.Frames(2);
  EXPECT_TRUE(logic.level);
  EXPECT_NE(world.Ball(), nullptr);
}

TEST(ShotCycle, AReviveAfterTheClockRanOutBeforeTheKickLeavesOnlyTheNewBall) {
  MatchWorld world({.mode = GameType::TimeAttack});
  GameLogic& logic = world.Logic();
  ASSERT_TRUE(world.UntilCanPlay());
  // A handle rather than a pointer: it turns false once the ball is removed, which is what the
  // check after the revive needs.
  const zen::ObjectRef waiting = world.Ball()->Object().Handle();
  // Less than one frame's worth of time, so the clock runs out within the two frames below while
  // the ball still waits for its kick.
  logic.currentTime = 0.01f;
  world.Frames(2);
  ASSERT_TRUE(GameProps::m_GameOver);
  logic.Revive();
  world.Frames(2);
  ASSERT_TRUE(logic.level);
  EXPECT_FALSE(waiting) << "the ball that was never kicked still lies on its old spot";
  ASSERT_NE(world.Ball(), nullptr);
  EXPECT_NE(&world.Ball()->Object(), waiting.Get());
}

// With a starting speed of 1 the travel lasts about a second, 60 steps at 60 frames a second;
// the scene's own speed makes it last that many seconds.
TEST(ShotCycle, CameraTravelLastsAboutASecondPerUnitOfStartingSpeed) {
  for (float speed : {1.0f, zentoro::MatchScene::kCameraMoveSpeed}) {
    MatchWorld world;
    GameLogic& logic = world.Logic();
    EXPECT_FLOAT_EQ(logic.cameraMoveSpeed, zentoro::MatchScene::kCameraMoveSpeed);
    logic.cameraMoveSpeed = speed;
    ASSERT_TRUE(world.UntilCanPlay());
    const glm::vec3 post = CameraTransform().Position();
    KickNow(*world.Ball());
    int steps = 1;  // the kick runs the first step at once
    while (logic.IsInvoking("MoveCamera") && steps < 600) {
      world.Frames(1);
      ++steps;
    }
    EXPECT_GE(steps, 60 * speed - 2) << speed;
    EXPECT_LE(steps, 60 * speed + 2) << speed;
    // The travel moved the camera or its companion towards the goal; the fade is on.
    const glm::vec3 moved = logic.bMoveCamera ? CameraTransform().GetChild(0)->Position()
                                              : CameraTransform().Position();
    EXPECT_LT(glm::distance(moved, logic.gate->transform.Position()),
              glm::distance(post, logic.gate->transform.Position()));
    EXPECT_TRUE(logic.blackScreen->Object().ActiveSelf());
  }
}

// With the goal at (0, 0, 60) and the post at (0, 1, 59), the middle point is (0, 0.25, 29.75),
// some 29 units behind the camera.
TEST(ShotCycle, ATravelThatMovesAwayFromItsMiddlePointEndsAfterOneStep) {
  MatchWorld world;
  GameLogic& logic = world.Logic();
  ASSERT_TRUE(world.UntilCanPlay());
  // With the goal far from the origin and the camera just before it, the point
  // (goal + post) / 4 lies far behind the camera: its first step already ends the travel.
  logic.gate->transform.SetPosition({0, 0, 60});
  // The stored start, the camera and its child are all moved, since the travel may use either the
  // camera or the child.
  logic.cameraStartPos = glm::vec3(0, 1, 59);
  CameraTransform().SetPosition(logic.cameraStartPos);
  CameraTransform().GetChild(0)->SetPosition(logic.cameraStartPos);
  KickNow(*world.Ball());
  EXPECT_FALSE(logic.IsInvoking("MoveCamera"));
  EXPECT_TRUE(logic.blackScreen->Object().ActiveSelf());  // the respawn ran at once
}

// The end of the fade is read from logic.level, which goes empty when the old level is removed.
TEST(ShotCycle, TheFadeTakesAThirdOfASecondAtAnyFrameRate) {
  for (float fps : {30.0f, 60.0f, 120.0f}) {
    MatchWorld world;
    GameLogic& logic = world.Logic();
    ASSERT_TRUE(world.UntilCanPlay());
    // One frame at the tested rate comes first, so that the frame time is already 1/fps when the
    // fade begins.
    world.engine.Frame(1.0f / fps);
    logic.ActiveBlackScreen();
    int steps = 1;
    while (logic.level && steps < 500) {
      world.engine.Frame(1.0f / fps);
      ++steps;
    }
    // The tolerance is one and a half frames. At 30 fps that is 0.05 s, so 11 steps (0.367 s) pass
    // and 12 (0.4 s) do not.
    EXPECT_NEAR(steps / fps, 1.0f / 3.0f, 1.5f / fps) << fps << " fps";
    if (fps == 30.0f) {
      EXPECT_GE(steps, 10);
      EXPECT_LE(steps, 11);
    }
    // The next level is shown at once, with no fade back.
    world.engine.Frame(1.0f / fps);
    EXPECT_TRUE(logic.level);
    EXPECT_FALSE(logic.blackScreen->Object().ActiveSelf());
    EXPECT_EQ(logic.blackScreen->color, glm::vec4(0.0f));
  }
}

// A goal whose ball crosses the line after its shot has ended (during the fade) is too late:
// that shot already counted as a miss. It scores nothing, and nothing of it carries over into
// the next shot. The level has no wall and its keeper stands aside, so the same swipe flies
// the same way every time.
TEST(ShotCycle, AGoalAfterItsShotHasEndedCountsForNothing) {
  MatchWorld world({.firstFrame = false});
  GameLogic& logic = world.Logic();
  zentoro::LevelLayout open;
  open.name = "Open";
  open.distance = 18.0f;
  open.wallCount = 0;
  open.keeperX = 3.4f;
  open.keeperRange = {0.0f, 0.0f};
  logic.levels = {zentoro::LevelTemplate::Make(open), nullptr};
  world.Frames(1);
  const MatchWorld::Swipe straight{0.2f, 300.0f, 0.0f, 0.0f};

  // In time, it scores: 1 point, and the multiplier goes up.
  const MatchWorld::ShotRecord first = world.ShootToTheEnd(straight);
  ASSERT_EQ(first.outcome, MatchWorld::Outcome::Goal);
  ASSERT_GT(first.ballInGoal, 0.3f);
  EXPECT_EQ(logic.Score(), 1);
  EXPECT_EQ(logic.xpCount, 2);

  // The travel now ends a little before the same ball reaches the line.
  logic.cameraMoveSpeed = first.ballInGoal - 0.15f;
  const MatchWorld::ShotRecord late = world.ShootToTheEnd(straight);
  EXPECT_NE(late.outcome, MatchWorld::Outcome::Goal);
  BallController* ball = logic.m_LatestShotBC.Get();
  ASSERT_NE(ball, nullptr);
  for (int i = 0; i < 30 && ball && !ball->bGoal; ++i) {
    world.Frames(1);
    ball = logic.m_LatestShotBC.Get();
  }
  ASSERT_TRUE(ball && ball->bGoal) << "the ball did not cross the line during the fade";
  EXPECT_EQ(logic.Score(), 1);
  EXPECT_EQ(static_cast<int>(logic.coinsToGive), 1);
  EXPECT_EQ(logic.xpCount, 1);
  EXPECT_EQ(zentoro::GameplayMenuController::instance->txt_MP->GetText(), "1X");
  EXPECT_FALSE(logic.bGoal);
  EXPECT_FALSE(logic.bStopTime);
  // A late report of a miss marks nothing either.
  logic.GoalMissed(true);
  EXPECT_FALSE(logic.bMissed);

  // The next shot misses: it is a miss, with nothing of the late goal in it.
  logic.cameraMoveSpeed = zentoro::MatchScene::kCameraMoveSpeed;
  const MatchWorld::ShotRecord miss = world.ShootToTheEnd({0.12f, 450.0f, 0.0f, 0.0f});
  ASSERT_NE(miss.outcome, MatchWorld::Outcome::NotKicked);
  EXPECT_NE(miss.outcome, MatchWorld::Outcome::Goal);
  world.Frames(2);
  EXPECT_EQ(logic.Score(), 1);
  EXPECT_EQ(logic.xpCount, 1);
  EXPECT_EQ(zentoro::GameplayMenuController::instance->txt_MP->GetText(), "1X");
  EXPECT_FALSE(logic.bGoal);
}

TEST(ShotCycle, TimeAttackEndsAtZeroWhileTheBallFlies) {
  MatchWorld world({.mode = GameType::TimeAttack});
  GameLogic& logic = world.Logic();
  ASSERT_TRUE(world.UntilCanPlay());
  KickNow(*world.Ball());
  // The travel lasts about a second, so 0.15 s is enough to use up the clock while the shot is
  // still under way.
  logic.currentTime = 0.1f;
  world.Seconds(0.15f);
  EXPECT_TRUE(GameProps::m_GameOver);
  // Exactly zero: the clock stops there and does not run on to about -0.05.
  EXPECT_EQ(logic.currentTime, 0.0f);
  EXPECT_TRUE(logic.IsInvoking("MoveCamera"));  // the shot had not ended
  EXPECT_EQ(zentoro::GameplayMenuController::instance->txt_Time->GetText(), "0");
}

TEST(ShotCycle, TheClockRunsFromTheWhistleAndHaltsFromAGoalToTheNextLevel) {
  MatchWorld world({.mode = GameType::TimeAttack});
  GameLogic& logic = world.Logic();
  world.Seconds(0.5f);
  EXPECT_FLOAT_EQ(logic.currentTime, 60.0f);  // no whistle yet
  ASSERT_TRUE(world.UntilCanPlay());
  world.Seconds(1.0f);
  EXPECT_NEAR(logic.currentTime, 59.0f, 0.05f);
  // Goal is called directly, without a kick, so no camera travel is started that could bring the
  // next level early.
  logic.Goal(*world.Ball());
  const float halted = logic.currentTime;
  world.Seconds(0.5f);
  EXPECT_FLOAT_EQ(logic.currentTime, halted);
  logic.ActiveBlackScreen();
  // The fade takes a third of a second, which leaves roughly 0.17 s of the new level for the clock
  // to run in.
  world.Seconds(0.5f);
  EXPECT_LT(logic.currentTime, halted);
}

TEST(ShotCycle, EscapeClosesAnOpenPauseMenuAndOtherwiseLeavesForTheMenu) {
  MatchWorld world;
  auto* pause = zentoro::PauseMenuController::instance;
  ASSERT_NE(pause, nullptr);
  pause->m_PauseMenu->SetActive(true);
  GameProps::m_IsPaused = true;
  world.driver.Escape();
  world.Frames(1);
  EXPECT_EQ(zen::Scene::Active().Name(), "Stadium_1");
  EXPECT_FALSE(GameProps::m_IsPaused);
  EXPECT_FALSE(pause->m_PauseMenu->ActiveSelf());
  // The pause menu is closed by now, so this press has nothing to close and leaves the match.
  GameProps::m_GameOver = true;  // also on the game-over screen
  world.driver.Escape();
  EXPECT_EQ(zen::Scene::Active().Name(), "MainMenu");
}

TEST(ShotCycle, AGoalOnTheLastTutorialLevelWithoutItsBonusReplaysTheLevel) {
  MatchWorld world({.mode = GameType::Tutorial});
  GameLogic& logic = world.Logic();
  ASSERT_TRUE(world.UntilCanPlay());
  // Two goals, each followed by a direct respawn that skips the travel, bring levelNum from 0 to
  // 2, the last level.
  for (int i = 0; i < 2; ++i) {
    logic.Goal(*world.Ball());
    logic.RespawnBall();
    world.Seconds(0.5f);
  }
  ASSERT_EQ(static_cast<int>(logic.levelNum), 2);
  const zen::SceneObject* third = logic.level.Get();
  BallController* first = world.Ball();
  logic.Goal(*first);
  logic.RespawnBall();
  world.Seconds(0.5f);
  // The same level object must still be there after the replay, although its ball has been
  // replaced.
  EXPECT_EQ(logic.level.Get(), third);
  EXPECT_NE(world.Ball(), first);
  // With the bonus hit, the next goal ends the tutorial.
  logic.Bonus("Ball");
  EXPECT_FALSE(logic.level->transform.Find("Bonus_Ball")->Object().ActiveSelf());
  EXPECT_FALSE(logic.level->transform.Find("Arrow")->Object().ActiveSelf());
  logic.Goal(*world.Ball());
  logic.RespawnBall();
  world.Seconds(0.5f);
  EXPECT_EQ(zen::Scene::Active().Name(), "MainMenu");
}

// The balls lying in the scene (not on their way out of it).
std::vector<const BallController*> BallsInTheScene() {
  std::vector<const BallController*> balls;
  for (const auto& o : zen::Scene::Active().Objects())
    if (!o->IsPendingRemoval() && o->ActiveInHierarchy())
      if (const BallController* b = o->GetComponent<BallController>()) balls.push_back(b);
  return balls;
}

// Played, not reported: real goals past the target, each repeat of the level starting with
// its one new ball on the spot and nothing left in the net.
TEST(ShotCycle, EachRepeatOfTheLastTutorialLevelStartsWithOnlyItsNewBall) {
  MatchWorld world({.mode = GameType::Tutorial});
  GameLogic& logic = world.Logic();
  ASSERT_TRUE(world.ToLastTutorialLevel());
  const glm::vec3 spot = world.Ball()->GetTransform().Position();
  int repeats = 0;
  for (int round = 0; round < 3; ++round) {
    bool scored = false;
    for (const MatchWorld::Swipe& s : MatchWorld::ComfortableSwipes()) {
      scored = world.Shoot(s) == MatchWorld::Outcome::Goal;
      ASSERT_FALSE(logic.bTutorialBonus) << "the target was hit; no repeat to look at";
      if (scored) break;
    }
    ASSERT_TRUE(scored);
    ASSERT_TRUE(world.WaitForBall());
    ASSERT_EQ(static_cast<int>(logic.levelNum), 2);
    ++repeats;
    const auto balls = BallsInTheScene();
    ASSERT_EQ(balls.size(), 1u) << "repeat " << repeats << ": a ball was left behind";
    EXPECT_FALSE(balls.front()->Kicked());
    EXPECT_LT(glm::distance(balls.front()->GetTransform().Position(), spot), 0.05f);
  }
  EXPECT_EQ(repeats, 3);
}

TEST(ShotCycle, ALevelWithoutItsBallPostIsReportedOnceAndPlayGoesOn) {
  // The first frame is held back so that the level list can be exchanged before a level is placed
  // from it.
  MatchWorld world({.firstFrame = false});
  GameLogic& logic = world.Logic();
  logic.levels = {zen::MakeTemplate("Broken",
                                    [](zen::SceneObject& root) {
                                      root.GetScene()->CreateObject("CameraSpawnPoint",
                                                                    &root.transform);
                                      root.GetScene()->CreateObject("BonusPoint", &root.transform);
                                    }),
                  nullptr};
  world.Frames(1);
  int lines = 0;
  // Counts exact matches, so other log lines do not matter and a second report of the same gap
  // would fail the test.
  for (const auto& line : zen::Log::Lines())
    if (line == "Level \"Broken\" has no child \"BallSpawnPoint\"") ++lines;
  EXPECT_EQ(lines, 1);
  ASSERT_NE(world.Ball(), nullptr);  // the ball lies at the level's origin instead
  EXPECT_TRUE(world.UntilCanPlay());
  world.Seconds(0.5f);
  EXPECT_FALSE(GameProps::m_GameOver);
}

}  // namespace

namespace {

TEST(ShotCycle, TheNetClothTakesTheColliderPairOfTheCurrentBallOnly) {
  MatchWorld world;
  GameLogic& logic = world.Logic();
  ASSERT_TRUE(logic.m_NetCloth);
  ASSERT_TRUE(world.UntilCanPlay());
  zen::SceneObject& first = world.Ball()->Object();
  logic.SetNetCollidders(first);
  // Spawned beside the first ball, which still exists, so the cloth must drop the first one's
  // colliders because of the second call and not because they are gone.
  zen::ObjectRef second = zen::Scene::Active().Spawn(*logic.ball, {0, 0.11f, -5}, {1, 0, 0, 0});
  logic.SetNetCollidders(*second);
  const auto& spheres = logic.m_NetCloth->SphereColliders();
  // One entry after two calls shows that the pair is replaced, not added to.
  ASSERT_EQ(spheres.size(), 1u);
  EXPECT_EQ(spheres[0].first.Get(), second->GetComponent<zen::SphereCollider>());
  EXPECT_FALSE(spheres[0].second);
  ASSERT_EQ(logic.m_NetCloth->CapsuleColliders().size(), 1u);
  EXPECT_EQ(logic.m_NetCloth->CapsuleColliders()[0].Get(),
            second->GetComponent<zen::CapsuleCollider>());
  // The net hangs from the goal's frame and is switched on for the match.
  EXPECT_TRUE(logic.m_NetCloth->Object().ActiveInHierarchy());
  EXPECT_GT(logic.m_NetCloth->Columns(), 2);
}

}  // namespace
