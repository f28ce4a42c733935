#include <gtest/gtest.h>

#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Scene.h"
#include "engine/ui/UiLayout.h"
#include "game/effects/ParticleController.h"
#include "game/field/BallController.h"
#include "game/match/GameLogic.h"
#include "game/match/GameProps.h"
#include "game/screens/GameplayMenuController.h"
#include "tests/game/MatchWorld.h"

namespace {

using zentest::MatchWorld;
using zentoro::GameLogic;
using zentoro::GameProps;

// Runs frames until `done` holds or `seconds` have passed; whether it held.
template <class Done>
bool Within(MatchWorld& world, float seconds, Done done) {
  for (float t = 0.0f; t < seconds; t += world.driver.FrameTime()) {
    if (done()) return true;
    world.Frames(1);
  }
  return done();
}

// A whole tournament played to its end: the completed effect plays in front of the camera and
// goes by itself, so a revive after it (or even while it plays) carries on with the next
// shot instead of waiting for the effect forever.
TEST(TournamentEnd, TheCompletedEffectGoesByItselfAndAReviveCarriesOn) {
  MatchWorld world({.mode = zentoro::GameType::Tournament, .soundBank = true});
  GameLogic& logic = world.Logic();
  ASSERT_TRUE(world.UntilCanPlay());
  const MatchWorld::Swipe straight{0.2f, 300.0f, 0.0f, 0.0f};
  for (int shot = 0; shot < 5; ++shot)
    ASSERT_NE(world.Shoot(straight), MatchWorld::Outcome::NotKicked);
  ASSERT_TRUE(Within(world, 4.0f, [&] { return GameProps::m_GameOver; }));
  ASSERT_TRUE(Within(world, 4.0f, [&] { return static_cast<bool>(logic.particleInstance); }));

  zen::ObjectRef effect = logic.particleInstance;
  zen::Transform& camera = zen::Camera::Main()->GetTransform();
  EXPECT_EQ(effect->transform.Parent(), &camera);
  EXPECT_LT(glm::distance(effect->transform.Position(),
                          camera.Find("TournamentCompleted_Point")->Position()),
            1e-4f);
  world.Frames(2);
  const auto systems = effect->GetComponentsInChildren<zen::ParticleSystem>();
  ASSERT_GE(systems.size(), 2u);
  for (const zen::ParticleSystem* s : systems) {
    EXPECT_TRUE(s->IsPlaying());
    EXPECT_GT(s->ParticleCount(), 10u);
    EXPECT_NE(s->Object().GetComponent<zentoro::ParticleController>(), nullptr);
  }

  // A revive at once, and a kick at once: the shot ends once the effect has gone.
  logic.Revive();
  EXPECT_FALSE(GameProps::m_GameOver);
  EXPECT_EQ(static_cast<int>(logic.currentBallCount), 2);
  ASSERT_TRUE(world.UntilCanPlay());
  ASSERT_TRUE(world.WaitForBall());
  zen::ObjectRef revivedLevel = logic.level;
  world.SwipeOnBall({0, 300}, 0.2f);
  ASSERT_TRUE(logic.m_LatestShotBC && logic.m_LatestShotBC->Kicked());
  EXPECT_TRUE(Within(world, 6.0f, [&] { return !revivedLevel; }))
      << "the respawn still waits for the tournament-completed effect";
  EXPECT_FALSE(effect);
  EXPECT_FALSE(logic.particleInstance);
  EXPECT_TRUE(Within(world, 1.0f, [&] { return logic.level && !logic.IsInvoking("RespawnBall"); }));
  EXPECT_EQ(static_cast<int>(logic.currentBallCount), 1);
}

// Each ball left over sparkles at its icon on the ball counter as it turns into points, and
// the sparkle goes by itself.
TEST(TournamentEnd, EachBallLeftSparklesAtItsIconAndTheSparkleGoes) {
  MatchWorld world({.mode = zentoro::GameType::Tournament});
  GameLogic& logic = world.Logic();
  logic.currentBallCount = 3;
  std::vector<zen::ObjectRef> seen;
  ASSERT_TRUE(logic.StartSequence("AddBonusScore"));
  zen::Camera& camera = *zen::Camera::Main();
  const zen::Transform& counter = zentoro::GameplayMenuController::instance->ballCounter->transform;
  for (int frame = 0; frame < 60; ++frame) {
    for (const auto& o : zen::Scene::Active().Objects()) {
      if (o->IsRemoved() || o->Name() != "BonusScore") continue;
      bool known = false;
      for (const zen::ObjectRef& s : seen) known = known || s.Get() == o.get();
      if (known) continue;
      seen.push_back(o->Handle());
      // Seen on the icon, a little way in front of the camera.
      const int icon = 3 - static_cast<int>(seen.size()) + 1;
      const zen::SceneObject& slot = counter.Find("Ball_" + std::to_string(icon))->Object();
      const glm::vec2 onScreen = zen::UiLayout::ScreenBox(slot).Center();
      const glm::vec3 at = camera.WorldToScreenPoint(o->transform.Position());
      EXPECT_LT(glm::distance(glm::vec2(at), onScreen), 2.0f) << "icon " << icon;
      EXPECT_NEAR(at.z, 1.5f, 0.5f);
    }
    world.Frames(1);
  }
  ASSERT_EQ(seen.size(), 3u);
  EXPECT_EQ(logic.Score(), 300);
  world.Seconds(1.5f);
  for (const zen::ObjectRef& s : seen) EXPECT_FALSE(s) << "a sparkle stayed";
}

}  // namespace
