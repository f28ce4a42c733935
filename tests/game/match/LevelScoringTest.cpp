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
using zentoro::BallController;
using zentoro::GameType;
using zentoro::LevelLayout;
using zentoro::LevelList;

// A swipe within the comfortable range: duration, length on a 640 x 960 screen, sideways
// bow at its middle, and how far its end lies to the side of its start.
struct Swipe {
  float seconds;
  float length;
  float bow;
  float endX;
};

enum class Outcome { Goal, Miss, Stopped, NotKicked };

// Plays shots on one level, again and again, as a player in practice would.
class LevelRange {
 public:
  explicit LevelRange(const LevelLayout& layout)
      : world_({.mode = GameType::Practice, .seed = 3, .firstFrame = false}) {
    world_.Logic().practiceLevels = {zentoro::LevelTemplate::Make(layout)};
    world_.Frames(1);
  }

  Outcome Shoot(const Swipe& s) {
    if (!Ready()) return Outcome::NotKicked;
    BallController* ball = world_.Ball();
    zen::Ref<BallController> shot = ball->Object().GetRef<BallController>();
    world_.SwipeOnBall({s.endX, std::sqrt(s.length * s.length - s.endX * s.endX)}, s.seconds,
                       s.bow);
    if (!shot || !shot->Kicked()) return Outcome::NotKicked;
    for (int i = 0; i < 240 && shot; ++i) {
      if (shot->bGoal) return Outcome::Goal;
      if (shot->bMissed) return Outcome::Miss;
      world_.Frames(1);
    }
    return Outcome::Stopped;
  }

 private:
  // Waits for the next ball, then as long as a player takes to put a finger on it.
  bool Ready() {
    for (int i = 0; i < 600; ++i) {
      BallController* ball = world_.Ball();
      if (world_.Logic().bCanPlay && world_.Logic().level && ball && !ball->Kicked() &&
          ball->m_Rbdoy) {
        world_.Seconds(0.3f);
        return true;
      }
      world_.Frames(1);
    }
    return false;
  }
  MatchWorld world_;
};

std::vector<Swipe> ComfortableSwipes() {
  std::vector<Swipe> out;
  for (float length : {300.0f, 250.0f, 350.0f, 200.0f, 400.0f, 450.0f, 150.0f})
    for (float seconds : {0.2f, 0.28f, 0.15f, 0.35f, 0.12f})
      for (float bow : {0.0f, -100.0f, 100.0f})
        for (float endX : {0.0f, -60.0f, 60.0f, -120.0f, 120.0f})
          out.push_back({seconds, length, bow, endX});
  return out;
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
  const auto swipes = ComfortableSwipes();
  for (const LevelLayout& layout : levels) {
    LevelRange range(layout);
    std::optional<Swipe> found;
    int tried = 0;
    for (const Swipe& s : swipes) {
      ++tried;
      Outcome o = range.Shoot(s);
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
    LevelRange range(layout);
    EXPECT_NE(range.Shoot({0.2f, 150.0f, 0.0f, 0.0f}), Outcome::Goal) << layout.name;
  }
}

}  // namespace
