#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "content/match/MatchScene.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Cloth.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "game/field/BallController.h"
#include "game/match/GameLogic.h"
#include "tests/game/MatchWorld.h"

namespace {

using zentest::MatchWorld;
using zentoro::GameLogic;

std::vector<glm::vec3> Particles(const zen::Cloth& net) {
  std::vector<glm::vec3> out;
  for (int r = 0; r < net.Rows(); ++r)
    for (int c = 0; c < net.Columns(); ++c) out.push_back(net.Particle(c, r));
  return out;
}

float MostMoved(const std::vector<glm::vec3>& a, const std::vector<glm::vec3>& b) {
  float worst = 0.0f;
  for (size_t i = 0; i < a.size(); ++i) worst = std::max(worst, glm::length(a[i] - b[i]));
  return worst;
}

// The net holds the colliders of `ball`, and only those.
void ExpectNetOn(const zen::Cloth& net, const zen::SceneObject& ball) {
  ASSERT_EQ(net.SphereColliders().size(), 1u);
  EXPECT_EQ(net.SphereColliders()[0].first.Get(), ball.GetComponent<zen::SphereCollider>());
  EXPECT_FALSE(net.SphereColliders()[0].second);
  ASSERT_EQ(net.CapsuleColliders().size(), 1u);
  EXPECT_EQ(net.CapsuleColliders()[0].Get(), ball.GetComponent<zen::CapsuleCollider>());
}

TEST(NetCloth, EverySpawnedBallBecomesTheNetsColliderAndItsGoalBulgesTheNet) {
  MatchWorld world({.mode = zentoro::GameType::Practice});
  GameLogic& logic = world.Logic();
  ASSERT_TRUE(logic.m_NetCloth);
  zen::Cloth& net = *logic.m_NetCloth;
  // Drawn: the cloth's mesh is what the net object's renderer shows.
  zen::SceneObject& netObject = net.Object();
  ASSERT_NE(netObject.GetComponent<zen::MeshRenderer>(), nullptr);
  EXPECT_EQ(netObject.GetComponent<zen::MeshFilter>()->mesh, net.GetMesh());
  ExpectNetOn(net, world.Ball()->Object());  // the first ball, with no call from outside

  ASSERT_TRUE(world.UntilCanPlay());
  world.Seconds(2.0f);  // the net has settled on its frame
  const std::vector<glm::vec3> hanging = Particles(net);

  bool scored = false;
  float bulge = 0.0f;
  int seenMoving = 0;  // particles the camera sees more than 6 px from where they hung
  for (const MatchWorld::Swipe& swipe : MatchWorld::ComfortableSwipes()) {
    if (world.Shoot(swipe) != MatchWorld::Outcome::Goal) continue;
    scored = true;
    zen::Ref<zentoro::BallController> ball =
        world.Ball()->Object().GetRef<zentoro::BallController>();
    for (int i = 0; i < 30 && ball; ++i) {
      world.Frames(1);
      const std::vector<glm::vec3> now = Particles(net);
      bulge = std::max(bulge, MostMoved(now, hanging));
      int seen = 0;
      const zen::Camera& camera = *zen::Camera::Main();
      for (size_t k = 0; k < now.size(); ++k) {
        const glm::vec3 a = camera.WorldToScreenPoint(now[k]);
        const glm::vec3 b = camera.WorldToScreenPoint(hanging[k]);
        seen += glm::length(glm::vec2(a - b)) > 6.0f;
      }
      seenMoving = std::max(seenMoving, seen);
      // The solid net stops the ball; the cloth only shows it.
      if (ball) {
        EXPECT_LT(ball->GetTransform().Position().z,
                  zentoro::MatchScene::kNetDepth + zentoro::MatchScene::kNetGive);
      }
    }
    break;
  }
  ASSERT_TRUE(scored);
  EXPECT_GT(bulge, 0.25f);
  // From the kick's camera a patch of the net is seen to balloon, not a cord or two.
  EXPECT_GE(seenMoving, 12);

  // The next level's ball takes over the net; the old one is gone and the net hangs again.
  ASSERT_TRUE(world.WaitForBall());
  ExpectNetOn(net, world.Ball()->Object());
  world.Seconds(3.0f);
  EXPECT_LT(MostMoved(Particles(net), hanging), 0.01f);
}

// However it went in (high, low, to a side), a ball that scored stays in the net until the
// shot ends: the net's slopes never roll it back out over the line.
TEST(NetCloth, ABallThatWentInStaysInTheNet) {
  MatchWorld world({.mode = zentoro::GameType::Practice});
  world.Logic().cameraMoveSpeed = 5.0f;  // shots last long enough to watch the ball settle
  int goals = 0;
  for (const MatchWorld::Swipe& swipe : MatchWorld::ComfortableSwipes()) {
    if (goals == 8) break;
    if (world.Shoot(swipe) != MatchWorld::Outcome::Goal) continue;
    ++goals;
    zen::Ref<zentoro::BallController> ball =
        world.Ball()->Object().GetRef<zentoro::BallController>();
    float nearest = 1e9f;
    for (int i = 0; i < 180 && ball; ++i) {
      world.Frames(1);
      if (ball) nearest = std::min(nearest, ball->GetTransform().Position().z);
    }
    EXPECT_GT(nearest, 0.3f) << "goal " << goals << ": the ball came back out over the line";
  }
  EXPECT_EQ(goals, 8);
}

// The cloth is looks: a match whose net is never stepped (as in the headless game) plays
// shot for shot the same, its goals into the net included, while the net hangs untouched.
TEST(NetCloth, AMatchWithTheNetLeftHangingPlaysTheSame) {
  struct Shot {
    MatchWorld::Outcome outcome;
    float ballInGoal, shotEnded;
    bool operator==(const Shot&) const = default;
  };
  auto play = [](bool simulated, float* netMoved) {
    zen::Cloth::SetSimulated(simulated);
    MatchWorld world({.mode = zentoro::GameType::Practice});
    zen::Cloth& net = *world.Logic().m_NetCloth;
    const std::vector<glm::vec3> hanging = Particles(net);
    std::vector<Shot> shots;
    const std::vector<MatchWorld::Swipe> swipes = MatchWorld::ComfortableSwipes();
    for (size_t i = 0; i < 6 && i < swipes.size(); ++i) {
      const MatchWorld::ShotRecord r = world.ShootToTheEnd(swipes[i]);
      shots.push_back({r.outcome, r.ballInGoal, r.shotEnded});
      *netMoved = std::max(*netMoved, MostMoved(Particles(net), hanging));
    }
    zen::Cloth::SetSimulated(true);
    return shots;
  };
  float movedDrawn = 0.0f, movedHanging = 0.0f;
  const std::vector<Shot> drawn = play(true, &movedDrawn);
  const std::vector<Shot> hanging = play(false, &movedHanging);
  EXPECT_TRUE(drawn == hanging);
  EXPECT_TRUE(std::any_of(drawn.begin(), drawn.end(),
                          [](const Shot& s) { return s.outcome == MatchWorld::Outcome::Goal; }));
  EXPECT_GT(movedDrawn, 0.05f);
  EXPECT_EQ(movedHanging, 0.0f);
}

}  // namespace
