#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/scene/Scene.h"
#include "game/field/BallController.h"
#include "game/match/GameLogic.h"
#include "game/match/GameProps.h"
#include "tests/game/MatchWorld.h"

namespace {

using zentest::MatchWorld;
using zentoro::BallController;
using zentoro::GameLogic;
using zentoro::GameProps;
using zentoro::GameType;
using Swipe = MatchWorld::Swipe;
using Outcome = MatchWorld::Outcome;

// A whole tournament played by the finger: five swipes on the ball.
TEST(PlayThrough, FiveSwipesEndATournamentOnTheFifthRespawn) {
  MatchWorld world({.soundBank = true});
  GameLogic& logic = world.Logic();
  for (int shot = 1; shot <= 5; ++shot) {
    ASSERT_NE(world.Shoot({0.2f, 300.0f, 0.0f, shot % 2 ? 40.0f : -40.0f}), Outcome::NotKicked)
        << "shot " << shot;
    EXPECT_EQ(static_cast<int>(logic.currentBallCount), 5 - shot);
    if (shot < 5) {
      ASSERT_TRUE(world.WaitForBall()) << "no ball after shot " << shot;
      EXPECT_FALSE(GameProps::m_GameOver) << "after shot " << shot;
    }
  }
  world.Seconds(logic.cameraMoveSpeed + 1.0f);  // the rest of the last shot
  EXPECT_TRUE(GameProps::m_GameOver);
  EXPECT_EQ(static_cast<int>(logic.currentBallCount), 0);
  EXPECT_GE(logic.Score(), 0);
  // Game over: the match rule stands still, so no further level comes.
  const zen::SceneObject* levelAtEnd = logic.level.Get();
  world.Seconds(1.0f);
  EXPECT_EQ(logic.level.Get(), levelAtEnd);
}

struct TutorialRun {
  std::vector<Outcome> outcomes;
  bool bonusHit = false;
  std::string sceneAtEnd;
};

TutorialRun PlayTutorial(const std::vector<Swipe>& swipes) {
  MatchWorld world({.mode = GameType::Tutorial});
  TutorialRun run;
  for (const Swipe& s : swipes) {
    if (zen::Scene::Active().Name() != "Stadium_1") break;
    run.outcomes.push_back(world.Shoot(s));
    run.bonusHit = world.Logic().bTutorialBonus;
  }
  world.Seconds(world.Logic().cameraMoveSpeed + 1.0f);  // the rest of the shot and the fade
  run.sceneAtEnd = zen::Scene::Active().Name();
  return run;
}

bool ScoresTheLevel(int level, Outcome outcome, bool bonusHit) {
  return outcome == Outcome::Goal && (level < 2 || bonusHit);
}

// Finds, level by level, the first candidate that scores (on the last level also through the
// bonus target); `scores(level, found, candidate)` plays one try.
template <class Try>
std::optional<std::vector<Swipe>> SearchLevelByLevel(const std::vector<Swipe>& candidates,
                                                     Try scores) {
  std::vector<Swipe> found;
  for (int level = 0; level < 3; ++level) {
    auto hit = std::find_if(candidates.begin(), candidates.end(),
                            [&](const Swipe& c) { return scores(level, found, c); });
    if (hit == candidates.end()) return std::nullopt;
    found.push_back(*hit);
  }
  return found;
}

// Each try in a fresh tutorial put straight at its level.
std::optional<std::vector<Swipe>> SearchFromEachLevel(const std::vector<Swipe>& candidates) {
  return SearchLevelByLevel(candidates, [](int level, const std::vector<Swipe>&, const Swipe& c) {
    MatchWorld world({.mode = GameType::Tutorial});
    if (!world.ToTutorialLevel(level)) return false;
    const Outcome outcome = world.Shoot(c);
    return ScoresTheLevel(level, outcome, world.Logic().bTutorialBonus);
  });
}

// Each try replays the shots found so far in a fresh tutorial: it meets the level exactly as a
// player who scored the ones before does, and costs all of their shots again.
std::optional<std::vector<Swipe>> SearchByReplaying(const std::vector<Swipe>& candidates) {
  return SearchLevelByLevel(candidates,
                            [](int level, const std::vector<Swipe>& found, const Swipe& c) {
                              std::vector<Swipe> shots = found;
                              shots.push_back(c);
                              TutorialRun run = PlayTutorial(shots);
                              return run.outcomes.size() == shots.size() &&
                                     ScoresTheLevel(level, run.outcomes.back(), run.bonusHit);
                            });
}

bool WinsTheTutorial(const TutorialRun& run) {
  return run.outcomes == std::vector<Outcome>{Outcome::Goal, Outcome::Goal, Outcome::Goal} &&
         run.bonusHit && run.sceneAtEnd == "MainMenu";
}

// Three comfortable swipes play the tutorial through: found level by level, then played in
// one tutorial from its start. Should the keeper's sway there take a found swipe, the search
// is done again the slow way, each try after the swipes found before it.
TEST(PlayThrough, TheTutorialReachesTheMenuAfterThreeGoalsWithTheLastThroughTheBonus) {
  const auto candidates = MatchWorld::ComfortableSwipes();
  std::optional<std::vector<Swipe>> found = SearchFromEachLevel(candidates);
  TutorialRun run;
  if (found) run = PlayTutorial(*found);
  if (!found || !WinsTheTutorial(run)) {
    std::printf("The swipes found level by level do not win one tutorial; replaying\n");
    found = SearchByReplaying(candidates);
    ASSERT_TRUE(found) << "no comfortable swipes win the tutorial";
    run = PlayTutorial(*found);
  }
  for (size_t level = 0; level < found->size(); ++level) {
    const Swipe& hit = (*found)[level];
    std::printf("Tutorial level %zu: %.2f s, %.0f px, bow %.0f, end %+.0f px\n", level, hit.seconds,
                hit.length, hit.bow, hit.endX);
  }
  EXPECT_EQ(run.outcomes, (std::vector<Outcome>{Outcome::Goal, Outcome::Goal, Outcome::Goal}));
  EXPECT_TRUE(run.bonusHit);
  EXPECT_EQ(run.sceneAtEnd, "MainMenu");
}

int BallsOnThePitch() {
  int n = 0;
  for (const auto& o : zen::Scene::Active().Objects())
    n += !o->IsRemoved() && !o->IsPendingRemoval() && o->GetComponent<BallController>() != nullptr;
  return n;
}

// A goal that misses the last tutorial level's target replays the level: its ball does not
// stay lying in the net, however often that happens.
TEST(PlayThrough, TheReplayedLastTutorialLevelStartsWithOnlyItsNewBall) {
  MatchWorld world({.mode = GameType::Tutorial});
  GameLogic& logic = world.Logic();
  ASSERT_TRUE(world.ToLastTutorialLevel());
  const zen::SceneObject* last = logic.level.Get();
  int replays = 0;
  for (const Swipe& s : MatchWorld::ComfortableSwipes()) {
    if (replays == 2) break;
    const Outcome outcome = world.Shoot(s);
    ASSERT_EQ(logic.level.Get(), last) << "a shot that missed ends the tutorial";
    if (outcome != Outcome::Goal) continue;
    ASSERT_FALSE(logic.bTutorialBonus) << "this swipe hit the target; try another order";
    ASSERT_TRUE(world.WaitForBall());
    ASSERT_EQ(logic.level.Get(), last);
    ++replays;
    EXPECT_EQ(BallsOnThePitch(), 1) << "after replay " << replays;
    EXPECT_LT(world.Ball()->GetTransform().Position().z, -10.0f);  // on its spot, not in the net
  }
  EXPECT_EQ(replays, 2);
}

TEST(PlayThrough, AMissOnTheLastTutorialLevelEndsTheTutorial) {
  MatchWorld world({.mode = GameType::Tutorial});
  GameLogic& logic = world.Logic();
  ASSERT_TRUE(world.WaitForBall());
  logic.levelNum = 2;  // as if the first two had been played
  const Swipe overTheBar{0.2f, 450.0f, 0.0f, 0.0f};
  EXPECT_EQ(world.Shoot(overTheBar), Outcome::Miss);
  world.Seconds(logic.cameraMoveSpeed + 1.0f);
  EXPECT_EQ(zen::Scene::Active().Name(), "MainMenu");
}

}  // namespace
