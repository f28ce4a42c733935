// Records the reader takes but the game could not play, and what Load makes of them.
#include "game/economy/RecordRepair.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/GameBuildList.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/ObscuredPrefs.h"
#include "engine/platform/PlainPrefs.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "game/economy/InventoryController.h"
#include "game/economy/PlayerDataJson.h"
#include "game/effects/ButtonClick.h"
#include "game/match/GameProps.h"
#include "support/FrameDriver.h"
#include "support/TempDir.h"

namespace zentoro {
namespace {

using IC = InventoryController;

// Prices follow the position, ten apart: "oe" gives an owned item at 0 and an owned one in use at
// 10.
std::vector<Item> Items(const std::string& flags) {
  // One letter an item: o owned, e owned and in use, u in use but not owned, - neither.
  std::vector<Item> items;
  for (char f : flags)
    items.push_back(
        Item{static_cast<int>(items.size()) * 10, f == 'o' || f == 'e', f == 'e' || f == 'u'});
  return items;
}

// The reverse of Items, without the prices, so lists can be compared as short strings.
std::string Flags(const std::vector<Item>& items) {
  std::string out;
  for (const Item& i : items)
    out += i.m_IsEquiped ? (i.m_IsPurchased ? 'e' : 'u') : (i.m_IsPurchased ? 'o' : '-');
  return out;
}

TEST(RecordRepair, EveryListGetsItsCatalogueLengthAndOneOwnedItemInUse) {
  struct Case {
    const char* name;
    const char* stored;
    const char* repaired;
  };
  const std::vector<int> four = {0, 10, 20, 30};
  // The list is first brought to four items, then one owned item is put in use. "o--o-----e" is
  // cut to "o--o", which leaves none in use, so the first owned item gets the mark. In "eo-e" the
  // later item loses its mark but stays owned. In "ou--" the mark on the item not owned is
  // dropped, not turned into ownership. With nothing owned, item 0 is given.
  const Case cases[] = {
      {"sound", "-e-o", "-e-o"},
      {"the tenth of ten in use", "o--o-----e", "e--o"},  // in use beyond the catalogue
      {"none in use", "-o-o", "-e-o"},
      {"nothing owned", "----", "e---"},
      {"several in use", "eo-e", "eo-o"},
      {"in use but not owned", "ou--", "e---"},
      {"shorter than the catalogue", "oe", "oe--"},
      {"empty", "", "e---"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PlayerData record;
    record.m_Balls = Items("e");
    record.m_Obstacles = Items("e");
    record.m_Stadiums = Items(c.stored);
    // The price lists stand in the order balls, stadiums, obstacles. Balls and obstacles already
    // fit theirs, so any change reported comes from the stadiums.
    auto changes = RecordRepair::Apply(record, {{0}, four, {0}});
    EXPECT_EQ(Flags(record.m_Stadiums), c.repaired);
    // Apply must report something exactly when the list differs from what was stored, so the sound
    // case has to come back without changes.
    EXPECT_EQ(changes.empty(), std::string(c.stored) == c.repaired);
    // An empty string from Check means that it finds nothing left to repair.
    EXPECT_EQ(RecordRepair::Check(record, {{0}, four, {0}}), "");
  }
}

// Item 1 stays at 77 although the catalogue says 50; only the added items 2 and 3 take 60 and 70.
TEST(RecordRepair, EntriesAddedToTheListTakeTheCataloguePricesAndKeptOnesKeepTheirOwn) {
  PlayerData record;
  record.m_Balls = {Item{0, true, true}, Item{77, true, false}};
  record.m_Stadiums = Items("e");
  record.m_Obstacles = Items("e");
  RecordRepair::Apply(record, {{0, 50, 60, 70}, {0}, {0}});
  EXPECT_EQ(record.m_Balls,
            (std::vector<Item>{
                {0, true, true}, {77, true, false}, {60, false, false}, {70, false, false}}));
}

TEST(RecordRepair, NegativeCoinsBecomeZero) {
  PlayerData record;
  record.m_Balls = record.m_Stadiums = record.m_Obstacles = Items("e");
  record.m_Coins = -5;
  // The lists already fit, so the single change counted is the one to the coins.
  EXPECT_EQ(RecordRepair::Apply(record, {{0}, {0}, {0}}).size(), 1u);
  EXPECT_EQ(record.m_Coins, 0);
}

// The real game from the menu, on a record the reader takes but the game could not play.
class UnplayableRecord : public ::testing::Test {
 protected:
  void SetUp() override {
    zen::Log::Clear();
    zen::DataFolder::SetOverride(dir_.Path());
    zen::ObscuredPrefs::Reopen();
    zen::PlainPrefs::Reopen();
    engine_.Scenes().SetBuildList(MakeBuildList());
  }
  static std::string List(const std::string& flags) {
    std::string out = "[";
    for (const Item& i : Items(flags))
      out += std::string(out.size() > 1 ? "," : "") + R"({"m_Price":)" + std::to_string(i.m_Price) +
             R"(,"m_IsPurchased":)" + (i.m_IsPurchased ? "true" : "false") + R"(,"m_IsEquiped":)" +
             (i.m_IsEquiped ? "true" : "false") + "}";
    return out + "]";
  }
  // Stores the record, opens the menu and presses the tournament button.
  void Tournament(const std::string& balls, const std::string& stadiums, const std::string& guards,
                  int coins = 0) {
    zen::ObscuredPrefs::Get().SetString(
        IC::kRecordKey, R"({"m_Balls":)" + List(balls) + R"(,"m_Stadiums":)" + List(stadiums) +
                            R"(,"m_Obstacles":)" + List(guards) + R"(,"m_Coins":)" +
                            std::to_string(coins) + "}");
    zen::ObscuredPrefs::Reopen();
    engine_.Scenes().LoadSceneImmediately(0);
    driver_.Frames(1);
    zen::SceneObject* button = zen::Scene::Active().Find("Btn_Tournament");
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(button->GetComponent<zen::Button>()->Click());
    driver_.Seconds(ButtonClick::Length() + 0.5f);
  }
  static int RecordLines() {
    int n = 0;
    for (const std::string& line : zen::Log::Lines()) n += line.rfind("PlayerData", 0) == 0;
    return n;
  }
  zentest::TempDir dir_;
  zen::Engine engine_;
  zentest::FrameDriver driver_{engine_};
};

TEST_F(UnplayableRecord, TheTenthOfTenStadiumsInUseStartsAMatchInTheFirstOwnedOne) {
  Tournament("e", "o--o-----e", "e");
  // Stadium scenes follow the menu, so the index is the stadium plus one. The tenth item falls
  // outside the catalogue, and item 0 is the first owned one left.
  EXPECT_EQ(zen::Scene::Active().BuildIndex(), 1);  // stadium 0, not the loading panel forever
  EXPECT_EQ(IC::m_PlayerData.m_Stadiums.size(), IC::m_StadiumsPrice.size());
  EXPECT_TRUE(IC::m_PlayerData.m_Stadiums[3].m_IsPurchased);  // what was owned is kept
  // One line of the record's own (the menu's services may say things of theirs).
  ASSERT_EQ(RecordLines(), 1);
  EXPECT_TRUE(zen::Log::Contains("PlayerData: repaired the stored record"));
  // The stored record is the repaired one.
  auto stored = PlayerDataJson::Read(zen::ObscuredPrefs::Get().GetString(IC::kRecordKey));
  EXPECT_EQ(stored.record.m_Stadiums, IC::m_PlayerData.m_Stadiums);
}

// Three kinds of repair at once: an owned item not in use, a guard list with nothing owned, and a
// negative balance.
TEST_F(UnplayableRecord, NoneInUseStartsAMatchNotTheMenuAgain) {
  Tournament("o", "-o", "--", -40);
  EXPECT_EQ(zen::Scene::Active().BuildIndex(), 2);  // the owned second stadium
  EXPECT_EQ(IC::GetCurrentItem(ShopProdType::Ball), 0);
  // No guard was owned, so item 0 was given and put in use.
  EXPECT_EQ(IC::GetCurrentItem(ShopProdType::Obstacle), 0);
  EXPECT_EQ(static_cast<int>(IC::m_ObsCoins), 0);  // and the negative balance is gone
  // All these repairs are reported in a single line.
  EXPECT_EQ(RecordLines(), 1);
}

}  // namespace
}  // namespace zentoro
