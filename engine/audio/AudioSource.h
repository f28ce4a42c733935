#pragma once
#include <cstdint>
#include <memory>
#include <string_view>

#include "engine/core/Component.h"

namespace zen {

class AudioClip;
class AudioBackend;

// Plays one clip at a time on its own voice of the engine's audio backend.
//
// Whether the source is playing follows the engine's unscaled frame time
// (Time::UnscaledNow), not the sound card: a clip started at t plays until
// t + length / pitch, and a looping clip plays until stopped. Unscaled, because a
// sound card keeps playing while the game's time scale is 0 (a paused match), and the
// state must read the same with the null backend as with a real device.
//
// Volume is clamped to [0, 1] and pitch to [0, 10]; pitch 0 holds the playhead still.
// A disabled source, or one on an inactive object, does not start and stops when it is
// switched off.
class AudioSource : public Component {
 public:
  static constexpr float kMaxPitch = 10.0f;

  std::string_view TypeName() const override { return "AudioSource"; }
  void Awake() override;
  void OnDestroy() override;
  void OnDisable() override;

  const std::shared_ptr<const AudioClip>& Clip() const { return clip_; }
  // Changing the clip stops a playing source.
  void SetClip(std::shared_ptr<const AudioClip> clip);
  float Volume() const { return volume_; }
  void SetVolume(float volume);
  float Pitch() const { return pitch_; }
  void SetPitch(float pitch);
  bool Loop() const { return loop_; }
  void SetLoop(bool loop);

  // From the start of the clip; a playing source restarts. Without a clip nothing plays.
  void Play();
  void Stop();
  bool IsPlaying() const;
  // Seconds into the clip (within one pass for a looping clip); 0 when not playing.
  float PlaybackTime() const;

 private:
  AudioBackend* Voice();
  // The running backend when it made this source's voice; null otherwise.
  AudioBackend* OwnBackend() const;
  double PlayheadAt(double now) const;
  // Moves the playhead anchor to now, so a change of pitch or loop applies from here on.
  void Rebase();

  std::shared_ptr<const AudioClip> clip_;
  float volume_ = 1.0f;
  float pitch_ = 1.0f;
  bool loop_ = false;
  bool playing_ = false;
  double anchorTime_ = 0;      // unscaled time of the anchor
  double anchorPlayhead_ = 0;  // clip seconds at the anchor
  int voice_ = 0;
  uint64_t backendId_ = 0;
};

}  // namespace zen
