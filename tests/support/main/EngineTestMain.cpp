// The main of the suites that link the engine alone.
#include "support/ProcessState.h"

int main(int argc, char** argv) {
  zentest::ProcessState::KeepEngine();
  return zentest::ProcessState::RunTests(argc, argv);
}
