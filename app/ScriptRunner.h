#pragma once
#include <deque>
#include <functional>
#include <string>

#include "app/Script.h"
#include "app/ScriptHost.h"

namespace zentoro {

// Plays a script one frame at a time: before each frame it feeds that frame's pointer and
// key input (several events when the script joins them with ";"); commands that take no
// time (dump, screenshot, …) run between frames.
class ScriptRunner {
 public:
  enum class Status { Running, Finished, HandedOver, Failed };

  ScriptRunner(Script script, ScriptHost& host, float frameTime = 1.0f / 60.0f);

  // Call before every frame. Running: run a frame now. Finished: the script is over (or
  // said quit). HandedOver: it said play-on, the game goes on without it. Failed: Error()
  // says which line and why.
  Status BeforeFrame();
  const std::string& Error() const { return error_; }

 private:
  bool Start(const ScriptCommand& cmd);
  // One frame's input: a frame of its own, or added to the last queued frame when the
  // command shares it.
  void QueueInput(const ScriptCommand& cmd, std::function<void()> input);
  void Fail(const ScriptCommand& cmd, const std::string& why);

  Script script_;
  ScriptHost& host_;
  float frameTime_;
  size_t next_ = 0;
  std::deque<std::function<void()>> frames_;
  std::string error_;
  bool failed_ = false;
  bool quit_ = false;
  bool handedOver_ = false;
};

}  // namespace zentoro
