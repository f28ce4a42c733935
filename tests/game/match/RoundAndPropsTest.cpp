/*
 * Checks the rounding helper, the model name match and the state a match starts in. The first two
 * tests call static functions on fixed values. The last two build a MatchWorld and read the shared
 * flags and the display as the set-up left them, with no shot in between. The flags are static and
 * outlive a world, so the set-up itself has to clear them.
 */
#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "engine/scene/Scene.h"
#include "game/match/GameLogic.h"
#include "game/match/GameProps.h"
#include "game/screens/GameplayMenuController.h"
#include "tests/game/MatchWorld.h"

namespace {

using zentoro::GameLogic;
using zentoro::GameProps;
using zentoro::GameType;

struct RoundCase {
  float value;
  int digits;
  float expected;
};

// A tie goes to the even neighbour: 2.5 gives 2, 3.5 gives 4. 1.25 is exact in binary, so at one
// digit it is a true tie too and gives 1.2, not 1.3.
TEST(Round, HalvesGoToEvenAndOtherValuesToNearest) {
  const RoundCase cases[] = {
      {2.5f, 0, 2.0f},     {3.5f, 0, 4.0f},  {-2.5f, 0, -2.0f},     {-3.5f, 0, -4.0f},
      {59.996f, 2, 60.0f}, {2.4f, 0, 2.0f},  {2.6f, 0, 3.0f},       {-2.6f, 0, -3.0f},
      {0.0f, 2, 0.0f},     {1.25f, 1, 1.2f}, {12.3456f, 2, 12.35f},
  };
  for (const auto& c : cases)
    EXPECT_FLOAT_EQ(GameLogic::Round(c.value, c.digits), c.expected)
        << "Round(" << c.value << ", " << c.digits << ")";
}

TEST(GameProps, NotchModelsAreMatchedExactly) {
  // Neither case nor spaces are forgiven: the first name matches only with its trailing space, the
  // second only without one.
  EXPECT_TRUE(GameProps::IsXModel("iPhone10,3 "));
  EXPECT_TRUE(GameProps::IsXModel("iPhone10,6"));
  EXPECT_FALSE(GameProps::IsXModel("iPhone10,3"));
  EXPECT_FALSE(GameProps::IsXModel("iphone10,6"));
  EXPECT_FALSE(GameProps::IsXModel("iPhone10,6 "));
  EXPECT_FALSE(GameProps::IsXModel(""));
}

// What the display shows after the match set-up, by mode.
struct DisplayCase {
  GameType mode;
  bool score, pause, ballCounter, timeCounter;
};

TEST(GameProps, InitPreparesTheDisplayForTheMode) {
  const DisplayCase cases[] = {
      {GameType::Tutorial, false, false, false, false},
      {GameType::Practice, false, true, false, false},
      {GameType::Tournament, true, true, true, false},
      {GameType::TimeAttack, true, true, false, true},
  };
  for (const auto& c : cases) {
    // Built inside the loop, so one mode's world is gone before the next is set up.
    zentest::MatchWorld world({.mode = c.mode});
    auto* display = zentoro::GameplayMenuController::instance;
    ASSERT_NE(display, nullptr);
    EXPECT_EQ(world.Logic().gameType, c.mode);
    EXPECT_FALSE(GameProps::m_GameOver);
    EXPECT_EQ(display->score->ActiveInHierarchy(), c.score) << zentoro::GameTypeName(c.mode);
    EXPECT_EQ(display->gameplayMenu->transform.Find("Btn_Pause")->Object().ActiveInHierarchy(),
              c.pause)
        << zentoro::GameTypeName(c.mode);
    EXPECT_EQ(display->ballCounter->ActiveInHierarchy(), c.ballCounter)
        << zentoro::GameTypeName(c.mode);
    EXPECT_EQ(display->timeCounter->ActiveInHierarchy(), c.timeCounter)
        << zentoro::GameTypeName(c.mode);
  }
}

TEST(GameProps, InitClearsAGameOverLeftFromTheLastMatch) {
  GameProps::m_GameOver = true;
  GameProps::m_IsPaused = true;
  zentest::MatchWorld world({.keepFlags = true});
  EXPECT_FALSE(GameProps::m_GameOver);
  EXPECT_FALSE(GameProps::m_IsPaused);
}

}  // namespace
