#pragma once
#include "engine/core/Engine.h"
#include "support/FrameDriver.h"
#include "support/TempDir.h"

namespace zentest {

// The game's real main menu, with the service controllers it makes, in a data folder of
// its own and from the process-wide state of a fresh start. The first frame has run.
class MenuWorld {
 public:
  MenuWorld();
  ~MenuWorld();
  MenuWorld(const MenuWorld&) = delete;
  MenuWorld& operator=(const MenuWorld&) = delete;

  // Presses the named button; false when there is none or it took no click.
  static bool Press(const std::string& name);

  TempDir dir;
  zen::Engine engine;
  FrameDriver driver{engine};
};

}  // namespace zentest
