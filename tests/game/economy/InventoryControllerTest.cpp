/*
 * Checks how the player's record is loaded, repaired, stored and, when it cannot be read, set
 * aside. A typical test sets the catalogue prices, plants a raw text under the record key, calls
 * Load, and then compares three things: the controller's static state, the text now in the store
 * and the log lines. Coins, high scores and the sound switch live in static members of their own
 * and reach the record through Save, while the item lists are changed in the record itself.
 * Because that state is static, a second run of the game is played by Restart, after which only
 * what was stored can come back.
 */
#include "game/economy/InventoryController.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/ObscuredPrefs.h"
#include "engine/platform/PlainPrefs.h"
#include "game/economy/PlayerDataJson.h"
#include "support/TempDir.h"

namespace zentoro {
namespace {

using IC = InventoryController;

// The text of a fresh record when each catalogue list holds one item of price 0. It is compared as
// a whole string, so a change in member order, spacing, names or start values breaks the tests
// that use it.
const char* kOneEntryRecord =
    R"({"m_Balls":[{"m_Price":0,"m_IsPurchased":true,"m_IsEquiped":true}],)"
    R"("m_Stadiums":[{"m_Price":0,"m_IsPurchased":true,"m_IsEquiped":true}],)"
    R"("m_Obstacles":[{"m_Price":0,"m_IsPurchased":true,"m_IsEquiped":true}],)"
    R"("m_Coins":0,"m_TourHighScore":0,"m_TimeAttackHighScore":0,"m_SoundOption":true})";

// Each test runs in a data folder of its own, from the values of program start.
class Inventory : public ::testing::Test {
 protected:
  // The controller's static members are not reset here; that is left to the suite's main, which
  // resets the process around every test.
  void SetUp() override {
    // The override comes before both Reopen calls, because reopening reads the stores from the
    // current data folder. The other way round, they would hold what an earlier folder had.
    zen::DataFolder::SetOverride(dir_.Path());
    zen::ObscuredPrefs::Reopen();
    zen::PlainPrefs::Reopen();
    // Some tests count log lines exactly, so each begins with an empty log.
    zen::Log::Clear();
  }

  // A new run of the game: the class-wide state is back to its start values and the stores
  // hold what is on disk.
  static void Restart() {
    // Changes to the static members that were not saved are lost here, as they would be when the
    // game closes.
    IC::ResetForTests();
    zen::ObscuredPrefs::Reopen();
    zen::PlainPrefs::Reopen();
  }

  // The position of a price in its list is the index of the item, so lists of different lengths
  // stand for catalogues with more or fewer items.
  static void Catalogue(std::vector<int> balls, std::vector<int> stadiums,
                        std::vector<int> obstacles) {
    IC::SetPrices(balls, stadiums, obstacles);
  }
  // Writes the text straight into the store, past Save and the JSON writer, so that a test can
  // plant a damaged or partial record. It has to run before Load to have an effect.
  static void Seed(const std::string& text) {
    zen::ObscuredPrefs::Get().SetString(IC::kRecordKey, text);
  }
  static std::string Stored() { return zen::ObscuredPrefs::Get().GetString(IC::kRecordKey); }
  // Builds the expected list with the controller's own PriceInit. Comparing with it shows that a
  // rebuilt list equals a first-start list; what such a list contains is fixed by the literal
  // values in the first-start test. For {0, 150, 300} it gives item 0 owned and in use, and the
  // other two neither.
  static std::vector<Item> FirstStartList(const std::vector<int>& prices) {
    std::vector<Item> items;
    IC::PriceInit(prices, items);
    return items;
  }
  static bool LogHas(const std::string& fragment) { return zen::Log::Contains(fragment); }

  // Made before SetUp runs and destroyed after the test body, so the folder exists for the whole
  // test.
  zentest::TempDir dir_;
};

TEST_F(Inventory, FirstStartOwnsAndEquipsItemZeroOfEachListAndStoresTheRecord) {
  Catalogue({0, 50, 60}, {0, 500}, {100, 150, 300, 450});
  // Without this check a record left in the store would turn the test into one of restoring.
  ASSERT_FALSE(zen::ObscuredPrefs::Get().HasKey(IC::kRecordKey));
  IC::Load();

  EXPECT_TRUE(IC::m_IsInventoryLoaded);
  const PlayerData& d = IC::m_PlayerData;
  EXPECT_EQ(d.m_Balls,
            (std::vector<Item>{{0, true, true}, {50, false, false}, {60, false, false}}));
  EXPECT_EQ(d.m_Stadiums, (std::vector<Item>{{0, true, true}, {500, false, false}}));
  // Item 0 is owned and in use whatever its price.
  EXPECT_EQ(d.m_Obstacles,
            (std::vector<Item>{
                {100, true, true}, {150, false, false}, {300, false, false}, {450, false, false}}));
  // The live numbers are not plain ints, so they are converted before the comparison.
  EXPECT_EQ(int(IC::m_ObsCoins), 0);
  EXPECT_EQ(int(IC::m_ObsTourHighScore), 0);
  EXPECT_EQ(int(IC::m_ObsTimeHighScore), 0);
  EXPECT_TRUE(IC::m_SoundOption);
  EXPECT_TRUE(d.m_SoundOption);
  ASSERT_TRUE(zen::ObscuredPrefs::Get().HasKey(IC::kRecordKey));
  // The test never calls Save, so Load itself must have stored the new record.
  EXPECT_EQ(Stored(), PlayerDataJson::Write(d));
  // A first start is a normal case and must not be reported as damage or repair.
  EXPECT_TRUE(zen::Log::Lines().empty());
}

TEST_F(Inventory, AFreshRecordOfOneEntryCataloguesIsStoredAsExactlyThisText) {
  Catalogue({0}, {0}, {0});
  IC::Load();
  EXPECT_EQ(Stored(), kOneEntryRecord);
}

TEST_F(Inventory, ARestartRestoresTheRecordAndIgnoresTheCatalogue) {
  Catalogue({0, 50, 60}, {0, 500}, {0, 150});
  IC::Load();
  IC::m_ObsCoins = 345;
  IC::m_ObsTourHighScore = 12;
  IC::m_ObsTimeHighScore = 9;
  IC::m_SoundOption = false;
  IC::m_PlayerData.m_Balls[2].m_IsPurchased = true;
  IC::m_PlayerData.m_Balls[2].m_IsEquiped = true;
  // Ball 0 has to be taken out of use, because GetCurrentItem returns the first item in use. With
  // both flags set it would give 0 and not 2.
  IC::m_PlayerData.m_Balls[0].m_IsEquiped = false;
  IC::m_PlayerData.m_Obstacles[1].m_IsPurchased = true;
  IC::Save();
  // Copied after Save, which writes the live numbers into the record. A copy taken earlier would
  // still hold 0 coins where the loaded record has 345.
  const PlayerData saved = IC::m_PlayerData;

  Restart();
  // A later version of the game with other prices: the old record keeps its own.
  Catalogue({5, 6, 7}, {1, 2}, {2, 3});
  // The new catalogue has the same list lengths as the record, 3, 2 and 2, so only the prices
  // differ and no list needs to be extended or cut.
  IC::Load();
  EXPECT_EQ(IC::m_PlayerData, saved);
  EXPECT_EQ(int(IC::m_ObsCoins), 345);
  EXPECT_EQ(int(IC::m_ObsTourHighScore), 12);
  EXPECT_EQ(int(IC::m_ObsTimeHighScore), 9);
  EXPECT_FALSE(IC::m_SoundOption);
  EXPECT_EQ(IC::GetCurrentItem(ShopProdType::Ball), 2);
  EXPECT_EQ(IC::m_PlayerData.m_Balls.size(), 3u);
  EXPECT_TRUE(zen::Log::Lines().empty());
}

TEST_F(Inventory, SaveStoresTheLiveNumbersAndTheListsAsChangedInPlace) {
  Catalogue({0, 50}, {0}, {0});
  IC::Load();
  IC::m_ObsCoins = 120;
  IC::m_ObsTimeHighScore = 44;
  IC::m_SoundOption = false;
  IC::m_PlayerData.m_Balls[1].m_IsPurchased = true;
  IC::Save();
  // Save updates the record in memory as well as the stored text.
  EXPECT_EQ(IC::m_PlayerData.m_Coins, 120);
  // The stored text is parsed again, so the checks below see what a later start would read and not
  // what is in memory.
  auto read = PlayerDataJson::Read(Stored());
  ASSERT_EQ(read.status, PlayerDataJson::Status::Record);
  EXPECT_EQ(read.record.m_Coins, 120);
  EXPECT_EQ(read.record.m_TimeAttackHighScore, 44);
  EXPECT_FALSE(read.record.m_SoundOption);
  EXPECT_TRUE(read.record.m_Balls[1].m_IsPurchased);
}

TEST_F(Inventory, SaveBeforeLoadLeavesTheStoredRecordAlone) {
  Catalogue({0, 50}, {0}, {0});
  IC::Load();
  IC::m_ObsCoins = 900;
  IC::Save();
  const std::string stored = Stored();

  // A scene that saves (the sound switch, say) before any ProductPrices has loaded.
  Restart();
  // After the restart the static members hold start values. Had the save gone through, it would
  // have replaced the 900 coins with them.
  IC::m_SoundOption = false;
  IC::Save();
  EXPECT_EQ(Stored(), stored);
  EXPECT_TRUE(LogHas("not saved, the record has not been loaded yet"));
  // The second restart drops the changed sound switch, so the load below depends on the stored
  // text alone.
  Restart();
  IC::Load();
  EXPECT_EQ(int(IC::m_ObsCoins), 900);
}

TEST_F(Inventory, AStoredNullIsReplacedByAFreshRecord) {
  Seed("null");
  Catalogue({0}, {0}, {0});
  IC::Load();
  EXPECT_TRUE(IC::m_IsInventoryLoaded);
  EXPECT_EQ(Stored(), kOneEntryRecord);
  EXPECT_TRUE(IC::m_SoundOption);
  // JSON null is an empty record, not damage: nothing is kept aside.
  EXPECT_FALSE(zen::ObscuredPrefs::Get().HasKey(IC::kUnreadableKey));
}

TEST_F(Inventory, AnUnreadableStoredTextIsKeptAsideAndAFreshRecordStarts) {
  const std::string texts[] = {
      "{\"m_Balls\":[{\"m_Price\":0,",  // cut short
      "not a record",
      R"({"m_Balls":[],"m_Stadiums":[],"m_Obstacles":[],"m_Coins":"abc"})",
      "[1,2,3]",
      // Deep enough that any recursive walk of the parsed value would overflow the stack.
      R"({"m_Coins":)" + std::string(200000, '[') + std::string(200000, ']') + "}",
  };
  // The texts fail in different ways: some are not JSON, one is JSON of the wrong type, one has a
  // wrong member and one is nested too deep. All must end the same way, with the text kept and a
  // fresh record stored.
  for (const std::string& text : texts) {
    // The last text is over 400,000 characters long, so only its start goes into the failure
    // message.
    SCOPED_TRACE(text.substr(0, 60));
    // Removes the copy kept for the previous text. If it stayed, the next text would be kept under
    // a numbered key, and the check of the plain key would find the old one.
    zen::ObscuredPrefs::Get().DeleteAll();
    Restart();
    // The count of one log line below must belong to this text alone.
    zen::Log::Clear();
    Seed(text);
    Catalogue({0}, {0}, {0});
    IC::Load();
    EXPECT_TRUE(IC::m_IsInventoryLoaded);
    EXPECT_EQ(Stored(), kOneEntryRecord);
    EXPECT_EQ(int(IC::m_ObsCoins), 0);
    ASSERT_TRUE(zen::ObscuredPrefs::Get().HasKey(IC::kUnreadableKey));
    EXPECT_EQ(zen::ObscuredPrefs::Get().GetString(IC::kUnreadableKey), text);
    ASSERT_EQ(zen::Log::Lines().size(), 1u);
    EXPECT_TRUE(LogHas("kept it under PlayerData.unreadable"));
  }
}

TEST_F(Inventory, ALaterUnreadableTextDoesNotOverwriteTheOneKeptBefore) {
  Catalogue({0}, {0}, {0});
  Seed("first damage");
  IC::Load();
  Restart();
  Catalogue({0}, {0}, {0});
  Seed("second damage");
  IC::Load();
  Restart();
  Catalogue({0}, {0}, {0});
  Seed("second damage");  // the same text again is not kept twice
  IC::Load();
  // The first text takes the plain key and the second, being different, takes ".2". The third load
  // finds its text already kept, so no ".3" appears.
  EXPECT_EQ(zen::ObscuredPrefs::Get().GetString(IC::kUnreadableKey), "first damage");
  EXPECT_EQ(zen::ObscuredPrefs::Get().GetString(std::string(IC::kUnreadableKey) + ".2"),
            "second damage");
  EXPECT_FALSE(zen::ObscuredPrefs::Get().HasKey(std::string(IC::kUnreadableKey) + ".3"));
}

TEST_F(Inventory, AMissingItemListIsRebuiltFromTheCatalogueKeepingTheRest) {
  Seed(R"({"m_Balls":[{"m_Price":0,"m_IsPurchased":true,"m_IsEquiped":false},)"
       R"({"m_Price":50,"m_IsPurchased":true,"m_IsEquiped":true}],)"
       R"("m_Stadiums":[{"m_Price":0,"m_IsPurchased":true,"m_IsEquiped":true}],)"
       R"("m_Coins":700,"m_TourHighScore":31,"m_TimeAttackHighScore":17,"m_SoundOption":false})");
  // The stored balls and stadiums already match these lengths, so the missing obstacle list is the
  // only thing to repair.
  Catalogue({0, 50}, {0}, {0, 150, 300});
  IC::Load();

  EXPECT_EQ(IC::m_PlayerData.m_Obstacles, FirstStartList({0, 150, 300}));
  EXPECT_EQ(IC::m_PlayerData.m_Balls, (std::vector<Item>{{0, true, false}, {50, true, true}}));
  EXPECT_EQ(IC::m_PlayerData.m_Stadiums, (std::vector<Item>{{0, true, true}}));
  EXPECT_EQ(int(IC::m_ObsCoins), 700);
  EXPECT_EQ(int(IC::m_ObsTourHighScore), 31);
  EXPECT_EQ(int(IC::m_ObsTimeHighScore), 17);
  EXPECT_FALSE(IC::m_SoundOption);
  EXPECT_EQ(IC::GetCurrentItem(ShopProdType::Obstacle), 0);
  ASSERT_EQ(zen::Log::Lines().size(), 1u);
  EXPECT_TRUE(LogHas("no m_Obstacles list"));
  // The repaired record is what is stored now.
  auto read = PlayerDataJson::Read(Stored());
  ASSERT_EQ(read.status, PlayerDataJson::Status::Record);
  EXPECT_TRUE(read.HasAllLists());
  EXPECT_EQ(read.record, IC::m_PlayerData);
  // A record that can be repaired is not treated as unreadable, so no copy is set aside.
  EXPECT_FALSE(zen::ObscuredPrefs::Get().HasKey(IC::kUnreadableKey));
}

TEST_F(Inventory, EveryMissingListIsRebuiltAndLoggedOnce) {
  Seed(R"({"m_Coins":5})");
  Catalogue({0, 1}, {0}, {0, 2});
  IC::Load();
  EXPECT_EQ(IC::m_PlayerData.m_Balls, FirstStartList({0, 1}));
  EXPECT_EQ(IC::m_PlayerData.m_Stadiums, FirstStartList({0}));
  EXPECT_EQ(IC::m_PlayerData.m_Obstacles, FirstStartList({0, 2}));
  EXPECT_EQ(int(IC::m_ObsCoins), 5);
  // Each missing list is logged on a line of its own, which makes three here.
  EXPECT_EQ(zen::Log::Lines().size(), 3u);
}

TEST_F(Inventory, ListsShorterOrLongerThanTheCatalogueAreMadeToMatchItKeepingWhatIsOwned) {
  Seed(R"({"m_Balls":[{"m_Price":0,"m_IsPurchased":true,"m_IsEquiped":true}],)"
       R"("m_Stadiums":[{"m_Price":0,"m_IsPurchased":true,"m_IsEquiped":true},)"
       R"({"m_Price":1,"m_IsPurchased":true},{"m_Price":2},{"m_Price":3}],)"
       R"("m_Obstacles":[{"m_Price":0,"m_IsPurchased":true,"m_IsEquiped":false}],"m_Coins":9})");
  Catalogue({0, 50, 60}, {0, 500}, {0, 150});
  IC::Load();
  EXPECT_EQ(IC::m_PlayerData.m_Balls,
            (std::vector<Item>{{0, true, true}, {50, false, false}, {60, false, false}}));
  // Four stored stadiums are cut to the catalogue's two. Entry 1 stays owned and keeps its stored
  // price of 1, although the catalogue says 500.
  EXPECT_EQ(IC::m_PlayerData.m_Stadiums, (std::vector<Item>{{0, true, true}, {1, true, false}}));
  // Nothing in use: the first owned item is put in use, so a match can always start.
  EXPECT_EQ(IC::m_PlayerData.m_Obstacles,
            (std::vector<Item>{{0, true, true}, {150, false, false}}));
  EXPECT_EQ(int(IC::m_ObsCoins), 9);
  // All three lists were changed, yet the record gets a single line, unlike missing lists, which
  // get one each.
  ASSERT_EQ(zen::Log::Lines().size(), 1u);
  EXPECT_TRUE(
      LogHas("PlayerData: repaired the stored record: m_Balls had 1 items for a catalogue of 3"));
  EXPECT_EQ(PlayerDataJson::Read(Stored()).record, IC::m_PlayerData);
}

TEST_F(Inventory, AnEmptyItemListIsRebuiltLikeAMissingOne) {
  Seed(R"({"m_Balls":[],"m_Stadiums":[{"m_Price":0,"m_IsPurchased":true,"m_IsEquiped":true}],)"
       R"("m_Obstacles":[{"m_Price":0,"m_IsPurchased":true,"m_IsEquiped":true}],"m_Coins":33})");
  Catalogue({0, 50, 60}, {0}, {0});
  IC::Load();
  EXPECT_EQ(IC::m_PlayerData.m_Balls, FirstStartList({0, 50, 60}));
  EXPECT_EQ(IC::m_PlayerData.m_Stadiums.size(), 1u);
  EXPECT_EQ(int(IC::m_ObsCoins), 33);
  ASSERT_EQ(zen::Log::Lines().size(), 1u);
  EXPECT_TRUE(LogHas("an empty m_Balls list"));
  EXPECT_EQ(PlayerDataJson::Read(Stored()).record, IC::m_PlayerData);
}

TEST_F(Inventory, MembersMissingFromTheStoredRecordReadAsZeroAndUnknownOnesAreDropped) {
  Seed(R"({"m_Balls":[{"m_IsPurchased":true,"m_IsEquiped":true}],"m_Stadiums":[{}],)"
       R"("m_Obstacles":[{"m_IsEquiped":true}],"m_Gems":50,"m_TourHighScore":8})");
  Catalogue({0}, {0}, {0});
  IC::Load();
  EXPECT_EQ(int(IC::m_ObsCoins), 0);
  EXPECT_EQ(int(IC::m_ObsTourHighScore), 8);
  EXPECT_EQ(int(IC::m_ObsTimeHighScore), 0);
  // A missing sound member reads as false like any other missing boolean.
  EXPECT_FALSE(IC::m_SoundOption);
  EXPECT_EQ(IC::m_PlayerData.m_Balls, (std::vector<Item>{{0, true, true}}));
  IC::Save();
  // The unknown member is dropped when the record is written again, so it does not survive a save.
  EXPECT_EQ(Stored().find("m_Gems"), std::string::npos);
}

TEST_F(Inventory, GetCurrentItemGivesTheFirstEquippedIndexOrMinusOne) {
  // The lists are filled by hand without a load, as GetCurrentItem needs nothing but the record in
  // memory.
  IC::m_PlayerData.m_Balls = {{0, true, false}, {5, true, false}, {9, true, true}, {9, true, true}};
  IC::m_PlayerData.m_Obstacles = {{0, true, false}, {5, false, false}};
  IC::m_PlayerData.m_Stadiums = {{0, true, true}};
  struct Case {
    int category;
    int expected;
  };
  const Case cases[] = {
      {0, 2},   // balls: first of the equipped ones
      {1, -1},  // guards: none equipped
      {2, 0},   // stadiums
      {3, 0},   // not a category: 0 without looking at a list
      {-1, 0}, {100, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.category);
    EXPECT_EQ(IC::GetCurrentItem(static_cast<ShopProdType>(c.category)), c.expected);
  }
  // An empty list gives -1, the same as a list with nothing in use, whereas a number that is no
  // category gives 0.
  IC::m_PlayerData.m_Stadiums.clear();
  EXPECT_EQ(IC::GetCurrentItem(ShopProdType::Stadium), -1);
}

TEST_F(Inventory, GetPricesAppendsOneNumberPerLine) {
  struct Case {
    std::string text;
    std::vector<int> appended;
  };
  // A piece that is not wholly a number is skipped: "3x" adds nothing and is not read as 3. A
  // carriage return before the break does no harm.
  const Case cases[] = {
      {"10\n20\n30", {10, 20, 30}},
      {"10\n20\n30\n", {10, 20, 30}},  // the empty piece after the last break is skipped
      {"7", {7}},
      {"-5\r\n15", {-5, 15}},
      {"1\nabc\n2\n3x\n\n4", {1, 2, 4}},
      {"", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // The 99 already in the list shows that the numbers are added behind what is there and do not
    // replace it.
    std::vector<int> list = {99};
    IC::GetPrices(c.text, list);
    std::vector<int> expected = {99};
    expected.insert(expected.end(), c.appended.begin(), c.appended.end());
    EXPECT_EQ(list, expected);
  }
}

TEST_F(Inventory, DeleteAllEmptiesBothStoresButKeepsTheRecordInMemory) {
  Catalogue({0}, {0}, {0});
  IC::Load();
  IC::m_ObsCoins = 50;
  zen::PlainPrefs::Get().SetString("FirstLaunch", "1");
  IC::DeleteAll();
  EXPECT_FALSE(zen::ObscuredPrefs::Get().HasKey(IC::kRecordKey));
  EXPECT_FALSE(zen::PlainPrefs::Get().HasKey("FirstLaunch"));
  EXPECT_EQ(int(IC::m_ObsCoins), 50);
  EXPECT_EQ(IC::m_PlayerData.m_Balls.size(), 1u);
  // The loaded flag stays set, so the controller still counts its record as loaded although the
  // store is empty.
  EXPECT_TRUE(IC::m_IsInventoryLoaded);
}

}  // namespace
}  // namespace zentoro
