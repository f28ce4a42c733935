#include <gtest/gtest.h>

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

}  // namespace
