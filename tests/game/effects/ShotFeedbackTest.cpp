#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/core/SceneObject.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Text.h"
#include "game/effects/ShotFeedback.h"
#include "game/effects/SoundController.h"
#include "game/effects/SoundProperties.h"
#include "game/field/BallController.h"
#include "game/match/GameLogic.h"
#include "game/match/GameType.h"
#include "tests/game/MatchWorld.h"

namespace zentoro {
namespace {

using zentest::MatchWorld;
using Outcome = MatchWorld::Outcome;

ShotFeedback& Feedback() {
  return *ShotFeedback::instance;
}

// Shoots comfortable swipes until one scores; the ball that scored, or null.
BallController* ScoreOnce(MatchWorld& world) {
  // Tries several swipes because a single one may be stopped. Running out of swipes or not getting
  // a new ball both end in null, which the callers treat as a failure.
  for (const MatchWorld::Swipe& s : MatchWorld::ComfortableSwipes()) {
    if (!world.WaitForBall()) return nullptr;
    // Fetched before the shot, so the caller gets the ball that was actually kicked and not one of
    // a later level.
    BallController* ball = world.Ball();
    if (world.Shoot(s) == Outcome::Goal) return ball;
  }
  return nullptr;
}

// Needs a world created with a sound bank, as nothing here is checked for null.
bool Groaning() {
  return SoundController::instance->m_GoalMissedCrowd->m_AudioSource->IsPlaying();
}

// The modes and what a goal scores in them: one point at "1X" and the multiplier up where
// goals are scored, nothing where they are not. What shows a goal changes none of it.
struct ModeCase {
  GameType mode;
  bool scored;
};
constexpr ModeCase kModes[] = {{GameType::Tutorial, false},
                               {GameType::Practice, false},
                               {GameType::Tournament, true},
                               {GameType::TimeAttack, true}};

TEST(ShotFeedback, EveryModeShowsAGoalWithItsTextAndABurstWhereTheBallWentIn) {
  for (const ModeCase& c : kModes) {
    SCOPED_TRACE(GameTypeName(c.mode));
    MatchWorld world({.mode = c.mode});
    ASSERT_NE(ShotFeedback::instance, nullptr);
    EXPECT_FALSE(Feedback().ShowsGoal());
    BallController* scorer = ScoreOnce(world);
    ASSERT_NE(scorer, nullptr);
    ASSERT_TRUE(Feedback().ShowsGoal());
    EXPECT_EQ(Feedback().txt_Goal->GetText(), "GOAL");
    // Any miss before it reset the multiplier, so the goal came at 1X.
    EXPECT_EQ(world.Logic().Score(), c.scored ? 1 : 0);
    EXPECT_EQ(world.Logic().xpCount, c.scored ? 2 : 1);
    const glm::vec3 ball = scorer->GetTransform().Position();
    zen::ObjectRef burst = Feedback().m_LastBurst;
    ASSERT_TRUE(burst);
    EXPECT_LT(glm::distance(burst->transform.Position(), ball), 0.5f);
    const auto systems = burst->GetComponentsInChildren<zen::ParticleSystem>();
    ASSERT_EQ(systems.size(), 2u);
    world.Frames(2);
    for (const zen::ParticleSystem* system : systems) {
      EXPECT_TRUE(system->IsPlaying());
      EXPECT_GT(system->ParticleCount(), 10u);
    }
    // A short text: gone after its time, and at the latest with the next level; the burst
    // removes itself once its last flake has gone.
    world.Seconds(Feedback().m_TextSeconds + 0.1f);
    EXPECT_FALSE(Feedback().ShowsGoal());
    world.Seconds(1.5f);
    EXPECT_FALSE(burst);
  }
}

TEST(ShotFeedback, TheNextLevelStartsWithoutTheGoalText) {
  MatchWorld world({.mode = GameType::Practice});
  // Far longer than the wait for the next ball is meant to take, so the text going away is down to
  // the new level and not to its own timer.
  Feedback().m_TextSeconds = 30.0f;
  ASSERT_NE(ScoreOnce(world), nullptr);
  // Kept only to compare addresses and never dereferenced, since the old level may be gone by
  // then.
  const zen::SceneObject* scored = world.Logic().level.Get();
  ASSERT_TRUE(world.WaitForBall());
  ASSERT_NE(world.Logic().level.Get(), scored);
  EXPECT_FALSE(Feedback().ShowsGoal());
}

// High over the bar, a miss on every first level. The tutorial and practice groan on their
// own; the scored modes groan by their own rule, at random, so there only the missing text
// and the unchanged score are checked. Watched frame by frame until the next ball waits.
TEST(ShotFeedback, AShotThatGoesOutShowsNoTextInAnyModeAndTheCrowdGroansInTheUnscoredOnes) {
  const MatchWorld::Swipe overTheBar{0.2f, 450.0f, 0.0f, 0.0f};
  for (const ModeCase& c : kModes) {
    SCOPED_TRACE(GameTypeName(c.mode));
    MatchWorld world({.mode = c.mode, .soundBank = true});
    ASSERT_TRUE(world.WaitForBall());
    const BallController* shot = world.Ball();
    ASSERT_EQ(world.Shoot(overTheBar), Outcome::Miss);
    if (!c.scored) {
      EXPECT_TRUE(Groaning());
    }
    int frames = 0;
    for (; frames < 900 && (world.Ball() == shot || !world.Logic().bCanPlay); ++frames) {
      world.Frames(1);
      ASSERT_FALSE(Feedback().ShowsGoal()) << "frame " << frames;
      ASSERT_FALSE(Feedback().m_LastBurst) << "frame " << frames;
    }
    ASSERT_LT(frames, 900) << "no next ball";
    EXPECT_EQ(world.Logic().Score(), 0);
    EXPECT_EQ(world.Logic().xpCount, 1);
  }
}

}  // namespace
}  // namespace zentoro
