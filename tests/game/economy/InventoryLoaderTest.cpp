#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/catalogue/Catalogue.h"
#include "content/levels/LevelLayout.h"
#include "content/levels/LevelTemplate.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/scene/Scene.h"
#include "game/economy/InventoryController.h"
#include "game/economy/InventoryLoader.h"
#include "game/field/Footballer.h"
#include "game/field/GoalKeeperVariator.h"
#include "game/match/GameLogic.h"
#include "game/match/GameProps.h"
#include "tests/game/MatchWorld.h"

namespace {

using zentest::MatchWorld;
using zentoro::InventoryController;
using zentoro::InventoryLoader;

// Puts wall-player item `kind` in use in a fresh saved record.
void EquipGuards(int kind) {
  InventoryController::ResetForTests();
  InventoryController::SetPrices(zentoro::Catalogue::BallPrices(),
                                 zentoro::Catalogue::StadiumPrices(),
                                 zentoro::Catalogue::GuardPrices());
  InventoryController::Load();
  for (size_t i = 0; i < InventoryController::m_PlayerData.m_Obstacles.size(); ++i)
    InventoryController::m_PlayerData.m_Obstacles[i].m_IsEquiped = static_cast<int>(i) == kind;
}

// A real match scene (the pool of every guard kind) whose own levels are held back, and layouts
// made by hand: points at odd places and turns, some carrying a walker.
class Placement : public ::testing::Test {
 protected:
  void SetUp() override {
    world = std::make_unique<MatchWorld>(
        MatchWorld::Options{.mode = zentoro::GameType::Practice, .firstFrame = false});
    EquipGuards(3);
    world->Frames(1);
    // The match placed its first level; take it away and hold the mode rule.
    zentoro::GameProps::m_GameOver = true;
    Remove(Logic().level);
  }

  zentoro::GameLogic& Logic() { return world->Logic(); }
  void Remove(zen::ObjectRef& object) {
    zen::Scene::Active().Destroy(object.Get());
    world->Frames(1);
  }

  // A layout with `points` placement points; every other one walks.
  zen::ObjectRef Layout(int points) {
    zen::Scene& scene = zen::Scene::Active();
    zen::SceneObject& root = scene.CreateObject("Layout");
    zen::SceneObject& parent = scene.CreateObject("Points", &root.transform);
    for (int i = 0; i < points; ++i) {
      zen::SceneObject& p = scene.CreateObject("Point_" + std::to_string(i), &parent.transform);
      p.transform.SetPosition({-3.0f + 2.0f * i, 0.1f * i, -9.0f - i});
      p.transform.SetEulerAngles({0, 30.0f * i, 0});
      if (i % 2 == 0) p.AddComponent<zentoro::Footballer>();
    }
    root.AddComponent<InventoryLoader>();
    world->Frames(1);
    return root.Handle();
  }

  std::unique_ptr<MatchWorld> world;
};

TEST_F(Placement, FourPointsTakeTheFirstFourOfTheEquippedSetAndGiveThemBackHidden) {
  const zentoro::GameLogic::ObstacleSet set = Logic().m_AllObstacles[3];
  ASSERT_GE(set.size(), 4u);
  zen::ObjectRef layout = Layout(4);
  auto* loader = layout->GetComponent<InventoryLoader>();
  ASSERT_EQ(loader->m_UsedObjects.size(), 4u);
  EXPECT_EQ(loader->m_ChildInt, 4);
  zen::Transform& points = *layout->transform.GetChild(0);
  EXPECT_EQ(loader->m_PlayerPoints.Get(), &points.Object());
  for (int i = 0; i < 4; ++i) {
    zen::Transform& point = *points.GetChild(i);
    zen::SceneObject& player = *set[i];
    EXPECT_EQ(loader->m_UsedObjects[i].Get(), &player);
    EXPECT_EQ(player.transform.Parent(), &point);
    EXPECT_TRUE(player.ActiveInHierarchy());
    EXPECT_LT(glm::distance(player.transform.Position(), point.Position()), 1e-5f);
    EXPECT_GT(std::abs(glm::dot(player.transform.Rotation(), point.Rotation())), 0.99999f);
    auto* walker = point.Object().GetComponent<zentoro::Footballer>();
    if (walker)
      EXPECT_EQ(walker->m_Child.Get(), &player) << "point " << i;
    else
      EXPECT_EQ(i % 2, 1);
  }
  EXPECT_FALSE(set[4]->ActiveSelf()) << "the fifth of the set stays in the pool";

  Remove(layout);
  zen::Transform& pool = Logic().m_ObstaclesParent->transform;
  for (int i = 0; i < 4; ++i) {
    zen::SceneObject& player = *set[i];
    ASSERT_TRUE(set[i]) << "a borrowed wall player went with the layout";
    EXPECT_EQ(player.transform.Parent(), &pool);
    EXPECT_FALSE(player.ActiveSelf());
    EXPECT_EQ(player.transform.LocalPosition(), glm::vec3(0.0f));
    EXPECT_EQ(player.transform.LocalRotation(), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
  }

  // The next layout finds the same four at the same places in the set.
  zen::ObjectRef next = Layout(4);
  for (int i = 0; i < 4; ++i)
    EXPECT_EQ(set[i]->transform.Parent(), next->transform.GetChild(0)->GetChild(i));
}

TEST_F(Placement, ALayoutWithoutPointsPlacesNothing) {
  zen::ObjectRef layout = Layout(0);
  EXPECT_TRUE(layout->GetComponent<InventoryLoader>()->m_UsedObjects.empty());
  for (const auto& set : Logic().m_AllObstacles)
    for (const zen::ObjectRef& player : set) EXPECT_FALSE(player->ActiveSelf());
}

TEST_F(Placement, ALayoutLargerThanTheSetFillsWhatItCanAndSaysSo) {
  zen::Log::Clear();
  const size_t size = Logic().m_AllObstacles[3].size();
  zen::ObjectRef layout = Layout(static_cast<int>(size) + 1);
  EXPECT_EQ(layout->GetComponent<InventoryLoader>()->m_UsedObjects.size(), size);
  EXPECT_TRUE(zen::Log::Contains("has no player"));
}

// A whole match: the equipped kind's wall players stand in every level and its keeper is the
// one shown, and after each level they go back to the pool for the next one.
TEST(EquippedGuards, EveryLevelShowsTheEquippedKindsWallAndKeeper) {
  for (int kind : {0, 3, 7}) {
    MatchWorld world(
        MatchWorld::Options{.mode = zentoro::GameType::Tournament, .firstFrame = false});
    EquipGuards(kind);
    world.Frames(1);
    for (int level = 0; level < 2; ++level) {
      zentoro::GameLogic& logic = world.Logic();
      ASSERT_TRUE(logic.level);
      const zen::Transform& wall = *logic.level->transform.GetChild(0);
      for (const zen::Transform* point : wall.Children()) {
        ASSERT_EQ(point->ChildCount(), 1);
        EXPECT_EQ(
            point->GetChild(0)->Object().Name().rfind("Guard_" + std::to_string(kind) + "_", 0),
            0u);
      }
      auto* variator = logic.level->transform.Find("Goalkeeper")
                           ->Object()
                           .GetComponent<zentoro::GoalKeeperVariator>();
      for (int k = 0; k < 8; ++k)
        EXPECT_EQ(variator->m_GoalKeepers[k]->ActiveSelf(), k == kind) << "kind " << kind;
      // The fade removes the level; the next one is placed on the next frame.
      zen::Scene::Active().Destroy(logic.level.Get());
      world.Frames(1);
      for (const zen::ObjectRef& player : logic.m_AllObstacles[kind]) {
        ASSERT_TRUE(player);
        EXPECT_EQ(player->transform.Parent(), &logic.m_ObstaclesParent->transform);
        EXPECT_FALSE(player->ActiveSelf());
      }
      world.Frames(1);
    }
    InventoryController::ResetForTests();
  }
}

}  // namespace

namespace {

// On every level, straight or angled, the placed wall players stand upright on their points,
// so the points step about as their walkers say (a turned figure would stop its walker).
TEST(EquippedGuards, EveryLevelsWallStandsUprightAndStepsAbout) {
  for (const auto& entry :
       zentoro::LevelList::Load(zentoro::LevelList::ContentPath("tournament.json")).entries) {
    if (!entry || entry->wallMoveRange <= 0.0f || entry->wallMoveSpeed <= 0.0f) continue;
    MatchWorld world(MatchWorld::Options{.mode = zentoro::GameType::Practice, .firstFrame = false});
    world.Logic().practiceLevels = {zentoro::LevelTemplate::Make(*entry)};
    world.Frames(1);
    const zen::Transform& wall = *world.Logic().level->transform.GetChild(0);
    std::vector<glm::vec3> before;
    for (const zen::Transform* point : wall.Children()) {
      const auto* walker = point->Object().GetComponent<zentoro::Footballer>();
      ASSERT_TRUE(walker && walker->m_Child) << entry->name;
      const float tilt = walker->m_Child->transform.EulerAngles().x;
      EXPECT_LE(tilt, 0.1f) << entry->name << ": the wall player stands tilted";
      before.push_back(point->Position());
    }
    world.Seconds(0.1f);
    for (size_t i = 0; i < before.size(); ++i)
      EXPECT_GT(glm::distance(wall.GetChild(static_cast<int>(i))->Position(), before[i]), 0.001f)
          << entry->name << ": point " << i << " stands still";
  }
}

}  // namespace
