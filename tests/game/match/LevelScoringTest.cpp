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
#include "engine/core/Time.h"
#include "engine/physics/Collision.h"
#include "engine/physics/RigidBody.h"
#include "game/Tags.h"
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

// ---------------------------------------------------------------------------------------
// The camera travel ends the shot: it must last longer than the flight of every kick that
// scores, or the player sees a goal that counts for nothing.

std::vector<LevelLayout> AllLevels() {
  std::vector<LevelLayout> out = ScoredLevels();
  for (const LevelLayout& l : Levels("tutorial.json")) out.push_back(l);
  return out;
}

// Notes whether the ball came off a wall player, the keeper or the frame (a deflection) on
// its way; the ground and the net do not count.
class DeflectionWatch : public zen::Component {
 public:
  bool deflected = false;
  void OnCollisionEnter(const zen::Collision& c) override {
    if (c.other && !c.other->CompareTag(zentoro::tags::Ground) &&
        !c.other->CompareTag(zentoro::tags::GateNet))
      deflected = true;
  }
};

struct ScoredFlight {
  float seconds = -1.0f;  // kick to the goal; < 0: the ball did not get there
  bool deflected = false;
};

// One swipe's flight from the kick into the goal. The travel is held open for as long as the
// ball may still get there, then ended the way it ends itself (its speed run out), so that the
// next ball comes.
ScoredFlight FlightToGoal(MatchWorld& range, const Swipe& s) {
  ScoredFlight flight;
  if (!range.WaitForBall()) return flight;
  zen::Ref<zentoro::BallController> shot = range.Ball()->Object().GetRef<zentoro::BallController>();
  zentoro::GameLogic& logic = range.Logic();
  const glm::vec3 forward = shot->GetTransform().Forward();
  auto& watch = shot->Object().AddComponent<DeflectionWatch>();
  const float rise = std::sqrt(s.length * s.length - s.endX * s.endX);
  range.SwipeOnBall({s.endX, rise}, s.seconds, s.bow);
  EXPECT_TRUE(shot && shot->Kicked());
  if (!shot || !shot->Kicked()) return flight;
  const double kicked = zen::Time::Now();
  for (int i = 0; i < 600 && shot; ++i) {
    logic.currentCameraMoveSpeed = logic.cameraMoveSpeed;  // the travel keeps its pace
    if (shot->bGoal) {
      flight.seconds = static_cast<float>(zen::Time::Now() - kicked);
      flight.deflected = watch.deflected;
      break;
    }
    // Gone out, or no longer heading for the goal: it will not score.
    if (shot->bMissed || glm::dot(shot->m_Rbdoy->Velocity(), forward) < 0.3f) break;
    range.Frames(1);
  }
  logic.currentCameraMoveSpeed = 0.0f;
  return flight;
}

class EveryLevel : public ::testing::TestWithParam<int> {};

// A line of the table per level: the longest flight from the kick into the goal over the
// comfortable swipes, against the length of the camera travel. Every kick that beats the wall
// and the keeper gets there before the travel ends; a ball that came off a wall player, the
// keeper or the frame and trickles in later is no kick that scored, and its late arrival
// counts for nothing (and is printed).
TEST_P(EveryLevel, TheCameraTravelOutlastsEveryFlightThatScores) {
  if (kSanitizedBuild) GTEST_SKIP() << "the grid of flights runs in the release build";
  const LevelLayout l = AllLevels()[GetParam()];
  auto range = RangeOn(l);
  const MatchWorld::ShotRecord first = range->ShootToTheEnd({0.2f, 120.0f, 0.0f, 0.0f});
  ASSERT_NE(first.outcome, Outcome::NotKicked);
  const float travel = first.shotEnded;
  float longest = 0.0f, longestDeflected = 0.0f;
  int clean = 0, deflected = 0, late = 0;
  Swipe slowest{};
  const auto swipes = MatchWorld::ComfortableSwipes();
  for (size_t k = 0; k < swipes.size(); ++k) {
    ASSERT_TRUE(range->WaitForBall());
    range->Seconds(0.4f * static_cast<float>(k % 5));
    const ScoredFlight f = FlightToGoal(*range, swipes[k]);
    if (f.seconds < 0.0f) continue;
    if (f.deflected) {
      ++deflected;
      longestDeflected = std::max(longestDeflected, f.seconds);
      late += f.seconds >= travel;
      continue;
    }
    ++clean;
    if (f.seconds > longest) {
      longest = f.seconds;
      slowest = swipes[k];
    }
  }
  std::printf(
      "%s: %.1f m, %+.0f deg: travel %.2f s; %d kicks fly in, the longest in %.2f s (%.2f s, "
      "%.0f px, bow %.0f, end %+.0f px); %d more come off a player or the frame, the last "
      "after %.2f s (%d after the travel)\n",
      l.name.c_str(), l.distance, l.angle, travel, clean, longest, slowest.seconds, slowest.length,
      slowest.bow, slowest.endX, deflected, longestDeflected, late);
  EXPECT_GT(clean, 0) << l.name;
  EXPECT_LT(longest, travel) << l.name << ": a goal would come after its shot has ended";
}

INSTANTIATE_TEST_SUITE_P(Shipped, EveryLevel,
                         ::testing::Range(0, static_cast<int>(AllLevels().size())),
                         [](const ::testing::TestParamInfo<int>& info) {
                           return AllLevels()[info.param].name;
                         });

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
    if (std::abs(l.angle) >= 10.0f) {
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
  // Walls of three to five: two men let in more than two comfortable swipes in five from any
  // distance (practice keeps its two-man walls).
  EXPECT_EQ(walls, (std::set<int>{3, 4, 5}));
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
  EXPECT_GE(run.Share(), 0.05) << l.name;
  EXPECT_LE(run.Share(), 0.35) << l.name;
  // Harder along the list: the first four let in about a third of the swipes, the last four
  // about one in seven.
  const int count = static_cast<int>(levels.size());
  if (index < 4) {
    EXPECT_GE(run.Share(), 0.25) << l.name << " is too hard for an opening level";
  }
  if (index >= count - 4) {
    EXPECT_LE(run.Share(), 0.18) << l.name << " is too easy to close with";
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
