/*
 * Drives the game with input scripts and checks the JSON state that the scripts dump along the
 * way. Every run must return 0 before its dumps are read, and the log is printed if it does not.
 * The mode and seed are fixed, so the expected scores and ball counts can be exact.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "GameRun.h"

namespace {

using ScriptPlay = GameRun;

TEST_F(ScriptPlay, ATournamentOfFiveBallsEndsAtTheFifthRespawnNotTheFourth) {
  ASSERT_EQ(Play("tournament_five_balls.txt", "--mode tournament --seed 3"), 0) << Log();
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
  // A goal adds the multiplier in force, then raises it by one: 0 + 1 = 1, then 1 + 2 = 3. A miss
  // keeps the score of 3 and drops the multiplier to 1.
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

// A flick as a script writes it: press and first move joined into one frame, then the
// whole swipe in one frame. Both kick through the real executable.
TEST_F(ScriptPlay, FlicksJoinedIntoOneFrameKick) {
  {
    // The inner scope closes the stream, so the script is fully on disk before the game opens it.
    std::ofstream ready(Path("ready.txt"));
    ready << "wait 2.8\ndump ready.json\n";
  }
  // This run only finds the ball on screen. The second run repeats its mode, seed and 2.8 s wait,
  // so the position still holds there.
  ASSERT_EQ(Zentoro("--headless --mode tournament --seed 3 --script ready.txt"), 0) << Log();
  const nlohmann::json at = Dump("ready.json")["match"]["ballScreen"];
  ASSERT_TRUE(at.is_array()) << Log();
  const int x = static_cast<int>(at[0].get<double>()), y = static_cast<int>(at[1].get<double>());
  {
    std::ofstream flick(Path("flick.txt"));
    flick << "wait 2.8\n"
          << "press " << x << " " << y << "; move " << x << " " << y + 40 << "\n"
          << "move " << x << " " << y + 160 << "\n"
          << "release " << x << " " << y + 300 << "\n"
          << "frames 2\ndump first.json\nwait 6\n"
          << "press " << x << " " << y << "; move " << x - 30 << " " << y + 150 << "; release " << x
          << " " << y + 300 << "\n"
          << "frames 2\ndump second.json\n";
  }
  ASSERT_EQ(Zentoro("--headless --mode tournament --seed 3 --script flick.txt"), 0) << Log();
  // A tournament has five balls, so one kick leaves 4 and the next 3.
  EXPECT_EQ(Dump("first.json")["match"]["balls"], 4);
  EXPECT_EQ(Dump("second.json")["match"]["balls"], 3);
}

}  // namespace
