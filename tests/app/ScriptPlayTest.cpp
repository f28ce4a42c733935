/*
 * Plays scripted matches through GameRun and checks the JSON state the scripts dump on the way.
 * Play must return 0 before a dump is worth reading; otherwise the log is printed.
 */
#include <gtest/gtest.h>

#include "GameRun.h"

namespace {

using ScriptPlay = GameRun;

TEST_F(ScriptPlay, ATournamentOfFiveBallsEndsAtTheFifthRespawnNotTheFourth) {
  ASSERT_EQ(Play("tournament_five_balls.txt", "--mode tournament --seed 3"), 0) << Log();
  // Four balls are used up and one is left, so the match must still be running; the next dump has
  // 0 balls and the game over.
  nlohmann::json four = Dump("after_four.json");
  EXPECT_EQ(four["mode"], "Tournament");
  EXPECT_EQ(four["gameOver"], false);
  EXPECT_EQ(four["match"]["balls"], 1);
  nlohmann::json five = Dump("after_five.json");
  EXPECT_EQ(five["gameOver"], true);
  EXPECT_EQ(five["match"]["balls"], 0);
  // The display shows what the match scored.
  EXPECT_EQ(five["texts"]["txt_Score"], std::to_string(five["match"]["score"].get<int>()));
}

TEST_F(ScriptPlay, TheDisplayFollowsTheScoreAndTheMultiplierAsTheyChange) {
  ASSERT_EQ(Play("tournament_texts.txt", "--mode tournament --seed 3"), 0) << Log();
  struct Step {
    const char* dump;
    int score, multiplier;
    const char* scoreText;
    const char* multiplierText;
  };
  // A goal scores the multiplier in force, then raises it: 0 + 1 = 1 at 1X, then 1 + 2 = 3 at 2X.
  // A miss keeps the score and puts the multiplier back to 1.
  const Step steps[] = {{"start.json", 0, 1, "0", "1X"},
                        {"goal1.json", 1, 2, "1", "2X"},
                        {"goal2.json", 3, 3, "3", "3X"},
                        {"miss.json", 3, 1, "3", "1X"}};
  for (const Step& s : steps) {
    nlohmann::json d = Dump(s.dump);
    EXPECT_EQ(d["match"]["score"], s.score) << s.dump;
    EXPECT_EQ(d["match"]["multiplier"], s.multiplier) << s.dump;
    EXPECT_EQ(d["texts"]["txt_Score"], s.scoreText) << s.dump;
    EXPECT_EQ(d["texts"]["txt_MP"], s.multiplierText) << s.dump;
  }
  EXPECT_EQ(Dump("goal2.json")["match"]["coinsToGive"], 3);
}

}  // namespace
