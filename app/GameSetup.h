#pragma once
#include <memory>

#include "app/CommandLine.h"

namespace zen {
class Engine;
}

namespace zentoro {

class DemoBot;

// Puts the game on its feet for a run: the build list, the saved record, the sound bank,
// and the first scene (the menu, or a match straight away for quick play and the demo).
// With --demo it also drives the bot and tells when the demo is over.
class GameSetup {
 public:
  GameSetup(zen::Engine& engine, const Options& options);
  ~GameSetup();

  void Start();
  void BeforeFrame();
  bool Finished() const { return finished_; }
  int ExitCode() const { return exitCode_; }

 private:
  void StartMatch(const std::string& mode);

  zen::Engine& engine_;
  Options options_;
  std::unique_ptr<DemoBot> bot_;
  bool finished_ = false;
  int exitCode_ = 0;
};

}  // namespace zentoro
