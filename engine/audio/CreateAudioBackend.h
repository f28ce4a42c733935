#pragma once
#include <memory>
#include <string>

#include "engine/audio/AudioBackend.h"

namespace zen {

struct AudioOptions {
  // false: the silent null backend, no device is opened.
  bool enabled = true;
  // Output device to open; empty for the system's default.
  std::string deviceName;
  // When set, nothing goes to the speakers: what plays is recorded into this WAV file, mixed
  // as game time passes (Engine::Frame), so the recording lines up with the game's clock
  // whatever the machine's load. The file is valid at any moment of the recording.
  std::string captureWavPath;
};

// The audio backend for the engine (Engine::SetAudio). Falls back to the null backend, with
// one log line, when no device opens: the game then runs silently with the same timing.
std::unique_ptr<AudioBackend> CreateAudioBackend(const AudioOptions& options);

}  // namespace zen
