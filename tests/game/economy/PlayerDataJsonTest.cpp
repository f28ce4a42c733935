/*
 * Checks the translation between the player record and its JSON text, without any store or
 * controller. Write must give one exact text for a record. Read returns a status together with the
 * record, a flag for each item list that was present, and a description of the problem when the
 * text is refused. The tests fix which faults are tolerated, such as missing or unknown members,
 * and which make Read refuse the whole text.
 */
#include "game/economy/PlayerDataJson.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zentoro {
namespace {

using Status = PlayerDataJson::Status;

// The controller's tests expect the same text from a first start with one-item catalogues, so a
// change to the format shows up in both places.
const char* kOneEntryJson =
    R"({"m_Balls":[{"m_Price":0,"m_IsPurchased":true,"m_IsEquiped":true}],)"
    R"("m_Stadiums":[{"m_Price":0,"m_IsPurchased":true,"m_IsEquiped":true}],)"
    R"("m_Obstacles":[{"m_Price":0,"m_IsPurchased":true,"m_IsEquiped":true}],)"
    R"("m_Coins":0,"m_TourHighScore":0,"m_TimeAttackHighScore":0,"m_SoundOption":true})";

// The sound switch is set by hand because a default-built record has it off.
PlayerData OneEntryRecord() {
  PlayerData d;
  Item first{0, true, true};
  d.m_Balls = {first};
  d.m_Stadiums = {first};
  d.m_Obstacles = {first};
  d.m_SoundOption = true;
  return d;
}

TEST(PlayerDataJson, WritesTheCompactFormatInDeclarationOrder) {
  EXPECT_EQ(PlayerDataJson::Write(OneEntryRecord()), kOneEntryJson);
}

TEST(PlayerDataJson, WritesEmptyListsAsEmptyArraysAndNegativeNumbers) {
  PlayerData d;
  d.m_Coins = -5;
  d.m_TourHighScore = 2147483647;
  // The lowest int is written as a subtraction because 2147483648 does not fit in an int, so
  // negating that literal would give a wider type.
  d.m_TimeAttackHighScore = -2147483647 - 1;
  EXPECT_EQ(PlayerDataJson::Write(d),
            R"({"m_Balls":[],"m_Stadiums":[],"m_Obstacles":[],"m_Coins":-5,)"
            R"("m_TourHighScore":2147483647,"m_TimeAttackHighScore":-2147483648,)"
            R"("m_SoundOption":false})");
}

TEST(PlayerDataJson, ReadsBackWhatItWrote) {
  PlayerData d;
  // The two flags differ on some items, so mixing up owned and in use would change the record that
  // is read back.
  d.m_Balls = {{0, true, false}, {50, true, true}, {60, false, false}};
  d.m_Stadiums = {{0, true, true}, {500, false, false}};
  d.m_Obstacles = {{0, true, false}, {150, true, false}, {300, true, true}};
  d.m_Coins = 1234;
  d.m_TourHighScore = 77;
  d.m_TimeAttackHighScore = 31;
  d.m_SoundOption = false;
  auto read = PlayerDataJson::Read(PlayerDataJson::Write(d));
  ASSERT_EQ(read.status, Status::Record);
  EXPECT_TRUE(read.HasAllLists());
  EXPECT_EQ(read.record, d);
}

TEST(PlayerDataJson, MissingMembersKeepZeroValuesAndUnknownOnesAreSkipped) {
  auto read = PlayerDataJson::Read(
      R"({"m_Extra":{"deep":[1,2]},"m_Coins":40,"m_Balls":[{"m_Price":9,"m_Colour":"red"},{}],)"
      R"("m_Stadiums":[],"m_Obstacles":[{"m_IsEquiped":true}],"version":3})");
  ASSERT_EQ(read.status, Status::Record);
  // Being present is what counts: the stadium list is empty here and still not missing.
  EXPECT_TRUE(read.HasAllLists());
  const PlayerData& r = read.record;
  EXPECT_EQ(r.m_Coins, 40);
  EXPECT_EQ(r.m_TourHighScore, 0);
  EXPECT_EQ(r.m_TimeAttackHighScore, 0);
  EXPECT_FALSE(r.m_SoundOption);
  // Every array entry yields an item. The empty object becomes one with price 0 that is neither
  // owned nor in use, so later items keep their index.
  EXPECT_EQ(r.m_Balls, (std::vector<Item>{{9, false, false}, {0, false, false}}));
  EXPECT_TRUE(r.m_Stadiums.empty());
  EXPECT_EQ(r.m_Obstacles, (std::vector<Item>{{0, false, true}}));
}

TEST(PlayerDataJson, TellsWhichListsAreMissing) {
  // A null list counts as a missing one.
  auto read = PlayerDataJson::Read(R"({"m_Balls":[],"m_Obstacles":null,"m_Coins":5})");
  ASSERT_EQ(read.status, Status::Record);
  // An empty array counts as present, while a null or absent list counts as missing.
  EXPECT_TRUE(read.hasBalls);
  EXPECT_FALSE(read.hasStadiums);
  EXPECT_FALSE(read.hasObstacles);
  EXPECT_FALSE(read.HasAllLists());
  EXPECT_EQ(read.record.m_Coins, 5);
}

// Only the value matters, not how it is written: 1e3 reads as 1000, while 1.5 is refused in the
// cases below.
TEST(PlayerDataJson, AcceptsIntegralNumbersWrittenAsFloats) {
  auto read = PlayerDataJson::Read(R"({"m_Coins":100.0,"m_TourHighScore":1e3})");
  ASSERT_EQ(read.status, Status::Record);
  EXPECT_EQ(read.record.m_Coins, 100);
  EXPECT_EQ(read.record.m_TourHighScore, 1000);
}

TEST(PlayerDataJson, ClassifiesTextsThatAreNoUsableRecord) {
  struct Case {
    const char* text;
    Status status;
  };
  // A text that is just null means there is no record, which is not an error. Text that cannot be
  // parsed to its end is NotJson, and valid JSON of the wrong form is BadShape. Numbers are not
  // wrapped or cut: 3000000000 is above the int limit of 2147483647 and is refused. A boolean
  // member does not accept 1.
  const Case cases[] = {
      {"null", Status::NoRecord},
      {"  null\n", Status::NoRecord},
      {"", Status::NotJson},
      {"{\"m_Coins\":12", Status::NotJson},
      {"garbage", Status::NotJson},
      {"{} trailing", Status::NotJson},
      {"42", Status::BadShape},
      {"\"text\"", Status::BadShape},
      {"[]", Status::BadShape},
      {R"({"m_Coins":"abc"})", Status::BadShape},
      {R"({"m_Coins":1.5})", Status::BadShape},
      {R"({"m_Coins":3000000000})", Status::BadShape},
      {R"({"m_Coins":-3000000000})", Status::BadShape},
      {R"({"m_SoundOption":1})", Status::BadShape},
      {R"({"m_Balls":{}})", Status::BadShape},
      {R"({"m_Balls":[7]})", Status::BadShape},
      {R"({"m_Stadiums":[{"m_Price":"free"}]})", Status::BadShape},
      {R"({"m_Obstacles":[{"m_IsPurchased":"yes"}]})", Status::BadShape},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    auto read = PlayerDataJson::Read(c.text);
    EXPECT_EQ(read.status, c.status);
    // Only the two refusals have to explain themselves; null carries no such demand.
    if (c.status == Status::NotJson || c.status == Status::BadShape) {
      EXPECT_FALSE(read.problem.empty());
    }
  }
}

TEST(PlayerDataJson, ARecordNestedBeyondReasonIsRefusedBeforeAnythingWalksIt) {
  // The brackets balance, so the text is well-formed JSON and the refusal has to come from its
  // depth.
  const std::string deep = std::string(200000, '[') + std::string(200000, ']');
  // One text puts the nesting where a number belongs and the other where an array is expected.
  // Both must be refused for depth and not for the type of the member.
  for (const std::string& text : {R"({"m_Coins":)" + deep + "}", R"({"m_Balls":)" + deep + "}"}) {
    auto read = PlayerDataJson::Read(text);
    EXPECT_EQ(read.status, Status::BadShape);
    EXPECT_NE(read.problem.find("nested deeper than"), std::string::npos) << read.problem;
  }
}

TEST(PlayerDataJson, AWrongTypeNamesTheMemberInTheProblem) {
  auto read = PlayerDataJson::Read(R"({"m_Balls":[],"m_Coins":"abc"})");
  ASSERT_EQ(read.status, Status::BadShape);
  EXPECT_NE(read.problem.find("m_Coins"), std::string::npos) << read.problem;
  // Nothing half-read leaks out of a rejected text.
  EXPECT_EQ(read.record, PlayerData());
}

}  // namespace
}  // namespace zentoro
