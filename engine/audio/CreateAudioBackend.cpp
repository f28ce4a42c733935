#include "engine/audio/CreateAudioBackend.h"

#include <cstdlib>
#include <filesystem>

#include "engine/audio/OpenAlAudioBackend.h"
#include "engine/core/Log.h"

namespace zen {

namespace {

std::unique_ptr<AudioBackend> Silent(const std::string& why) {
  Log::Line("Audio: " + why + ", playing silently");
  return std::make_unique<NullAudioBackend>();
}

}  // namespace

std::unique_ptr<AudioBackend> CreateAudioBackend(const AudioOptions& options) {
  if (!options.enabled) return std::make_unique<NullAudioBackend>();

  // OpenAL Soft's own error lines repeat what the one line below says.
  setenv("ALSOFT_LOGLEVEL", "0", 0);
  std::string error;
  std::unique_ptr<OpenAlAudioBackend> backend;
  if (!options.captureWavPath.empty()) {
    backend = OpenAlAudioBackend::OpenRecording(options.captureWavPath, &error);
  } else {
    // Without sound devices ALSA cannot open anything and its library prints its failure to
    // standard error; leave it out of the drivers OpenAL Soft tries.
    if (!std::filesystem::exists("/dev/snd")) setenv("ALSOFT_DRIVERS", "-alsa", 0);
    backend = OpenAlAudioBackend::Open(options.deviceName, &error);
  }
  if (!backend) return Silent(error);
  return backend;
}

}  // namespace zen
