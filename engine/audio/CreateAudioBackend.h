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
  // When set, nothing goes to the speakers: OpenAL Soft's wave writer records the mixed
  // output into this WAV file (complete once the backend is destroyed). OpenAL Soft reads
  // its settings once per process, so capture must be chosen before the first device of the
  // process opens, and a process captures to one file only.
  std::string captureWavPath;
};

// The audio backend for the engine (Engine::SetAudio). Falls back to the null backend, with
// one log line, when no device opens: the game then runs silently with the same timing.
std::unique_ptr<AudioBackend> CreateAudioBackend(const AudioOptions& options);

}  // namespace zen
