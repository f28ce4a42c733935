#pragma once
#include <string>
#include <vector>

#include "app/CommandLine.h"

namespace zentoro {

// The whole program: reads the command line, sets up the engine and the game, runs the
// windowed or headless loop and the script. Returns the process exit code.
class GameApp {
 public:
  static int Main(const std::vector<std::string>& args);

 private:
  static int Run(const Options& options);
};

}  // namespace zentoro
