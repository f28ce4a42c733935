/*
 * Turns script commands into a queue of per-frame actions and plays one entry before each frame.
 * BeforeFrame starts commands only when the queue is empty, so they find the game as the earlier
 * frames left it. Start queues frames, calls the host at once, or sets a flag that ends the
 * script. A host call that fails stops the script with the command's line number.
 */
#include "app/ScriptRunner.h"

#include <cmath>

#include "engine/input/Input.h"
#include "engine/input/SwipePath.h"

namespace zentoro {

using Kind = ScriptCommand::Kind;

// The host is kept by reference and must outlive the runner.
ScriptRunner::ScriptRunner(Script script, ScriptHost& host, float frameTime)
    : script_(std::move(script)), host_(host), frameTime_(frameTime) {}

void ScriptRunner::Fail(const ScriptCommand& cmd, const std::string& why) {
  failed_ = true;
  error_ = "line " + std::to_string(cmd.line) + ": " + why;
}

ScriptRunner::Status ScriptRunner::BeforeFrame() {
  // The flags are read only once the queue has drained, and they stay set, so further calls give
  // the same status. A command that queues nothing, such as dump or "wait 0", lets the loop take
  // the next one in the same call.
  while (frames_.empty()) {
    if (failed_) return Status::Failed;
    if (handedOver_) return Status::HandedOver;
    if (quit_ || next_ >= script_.Commands().size()) return Status::Finished;
    const ScriptCommand& cmd = script_.Commands()[next_++];
    if (!Start(cmd)) return Status::Failed;
    // Commands joined to it by ";" add their input to the same frame.
    while (next_ < script_.Commands().size() && script_.Commands()[next_].sharesFrame)
      if (!Start(script_.Commands()[next_++])) return Status::Failed;
  }
  auto frame = std::move(frames_.front());
  frames_.pop_front();
  // An empty function stands for a frame without input, as wait queues it; calling it would throw.
  if (frame) frame();
  return Status::Running;
}

void ScriptRunner::QueueInput(const ScriptCommand& cmd, std::function<void()> input) {
  // The new closure runs the earlier input first, which keeps script order: "press 1 2; move 3 4;
  // release 3 4" becomes one entry that does all three in turn.
  if (cmd.sharesFrame && !frames_.empty() && frames_.back()) {
    frames_.back() = [before = std::move(frames_.back()), input = std::move(input)] {
      before();
      input();
    };
    return;
  }
  frames_.push_back(std::move(input));
}

bool ScriptRunner::Start(const ScriptCommand& cmd) {
  std::string why;
  auto swipe = [&](glm::vec2 from, glm::vec2 to, float seconds, float bow) {
    // Each point takes one frame. The closures copy their point, because they run after this call
    // has returned.
    auto points = zen::SwipePath::Points(from, to, seconds, bow, frameTime_);
    for (size_t i = 0; i < points.size(); ++i) {
      glm::vec2 p = points[i];
      if (i == 0)
        frames_.push_back([p] { zen::Input::PointerDown(p); });
      else if (i + 1 == points.size())
        frames_.push_back([p] { zen::Input::PointerUp(p); });
      else
        frames_.push_back([p] { zen::Input::PointerMove(p); });
    }
  };
  switch (cmd.kind) {
    case Kind::Wait: {
      // Rounded to the nearest whole frame: at 1/60 s a frame, 0.5 gives 30 frames and 0.005 gives
      // none.
      long n = std::lround(cmd.numbers[0] / frameTime_);
      for (long i = 0; i < n; ++i) frames_.push_back(nullptr);
      return true;
    }
    case Kind::Frames:
      for (long i = 0; i < static_cast<long>(cmd.numbers[0]); ++i) frames_.push_back(nullptr);
      return true;
    case Kind::Press: {
      glm::vec2 p(cmd.numbers[0], cmd.numbers[1]);
      QueueInput(cmd, [p] { zen::Input::PointerDown(p); });
      return true;
    }
    case Kind::Move: {
      glm::vec2 p(cmd.numbers[0], cmd.numbers[1]);
      QueueInput(cmd, [p] { zen::Input::PointerMove(p); });
      return true;
    }
    case Kind::Release: {
      glm::vec2 p(cmd.numbers[0], cmd.numbers[1]);
      QueueInput(cmd, [p] { zen::Input::PointerUp(p); });
      return true;
    }
    case Kind::Swipe:
      swipe({cmd.numbers[0], cmd.numbers[1]}, {cmd.numbers[2], cmd.numbers[3]}, cmd.numbers[4],
            cmd.numbers.size() > 5 ? cmd.numbers[5] : 0.0f);
      return true;
    case Kind::SwipeBall: {
      auto ball = host_.BallScreenPosition(why);
      if (!ball) {
        Fail(cmd, why);
        return false;
      }
      // The ball is located once, when the swipe starts; both ends stay fixed from then on.
      glm::vec2 to = *ball + glm::vec2(cmd.numbers[0], cmd.numbers[1]);
      swipe(*ball, to, cmd.numbers[2], cmd.numbers.size() > 3 ? cmd.numbers[3] : 0.0f);
      return true;
    }
    case Kind::Tap: {
      auto at = host_.ScreenPositionOf(cmd.text, why);
      if (!at) {
        Fail(cmd, why);
        return false;
      }
      // Press and release use this one position on successive frames, even if the target moves in
      // between.
      glm::vec2 p = *at;
      frames_.push_back([p] { zen::Input::PointerDown(p); });
      frames_.push_back([p] { zen::Input::PointerUp(p); });
      return true;
    }
    case Kind::Key:
      QueueInput(cmd, [] { zen::Input::KeyDown(zen::Key::Escape); });
      return true;
    case Kind::Quit:
      // BeforeFrame sees the flag on the next turn of its loop, so no later command starts.
      quit_ = true;
      return true;
    case Kind::PlayOn:
      handedOver_ = true;
      return true;
    case Kind::Dump:
      // A failed host call breaks out to the Fail below the switch, which reports the reason left
      // in why.
      if (!host_.WriteDump(cmd.text, why)) break;
      return true;
    case Kind::Screenshot:
      if (!host_.Screenshot(cmd.text, why)) break;
      return true;
    case Kind::AdComplete:
    case Kind::AdSkip:
      if (!host_.Ad(cmd.kind == Kind::AdComplete, why)) break;
      return true;
    case Kind::Challenge:
      if (!host_.Challenge(static_cast<int>(cmd.numbers[0]), why)) break;
      return true;
    case Kind::Reward:
      if (!host_.Reward(cmd.text, cmd.text2, why)) break;
      return true;
  }
  Fail(cmd, why);
  return false;
}

}  // namespace zentoro
