/*
 * Raises the events of a local challenge service and checks how the social controller answers
 * them: which match starts, which flags change, what is logged and which scores are sent. The
 * fixture resets the service and chooses its initialization result before it builds the menu,
 * whose controller then listens. Requests to change scene take effect on the next frame, so the
 * tests step one before they look at the active scene. Reported scores are read back from the
 * event log. The last test runs without the menu and follows a challenge through a match to its
 * result.
 */
#include <gtest/gtest.h>

#include "content/GameBuildList.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/ObscuredPrefs.h"
#include "engine/platform/PlainPrefs.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/Scene.h"
#include "game/economy/InventoryController.h"
#include "game/match/GameLogic.h"
#include "game/match/GameProps.h"
#include "game/services/USController.h"
#include "sdk/EventLog.h"
#include "sdk/challenges/ChallengeSdk.h"
#include "tests/game/MatchWorld.h"
#include "tests/game/MenuWorld.h"

namespace zentoro {
namespace {

using IC = InventoryController;
using zensdk::ChallengeSdk;

// The real main menu, whose social challenge controller listens to the local service.
class Challenges : public ::testing::Test {
 protected:
  void SetUp() override { Start(true); }
  // The result of the initialization has to be set before the menu is built, since the controller
  // starts with it. Practice is the starting mode because no handler tested here switches to it,
  // so any change of mode is visible.
  void Start(bool initSucceeds) {
    GameProps::m_GameType = GameType::Practice;
    ChallengeSdk::Reset();
    ChallengeSdk::SetInitializeResult(initSucceeds);
    menu_ = std::make_unique<zentest::MenuWorld>();
    ASSERT_NE(USController::instance, nullptr);
  }
  void TearDown() override {
    menu_.reset();
    ChallengeSdk::Reset();
  }
  static USController& Social() { return *USController::instance; }
  // Keeps the play session events and drops the rest, in the order of the log. The tests rely on
  // that order to tell the challenge score from the leaderboard score.
  static std::vector<std::pair<std::string, double>> SessionEvents() {
    std::vector<std::pair<std::string, double>> out;
    for (auto& e : zensdk::EventLog::ReadAll())
      if (e["event"] == "play_session_event")
        out.emplace_back(e["data"]["key"], e["data"]["value"]);
    return out;
  }

  std::unique_ptr<zentest::MenuWorld> menu_;
  zen::Engine& engine_() { return menu_->engine; }
};

TEST_F(Challenges, AChallengeStartsAMatchOfItsModeInTheEquippedStadium) {
  struct Case {
    const char* value;
    GameType mode;
  };
  // Moves the equipped mark from stadium 0 to stadium 1, so a match that ignored the choice and
  // opened the first stadium would be caught.
  IC::m_PlayerData.m_Stadiums[0].m_IsEquiped = false;
  IC::m_PlayerData.m_Stadiums[1].m_IsPurchased = IC::m_PlayerData.m_Stadiums[1].m_IsEquiped = true;
  for (const Case& c : {Case{"2", GameType::Tournament}, Case{"3", GameType::TimeAttack}}) {
    // Each pass starts from the menu again with the flag cleared. Without this the second case
    // could pass on what the first one left behind.
    engine_().Scenes().LoadSceneImmediately(0);
    menu_->driver.Frames(1);
    GameProps::m_IsChallengeMatch = false;
    ChallengeSdk::RaiseChallengeStarted({{{"mode", c.value}}, {}});
    menu_->driver.Frames(1);
    EXPECT_EQ(GameProps::m_GameType, c.mode);
    EXPECT_TRUE(GameProps::m_IsChallengeMatch);
    EXPECT_EQ(zen::Scene::Active().BuildIndex(), 2) << "stadium 1 is build index 2";
    EXPECT_EQ(Social().m_ReceivedChallengeID, std::stoi(c.value));
  }
}

TEST_F(Challenges, AValueThatIsNotAModeNumberChangesNothing) {
  // Covers text that is no number, a number with something after it, and whole numbers outside the
  // range of modes.
  for (const char* value : {"two", "2.0", "", "7", "-1"}) {
    zen::Log::Clear();
    ChallengeSdk::RaiseChallengeStarted({{{"mode", value}}, {}});
    menu_->driver.Frames(1);
    // The log was cleared for this value, so exactly one line means that the refusal is reported
    // once and nothing else is.
    EXPECT_EQ(zen::Log::Lines().size(), 1u) << value;
    EXPECT_FALSE(GameProps::m_IsChallengeMatch) << value;
    EXPECT_EQ(GameProps::m_GameType, GameType::Practice) << value;
    EXPECT_EQ(zen::Scene::Active().BuildIndex(), 0) << value;
    EXPECT_EQ(Social().m_ReceivedChallengeID, 0) << value;
  }
}

TEST_F(Challenges, AFailedStartWithAReasonGoesBackToTheFirstSceneAsATutorial) {
  GameProps::m_IsChallengeMatch = true;
  // This call comes first, while the flag is still set. After the call with a reason the flag is
  // false, and ignoring could no longer be told from handling.
  ChallengeSdk::RaiseChallengeFailedToStart("");
  EXPECT_TRUE(GameProps::m_IsChallengeMatch) << "no reason: ignored";
  ChallengeSdk::RaiseChallengeFailedToStart("opponent left");
  EXPECT_TRUE(zen::Log::Contains("Something went wrong, reason: opponent left"));
  EXPECT_FALSE(GameProps::m_IsChallengeMatch);
  EXPECT_EQ(GameProps::m_GameType, GameType::Tutorial);
  // Read after the event but before the frame: the return to scene 0 is only requested so far, and
  // the next frame makes the count one higher. The count is needed because the menu is scene 0
  // already, so the build index alone would prove nothing.
  const int switches = engine_().Scenes().Switches();
  menu_->driver.Frames(1);
  EXPECT_EQ(engine_().Scenes().Switches(), switches + 1);
  EXPECT_EQ(zen::Scene::Active().BuildIndex(), 0);
}

TEST_F(Challenges, AnEndedChallengeLogsTheOpponentsBestAndClearsTheFlag) {
  GameProps::m_IsChallengeMatch = true;
  // The first opponent has no try and must be passed over, so the logged score is the 12.5 of the
  // second.
  ChallengeSdk::RaiseChallengeEnded(
      {{}, {{"no try yet", std::nullopt}, {"Ann", zensdk::BestTry{12.5}}}});
  EXPECT_TRUE(zen::Log::Contains("Challenge ended! Oppnent score 12.5"));
  EXPECT_FALSE(GameProps::m_IsChallengeMatch);
  ChallengeSdk::RaiseGameShouldPause();
  ChallengeSdk::RaiseGameShouldResume();
  EXPECT_TRUE(zen::Log::Contains("Game will pause"));
  EXPECT_TRUE(zen::Log::Contains("Game will resume"));
}

TEST_F(Challenges, ScoresAreReportedByModeAndByTheLastChallengesKind) {
  struct Case {
    GameType mode;
    int challenge;
    const char* leaderboardKey;
    const char* challengeKey;
  };
  // The two keys are chosen independently. The leaderboard key follows the mode, and Practice
  // falls to CH_TimeAttack. The challenge key follows the last received kind: 2 gives
  // Challenge_DuelArcade, while 3 and 0 give Challenge_DuelRush.
  const Case cases[] = {
      {GameType::Tournament, 2, "CH_Tournament", "Challenge_DuelArcade"},
      {GameType::TimeAttack, 3, "CH_TimeAttack", "Challenge_DuelRush"},
      {GameType::Tournament, 0, "CH_Tournament", "Challenge_DuelRush"},
      {GameType::Practice, 2, "CH_TimeAttack", "Challenge_DuelArcade"},
  };
  int score = 10;
  for (const Case& c : cases) {
    // Starts each case with no log, so the two events found are its own. The score also grows from
    // 10 to 13 over the cases, so an old event could not match.
    std::filesystem::remove(zensdk::EventLog::Path());
    GameProps::m_GameType = c.mode;
    Social().m_ReceivedChallengeID = c.challenge;
    // The order of these two calls fixes the order of the events checked below.
    Social().ChallengeUpdate(score);
    Social().LeaderboardUpdate(score);
    auto events = SessionEvents();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0], std::make_pair(std::string(c.challengeKey), double(score)));
    EXPECT_EQ(events[1], std::make_pair(std::string(c.leaderboardKey), double(score)));
    ++score;
  }
}

// The same menu, but with a service whose initialization fails.
class ChallengesUninitialized : public Challenges {
 protected:
  void SetUp() override { Start(false); }
};

TEST_F(ChallengesUninitialized, NoScoreIsReportedUntilTheServiceSaysItIsReady) {
  EXPECT_FALSE(Social().m_IsInitialized);
  // A mode that would otherwise be reported, so only the missing initialization can hold the
  // scores back.
  GameProps::m_GameType = GameType::Tournament;
  Social().ChallengeUpdate(7);
  Social().LeaderboardUpdate(7);
  EXPECT_TRUE(SessionEvents().empty());
}

// A whole challenge match through the match core: the play session begun by the match,
// the scores sent when the result shows, the session ended.
TEST(ChallengeMatch, TheResultScreenReportsTheScoreAndEndsTheSession) {
  ChallengeSdk::Reset();
  zentest::MatchWorld world;
  IC::ResetForTests();
  IC::SetPrices({0}, {0}, {0});
  IC::Load();
  // The match world gets its controller by hand, and the frame after it lets the controller start
  // before it is checked.
  zen::Scene::Active().CreateObject("USocial").AddComponent<USController>();
  world.Frames(1);
  ASSERT_TRUE(USController::instance->m_IsInitialized);
  EXPECT_TRUE(ChallengeSdk::IsPlaySessionActive()) << "begun when the tournament started";
  // A score of 9 with no balls left gives the result screen a known value to send. The 4 s step
  // then lets the end of the match play out.
  world.Logic().score = 9;
  world.Logic().currentBallCount = 0;
  world.Logic().GameOver();
  world.Seconds(4.0f);
  std::vector<std::string> keys;
  for (auto& e : zensdk::EventLog::ReadAll())
    if (e["event"] == "play_session_event") {
      keys.push_back(e["data"]["key"]);
      EXPECT_EQ(e["data"]["value"], 9.0);
    }
  // The challenge score goes out before the leaderboard score. No challenge was received here, so
  // the kind is still 0 and the key is Challenge_DuelRush, as in the table of the test above.
  EXPECT_EQ(keys, (std::vector<std::string>{"Challenge_DuelRush", "CH_Tournament"}));
  EXPECT_FALSE(ChallengeSdk::IsPlaySessionActive());
  ChallengeSdk::Reset();
  IC::ResetForTests();
}

}  // namespace
}  // namespace zentoro
