#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "content/levels/LevelTemplate.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/scene/Scene.h"
#include "game/match/GameLogic.h"
#include "game/match/GameProps.h"
#include "tests/game/MatchWorld.h"

namespace {

using zentest::MatchWorld;
using zentoro::GameLogic;
using zentoro::GameProps;
using zentoro::GameType;

zen::TemplateRef Level(const std::string& name) {
  zentoro::LevelLayout layout;
  layout.name = name;
  return zentoro::LevelTemplate::Make(layout);
}

std::vector<zen::TemplateRef> Levels(std::initializer_list<const char*> names) {
  std::vector<zen::TemplateRef> out;
  for (const char* n : names) out.push_back(n ? Level(n) : nullptr);
  return out;
}

// A match whose level lists the test sets before the first frame.
class ModeRules : public ::testing::Test {
 protected:
  void Open(GameType mode, std::uint64_t seed = 7) {
    world = std::make_unique<MatchWorld>(
        MatchWorld::Options{.mode = mode, .seed = seed, .firstFrame = false});
  }
  GameLogic& Logic() { return world->Logic(); }
  // The name of the level in place after the next frame.
  std::string NextPlaced() {
    world->Frames(1);
    return Logic().level ? Logic().level->Name() : "";
  }
  // Takes the level away as the end of a fade does, and reads what comes next.
  std::string AfterFade() {
    zen::Scene::Active().Destroy(Logic().level.Get());
    Logic().level.Reset();
    return NextPlaced();
  }
  std::unique_ptr<MatchWorld> world;
};

TEST_F(ModeRules, TournamentPlaysInOrderThenJumpsFromTheEmptySlot) {
  for (std::uint64_t seed = 1; seed <= 12; ++seed) {
    Open(GameType::Tournament, seed);
    Logic().levels = Levels({"A", "B", "C", nullptr});
    std::vector<std::string> played{NextPlaced()};
    for (int i = 0; i < 5; ++i) played.push_back(AfterFade());
    ASSERT_EQ(played[0], "A");
    EXPECT_EQ(played[1], "B");
    EXPECT_EQ(played[2], "C");
    const std::string& jump = played[3];
    EXPECT_TRUE(jump == "A" || jump == "B" || jump == "C") << jump;
    // From the jump the run goes on in list order (C leads to the empty slot, so to a jump).
    if (jump == "A") {
      EXPECT_EQ(played[4], "B");
    } else if (jump == "B") {
      EXPECT_EQ(played[4], "C");
    }
    for (const auto& name : played) EXPECT_FALSE(name.empty());
    world.reset();
  }
}

TEST_F(ModeRules, TournamentListWithoutEmptySlotGoesOnPastItsEnd) {
  Open(GameType::Tournament);
  Logic().levels = Levels({"A", "B"});
  EXPECT_EQ(NextPlaced(), "A");
  EXPECT_EQ(AfterFade(), "B");
  // Past the end counts as an empty slot: a level other than the last one.
  EXPECT_EQ(AfterFade(), "A");
  EXPECT_FALSE(GameProps::m_GameOver);
}

TEST_F(ModeRules, TournamentWithNoLevelsEndsWithOneLine) {
  Open(GameType::Tournament);
  Logic().levels.clear();
  world->Frames(2);
  EXPECT_TRUE(GameProps::m_GameOver);
  int lines = 0;
  for (const auto& line : zen::Log::Lines())
    if (line.find("no level template") != std::string::npos) ++lines;
  EXPECT_EQ(lines, 1);
}

TEST_F(ModeRules, TimeAttackWithTwoLevelsAlternates) {
  Open(GameType::TimeAttack);
  Logic().levels = Levels({"A", "B"});
  std::vector<std::string> played{NextPlaced()};
  for (int i = 0; i < 6; ++i) played.push_back(AfterFade());
  for (size_t i = 1; i < played.size(); ++i) EXPECT_NE(played[i], played[i - 1]) << i;
}

TEST_F(ModeRules, TimeAttackNeverDrawsTheTournamentsEmptySlot) {
  // The lists are shared: the tournament's ends in an empty slot, which a time attack skips.
  for (std::uint64_t seed = 1; seed <= 6; ++seed) {
    Open(GameType::TimeAttack, seed);
    Logic().levels = Levels({nullptr, "A", "B", "C", nullptr});
    std::vector<std::string> played{NextPlaced()};
    for (int i = 0; i < 8; ++i) played.push_back(AfterFade());
    for (size_t i = 0; i < played.size(); ++i) {
      EXPECT_FALSE(played[i].empty()) << "seed " << seed << ", placement " << i;
      if (i > 0) {
        EXPECT_NE(played[i], played[i - 1]) << "seed " << seed << ", placement " << i;
      }
    }
    EXPECT_FALSE(GameProps::m_GameOver) << "seed " << seed;
    world.reset();
  }
}

TEST_F(ModeRules, TimeAttackStartsOnOneOfTheFirstFour) {
  for (std::uint64_t seed = 1; seed <= 20; ++seed) {
    Open(GameType::TimeAttack, seed);
    Logic().levels = Levels({"A", "B", "C", "D", "E", "F"});
    const std::string first = NextPlaced();
    EXPECT_TRUE(first == "A" || first == "B" || first == "C" || first == "D") << first;
    world.reset();
  }
}

TEST_F(ModeRules, TimeAttackWithOneLevelKeepsPlayingIt) {
  Open(GameType::TimeAttack);
  Logic().levels = Levels({"A"});
  EXPECT_EQ(NextPlaced(), "A");
  EXPECT_EQ(AfterFade(), "A");
}

TEST_F(ModeRules, PracticeStartsOnTheFirstLevel) {
  for (std::uint64_t seed = 1; seed <= 8; ++seed) {
    Open(GameType::Practice, seed);
    Logic().practiceLevels = Levels({"A", "B", "C"});
    EXPECT_EQ(NextPlaced(), "A");
    for (int i = 0; i < 4; ++i) EXPECT_FALSE(AfterFade().empty());
    world.reset();
  }
}

// A bad entry of the level file is an empty slot: practice plays the other levels, never
// the empty one, and does not send the player back to the menu when the draw meets it.
TEST_F(ModeRules, PracticeLeavesOutTheEmptySlotsOfABadLevelFile) {
  for (std::uint64_t seed = 1; seed <= 6; ++seed) {
    SCOPED_TRACE(seed);
    Open(GameType::Practice, seed);
    Logic().practiceLevels = Levels({nullptr, "B", nullptr, "D"});
    EXPECT_EQ(NextPlaced(), "B") << "the first level that could be read";
    world->Seconds(0.6f);  // the whistle: from now on placements are drawn
    std::set<std::string> seen;
    for (int i = 0; i < 12; ++i) seen.insert(AfterFade());
    EXPECT_EQ(seen, (std::set<std::string>{"B", "D"}));
    EXPECT_NE(zen::Scene::Active().Name(), "MainMenu");
    world.reset();
  }
  // Nothing at all to play: back to the menu, saying why.
  Open(GameType::Practice);
  Logic().practiceLevels = Levels({nullptr, nullptr});
  world->Frames(1);
  EXPECT_EQ(zen::Scene::Active().Name(), "MainMenu");
}

TEST_F(ModeRules, TutorialWalksItsThreeLevelsThenLoadsTheMenu) {
  Open(GameType::Tutorial);
  Logic().tutorialLevels = Levels({"T0", "T1", "T2"});
  EXPECT_EQ(NextPlaced(), "T0");
  world->Seconds(0.6f);  // the whistle: from now on placements move on
  EXPECT_EQ(AfterFade(), "T1");
  EXPECT_EQ(AfterFade(), "T2");
  zen::Scene::Active().Destroy(Logic().level.Get());
  Logic().level.Reset();
  world->Frames(1);
  EXPECT_EQ(zen::Scene::Active().Name(), "MainMenu");
}

// The whistle, and so kicking, comes 1 s after the first placement in the scored modes and
// 0.5 s in the others.
TEST_F(ModeRules, TheWhistleWaitsByMode) {
  const std::pair<GameType, float> cases[] = {{GameType::Tournament, 1.0f},
                                              {GameType::TimeAttack, 1.0f},
                                              {GameType::Practice, 0.5f},
                                              {GameType::Tutorial, 0.5f}};
  for (auto [mode, wait] : cases) {
    Open(mode);
    world->Frames(1);
    world->Seconds(wait - 0.05f);
    EXPECT_FALSE(Logic().bCanPlay) << zentoro::GameTypeName(mode);
    world->Seconds(0.1f);
    EXPECT_TRUE(Logic().bCanPlay) << zentoro::GameTypeName(mode);
    world.reset();
  }
}

}  // namespace

namespace {

int LinesWith(const std::string& text) {
  int n = 0;
  for (const auto& line : zen::Log::Lines()) n += line.find(text) != std::string::npos;
  return n;
}

TEST_F(ModeRules, ATutorialListThatEndsEarlyGoesBackToTheMenuWithOneLine) {
  Open(GameType::Tutorial);
  Logic().tutorialLevels = Levels({"T0", "T1"});
  EXPECT_EQ(NextPlaced(), "T0");
  world->Seconds(0.6f);
  EXPECT_EQ(AfterFade(), "T1");
  zen::Scene::Active().Destroy(Logic().level.Get());
  Logic().level.Reset();
  world->Frames(1);
  EXPECT_EQ(LinesWith("no level template at index 2 of tutorialLevels"), 1);
  EXPECT_EQ(zen::Scene::Active().Name(), "MainMenu");
}

TEST_F(ModeRules, AMatchSceneWithoutItsGoalSaysSoOnceAndStillRunsItsShots) {
  Open(GameType::Tournament);
  zen::Scene::Active().Find("football_gate")->SetName("some_goal");
  world->Frames(1);  // start: no object of that name
  EXPECT_EQ(LinesWith("no object named \"football_gate\""), 1);
  ASSERT_TRUE(world->UntilCanPlay());
  // Without a goal to travel to, a kick ends its shot at once; the next level follows.
  Logic().BallKicked();
  world->Seconds(0.6f);
  EXPECT_TRUE(Logic().level);
  EXPECT_EQ(static_cast<int>(Logic().levelNum), 2);
  EXPECT_EQ(LinesWith("football_gate"), 1);
}

}  // namespace
