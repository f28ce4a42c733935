#include <gtest/gtest.h>

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "content/levels/LevelLayout.h"
#include "content/levels/LevelTemplate.h"
#include "engine/core/SceneObject.h"
#include "game/field/BallController.h"
#include "game/match/GameLogic.h"
#include "tests/game/MatchWorld.h"

namespace {

using zentest::MatchWorld;
using zentoro::GameType;
using zentoro::LevelLayout;
using zentoro::LevelList;

using Swipe = MatchWorld::Swipe;
using Outcome = MatchWorld::Outcome;

// A practice match on one level, so it comes again after every shot.
std::unique_ptr<MatchWorld> RangeOn(const LevelLayout& layout) {
  auto world = std::make_unique<MatchWorld>(
      MatchWorld::Options{.mode = GameType::Practice, .seed = 3, .firstFrame = false});
  world->Logic().practiceLevels = {zentoro::LevelTemplate::Make(layout)};
  world->Frames(1);
  return world;
}

std::vector<LevelLayout> ScoredLevels() {
  std::vector<LevelLayout> out;
  for (const char* file : {"tournament.json", "practice.json"})
    for (const auto& entry : LevelList::Load(LevelList::ContentPath(file)).entries)
      if (entry) out.push_back(*entry);
  return out;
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

}  // namespace
