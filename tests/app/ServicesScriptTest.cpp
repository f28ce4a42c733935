/*
 * Runs scripts that use the game's challenges, ads and rewards, then checks the JSON dumps and the
 * events file left in the run's data folder. The challenge tests follow the final score from the
 * match to the reported events. Play has to finish before either source is read.
 */
#include <string>
#include <vector>

#include "GameRun.h"

namespace {

class ServicesScript : public GameRun {
 protected:
  // The challenge service's play-session events of the run, as (key, value).
  std::vector<std::pair<std::string, double>> SessionEvents() {
    // Events keep the order of the file, which the tests rely on when they index them. A missing
    // file gives an empty list.
    std::vector<std::pair<std::string, double>> out;
    std::ifstream in(dir_ / "data" / "events.jsonl");
    std::string line;
    while (std::getline(in, line)) {
      // With exceptions turned off, a line that is not valid JSON comes back as discarded and is
      // skipped instead of ending the test.
      auto e = nlohmann::json::parse(line, nullptr, false);
      if (e.is_discarded()) continue;
      if (e["source"] == "challenges" && e["event"] == "play_session_event")
        out.emplace_back(e["data"]["key"], e["data"]["value"]);
    }
    return out;
  }
  static bool Visible(const nlohmann::json& dump, const std::string& panel) {
    // The dump is const, so its "visible" key must exist: nlohmann's const operator[] does not add
    // a missing one.
    for (const auto& p : dump["visible"])
      if (p == panel) return true;
    return false;
  }
};

TEST_F(ServicesScript, ATournamentChallengeFromTheCommandLineReportsItsScoreUnderBothKeys) {
  ASSERT_EQ(Play("challenge_tournament.txt", "--seed 4 --challenge 2"), 0) << Log();
  auto start = Dump("start.json");
  EXPECT_EQ(start["mode"], "Tournament");
  EXPECT_EQ(start["challenge"], true);
  EXPECT_EQ(start["buildIndex"], 1);
  auto end = Dump("end.json");
  EXPECT_EQ(end["gameOver"], true);
  EXPECT_TRUE(Visible(end, "gameOverMenu")) << end["visible"];
  EXPECT_FALSE(Visible(end, "m_RevivePanel")) << "a challenge offers no revive";
  EXPECT_EQ(end["ads"]["videoReady"], true) << "the offer was not for want of a video";
  EXPECT_EQ(end["ads"]["interstitial"], false);
  const double score = end["match"]["score"];
  // One match gives two events with the same score, one for each key, in this order.
  auto events = SessionEvents();
  ASSERT_EQ(events.size(), 2u) << Log();
  EXPECT_EQ(events[0], std::make_pair(std::string("Challenge_DuelArcade"), score));
  EXPECT_EQ(events[1], std::make_pair(std::string("CH_Tournament"), score));
}

TEST_F(ServicesScript, ATimeAttackChallengeReportsUnderTheRushKeys) {
  ASSERT_EQ(Play("challenge_time_attack.txt", "--seed 4 --challenge 3"), 0) << Log();
  EXPECT_EQ(Dump("start.json")["mode"], "TimeAttack");
  auto end = Dump("end.json");
  EXPECT_EQ(end["gameOver"], true);
  EXPECT_TRUE(Visible(end, "gameOverMenu")) << end["visible"];
  const double score = end["match"]["score"];
  auto events = SessionEvents();
  ASSERT_EQ(events.size(), 2u) << Log();
  EXPECT_EQ(events[0], std::make_pair(std::string("Challenge_DuelRush"), score));
  EXPECT_EQ(events[1], std::make_pair(std::string("CH_TimeAttack"), score));
}

TEST_F(ServicesScript, TheServiceCommandsWorkAgainstTheStandIns) {
  // No house ad over the menu, with or without a network.
  std::filesystem::create_directories(dir_ / "data");
  // The temporary stream closes at the end of the statement, so the settings are on disk before
  // Play starts the game.
  std::ofstream(dir_ / "data" / "settings.json") << R"({"houseAd": {"offers": {}}})";
  ASSERT_EQ(Play("services_commands.txt", "--seed 2"), 0) << Log();
  auto rewards = Dump("rewards.json");
  EXPECT_EQ(rewards["player"]["coins"], 50);
  // The bare name reads as null because it would be ambiguous; each text is found under its
  // controller's name instead.
  EXPECT_EQ(rewards["texts"]["m_CoinsTxt"], nullptr) << "two texts share the name";
  EXPECT_EQ(rewards["texts"]["USController.m_CoinsTxt"], "50");
  EXPECT_EQ(rewards["texts"]["MenuController.m_CoinsTxt"], "50");
  EXPECT_TRUE(Visible(rewards, "m_RewardUI"));
  // The record is dumped as a string holding JSON, hence the text search rather than a key lookup.
  EXPECT_NE(rewards["record"].get<std::string>().find("\"m_Coins\":50"), std::string::npos);
  auto watched = Dump("watched.json");
  EXPECT_TRUE(Visible(watched, "m_VideoRewardPopup")) << watched["visible"];
  EXPECT_EQ(watched["ads"]["rewardedVideo"], false);
  auto skipped = Dump("skipped.json");
  // Continues from the 50 coins in the first dump: 50 + 10 = 60.
  EXPECT_EQ(skipped["player"]["coins"], 60) << "the popup's control added 10";
  EXPECT_TRUE(Visible(skipped, "m_VideoIncompletePopup")) << skipped["visible"];
  auto challenge = Dump("challenge.json");
  EXPECT_EQ(challenge["mode"], "TimeAttack");
  EXPECT_EQ(challenge["challenge"], true);
  EXPECT_EQ(challenge["buildIndex"], 1);
}

TEST_F(ServicesScript, AdCompleteWithNoVideoOnScreenStopsTheScriptNamingTheLine) {
  // A script error ends the run with 2, and the log must name the script line that failed.
  EXPECT_EQ(Play("ad_without_video.txt", ""), 2);
  EXPECT_NE(Log().find("line 2: ad complete: no rewarded video on screen"), std::string::npos)
      << Log();
}

}  // namespace
