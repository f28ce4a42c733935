#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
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

TEST_F(GameOver, CoinsAndScoresStopAtTheLargestValueOnScreenAndOnDisk) {
  GameOverController& screen = *GameOverController::instance;
  InventoryController::m_ObsCoins = 2147483647;
  world->Logic().coinsToGive = 1;
  world->Logic().score = 2147483647;
  world->Logic().score += 5;
  screen.ShowMenu();
  EXPECT_EQ(Shown(screen.m_TxtAllCoins), "2147483647");
  EXPECT_EQ(Shown(screen.txt_Score), "2147483647");
  const std::string record = zen::ObscuredPrefs::Get().GetString(InventoryController::kRecordKey);
  EXPECT_NE(record.find("\"m_Coins\":2147483647"), std::string::npos) << record;
  EXPECT_NE(record.find("\"m_TourHighScore\":2147483647"), std::string::npos) << record;
}

TEST_F(GameOver, AFailedSaveIsOneLineAndANoticeAndTheRecordBeforeStays) {
  GameOverController& screen = *GameOverController::instance;
  InventoryController::m_ObsCoins = 20;
  ASSERT_TRUE(InventoryController::Save());
  const std::filesystem::path file = zen::ObscuredPrefs::Get().File();
  // The disk refuses the write: something in the way of the temporary file.
  const std::filesystem::path temp = file.string() + ".tmp." + std::to_string(::getpid());
  std::filesystem::create_directories(temp / "in-the-way");
  zen::SceneObject* notice = zen::Scene::Active().FindIncludingInactive("m_SaveNotice");
  ASSERT_NE(notice, nullptr);
  EXPECT_FALSE(notice->ActiveInHierarchy());

  zen::Log::SetEcho(false);
  zen::Log::Clear();
  world->Logic().coinsToGive = 7;
  screen.ShowMenu();
  EXPECT_TRUE(InventoryController::m_SaveFailed);
  EXPECT_EQ(zen::Log::Lines().size(), 1u);
  world->Frames(1);
  EXPECT_TRUE(notice->ActiveInHierarchy());
  EXPECT_EQ(notice->transform.GetChild(0)->Object().GetComponent<zen::Text>()->text,
            "PROGRESS NOT SAVED");
  // What is on disk is the record of the last good save.
  zen::ObscuredPrefs reread(file.parent_path(), zen::PrefsStore::Access::ReadOnly);
  const std::string record = reread.GetString(InventoryController::kRecordKey);
  EXPECT_NE(record.find("\"m_Coins\":20"), std::string::npos) << record;
  // It stays while saves fail (also with the match paused), and goes once one succeeds.
  zen::Time::SetTimeScale(0.0f);
  world->Seconds(10.0f);
  zen::Time::SetTimeScale(1.0f);
  EXPECT_TRUE(notice->ActiveInHierarchy());
  std::filesystem::remove_all(temp);
  EXPECT_TRUE(InventoryController::Save());
  EXPECT_FALSE(InventoryController::m_SaveFailed);
  world->Frames(1);
  EXPECT_FALSE(notice->ActiveInHierarchy());
  zen::Log::SetEcho(true);
}

}  // namespace
