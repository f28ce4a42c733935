#include "engine/audio/CreateAudioBackend.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/audio/OpenAlAudioBackend.h"
#include "engine/core/Log.h"

namespace zen {

namespace {

// How this process has set up OpenAL Soft so far: its configuration is read once, at the
// first device that opens, and holds from then on.
struct LibrarySetup {
  bool used = false;
  std::string capturePath;  // empty: normal output
};

LibrarySetup& Setup() {
  static LibrarySetup setup;
  return setup;
}

// OpenAL Soft's configuration substitutes $NAME in values; a literal dollar is "$$".
std::string ConfigValue(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c == '$') out += '$';
    out += c;
  }
  return out;
}

std::string ConfPath(const std::string& wavPath) {
  return wavPath + ".alsoft.conf";
}

bool PrepareCapture(const std::string& wavPath) {
  const std::string confPath = ConfPath(wavPath);
  std::ofstream conf(confPath, std::ios::trunc);
  conf << "[general]\ndrivers = wave\n\n[wave]\nfile = " << ConfigValue(wavPath) << "\n";
  conf.close();
  if (!conf) return false;
  setenv("ALSOFT_CONF", confPath.c_str(), 1);
  setenv("ALSOFT_DRIVERS", "wave", 1);
  return true;
}

std::unique_ptr<AudioBackend> Silent(const std::string& why) {
  Log::Line("Audio: " + why + ", playing silently");
  return std::make_unique<NullAudioBackend>();
}

}  // namespace

std::unique_ptr<AudioBackend> CreateAudioBackend(const AudioOptions& options) {
  if (!options.enabled) return std::make_unique<NullAudioBackend>();

  LibrarySetup& setup = Setup();
  const std::string& capture = options.captureWavPath;
  if (setup.used && capture != setup.capturePath)
    return Silent(capture.empty() ? "audio output was set up for capture in this process"
                                  : "capture must be chosen before the first audio device opens");
  if (!capture.empty() && !setup.used && !PrepareCapture(capture))
    return Silent("cannot write the capture settings next to " + capture);
  // OpenAL Soft's own error lines repeat what the one line below says.
  setenv("ALSOFT_LOGLEVEL", "0", 0);
  // Without sound devices ALSA cannot open anything and its library prints its failure to
  // standard error; leave it out of the drivers OpenAL Soft tries.
  if (capture.empty() && !std::filesystem::exists("/dev/snd")) setenv("ALSOFT_DRIVERS", "-alsa", 0);
  setup.used = true;
  setup.capturePath = capture;

  std::string error;
  auto backend = OpenAlAudioBackend::Open(options.deviceName, &error);
  // The settings were read as the device opened; they are of no further use.
  if (!capture.empty()) std::remove(ConfPath(capture).c_str());
  if (!backend) return Silent(error);
  return backend;
}

}  // namespace zen
