/*
 * Loads the settings from a temporary data folder and checks the values handed to the game, the
 * file written on a first start and the handling of a damaged one. GameSettings::Load reads
 * settings.json over the defaults, and the results are seen through GameSettings::Current, the
 * static fields of other classes and the log. Those are shared by the whole process, so the
 * fixture puts the earlier settings back after each test.
 */
#include "game/services/GameSettings.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/platform/DataFolder.h"
#include "game/match/GameProps.h"
#include "game/services/GameServiceProps.h"
#include "game/services/GameSettingsJson.h"
#include "game/services/HeyzapController.h"
#include "support/TempDir.h"

namespace zentoro {
namespace {

// Gives each test an empty folder of its own and a clean log. The current settings are copied
// before the test loads anything, and applying that copy afterwards also restores the values
// handed to other classes.
class Settings : public ::testing::Test {
 protected:
  void SetUp() override {
    zen::Log::Clear();
    zen::DataFolder::SetOverride(dir_.Path());
    saved_ = GameSettings::Current();
  }
  void TearDown() override { saved_.Apply(); }
  zentest::TempDir dir_;
  GameSettings saved_;
};

TEST_F(Settings, TheFirstStartWritesTheDefaultsAndHandsThemOver) {
  GameSettings::Load();
  EXPECT_TRUE(zen::Log::Lines().empty()) << zen::Log::Lines().front();
  const std::string written = dir_.Read("settings.json");
  ASSERT_FALSE(written.empty());
  const GameSettings& s = GameSettings::Current();
  EXPECT_EQ(s.publisherId.size(), 32u);
  // Finds no character outside lowercase hex, so with the length above the id is exactly 32 such
  // digits.
  EXPECT_EQ(s.publisherId.find_first_not_of("0123456789abcdef"), std::string::npos);
  for (const auto& id : s.gameServiceIds) EXPECT_EQ(id.size(), 18u) << id;
  EXPECT_EQ(HeyzapController::HeyZapID, s.publisherId);
  EXPECT_EQ(GameProps::GetStoreLink(), s.storeAndroid);
  EXPECT_EQ(GameProps::GetMoreLink(), s.moreGamesAndroid);
  EXPECT_EQ(GameProps::GetServerLink(), s.versionCheckAndroid);
  EXPECT_NE(GameProps::m_And_Server_Link.find("/AndCP/VersionChecker.php"), std::string::npos);
  EXPECT_NE(GameProps::m_iOS_Server_Link.find("/iOS/VersionChecker.php"), std::string::npos);
  // Ties two names to their places in the list, 8 and 0, so a changed order of the ids would show
  // up here.
  EXPECT_EQ(GameServiceProps::achievement_first_goal, s.gameServiceIds[8]);
  EXPECT_EQ(GameServiceProps::leaderboard_time_attack_highscore, s.gameServiceIds[0]);
  EXPECT_FALSE(s.reachability.empty());
  EXPECT_FALSE(s.houseAdOffers.empty());
  // What was written reads back as the same settings.
  std::vector<std::string> problems;
  // A full round trip: reading the written text over a plain GameSettings must give every current
  // value back without a complaint.
  EXPECT_EQ(GameSettingsJson::Read(written, GameSettings{}, problems), s);
  EXPECT_TRUE(problems.empty());
}

TEST_F(Settings, ThePlayersFileChangesOnlyWhatItSets) {
  GameSettings::Load();
  // A copy and not a reference, because the next Load changes what Current returns.
  const GameSettings defaults = GameSettings::Current();
  // Sets one link and one achievement id. Their neighbours in the same groups must keep the
  // defaults, so a group is merged value by value and not replaced as a whole.
  dir_.Write("settings.json", R"({"links":{"storeAndroid":"https://example.org/zentoro"},)"
                              R"("gameServices":{"achievement_legend":"CgkIabcdefghijklmn"}})");
  GameSettings::Load();
  const GameSettings& s = GameSettings::Current();
  EXPECT_EQ(s.storeAndroid, "https://example.org/zentoro");
  EXPECT_EQ(GameProps::GetStoreLink(), "https://example.org/zentoro");
  EXPECT_EQ(GameServiceProps::achievement_legend, "CgkIabcdefghijklmn");
  EXPECT_EQ(s.publisherId, defaults.publisherId);
  EXPECT_EQ(s.moreGamesAndroid, defaults.moreGamesAndroid);
  EXPECT_EQ(s.houseAdOffers, defaults.houseAdOffers);
  EXPECT_TRUE(zen::Log::Lines().empty());
}

TEST_F(Settings, WhatCannotBeReadCostsOneLineEachAndKeepsTheDefault) {
  struct Case {
    std::string text;
    std::vector<std::string> lines;
  };
  // From text that does not parse, through wrong types at the top and in a group, to single wrong
  // values. Two bad values in one file cost two lines, in the order listed.
  const Case cases[] = {
      {"not json", {"not valid JSON"}},
      {"[1, 2]", {"not a JSON object"}},
      {R"({"links": "none"})", {"\"links\" is not an object"}},
      {R"({"adNetwork": {"publisherId": 42}, "links": {"storeIOS": null}})",
       {"\"adNetwork.publisherId\" is not a string", "\"links.storeIOS\" is not a string"}},
      {R"({"houseAd": {"offers": "[]"}})", {"\"houseAd.offers\" is not an object"}},
      // Offers deep enough that writing them out again would overflow the stack.
      {R"({"houseAd": {"offers": {"a": )" + std::string(200000, '[') + std::string(200000, ']') +
           "}}}",
       {"nested deeper than 100 levels"}},
  };
  // With no file there yet, this gives the defaults that each damaged file has to fall back to.
  GameSettings::Load();
  const GameSettings defaults = GameSettings::Current();
  for (const Case& c : cases) {
    dir_.Write("settings.json", c.text);
    zen::Log::Clear();
    GameSettings::Load();
    // Cut to 60 characters, since the deeply nested case holds 400,000 brackets.
    SCOPED_TRACE(c.text.substr(0, 60));
    // Has to stop the test on a mismatch, because the loop below indexes the log by the expected
    // lines.
    ASSERT_EQ(zen::Log::Lines().size(), c.lines.size());
    for (size_t i = 0; i < c.lines.size(); ++i)
      EXPECT_NE(zen::Log::Lines()[i].find(c.lines[i]), std::string::npos) << zen::Log::Lines()[i];
    EXPECT_EQ(GameSettings::Current(), defaults);
    EXPECT_EQ(dir_.Read("settings.json"), c.text) << "the player's file is left as it is";
  }
}

}  // namespace
}  // namespace zentoro
