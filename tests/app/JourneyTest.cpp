/*
 * Plays one player's story through the real program: a first match, a revive offer, the result, a
 * purchase in the shop, then a second start that must find it all saved. Each run follows a script
 * that writes JSON dumps, and the checks read those dumps afterwards. The two runs share the data
 * folder, and coins_ carries the expected balance from the first run's checks to the second's. The
 * same story is played headless and, where there is a display, in a window whose screenshots are
 * examined too.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "GameRun.h"
#include "support/DrawnWindow.h"
#include "support/PngReader.h"

namespace {

// The whole journey through the real executable, twice with the same data folder.
class Journey : public GameRun {
 protected:
  // The run's log alongside what failed.
  std::string Context() { return "log:\n" + Log(); }
  static int Coins(const nlohmann::json& dump) { return dump["player"]["coins"].get<int>(); }
  static bool Shows(const nlohmann::json& dump, const std::string& panel) {
    for (const auto& v : dump["visible"])
      if (v == panel) return true;
    return false;
  }
  // Plays a script of tests/scripts; headless runs leave out its screenshots.
  int Run(const std::string& script, bool window, const std::string& flags) {
    std::ifstream in(std::string(ZEN_TEST_SCRIPTS) + "/" + script);
    std::ostringstream kept;
    // Only lines that start with "screenshot" are dropped; the dumps stay, so both modes go
    // through the same checks.
    for (std::string line; std::getline(in, line);)
      if (window || line.rfind("screenshot", 0) != 0) kept << line << "\n";
    std::ofstream(Path(script)) << kept.str();
    // Zentoro still starts the program through GameRun's own Run, which the Run of this class
    // hides but does not override.
    return Zentoro((window ? "" : "--headless ") + flags + " --script '" + Path(script) + "'");
  }
  void PlayBothRuns(bool window, const std::string& flags) {
    // The house ad shows over the first menu only where the host has a network: without
    // offers it shows nowhere, so the journey runs the same on every machine.
    std::filesystem::create_directories(dir_ / "data");
    std::ofstream(dir_ / "data" / "settings.json")
        << R"({"houseAd": {"offers": {"Percentage": [], "Offers": []}}})";
    ASSERT_EQ(Run("journey_first_run.txt", window, flags), 0) << Context();
    // Has to come before the second run, which writes its own menu.json over the first one. A
    // failed ASSERT inside the checks leaves only that function, so the second run is still
    // played.
    CheckFirstRun();
    ASSERT_EQ(Run("journey_second_run.txt", window, flags), 0) << Context();
    CheckSecondRun();
  }
  void CheckFirstRun() {
    const nlohmann::json menu = Dump("menu.json");
    EXPECT_EQ(menu["scene"], "MainMenu");
    EXPECT_EQ(Coins(menu), 0) << "a fresh data folder";
    EXPECT_EQ(menu["player"]["equipped"]["ball"], 0);

    const nlohmann::json offer = Dump("offer.json");
    ASSERT_EQ(offer["scene"], "Stadium_1") << Context();
    EXPECT_TRUE(offer["revive"]["offered"].get<bool>()) << "a rewarded video is ready";
    EXPECT_TRUE(Shows(offer, "m_RevivePanel"));
    EXPECT_FALSE(Shows(offer, "gameOverMenu"));
    EXPECT_EQ(Coins(offer), 0) << "an offer credits nothing";

    const nlohmann::json result = Dump("result.json");
    ASSERT_EQ(result["scene"], "Stadium_1") << Context();
    EXPECT_TRUE(result["gameOver"].get<bool>());
    EXPECT_FALSE(result["revive"]["offered"].get<bool>());
    EXPECT_FALSE(result["revive"]["used"].get<bool>());
    EXPECT_TRUE(result["ads"]["interstitial"].get<bool>()) << "no revive used: an interstitial";
    ASSERT_TRUE(Shows(result, "gameOverMenu")) << result["visible"].dump();
    // The winnings depend on play, so the test reads them from the dump and derives the later
    // balances from them. With 5 coins won, the balance is 5 here, 4 after the purchase and still
    // 4 at the next start.
    const int won = result["match"]["coinsToGive"].get<int>();
    ASSERT_GT(won, 0) << "five straight shots from the first levels score at least once";
    coins_ = Coins(result);
    EXPECT_EQ(coins_, won) << "credited once, on a balance of 0";
    EXPECT_EQ(result["texts"]["m_TxtCoins"], std::to_string(won));
    EXPECT_EQ(result["texts"]["m_TxtAllCoins"], std::to_string(coins_));
    // The record is dumped as a string of JSON, so the balance is looked for as text within it.
    EXPECT_NE(result["record"].get<std::string>().find("\"m_Coins\":" + std::to_string(coins_)),
              std::string::npos)
        << "saved";

    const nlohmann::json shop = Dump("shop_ball1.json");
    EXPECT_TRUE(shop["shop"]["open"].get<bool>());
    EXPECT_EQ(shop["shop"]["section"], 0);
    EXPECT_EQ(shop["shop"]["focus"], 1) << "one card along";
    // Comparing the whole list also shows that no other action is offered on the card.
    EXPECT_EQ(shop["shop"]["actions"], nlohmann::json::array({"Btn_PurchaseButtonClicked"}));

    const nlohmann::json bought = Dump("bought.json");
    EXPECT_EQ(bought["player"]["equipped"]["ball"], 1) << "a bought ball goes into use";
    EXPECT_EQ(Coins(bought), coins_ - 1) << "ball 1 costs one coin";
    EXPECT_EQ(bought["shop"]["actions"], nlohmann::json::array({"InUse"}));
    EXPECT_EQ(bought["texts"]["m_TxtAllCoins"], std::to_string(coins_ - 1));
    // From here on coins_ is what is left after the purchase; the menu check below and the second
    // run rely on it.
    coins_ -= 1;

    // Goes back to ball 0 and then to ball 1 again. The unchanged balance in the menu afterwards
    // shows that switching between owned balls costs nothing.
    const nlohmann::json again = Dump("first_ball_again.json");
    EXPECT_EQ(again["shop"]["focus"], 0);
    EXPECT_EQ(again["player"]["equipped"]["ball"], 0);
    const nlohmann::json equipped = Dump("equipped.json");
    EXPECT_EQ(equipped["shop"]["focus"], 1);
    EXPECT_EQ(equipped["player"]["equipped"]["ball"], 1);
    EXPECT_EQ(equipped["shop"]["actions"], nlohmann::json::array({"InUse"}));

    const nlohmann::json back = Dump("back_in_menu.json");
    EXPECT_EQ(back["scene"], "MainMenu");
    EXPECT_EQ(back["texts"]["m_CoinsTxt"], std::to_string(coins_));
  }
  void CheckSecondRun() {
    const nlohmann::json menu = Dump("menu.json");
    EXPECT_EQ(Coins(menu), coins_) << "restored";
    EXPECT_EQ(menu["texts"]["m_CoinsTxt"], std::to_string(coins_));
    EXPECT_EQ(menu["player"]["equipped"]["ball"], 1);
    const nlohmann::json match = Dump("match.json");
    EXPECT_EQ(match["scene"], "Stadium_1");
    EXPECT_EQ(match["player"]["equipped"]["ball"], 1);
    EXPECT_EQ(match["field"]["ball"]["item"], 1) << "the match plays with the ball bought";
  }
  // Set by CheckFirstRun and read by CheckSecondRun; each test has a fixture of its own, so it
  // starts at 0.
  int coins_ = 0;
};

TEST_F(Journey, HeadlessFromAFreshFolderToAPurchaseKeptForTheNextRun) {
  PlayBothRuns(/*window=*/false, "--seed 3");
}

TEST_F(Journey, InTheWindowTheSameJourneyDrawsEveryScreen) {
  if (!zentest::DrawnWindow::HaveDisplay()) GTEST_SKIP() << "needs a display (CI: Xvfb)";
  PlayBothRuns(/*window=*/true, "--seed 3");
  // Every screen was drawn: a full device picture with many colours, not a blank frame.
  for (const char* name : {"menu.png", "revive.png", "result.png", "shop_balls.png",
                           "shop_stadiums.png", "shop_guards.png"}) {
    int w = 0, h = 0;
    std::vector<uint8_t> rgba;
    ASSERT_TRUE(zentest::ReadPng(Path(name), w, h, rgba)) << name;
    EXPECT_EQ(w, 640);
    EXPECT_EQ(h, 960);
    std::set<uint32_t> colours;
    // Looks at one pixel in 97, about 6,300 of the 614,400 in a 640 by 960 picture, at four bytes
    // a pixel. Each channel keeps its top four bits, so slight shading does not count as a new
    // colour: red 255, green 128, blue 16 gives 15 + 8 * 16 + 1 * 256 = 399.
    for (size_t i = 0; i + 3 < rgba.size(); i += 4 * 97)
      colours.insert(rgba[i] >> 4 | (rgba[i + 1] >> 4) << 4 | (rgba[i + 2] >> 4) << 8);
    EXPECT_GT(colours.size(), 40u) << name;
    // The test's folder is deleted when it ends, so pictures to be kept are copied out here. An
    // empty variable counts as unset.
    if (const char* keep = std::getenv("ZEN_TEST_PICTURES"); keep && *keep)
      std::filesystem::copy_file(Path(name), std::filesystem::path(keep) / name,
                                 std::filesystem::copy_options::overwrite_existing);
  }
}

}  // namespace
