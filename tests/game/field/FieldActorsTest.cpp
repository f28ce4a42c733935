/*
 * Steps an engine frame by frame and checks, from the resulting positions and flags, how wall
 * players, goalkeepers and bonus targets sway, stop and turn, which keeper figure is shown and how
 * a revive ends. Most tests place an actor with At, attach the component under test and run
 * Frames, or let NextTurn run on to the next flip of bChangeSide. GoogleTest builds a new fixture,
 * and so a new engine, for each test. GameProps and InventoryController hold static state that
 * outlives the fixture, so the tests that write to it put it back before they end.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "content/match/FieldFigures.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/render/Animator.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/Scene.h"
#include "game/economy/InventoryController.h"
#include "game/field/AnimationController.h"
#include "game/field/BonusMover.h"
#include "game/field/Footballer.h"
#include "game/field/GoalKeeperVariator.h"
#include "game/field/Goalkeeper.h"
#include "game/match/GameProps.h"
#include "game/screens/ReviveController.h"

namespace {

using zentoro::GameProps;

class FieldActors : public ::testing::Test {
 protected:
  void Frames(int n) {
    // The step is fixed, so frame counts stand for game time whatever the machine's speed: 60
    // frames are one second.
    for (int i = 0; i < n; ++i) engine.Frame(1.0f / 60);
  }
  zen::SceneObject& At(float x) {
    zen::SceneObject& o = zen::Scene::Active().CreateObject("actor");
    o.transform.SetPosition({x, 0, 0});
    return o;
  }
  float X(const zen::SceneObject& o) const { return o.transform.Position().x; }
  zen::Engine engine;
};

// Runs until the walker turns, and returns where it was when it did.
template <class Walker>
float NextTurn(zen::Engine& engine, Walker& w, zen::SceneObject& o, int maxFrames = 600) {
  // A turn is a flip of bChangeSide. If none comes within maxFrames (600 frames are 10 s), the
  // loop just ends and the position reached is returned, so it is the caller's check on that
  // position that has to notice.
  const bool side = w.bChangeSide;
  for (int i = 0; i < maxFrames && w.bChangeSide == side; ++i) engine.Frame(1.0f / 60);
  return o.transform.Position().x;
}

TEST_F(FieldActors, AWallPlayerSwaysTwoMetresEachWayFromWhereItStood) {
  zen::SceneObject& o = At(0.0f);
  auto& walker = o.AddComponent<zentoro::Footballer>();
  Frames(2);
  EXPECT_LT(X(o), 0.0f);  // first towards -x
  // A wall player turns exactly on its limit, while the keeper further down may go up to one step
  // past its own.
  EXPECT_FLOAT_EQ(NextTurn(engine, walker, o), -2.0f);
  EXPECT_NEAR(NextTurn(engine, walker, o), 2.0f, 1e-4f);
  EXPECT_NEAR(NextTurn(engine, walker, o), -2.0f, 1e-4f);
}

TEST_F(FieldActors, AWallPlayerStandsStillWhileItsModelIsTilted) {
  // The tilt that stops the walk lies between 0.05 and 0.2 degrees, and leaning the other way (-3)
  // stops it too.
  const std::pair<float, bool> cases[] = {{0.2f, false}, {0.05f, true}, {-3.0f, false}};
  for (auto [tilt, walks] : cases) {
    zen::SceneObject& o = At(0.0f);
    zen::SceneObject& model = zen::Scene::Active().CreateObject("model", &o.transform);
    model.transform.SetLocalEulerAngles({tilt, 0, 0});
    auto& walker = o.AddComponent<zentoro::Footballer>();
    walker.m_Child = model.Handle();
    Frames(10);
    EXPECT_EQ(X(o) != 0.0f, walks) << "tilt " << tilt;
    zen::Scene::Active().Destroy(&o);
    Frames(1);
  }
}

TEST_F(FieldActors, AGoalkeeperSwaysBetweenItsLimits) {
  zen::SceneObject& o = At(1.0f);
  // The odd depth is there to be checked at the end: swaying may change x only.
  o.transform.SetPosition({1.0f, 0.0f, -0.45f});
  auto& keeper = o.AddComponent<zentoro::Goalkeeper>();
  Frames(2);
  EXPECT_GT(X(o), 1.0f);  // first towards +x
  const float right = NextTurn(engine, keeper, o);
  EXPECT_GE(right, 3.0f);
  EXPECT_LT(right, 3.0f + 1.0f / 60 + 1e-4f);  // at most one step past the limit
  const float left = NextTurn(engine, keeper, o);
  EXPECT_LE(left, -1.0f);
  EXPECT_GT(left, -1.0f - 1.0f / 60 - 1e-4f);
  EXPECT_FLOAT_EQ(o.transform.Position().z, -0.45f);
  EXPECT_FLOAT_EQ(o.transform.Position().y, 0.0f);
}

TEST_F(FieldActors, WhilePausedNeitherMovesAndAfterwardsTheyGoOnTheSameWay) {
  zen::SceneObject& guard = At(0.0f);
  auto& walker = guard.AddComponent<zentoro::Footballer>();
  zen::SceneObject& keeperObject = At(0.0f);
  auto& keeper = keeperObject.AddComponent<zentoro::Goalkeeper>();
  Frames(5);
  const float g = X(guard), k = X(keeperObject);
  // The flag is static. The checks up to its reset are EXPECTs, which do not leave the test on
  // failure, so a failing one cannot leave later tests paused.
  GameProps::m_IsPaused = true;
  Frames(30);
  EXPECT_EQ(X(guard), g);
  EXPECT_EQ(X(keeperObject), k);
  GameProps::m_IsPaused = false;
  Frames(5);
  EXPECT_LT(X(guard), g);
  EXPECT_GT(X(keeperObject), k);
  EXPECT_FALSE(walker.bChangeSide);
  EXPECT_FALSE(keeper.bChangeSide);
}

TEST_F(FieldActors, ABonusTargetPlacedFarRightComesBackToSwayAroundTheMiddle) {
  zen::SceneObject& o = At(5.0f);
  auto& mover = o.AddComponent<zentoro::BonusMover>();
  Frames(1);
  mover.bCanMove = true;
  Frames(1);
  EXPECT_GT(X(o), 5.0f);  // one step towards +x, then it turns
  EXPECT_TRUE(mover.bChangeSide);
  // The way back is 7 m, from 5 to -2, so the limit is raised to 2000 frames, about 33 s.
  const float left = NextTurn(engine, mover, o, 2000);
  EXPECT_LE(left, -2.0f);
  const float right = NextTurn(engine, mover, o, 2000);
  EXPECT_GE(right, 2.0f);
  EXPECT_LT(right, 2.1f);
}

TEST_F(FieldActors, ABonusTargetMovesOnAboutNineShotsInAHundred) {
  // The seed makes the count repeatable. About 1800 of the 20000 draws should move; their standard
  // deviation is about 40, so the tolerance of 0.01 (200 draws) is some five of them.
  zen::Random::Seed(11);
  auto& mover = At(0.0f).AddComponent<zentoro::BonusMover>();
  int moving = 0;
  for (int i = 0; i < 20000; ++i) {
    mover.Reactivate();
    moving += mover.bCanMove;
  }
  EXPECT_NEAR(moving / 20000.0, 0.09, 0.01);
}

}  // namespace

namespace {

using zentoro::InventoryController;

void EquipGuardKind(int kind) {
  // Assigning the whole list drops the flag set for the previous kind; kind must be 0 to 7 to
  // index it.
  InventoryController::m_PlayerData.m_Obstacles.assign(8, zentoro::Item{});
  InventoryController::m_PlayerData.m_Obstacles[kind].m_IsEquiped = true;
}

TEST_F(FieldActors, TheKeeperShownIsTheOneOfTheEquippedGuards) {
  for (int kind = 0; kind < 8; ++kind) {
    EquipGuardKind(kind);
    zen::SceneObject& keeper = At(0.0f);
    auto& variator = keeper.AddComponent<zentoro::GoalKeeperVariator>();
    variator.m_GoalKeepers = zentoro::FieldFigures::AddKeepers(keeper);
    Frames(1);
    for (int k = 0; k < 8; ++k)
      EXPECT_EQ(variator.m_GoalKeepers[k]->ActiveSelf(), k == kind) << kind << " " << k;
    zen::Scene::Active().Destroy(&keeper);
    Frames(1);
  }
  InventoryController::ResetForTests();
}

// The ball knocks a wall player back: the whole figure tips, so its point stands still until
// the figure is upright again, then walks on the same way.
TEST_F(FieldActors, AHitWallPlayerStandsUntilItIsUprightAgain) {
  zen::SceneObject& point = At(0.0f);
  auto& walker = point.AddComponent<zentoro::Footballer>();
  // The last check expects the point to be still on its first way out, so the range must not be
  // used up in the 75 frames this test runs.
  walker.moveRange = 0.3f;
  walker.moveSpeed = 0.2f;
  zen::SceneObject& player = zen::Scene::Active().CreateObject("player", &point.transform);
  zentoro::FieldFigures::BuildGuard(player, 0);
  walker.m_Child = player.Handle();
  Frames(3);
  const float before = X(point);
  EXPECT_LT(before, 0.0f);
  ASSERT_TRUE(player.GetComponent<zen::Animator>()->Play("ObstacleAnim"));
  // The knock needs a moment to tip the figure, and the point may still walk until then, so its
  // resting place is read only after two frames.
  Frames(2);
  const float hit = X(point);
  Frames(10);
  EXPECT_EQ(X(point), hit) << "walked while knocked back";
  Frames(60);
  EXPECT_EQ(player.GetComponent<zen::Animator>()->CurrentState(), "Idle");
  EXPECT_LT(X(point), hit) << "walks on towards -x";
}

TEST_F(FieldActors, TheAnimationControllerTurnsItsObjectHalfwayRoundAndEndsTheRevive) {
  zen::SceneObject& parent = At(0.0f);
  // The turned parent tells world from local rotation: a half turn set locally would keep the 40
  // degrees, and the dot product below would be cos 20, about 0.94.
  parent.transform.SetEulerAngles({0, 40, 0});
  zen::SceneObject& o = zen::Scene::Active().CreateObject("animated", &parent.transform);
  auto& controller = o.AddComponent<zentoro::AnimationController>();
  controller.ChangeAnimState();
  const glm::quat halfTurnAboutX = glm::angleAxis(glm::pi<float>(), glm::vec3(1, 0, 0));
  // A quaternion and its negative are the same rotation, hence the absolute value.
  EXPECT_GT(std::fabs(glm::dot(o.transform.Rotation(), halfTurnAboutX)), 0.99999f);

  zen::SceneObject& screen = zen::Scene::Active().CreateObject("revive");
  auto& revive = screen.AddComponent<zentoro::ReviveController>();
  zen::SceneObject& panel = zen::Scene::Active().CreateObject("m_RevivePanel", &screen.transform);
  revive.m_RevivePanel = panel.Handle();
  revive.m_HasUsedRevive = true;
  // The controller is given no reference to the revive screen, and the two objects share no
  // parent. The panel and the flag can change only if the call, made by name, reaches the screen
  // by itself.
  ASSERT_TRUE(controller.CallByName("EndRevive"));
  EXPECT_FALSE(panel.ActiveSelf());
  EXPECT_FALSE(revive.m_HasUsedRevive);
}

}  // namespace
