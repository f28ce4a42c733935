#pragma once
#include <functional>

#include <gtest/gtest.h>

namespace zentest {

// The process-wide state a test may change and the next test must not see: the engine's
// statics, and whatever the suite's main adds (the services, the game's record and flags). Each
// reset runs before and after every test, so no test depends on the ones that ran before it and
// none leaves a temporary data folder or a stale controller behind for the process's exit.
class ProcessState {
 public:
  // `variable` is put back to the value it holds now.
  template <class T>
  static void Keep(T& variable) {
    AddReset([&variable, initial = variable] { variable = initial; });
  }
  static void AddReset(std::function<void()> reset);
  // The engine's statics: log, time, input, random seed, screen, data folder and stores,
  // volume, network, device model, URL opener and quit flag. Tests start quiet: the log keeps
  // its lines and echoes none.
  static void KeepEngine();
  static void ResetAll();

  // Runs the suite with every reset around each test; the body of each suite's main.
  static int RunTests(int argc, char** argv);
};

}  // namespace zentest
