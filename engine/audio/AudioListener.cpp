/*
 * Keeps one process-wide gain and hands changes to whichever backend is running, if any.
 */
#include "engine/audio/AudioListener.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioBackend.h"
#include "engine/core/Current.h"

namespace zen {

float& AudioListener::Stored() {
  static float volume = 1.0f;
  return volume;
}

float AudioListener::Volume() {
  return Stored();
}

void AudioListener::SetVolume(float volume) {
  // std::clamp would let NaN through, so NaN becomes mute first.
  if (std::isnan(volume)) volume = 0;
  Stored() = std::clamp(volume, 0.0f, 1.0f);
  if (AudioBackend* audio = Current<AudioBackend>::Find()) audio->SetMasterVolume(Stored());
}

}  // namespace zen
