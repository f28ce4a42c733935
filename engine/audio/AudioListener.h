#pragma once

namespace zen {

// The global audio volume: one gain over every source, 0 (muted) to 1. Process-wide, so it
// holds across scenes and across a change of audio backend.
class AudioListener {
 public:
  static float Volume();
  // Clamped to [0, 1]; applied to the running engine's backend at once.
  static void SetVolume(float volume);

 private:
  static float& Stored();
};

}  // namespace zen
