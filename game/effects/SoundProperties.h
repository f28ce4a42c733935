#pragma once
#include <memory>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace zen {
class AudioClip;
class AudioSource;
}  // namespace zen

namespace zentoro {

// One sound slot of the bank: an audio source on the same object, the slot's clips and the
// rules for picking a clip, a volume and a pitch. Ranges are (x = low, y = high).
//
// A slot without clips plays nothing: RandomizeClip leaves the source without a clip, and a
// source without a clip does not play.
class SoundProperties : public zen::Component {
 public:
  zen::AudioSource* m_AudioSource = nullptr;  // the source on this object, found at creation
  std::vector<std::shared_ptr<const zen::AudioClip>> m_AudioClip;
  bool m_UseDelay = false;        // not read
  glm::vec2 m_Delay{0.0f, 1.0f};  // not read
  bool m_ShouldRandomSound = false;
  glm::vec2 m_Volume{0.0f, 1.0f};
  glm::vec2 m_Pitch{0.0f, 1.0f};
  bool m_UseRandomPitch = false;
  bool m_Loop = false;
  bool m_ShouldRepeat = false;  // not read
  glm::vec2 m_RepeatDelta{2.0f, 3.0f};

  std::string_view TypeName() const override { return "SoundProperties"; }
  // Binds the source, sets its loop flag, puts a clip on it and draws the pitch once.
  void Awake() override;

  // Plays the slot unless the sound option is off: a fresh clip first when the slot
  // randomizes, the volume from m_Volume, then from the start.
  void PlayThis();
  // PlayThis with the caller's volume range in place of m_Volume (impact sounds, scaled by
  // how hard the ball hit).
  void PlayWithVolume(glm::vec2 _Vol);
  void Stop();
  // A clip drawn from the list; the draw's upper end is count - 1, exclusive, so the last
  // clip of two or more is never taken.
  void RandomizeClip();
  // Random within the range when the slot randomizes, otherwise the top of the range.
  void ChangeVolume(glm::vec2 _Vol);
  // Random within m_Pitch with m_UseRandomPitch, otherwise m_Pitch.y.
  void ChangePitch();
  // The length in seconds of the clip on the source (0 without one).
  float CurrentClipLength() const;
};

}  // namespace zentoro
