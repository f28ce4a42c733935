#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "engine/platform/ObscuredPrefs.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Text.h"
#include "game/economy/InventoryController.h"
#include "game/match/GameLogic.h"
#include "game/match/GameProps.h"
#include "game/screens/GameOverController.h"
#include "tests/game/MatchWorld.h"

namespace {

using zentest::MatchWorld;
using zentoro::GameOverController;
using zentoro::InventoryController;

class GameOver : public ::testing::Test {
 protected:
  void SetUp() override {
    world = std::make_unique<MatchWorld>();
    InventoryController::ResetForTests();
    InventoryController::SetPrices({0}, {0, 100, 200}, {0});
    InventoryController::Load();
  }
  void TearDown() override { InventoryController::ResetForTests(); }
  static std::string Shown(const zen::Ref<zen::Text>& t) { return t ? t->text : "<none>"; }
  std::unique_ptr<MatchWorld> world;
};

TEST_F(GameOver, TheResultCreditsTheCoinsWonShowsThemAndSavesTheRecord) {
  ASSERT_NE(GameOverController::instance, nullptr);
  GameOverController& screen = *GameOverController::instance;
  EXPECT_FALSE(screen.gameOverMenu->ActiveInHierarchy());
  InventoryController::m_ObsCoins = 20;
  world->Logic().coinsToGive = 7;
  world->Logic().score = 12;
  screen.ShowMenu();
  EXPECT_TRUE(screen.gameOverMenu->ActiveInHierarchy());
  EXPECT_EQ(Shown(screen.txt_Score), "12");
  EXPECT_EQ(Shown(screen.m_TxtCoins), "7");
  EXPECT_EQ(Shown(screen.m_TxtAllCoins), "27");
  EXPECT_EQ(static_cast<int>(InventoryController::m_ObsCoins), 27);
  EXPECT_EQ(static_cast<int>(InventoryController::m_ObsTourHighScore), 12);
  const std::string record = zen::ObscuredPrefs::Get().GetString(InventoryController::kRecordKey);
  EXPECT_NE(record.find("\"m_Coins\":27"), std::string::npos) << record;
  EXPECT_NE(record.find("\"m_TourHighScore\":12"), std::string::npos) << record;
}

TEST_F(GameOver, PlayAgainLoadsTheEquippedStadiumAndMenuLoadsTheFirstScene) {
  auto& stadiums = InventoryController::m_PlayerData.m_Stadiums;
  stadiums[0].m_IsEquiped = false;
  stadiums[2].m_IsPurchased = stadiums[2].m_IsEquiped = true;
  GameOverController::instance->Restart(1);
  world->Frames(1);
  EXPECT_EQ(zen::Scene::Active().BuildIndex(), 3);
  GameOverController::instance->Restart(0);
  world->Frames(1);
  EXPECT_EQ(zen::Scene::Active().BuildIndex(), 0);
}

}  // namespace
