#pragma once
#include <cstddef>
#include <vector>

#include <glm/glm.hpp>

namespace zentoro {

// Plays a match by itself: waits until the ball is ready on its spot, then swipes at it with
// a comfortable swipe towards the goal, varied a little each time (power, lift and bow).
class DemoBot {
 public:
  // Feeds this frame's pointer input.
  void BeforeFrame();
  // The match has ended and its end has been shown for a moment.
  bool Over() const { return over_; }
  int Shots() const { return shots_; }
  int FinalScore() const { return score_; }
  int FinalCoins() const { return coins_; }

 private:
  void PlanShot(glm::vec2 ball);

  std::vector<glm::vec2> path_;
  size_t step_ = 0;
  int readyFrames_ = 0;
  int overFrames_ = 0;
  int shots_ = 0;
  int score_ = 0;
  int coins_ = 0;
  bool over_ = false;
};

}  // namespace zentoro
