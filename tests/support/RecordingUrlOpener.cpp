/*
 * Installs a shell script as the application's URL opener and reads back the file it appends to.
 */
#include "support/RecordingUrlOpener.h"

#include <chrono>
#include <thread>

#include "engine/platform/Application.h"

namespace zentest {

RecordingUrlOpener::RecordingUrlOpener() {
  // The script finds its folder through $0, so the log lands in dir_ whatever the working
  // directory is.
  auto script = dir_.Write("opener", "#!/bin/sh\necho \"$1\" >> \"$(dirname \"$0\")/opened\"\n");
  std::filesystem::permissions(script, std::filesystem::perms::owner_all);
  zen::Application::SetUrlOpener(script.string());
}

RecordingUrlOpener::~RecordingUrlOpener() {
  zen::Application::SetUrlOpener("");
}

std::string RecordingUrlOpener::Opened() const {
  for (int i = 0; i < 200 && OpenedNow().empty(); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  return OpenedNow();
}

}  // namespace zentest
