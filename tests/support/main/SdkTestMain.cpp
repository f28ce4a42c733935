// The main of the suite of the stand-in services.
#include "support/ProcessState.h"
#include "support/main/SdkState.h"

int main(int argc, char** argv) {
  zentest::ProcessState::KeepEngine();
  zentest::KeepSdkState();
  return zentest::ProcessState::RunTests(argc, argv);
}
