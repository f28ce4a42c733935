#include <gtest/gtest.h>

#include <cmath>

#include "content/catalogue/Catalogue.h"
#include "content/looks/BallLook.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Cloth.h"
#include "engine/physics/Collider.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/Scene.h"
#include "game/economy/InventoryController.h"
#include "game/field/BallController.h"
#include "game/field/BallVariator.h"
#include "game/match/GameLogic.h"
#include "tests/game/MatchWorld.h"

namespace {

using zentest::MatchWorld;
using zentoro::BallVariator;
using zentoro::InventoryController;

void EquipBall(int item) {
  InventoryController::ResetForTests();
  InventoryController::SetPrices(zentoro::Catalogue::BallPrices(),
                                 zentoro::Catalogue::StadiumPrices(),
                                 zentoro::Catalogue::GuardPrices());
  InventoryController::Load();
  for (size_t i = 0; i < InventoryController::m_PlayerData.m_Balls.size(); ++i)
    InventoryController::m_PlayerData.m_Balls[i].m_IsEquiped = static_cast<int>(i) == item;
}

struct ShapeCase {
  int item;
  float radius;  // of the sphere collider
  float scale;   // of the look
  bool egg;      // the capsule instead of the sphere
};

// The match ball takes the equipped item's look, and three items their own body; the net
// reacts to whichever collider the ball uses.
TEST(MatchBall, TheEquippedItemDressesTheBallAndThreeItemsShapeIt) {
  const ShapeCase cases[] = {
      {0, 0.11f, 1.0f, false},          {5, 0.11f, 1.0f, false},   {33, 0.11f, 1.0f, true},
      {38, 0.11f / 3, 1.0f / 3, false}, {39, 0.055f, 0.5f, false},
  };
  for (const ShapeCase& c : cases) {
    SCOPED_TRACE(c.item);
    MatchWorld world(MatchWorld::Options{.mode = zentoro::GameType::Practice, .firstFrame = false});
    EquipBall(c.item);
    world.Frames(1);
    zentoro::BallController* ball = world.Ball();
    ASSERT_NE(ball, nullptr);
    zen::SceneObject& o = ball->Object();
    auto* variator = o.GetComponent<BallVariator>();
    ASSERT_NE(variator, nullptr);
    EXPECT_EQ(variator->m_ID, c.item);
    auto* sphere = o.GetComponent<zen::SphereCollider>();
    auto* capsule = o.GetComponent<zen::CapsuleCollider>();
    EXPECT_NEAR(sphere->Radius(), c.radius, 1e-6f);
    EXPECT_EQ(sphere->Enabled(), !c.egg);
    EXPECT_EQ(capsule->Enabled(), c.egg);
    EXPECT_NEAR(variator->m_MeshFilter->GetTransform().LocalScale().x, c.scale, 1e-6f);
    EXPECT_EQ(variator->m_MeshFilter->mesh, zentoro::BallLook::Meshes()[c.item]);
    EXPECT_EQ(variator->m_MeshRenderer->SharedMaterial(), zentoro::BallLook::Materials()[c.item]);
    // The egg's marker ring is moved down flush with the grass.
    const zen::Transform& ring = *o.transform.GetChild(0)->GetChild(0);
    if (c.egg)
      EXPECT_FLOAT_EQ(ring.LocalPosition().y, -0.356f);
    else
      EXPECT_GT(ring.LocalPosition().y, -0.356f);
    // The net knows this ball.
    const zen::Cloth& net = *world.Logic().m_NetCloth;
    ASSERT_EQ(net.SphereColliders().size(), 1u);
    EXPECT_EQ(net.SphereColliders()[0].first.Get(), sphere);
    ASSERT_EQ(net.CapsuleColliders().size(), 1u);
    EXPECT_EQ(net.CapsuleColliders()[0].Get(), capsule);
    InventoryController::ResetForTests();
  }
}

// A third-size ball is still a ball to kick: a swipe from its centre presses it.
TEST(MatchBall, TheSmallBallCanBeKicked) {
  MatchWorld world(MatchWorld::Options{.mode = zentoro::GameType::Practice, .firstFrame = false});
  EquipBall(38);
  world.Frames(1);
  ASSERT_TRUE(world.WaitForBall());
  zentoro::BallController* ball = world.Ball();
  world.SwipeOnBall({0, 300}, 0.2f);
  EXPECT_TRUE(ball->Kicked());
  InventoryController::ResetForTests();
}

class ShopPreview : public ::testing::Test {
 protected:
  zen::Engine engine;
};

// A preview shows its item and tumbles at rates drawn within the default's ranges, steadily.
TEST_F(ShopPreview, ShowsItsItemAndTumblesAtRandomRatesWithinTheRanges) {
  zen::Random::Seed(5);
  glm::vec3 most(0.0f);
  for (int i = 0; i < 200; ++i) {
    zen::ObjectRef preview = zentoro::BallLook::BuildPreview(zen::Scene::Active(), nullptr,
                                                             i % zentoro::BallLook::kItems);
    engine.Frame(1.0f / 60);
    auto* v = preview->GetComponent<BallVariator>();
    EXPECT_EQ(v->m_MeshFilter->mesh, zentoro::BallLook::Meshes()[i % zentoro::BallLook::kItems]);
    EXPECT_LE(std::fabs(v->m_Rotation.x), 15.0f);
    EXPECT_LE(std::fabs(v->m_Rotation.y), 30.0f);
    EXPECT_LE(std::fabs(v->m_Rotation.z), 45.0f);
    most = glm::max(most, glm::abs(v->m_Rotation));
    zen::Scene::Active().Destroy(preview.Get());
    engine.Frame(1.0f / 60);
  }
  EXPECT_GT(most.x, 12.0f);
  EXPECT_GT(most.y, 24.0f);
  EXPECT_GT(most.z, 36.0f);

  // The tumble: the rates in degrees per second about its own axes, frame by frame.
  zen::ObjectRef preview = zentoro::BallLook::BuildPreview(zen::Scene::Active(), nullptr, 7);
  engine.Frame(1.0f / 60);
  auto* v = preview->GetComponent<BallVariator>();
  v->m_Rotation = {0.0f, 30.0f, 0.0f};
  const glm::quat before = preview->transform.Rotation();
  for (int i = 0; i < 60; ++i) engine.Frame(1.0f / 60);
  const glm::quat turned = glm::inverse(before) * preview->transform.Rotation();
  EXPECT_NEAR(glm::degrees(glm::angle(turned)), 30.0f, 0.5f);
  EXPECT_GT(std::fabs((turned * glm::vec3(1, 0, 0)).z), 0.4f);  // about y
}

}  // namespace
