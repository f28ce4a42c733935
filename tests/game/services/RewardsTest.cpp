/*
 * Runs challenge rewards through the real main menu and checks what reaches the inventory, the
 * popups and the stored record. All tests but the last raise a claim with key and value pairs
 * through the SDK, as a service would; the last hands bad values straight to the controller.
 * Inventory and controller are reached through static state, so each test builds a new menu world,
 * and saving is proved by reading the stored record back rather than by trusting memory.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>

#include "content/GameBuildList.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/ObscuredPrefs.h"
#include "engine/platform/PlainPrefs.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Text.h"
#include "game/economy/InventoryController.h"
#include "game/economy/PlayerDataJson.h"
#include "game/economy/ShopProdType.h"
#include "game/match/GameProps.h"
#include "game/screens/MenuController.h"
#include "game/services/USController.h"
#include "sdk/challenges/ChallengeSdk.h"
#include "tests/game/MenuWorld.h"

namespace zentoro {
namespace {

using IC = InventoryController;

// The real main menu with its service controllers, in a data folder of its own.
class Rewards : public ::testing::Test {
 protected:
  void SetUp() override {
    menu_ = std::make_unique<zentest::MenuWorld>();
    // Social() dereferences this pointer. A fatal failure in SetUp keeps the test body from
    // running, so no test gets that far with a null one.
    ASSERT_NE(USController::instance, nullptr);
  }
  void TearDown() override {
    // The menu and its controllers go first, while the SDK state they work with still exists; only
    // then is that process-wide state reset.
    menu_.reset();
    zensdk::ChallengeSdk::Reset();
  }
  static std::string Stored() { return zen::ObscuredPrefs::Get().GetString(IC::kRecordKey); }
  // An empty reference counts as not shown, and so does an object that is active itself but sits
  // under an inactive parent.
  static bool Shown(const zen::ObjectRef& o) { return o && o->ActiveInHierarchy(); }
  static USController& Social() { return *USController::instance; }

  std::unique_ptr<zentest::MenuWorld> menu_;
};

TEST_F(Rewards, ABallRangeGrantsAndEquipsABallFromItsLowerEndUpToButNotItsUpperEnd) {
  std::set<int> granted;
  // The seeds are fixed, so each run repeats the same draws. Sixty draws over three balls make it
  // very unlikely that one is missed, and a granted 5 would reveal an upper end that was wrongly
  // included.
  for (int seed = 1; seed <= 60; ++seed) {
    zen::Random::Seed(seed);
    zensdk::ChallengeSdk::RaiseRewardClaimed({{"RewardBall", "2,5"}});
    // The granted ball is put in use at once, so the current item tells which one was drawn.
    const int ball = IC::GetCurrentItem(ShopProdType::Ball);
    granted.insert(ball);
    EXPECT_TRUE(IC::m_PlayerData.m_Balls[ball].m_IsPurchased);
    int equipped = 0;
    // Adds up the equipped flags; a sum of 1 means exactly one ball is in use.
    for (const Item& item : IC::m_PlayerData.m_Balls) equipped += item.m_IsEquiped;
    EXPECT_EQ(equipped, 1) << "the old ball is no longer in use";
  }
  EXPECT_EQ(granted, (std::set<int>{2, 3, 4}));
  EXPECT_TRUE(Shown(Social().m_RewardUI));
  EXPECT_TRUE(Shown(Social().m_BallRewardUI));
  EXPECT_FALSE(Shown(Social().m_CoinsRewardUI));
  // The stored text must equal a fresh write of the data in memory, so the last grant was saved in
  // full.
  EXPECT_EQ(Stored(), PlayerDataJson::Write(IC::m_PlayerData));
  EXPECT_TRUE(zen::Log::Contains("Got reward, key RewardBall value 2,5"));
  EXPECT_TRUE(zen::Log::Contains("Rewards has been added"));
}

TEST_F(Rewards, CoinsAreAddedShownAsReceivedOnTheMenuAndSaved) {
  IC::m_ObsCoins = 20;
  zensdk::ChallengeSdk::RaiseRewardClaimed({{"RewardCoins", "50"}});
  EXPECT_EQ(static_cast<int>(IC::m_ObsCoins), 70);
  EXPECT_TRUE(Shown(Social().m_RewardUI));
  EXPECT_TRUE(Shown(Social().m_CoinsRewardUI));
  // The popup shows the amount received, 50, while the menu shows the new balance, 20 + 50 = 70.
  EXPECT_EQ(Social().m_CoinsTxt->text, "50");
  EXPECT_EQ(MenuController::instance->m_CoinsTxt->text, "70");
  EXPECT_EQ(PlayerDataJson::Read(Stored()).record.m_Coins, 70);
}

TEST_F(Rewards, StadiumsAndGuardsAreOwnedButNotPutInUseAndShowNoPopup) {
  // One claim carries two rewards, and both must be applied. Unlike a ball, neither replaces the
  // item in use, which stays at index 0.
  zensdk::ChallengeSdk::RaiseRewardClaimed({{"RewardStadium", "3"}, {"RewardObstacle", "5"}});
  EXPECT_TRUE(IC::m_PlayerData.m_Stadiums[3].m_IsPurchased);
  EXPECT_FALSE(IC::m_PlayerData.m_Stadiums[3].m_IsEquiped);
  EXPECT_EQ(IC::GetCurrentItem(ShopProdType::Stadium), 0);
  EXPECT_TRUE(IC::m_PlayerData.m_Obstacles[5].m_IsPurchased);
  EXPECT_FALSE(IC::m_PlayerData.m_Obstacles[5].m_IsEquiped);
  EXPECT_EQ(IC::GetCurrentItem(ShopProdType::Obstacle), 0);
  EXPECT_FALSE(Shown(Social().m_RewardUI));
  auto stored = PlayerDataJson::Read(Stored()).record;
  EXPECT_TRUE(stored.m_Stadiums[3].m_IsPurchased);
  EXPECT_TRUE(stored.m_Obstacles[5].m_IsPurchased);
}

TEST_F(Rewards, AnUnknownKeyOnlySaves) {
  IC::m_ObsCoins = 33;  // not yet in the stored record
  const PlayerData before = IC::m_PlayerData;
  zensdk::ChallengeSdk::RaiseRewardClaimed({{"RewardHat", "1"}});
  EXPECT_EQ(IC::m_PlayerData.m_Balls, before.m_Balls);
  EXPECT_EQ(IC::m_PlayerData.m_Stadiums, before.m_Stadiums);
  EXPECT_EQ(IC::m_PlayerData.m_Obstacles, before.m_Obstacles);
  EXPECT_FALSE(Shown(Social().m_RewardUI));
  // The 33 was set in memory without a save, so it can only have reached the record through the
  // save that this claim makes.
  EXPECT_EQ(PlayerDataJson::Read(Stored()).record.m_Coins, 33);
}

// Values no service should send: each costs one log line and changes nothing, neither in
// memory nor on disk.
TEST_F(Rewards, BadValuesChangeNothingAndSayWhyInOneLine) {
  struct Case {
    const char* key;
    const char* value;
    const char* why;
  };
  // 99999999999 does not fit an int and fails as a number, while 2147483647 is the largest int and
  // fails only when added to the balance. For balls, "4,4" is empty because the upper end is
  // excluded.
  const Case cases[] = {
      {"RewardCoins", "fifty", "not a whole number"},
      {"RewardCoins", "12.5", "not a whole number"},
      {"RewardCoins", "", "not a whole number"},
      {"RewardCoins", "99999999999", "not a whole number"},
      {"RewardCoins", "2147483647", "the balance would overflow"},
      {"RewardStadium", "x", "not a whole number"},
      {"RewardStadium", "4", "outside the item list"},
      {"RewardStadium", "-1", "outside the item list"},
      {"RewardObstacle", "8", "outside the item list"},
      {"RewardBall", "3", "not two whole numbers a,b"},
      {"RewardBall", "a,b", "not two whole numbers a,b"},
      {"RewardBall", "2,5,7", "not two whole numbers a,b"},
      {"RewardBall", "4,4", "the range is empty"},
      {"RewardBall", "5,2", "the range is empty"},
      {"RewardBall", "38,41", "outside the ball list"},
      {"RewardBall", "-1,2", "outside the ball list"},
  };
  // The balance must be above 0: 10 + 2147483647 overflows, while 0 + 2147483647 would just fit.
  // Saving now makes memory and record agree before the first case.
  IC::m_ObsCoins = 10;
  IC::Save();
  const PlayerData before = IC::m_PlayerData;
  const std::string stored = Stored();
  for (const Case& c : cases) {
    zen::Log::Clear();
    // Called directly because a claim writes log lines of its own, such as "Rewards has been
    // added", which would break the count of one line.
    Social().UnlockItem(c.key, c.value);
    SCOPED_TRACE(std::string(c.key) + " = \"" + c.value + "\"");
    // Fatal, since the next check reads the first line.
    ASSERT_EQ(zen::Log::Lines().size(), 1u);
    EXPECT_NE(zen::Log::Lines()[0].find(c.why), std::string::npos) << zen::Log::Lines()[0];
    EXPECT_EQ(IC::m_PlayerData, before);
    EXPECT_EQ(static_cast<int>(IC::m_ObsCoins), 10);
    EXPECT_EQ(Stored(), stored);
    EXPECT_FALSE(Shown(Social().m_RewardUI));
  }
}

}  // namespace
}  // namespace zentoro
