#pragma once
#include <glm/glm.hpp>

namespace zen {
class Engine;
}

namespace zentest {

// Steps a headless engine frame by frame and plays the primary pointer like a finger would.
class FrameDriver {
 public:
  explicit FrameDriver(zen::Engine& engine, float frameTime = 1.0f / 60.0f)
      : engine_(engine), frameTime_(frameTime) {}

  void Frames(int count);
  void Seconds(float seconds);
  // Press, one move a frame along the path, release; `bow` bends it sideways at its middle.
  void Swipe(glm::vec2 from, glm::vec2 to, float seconds, float bow = 0.0f);
  void Press(glm::vec2 at);
  void Move(glm::vec2 to);
  void Release(glm::vec2 at);
  void Escape();
  float FrameTime() const { return frameTime_; }

 private:
  zen::Engine& engine_;
  float frameTime_;
};

}  // namespace zentest
