#pragma once
#include <filesystem>
#include <string>

#include "support/TempDir.h"

namespace zentest {

// Stands in for the system browser while it lives: a small script that writes each address
// it is asked to open, one a line, so tests see what the game opened.
class RecordingUrlOpener {
 public:
  RecordingUrlOpener();
  ~RecordingUrlOpener();
  // What was opened so far; waits up to two seconds for the first address, since the opener
  // runs detached.
  std::string Opened() const;
  // What was opened, without waiting.
  std::string OpenedNow() const { return dir_.Read("opened"); }

 private:
  TempDir dir_;
};

}  // namespace zentest
