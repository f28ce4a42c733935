#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "content/levels/LevelLayout.h"
#include "content/levels/LevelTemplate.h"
#include "content/match/FieldFigures.h"
#include "content/match/MatchScene.h"
#include "engine/core/SceneObject.h"
#include "game/field/BallController.h"
#include "game/match/GameLogic.h"
#include "tests/game/MatchWorld.h"
#include "tests/support/SanitizedBuild.h"

namespace {

using zentest::MatchWorld;
using zentoro::GameType;
using zentoro::LevelLayout;
using zentoro::LevelList;

using Swipe = MatchWorld::Swipe;
using Outcome = MatchWorld::Outcome;

using zentest::kSanitizedBuild;

// The swipe a new player tries first: a fifth of a second, 300 px straight up.
constexpr Swipe kStraight{0.2f, 300.0f, 0.0f, 0.0f};

// The keeper and the wall sway, so when a swipe comes matters. These waits (after the ball is
// ready) spread a swipe over more than one sway of every level's keeper.
constexpr float kMoments[] = {0.0f, 0.25f, 0.5f, 0.75f, 1.0f, 1.25f,
                              1.5f, 1.75f, 2.0f, 2.25f, 2.5f, 2.75f};

// A practice match on one level, so it comes again after every shot.
std::unique_ptr<MatchWorld> RangeOn(const LevelLayout& layout) {
  auto world = std::make_unique<MatchWorld>(
      MatchWorld::Options{.mode = GameType::Practice, .seed = 3, .firstFrame = false});
  world->Logic().practiceLevels = {zentoro::LevelTemplate::Make(layout)};
  world->Frames(1);
  return world;
}

std::vector<LevelLayout> Levels(const char* file) {
  std::vector<LevelLayout> out;
  for (const auto& entry : LevelList::Load(LevelList::ContentPath(file)).entries)
    if (entry) out.push_back(*entry);
  return out;
}

std::vector<LevelLayout> ScoredLevels() {
  std::vector<LevelLayout> out = Levels("tournament.json");
  for (const LevelLayout& l : Levels("practice.json")) out.push_back(l);
  return out;
}

// Swipes `s` once after each of the waits in kMoments; how many of them scored.
int GoalsOverTheMoments(MatchWorld& range, const Swipe& s) {
  int goals = 0;
  for (float wait : kMoments) {
    EXPECT_TRUE(range.WaitForBall());
    range.Seconds(wait);
    goals += range.Shoot(s) == Outcome::Goal;
  }
  return goals;
}

// The whole comfortable grid on one level. A player does not time the keeper, so the k-th
// swipe comes 0.4 s x (k mod 5) after the ball is ready.
struct GridRun {
  int swipes = 0;
  int flatGoals = 0;   // goals with no bow (a straight or sideways-aimed swipe)
  int bowedGoals = 0;  // goals with a bow: the ball curls
  int Goals() const { return flatGoals + bowedGoals; }
  double Share() const { return swipes ? static_cast<double>(Goals()) / swipes : 0.0; }
};

GridRun PlayGrid(MatchWorld& range) {
  GridRun run;
  const auto swipes = MatchWorld::ComfortableSwipes();
  for (size_t k = 0; k < swipes.size(); ++k) {
    EXPECT_TRUE(range.WaitForBall());
    range.Seconds(0.4f * static_cast<float>(k % 5));
    const Outcome o = range.Shoot(swipes[k]);
    EXPECT_NE(o, Outcome::NotKicked) << "swipe " << k << " did not kick";
    ++run.swipes;
    if (o == Outcome::Goal) ++(swipes[k].bow == 0.0f ? run.flatGoals : run.bowedGoals);
  }
  return run;
}

TEST(LevelScoring, EveryScoredLevelHasAComfortableScoringSwipe) {
  const auto levels = ScoredLevels();
  ASSERT_GE(levels.size(), 18u);
  const auto swipes = MatchWorld::ComfortableSwipes();
  for (const LevelLayout& layout : levels) {
    auto range = RangeOn(layout);
    std::optional<Swipe> found;
    int tried = 0;
    for (const Swipe& s : swipes) {
      ++tried;
      Outcome o = range->Shoot(s);
      ASSERT_NE(o, Outcome::NotKicked) << layout.name << ": a comfortable swipe did not kick";
      if (o == Outcome::Goal) {
        found = s;
        break;
      }
    }
    ASSERT_TRUE(found) << layout.name << ": no comfortable swipe scores";
    std::printf("%s: scored with %.2f s, %.0f px, bow %.0f, end %+.0f px (swipe %d)\n",
                layout.name.c_str(), found->seconds, found->length, found->bow, found->endX, tried);
  }
}

TEST(LevelScoring, AFlatSwipeIntoTheWallDoesNotScore) {
  for (const LevelLayout& layout : ScoredLevels()) {
    if (std::abs(layout.wallShift) > 0.1f) continue;  // a wall straight on the line to the goal
    auto range = RangeOn(layout);
    EXPECT_NE(range->Shoot({0.2f, 150.0f, 0.0f, 0.0f}), Outcome::Goal) << layout.name;
  }
}

// ---------------------------------------------------------------------------------------
// The tournament: a real free kick on every level, harder along the list.

// The levels that are won with a bowed swipe: the wall covers the lines the flat swipes take,
// and the wider start of a bowed swipe gets past the end of the wall. The wall is the drawn
// figures, heads and legs with room beside them, so a flat swipe that grazes the last head
// or comes off a shin can still go in: rarely, never as often as a bowed one.
const std::set<std::string> kBendLevels = {"Tournament_08", "Tournament_11"};

TEST(TournamentLevels, SpreadOverRealFreeKicksWithTheWallOnTheNearPost) {
  const auto levels = Levels("tournament.json");
  ASSERT_GE(levels.size(), 12u);
  float nearest = 1e9f, farthest = 0.0f, left = 0.0f, right = 0.0f;
  std::set<int> walls;
  for (const LevelLayout& l : levels) {
    nearest = std::min(nearest, l.distance);
    farthest = std::max(farthest, l.distance);
    left = std::min(left, l.angle);
    right = std::max(right, l.angle);
    walls.insert(l.wallCount);
    // The keeper sways inside the goal mouth.
    const float halfGoal = zentoro::MatchScene::kGoalWidth / 2.0f;
    const float keeperReach = zentoro::FieldFigures::kKeeperBodyRadius;
    EXPECT_GE(l.keeperX + l.keeperRange.x - keeperReach, -halfGoal) << l.name;
    EXPECT_LE(l.keeperX + l.keeperRange.y + keeperReach, halfGoal) << l.name;
    EXPECT_LE(l.wallMoveRange, 0.3f) << l.name << ": the wall steps about, it does not wander";
    // (A bend level's wall stands across the whole goal.)
    if (std::abs(l.angle) >= 10.0f && !kBendLevels.count(l.name)) {
      // Seen from a ball off to one side, the wall leans to the near post (the ball's side)
      // and the keeper keeps to the far side of the line to the middle of the goal.
      const float side = l.angle > 0 ? 1.0f : -1.0f;
      const float keeperMiddle = l.keeperX + (l.keeperRange.x + l.keeperRange.y) / 2.0f;
      const float lineAtKeeper =
          -zentoro::LevelTemplate::kKeeperLine * std::tan(glm::radians(std::abs(l.angle)));
      EXPECT_GT(l.wallShift * side, 0.0f) << l.name;
      EXPECT_LE(keeperMiddle * side, lineAtKeeper) << l.name;
    }
  }
  EXPECT_LE(nearest, 16.5f);
  EXPECT_GE(farthest, 31.5f);
  EXPECT_LE(left, -30.0f);
  EXPECT_GE(right, 30.0f);
  EXPECT_EQ(walls, (std::set<int>{2, 3, 4, 5}));
  int bendLevels = 0;
  for (const LevelLayout& l : levels) bendLevels += kBendLevels.count(l.name) > 0;
  EXPECT_EQ(bendLevels, static_cast<int>(kBendLevels.size())) << "a bend level is missing";
  EXPECT_GE(bendLevels, 2);
}

class TournamentLevel : public ::testing::TestWithParam<int> {
 protected:
  static std::vector<LevelLayout> List() { return Levels("tournament.json"); }
};

// The first two levels may let the straight swipe in; from the third on it never scores,
// whenever it comes.
TEST_P(TournamentLevel, TheStraightSwipeScoresOnlyOnTheFirstTwo) {
  const int index = GetParam();
  const auto levels = List();
  ASSERT_LT(index, static_cast<int>(levels.size()));
  const LevelLayout& l = levels[index];
  auto range = RangeOn(l);
  const int goals = GoalsOverTheMoments(*range, kStraight);
  std::printf("%s: the straight swipe scores at %d of %zu moments\n", l.name.c_str(), goals,
              std::size(kMoments));
  if (index >= 2) {
    EXPECT_EQ(goals, 0) << l.name << ": the straight swipe scores";
  }
}

// One level per test, so the grids run side by side; each prints its line of the table. The
// grid is a balance check of the level files, 525 whole shots a level: the sanitizer build,
// about forty times slower, leaves it to the release build (the same code runs in the other
// tests there).
TEST_P(TournamentLevel, SomeComfortableSwipesScoreButNotMost) {
  if (kSanitizedBuild) GTEST_SKIP() << "the level balance grid runs in the release build";
  const int index = GetParam();
  const auto levels = List();
  ASSERT_LT(index, static_cast<int>(levels.size()));
  const LevelLayout& l = levels[index];
  auto range = RangeOn(l);
  const GridRun run = PlayGrid(*range);
  std::printf(
      "%s: %.1f m, %+.0f deg, wall of %d; %d of %d comfortable swipes score (%.1f%%): "
      "%d flat, %d bowed\n",
      l.name.c_str(), l.distance, l.angle, l.wallCount, run.Goals(), run.swipes,
      100.0 * run.Share(), run.flatGoals, run.bowedGoals);
  // A player finds a way in, but most swipes do not find it.
  EXPECT_GE(run.Share(), 0.03) << l.name;
  EXPECT_LE(run.Share(), 0.35) << l.name;
  // Harder along the list: the first four are the easy ones, the last four the hard ones.
  const int count = static_cast<int>(levels.size());
  if (index < 4) {
    EXPECT_GE(run.Share(), 0.15) << l.name << " is too hard for an opening level";
  }
  if (index >= count - 4) {
    EXPECT_LE(run.Share(), 0.10) << l.name << " is too easy to close with";
  }
  if (kBendLevels.count(l.name)) {
    EXPECT_LE(run.flatGoals * 5, run.bowedGoals) << l.name << ": swipes without a bow score";
    EXPECT_LE(run.flatGoals, run.swipes / 100) << l.name << ": swipes without a bow score";
    EXPECT_GT(run.bowedGoals, 0) << l.name;
  }
}

INSTANTIATE_TEST_SUITE_P(Shipped, TournamentLevel,
                         ::testing::Range(0, static_cast<int>(Levels("tournament.json").size())),
                         [](const ::testing::TestParamInfo<int>& info) {
                           return Levels("tournament.json")[info.param].name;
                         });

// ---------------------------------------------------------------------------------------
// Practice and tutorial

TEST(PracticeLevels, MixEasyLevelsWithHardOnes) {
  int easy = 0, hard = 0;
  for (const LevelLayout& l : Levels("practice.json")) {
    auto range = RangeOn(l);
    const int straightGoals = GoalsOverTheMoments(*range, kStraight);
    easy += straightGoals == static_cast<int>(std::size(kMoments));
    hard += straightGoals == 0;
  }
  EXPECT_GE(easy, 2) << "levels where the straight swipe always scores";
  EXPECT_GE(hard, 2) << "levels where it never does";
}

// Practice keeps no ball count, but a bonus target that is hit still hands a ball back: that
// is how a shot through the tutorial's own target shows here.
Outcome ShootCountingTheTarget(MatchWorld& range, const Swipe& s, bool& throughTarget) {
  range.Logic().currentBallCount = 0;
  const Outcome o = range.Shoot(s);
  throughTarget = range.Logic().currentBallCount > 0;
  return o;
}

// Level 1 is scored straight, level 2 asks for aim to a side, level 3 for a curl through its
// own target.
TEST(TutorialLevels, TeachStraightThenAimThenCurl) {
  const auto levels = Levels("tutorial.json");
  ASSERT_EQ(levels.size(), 3u);
  const auto swipes = MatchWorld::ComfortableSwipes();

  {
    auto first = RangeOn(levels[0]);
    EXPECT_EQ(GoalsOverTheMoments(*first, kStraight), static_cast<int>(std::size(kMoments)))
        << "the straight swipe scores on the first level whenever it comes";
  }
  {
    auto second = RangeOn(levels[1]);
    EXPECT_EQ(GoalsOverTheMoments(*second, kStraight), 0) << "the keeper stands in the middle";
    bool aimed = false;
    for (const Swipe& s : swipes) {
      if (s.bow != 0.0f || s.endX == 0.0f) continue;
      if (second->Shoot(s) == Outcome::Goal) {
        aimed = true;
        break;
      }
    }
    EXPECT_TRUE(aimed) << "no swipe aimed to a side scores on the second level";
  }
  ASSERT_TRUE(levels[2].ownBonusBall);
  auto third = RangeOn(levels[2]);
  int flatThrough = 0, bowedThrough = 0;
  for (const Swipe& s : swipes) {
    if (s.bow != 0.0f && bowedThrough > 0) continue;  // one curl through the target is enough
    bool through = false;
    if (ShootCountingTheTarget(*third, s, through) == Outcome::Goal && through)
      ++(s.bow == 0.0f ? flatThrough : bowedThrough);
  }
  EXPECT_EQ(flatThrough, 0) << "a swipe without a bow scores through the target";
  EXPECT_GT(bowedThrough, 0) << "no curl scores through the target";
}

}  // namespace
