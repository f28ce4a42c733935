#pragma once
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include <memory>

#include "engine/core/FrameHooks.h"
#include "engine/runtime/Engine.h"
#include "game/match/GameType.h"
#include "tests/support/FrameDriver.h"
#include "tests/support/TempDir.h"

namespace zentoro {
class GameLogic;
class BallController;
}  // namespace zentoro

namespace zentest {

// A headless match of the real game: the build list, a stadium's match scene in the chosen
// mode, a seeded random generator, and a finger to swipe with.
class MatchWorld {
 public:
  struct Options {
    zentoro::GameType mode = zentoro::GameType::Tournament;
    int width = 640;
    int height = 960;
    std::uint64_t seed = 1;
    // Leaves the process-wide flags as the last match left them.
    bool keepFlags = false;
    // Runs the first frame (start of the match, first level placed) before returning.
    bool firstFrame = true;
    // Adds a sound bank whose slots hold short silent clips (the end whistle lasts 1 s), with
    // the sound switched on, so tests can see what played and how loud.
    bool soundBank = false;
  };
  explicit MatchWorld(Options options);
  MatchWorld() : MatchWorld(Options{}) {}
  ~MatchWorld();

  zentoro::GameLogic& Logic() const;
  // The ball spawned last, or null.
  zentoro::BallController* Ball() const;

  void Frames(int n) { driver.Frames(n); }
  void Seconds(float s) { driver.Seconds(s); }
  // Runs frames until kicking is allowed (the start whistle); false if it never came.
  bool UntilCanPlay(float maxSeconds = 3.0f);
  // The ball's centre on the screen, device pixels from the bottom-left.
  glm::vec2 BallScreen() const;
  // Swipes from the ball's centre by `delta` pixels.
  void SwipeOnBall(glm::vec2 delta, float seconds, float bow = 0.0f);

  // A swipe within the comfortable range: its duration, its length on a 640 x 960 screen,
  // its sideways bow at the middle (+ = right), and how far its end lies to the side.
  struct Swipe {
    float seconds;
    float length;
    float bow;
    float endX;
  };
  // A goal is one that the match counted (its own goal outcome, which also scores in a
  // tournament), not the ball's crossing of the line: a ball that crosses after its shot has
  // ended is no goal.
  enum class Outcome { Goal, Miss, Stopped, NotKicked };
  // Waits for the next ball (and as long as a player takes to put a finger on it), swipes,
  // and follows the shot until the match counts a goal, the ball goes out, or the shot ends.
  Outcome Shoot(const Swipe& swipe);
  // The same, followed to the shot's end (its camera travel is over), with the times, in
  // seconds after the kick, at which the ball entered the goal (< 0: never) and the shot
  // ended.
  struct ShotRecord {
    Outcome outcome = Outcome::NotKicked;
    float ballInGoal = -1.0f;
    float shotEnded = -1.0f;
  };
  ShotRecord ShootToTheEnd(const Swipe& swipe);
  // Waits until a ball lies ready for a swipe; false if none comes within 10 s.
  bool WaitForBall();
  // In a tutorial: the levels before `level` end as goals (reported, with no swipe) and that
  // level's ball lies ready; false if it never came.
  bool ToTutorialLevel(int level);
  bool ToLastTutorialLevel() { return ToTutorialLevel(2); }
  // The comfortable swipes, the likeliest first.
  static std::vector<Swipe> ComfortableSwipes();

  static constexpr float kWhistleSeconds = 1.0f;
  // Ends the match as the last ball does and waits for what follows the end whistle (the
  // revive offer or the result screen).
  void EndMatch();

  // Clears the process-wide match flags so one test does not leak into the next.
  static void ResetGameState();

  // A data folder of its own unless the test chose one: a match never touches the player's.
  std::unique_ptr<zentest::TempDir> dataFolder;
  zen::Engine engine;
  FrameDriver driver;

 private:
  // Sees the match's goal outcome after every physics step, where goals are reported, so a
  // goal is seen even when its shot ends later in the same frame.
  class GoalWatch : public zen::FrameHooks {
   public:
    bool seen = false;
    void FixedStep(zen::Scene&, float) override { Look(); }
    void EndFrame(zen::Scene&) override { Look(); }

   private:
    void Look();
  };
  ShotRecord Follow(const Swipe& swipe, bool toTheEnd);
  GoalWatch goalWatch_;
};

}  // namespace zentest
