#pragma once
#include <chrono>
#include <memory>
#include <string>

#include "app/CommandLine.h"
#include "app/GameHost.h"

namespace zen {
class Engine;
class GlesRenderBackend;
class UiEventSystem;
class WebRequests;
class Window;
}  // namespace zen

namespace zentoro {

class GameSetup;
class Script;
class ScriptRunner;

// One run of the game from its command line: the engine with its window (or none), sound,
// web requests, the game itself and the script, stepped one frame at a time. The desktop
// loop calls Frame until it says stop; in a browser the page's frame callback calls it.
class GameSession {
 public:
  explicit GameSession(Options options);
  ~GameSession();
  GameSession(const GameSession&) = delete;
  GameSession& operator=(const GameSession&) = delete;

  // Sets everything up; false when the run cannot start (ExitCode says why: 2 for bad
  // content or script, 1 for no window), with the reason on standard error.
  bool Start();
  // Runs one frame; false once the run is over (script done, quit, demo over, failure).
  bool Frame();
  int ExitCode() const { return exitCode_; }

 private:
  Options options_;
  std::unique_ptr<Script> script_;
  // The window outlives the engine: the engine's renderer releases its GPU objects in the
  // window's GL context.
  std::unique_ptr<zen::Window> window_;
  std::unique_ptr<zen::Engine> engine_;
  zen::GlesRenderBackend* gles_ = nullptr;  // owned by the engine
  std::unique_ptr<zen::WebRequests> webRequests_;
  std::unique_ptr<zen::UiEventSystem> ui_;
  std::unique_ptr<GameSetup> setup_;
  GameHost host_;
  std::unique_ptr<ScriptRunner> runner_;
  bool firstFrame_ = true;
  bool lowerAmbientRate_ = true;  // see kQuietSeconds
  std::chrono::steady_clock::time_point last_{}, nextFrame_{};
  int exitCode_ = 0;
};

}  // namespace zentoro
