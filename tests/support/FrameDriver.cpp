/*
 * Feeds pointer and key events to the engine's input and runs a frame after each, so that no two
 * events of a gesture share a frame.
 */
#include "FrameDriver.h"

#include <cmath>

#include "engine/input/Input.h"
#include "engine/input/SwipePath.h"
#include "engine/runtime/Engine.h"

namespace zentest {

void FrameDriver::Frames(int count) {
  for (int i = 0; i < count; ++i) engine_.Frame(frameTime_);
}

void FrameDriver::Seconds(float seconds) {
  // Rounds to the nearest whole frame: 0.9 seconds at 1/60 is 54 frames, where cutting off could
  // lose one to float error.
  Frames(static_cast<int>(std::lround(seconds / frameTime_)));
}

void FrameDriver::Swipe(glm::vec2 from, glm::vec2 to, float seconds, float bow) {
  auto points = zen::SwipePath::Points(from, to, seconds, bow, frameTime_);
  for (size_t i = 0; i < points.size(); ++i) {
    // The first point presses and the last releases. A path of a single point would only press,
    // leaving the pointer down.
    if (i == 0)
      zen::Input::PointerDown(points[i]);
    else if (i + 1 == points.size())
      zen::Input::PointerUp(points[i]);
    else
      zen::Input::PointerMove(points[i]);
    engine_.Frame(frameTime_);
  }
}

void FrameDriver::Press(glm::vec2 at) {
  zen::Input::PointerDown(at);
  engine_.Frame(frameTime_);
}

void FrameDriver::Move(glm::vec2 to) {
  zen::Input::PointerMove(to);
  engine_.Frame(frameTime_);
}

void FrameDriver::Release(glm::vec2 at) {
  zen::Input::PointerUp(at);
  engine_.Frame(frameTime_);
}

void FrameDriver::Escape() {
  zen::Input::KeyDown(zen::Key::Escape);
  engine_.Frame(frameTime_);
}

}  // namespace zentest
