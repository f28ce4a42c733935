/*
 * Drives the match rule directly instead of swiping: the tests open a match, wait until play is
 * allowed, then call Goal, Bonus, RespawnBall or GameOver and read score, multiplier, ball count
 * and display. Effects that take time are followed by running frames. The high scores are statics
 * of InventoryController and outlive a world, so the test that sets them also puts them back to
 * zero.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Text.h"
#include "game/economy/InventoryController.h"
#include "game/field/BallController.h"
#include "game/match/GameLogic.h"
#include "game/match/GameProps.h"
#include "game/screens/GameplayMenuController.h"
#include "tests/game/MatchWorld.h"

namespace {

using zentest::MatchWorld;
using zentoro::GameLogic;
using zentoro::GameplayMenuController;
using zentoro::GameType;
using zentoro::InventoryController;

GameplayMenuController& Display() {
  return *GameplayMenuController::instance;
}
std::string ShownMultiplier() {
  return Display().txt_MP->GetText();
}
// n counts from 1: Icon(5) reads the first child of the counter's child 4. ActiveSelf ignores the
// parents, so the answer holds even in a mode that hides the whole counter.
bool Icon(int n) {
  return Display().ballCounter->transform.GetChild(n - 1)->GetChild(0)->Object().ActiveSelf();
}

class Scoring : public ::testing::Test {
 protected:
  void Open(GameType mode) {
    // The old world has to go first: assigning alone would build the new one while the old still
    // stood.
    world.reset();
    world = std::make_unique<MatchWorld>(MatchWorld::Options{.mode = mode});
    ASSERT_TRUE(world->UntilCanPlay());
  }
  GameLogic& Logic() { return world->Logic(); }
  void GoalNow() { Logic().Goal(*world->Ball()); }
  std::unique_ptr<MatchWorld> world;
};

// Each goal pays the current multiplier, then raises it, so after four goals the display already
// shows the fifth one's 5X. Goals five and six pay 5 each: 10 + 5 + 5 = 20.
TEST_F(Scoring, GoalsInARowRaiseTheMultiplierToFive) {
  Open(GameType::Tournament);
  for (int i = 0; i < 4; ++i) GoalNow();
  EXPECT_EQ(Logic().Score(), 1 + 2 + 3 + 4);
  EXPECT_EQ(static_cast<int>(Logic().coinsToGive), 10);
  EXPECT_EQ(ShownMultiplier(), "5X");
  EXPECT_EQ(Display().txt_Score->GetText(), "10");
  GoalNow();
  GoalNow();
  EXPECT_EQ(Logic().Score(), 20);
  EXPECT_EQ(Logic().xpCount, 5);
}

TEST_F(Scoring, AMissResetsTheMultiplier) {
  Open(GameType::TimeAttack);
  for (int i = 0; i < 3; ++i) GoalNow();
  EXPECT_EQ(ShownMultiplier(), "4X");
  // The three goals left the flag set; with it still true the respawn would not count as a miss.
  Logic().bGoal = false;  // this shot did not score
  Logic().RespawnBall();
  EXPECT_EQ(ShownMultiplier(), "1X");
  world->Seconds(0.5f);
  GoalNow();
  // 1 + 2 + 3 from before the miss, then 1 at the reset multiplier.
  EXPECT_EQ(Logic().Score(), 6 + 1);
}

TEST_F(Scoring, GoalsInPracticeAndTutorialScoreNothing) {
  for (GameType mode : {GameType::Practice, GameType::Tutorial}) {
    Open(mode);
    GoalNow();
    EXPECT_TRUE(Logic().bGoal);
    EXPECT_EQ(Logic().Score(), 0);
    EXPECT_EQ(static_cast<int>(Logic().coinsToGive), 0);
    EXPECT_EQ(Logic().xpCount, 1);
  }
}

TEST_F(Scoring, OnlyTheLatestBallScores) {
  Open(GameType::Tournament);
  // Spawned straight into the scene from the same template, so the match never takes it as its
  // current ball.
  zen::ObjectRef other = zen::Scene::Active().Spawn(*Logic().ball, {0, 0.11f, -5}, {1, 0, 0, 0});
  Logic().Goal(*other->GetComponent<zentoro::BallController>());
  EXPECT_FALSE(Logic().bGoal);
  EXPECT_EQ(Logic().Score(), 0);
  EXPECT_EQ(Logic().xpCount, 1);
}

TEST_F(Scoring, ABonusBallGivesAUsedBallBackUpToFive) {
  Open(GameType::Tournament);
  Logic().BallKicked();
  EXPECT_EQ(static_cast<int>(Logic().currentBallCount), 4);
  EXPECT_FALSE(Icon(5));
  Logic().bonusBall->SetActive(true);
  Logic().Bonus("Ball");
  EXPECT_EQ(static_cast<int>(Logic().currentBallCount), 5);
  EXPECT_TRUE(Icon(5));
  EXPECT_FALSE(Logic().bonusBall->ActiveSelf());
  Logic().Bonus("Ball");
  EXPECT_EQ(static_cast<int>(Logic().currentBallCount), 5);
}

// No frame runs between the readings, so the clock cannot tick and the difference is the bonus
// alone. An unknown bonus name leaves it unchanged.
TEST_F(Scoring, ABonusTimeAddsFiveSecondsAtOnce) {
  Open(GameType::TimeAttack);
  const float clock = Logic().currentTime;
  Logic().Bonus("Time");
  EXPECT_FLOAT_EQ(Logic().currentTime, clock + 5.0f);
  Logic().Bonus("Nothing");
  EXPECT_FLOAT_EQ(Logic().currentTime, clock + 5.0f);
}

// With 3 balls left the expected run is: icon 3 off at t, 100 points and icon 2 off at t + 0.25 s,
// 200 and icon 1 off at t + 0.5 s, 300 at t + 0.75 s.
TEST_F(Scoring, TheBonusCountTurnsBallsLeftIntoPointsOneByOne) {
  Open(GameType::Tournament);
  Logic().currentBallCount = 3;
  ASSERT_TRUE(Logic().StartSequence("AddBonusScore"));
  std::vector<double> scoredAt;
  std::vector<std::pair<int, double>> hidden;  // icon, time it went off
  int last = Logic().Score();
  for (int i = 0; i < 90; ++i) {
    world->Frames(1);
    if (Logic().Score() != last) {
      last = Logic().Score();
      scoredAt.push_back(zen::Time::Now());
    }
    // Only the first frame an icon is seen off is recorded; later frames find it in the list.
    for (int n = 1; n <= 3; ++n) {
      bool known = false;
      for (auto& h : hidden) known = known || h.first == n;
      if (!known && !Icon(n)) hidden.push_back({n, zen::Time::Now()});
    }
  }
  EXPECT_EQ(Logic().Score(), 300);
  ASSERT_EQ(scoredAt.size(), 3u);
  EXPECT_NEAR(scoredAt[1] - scoredAt[0], 0.25, 0.02);
  EXPECT_NEAR(scoredAt[2] - scoredAt[1], 0.25, 0.02);
  // Icon 3 goes first, then 2, then 1, each as the previous 100 points come in.
  ASSERT_EQ(hidden.size(), 3u);
  EXPECT_EQ(hidden[0].first, 3);
  EXPECT_EQ(hidden[1].first, 2);
  EXPECT_EQ(hidden[2].first, 1);
  EXPECT_NEAR(hidden[1].second, scoredAt[0], 1e-6);
  EXPECT_NEAR(hidden[2].second, scoredAt[1], 1e-6);
  EXPECT_NEAR(scoredAt[0] - hidden[0].second, 0.25, 0.02);
  // The count pays out through score and icons only; the number of balls itself stays.
  EXPECT_EQ(static_cast<int>(Logic().currentBallCount), 3);
  // The completed effect came and holds the next respawn until it is gone.
  EXPECT_TRUE(Logic().particleInstance);
  EXPECT_EQ(Logic().particleSpawnCount, 0);
}

// Both modes end with 2 balls set, so only the mode can make the difference: 2 x 100 points in a
// tournament, none in a time attack.
TEST_F(Scoring, ATournamentEndsWithItsBonusCountAndATimeAttackWithout) {
  struct Case {
    GameType mode;
    int bonus;
  };
  for (const Case c : {Case{GameType::Tournament, 200}, Case{GameType::TimeAttack, 0}}) {
    Open(c.mode);
    Logic().currentBallCount = 2;
    const int before = Logic().Score();
    Logic().GameOver();
    // The end whistle, then half a second, then the count: two steps of 0.25 s.
    world->Seconds(MatchWorld::kWhistleSeconds + 0.5f + 1.0f);
    EXPECT_EQ(Logic().Score() - before, c.bonus) << static_cast<int>(c.mode);
    EXPECT_EQ(static_cast<bool>(Logic().particleInstance), c.bonus > 0) << static_cast<int>(c.mode);
  }
}

TEST_F(Scoring, AHighScoreIsKeptPerMode) {
  Open(GameType::Tournament);
  // One record sits just below the 6 points to come, the other far above the single point of the
  // time attack, so one must rise and the other hold.
  InventoryController::m_ObsTourHighScore = 5;
  InventoryController::m_ObsTimeHighScore = 50;
  for (int i = 0; i < 3; ++i) GoalNow();  // 6 points
  Logic().SubmitScore();
  EXPECT_EQ(static_cast<int>(InventoryController::m_ObsTourHighScore), 6);
  EXPECT_EQ(static_cast<int>(InventoryController::m_ObsTimeHighScore), 50);
  Open(GameType::TimeAttack);
  GoalNow();
  Logic().SubmitScore();
  EXPECT_EQ(static_cast<int>(InventoryController::m_ObsTimeHighScore), 50);
  EXPECT_EQ(static_cast<int>(InventoryController::m_ObsTourHighScore), 6);
  // Left in place, these values would carry over into later tests of the same run.
  InventoryController::m_ObsTourHighScore = 0;
  InventoryController::m_ObsTimeHighScore = 0;
}

}  // namespace
