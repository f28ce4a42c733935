/*
 * Plays one clip on one backend voice while keeping its own account of the time played, so
 * IsPlaying and PlaybackTime work without a backend. The playhead is an anchor position plus the
 * unscaled time since the anchor, times pitch; Play sets the anchor, and Rebase moves it to the
 * present before a pitch or loop change. Setters store the value first, then pass it to the voice
 * if a backend runs.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Current.h"
#include "engine/core/Time.h"

namespace zen {

namespace {
// std::clamp would return NaN unchanged; here it becomes the lower bound.
float Clamped(float v, float lo, float hi) {
  return std::isnan(v) ? lo : std::clamp(v, lo, hi);
}
}  // namespace

void AudioSource::Awake() {
  Voice();
}

void AudioSource::OnDestroy() {
  if (AudioBackend* audio = OwnBackend()) audio->DestroyVoice(voice_);
  voice_ = 0;
  playing_ = false;
}

void AudioSource::OnDisable() {
  Stop();
}

AudioBackend* AudioSource::Voice() {
  AudioBackend* backend = Current<AudioBackend>::Find();
  if (!backend) return nullptr;
  if (voice_ == 0 || backendId_ != backend->Id()) {
    // First use, or the engine changed backends: the old voice went with the old backend.
    voice_ = backend->CreateVoice();
    backendId_ = backend->Id();
  }
  return backend;
}

// Unlike Voice, this makes no new voice: stopping or destroying must not reach a replacement
// backend with an old voice number.
AudioBackend* AudioSource::OwnBackend() const {
  AudioBackend* backend = Current<AudioBackend>::Find();
  return voice_ != 0 && backend && backend->Id() == backendId_ ? backend : nullptr;
}

// With anchor 2 s set at time 10 and pitch 1.5, time 12 gives 2 + 2 * 1.5 = 5 s.
double AudioSource::PlayheadAt(double now) const {
  return anchorPlayhead_ + (now - anchorTime_) * pitch_;
}

void AudioSource::Rebase() {
  double now = Time::UnscaledNow();
  double head = PlayheadAt(now);
  // Folds a looping playhead into one pass, so 7 s into a 3 s clip becomes 1 s.
  if (clip_ && clip_->Length() > 0 && loop_) head = std::fmod(head, clip_->Length());
  anchorPlayhead_ = head;
  anchorTime_ = now;
}

bool AudioSource::IsPlaying() const {
  if (!playing_ || !clip_) return false;
  if (loop_) return true;
  return PlayheadAt(Time::UnscaledNow()) < clip_->Length();
}

float AudioSource::PlaybackTime() const {
  if (!IsPlaying()) return 0;
  double head = PlayheadAt(Time::UnscaledNow());
  if (loop_ && clip_->Length() > 0) head = std::fmod(head, clip_->Length());
  return static_cast<float>(head);
}

void AudioSource::SetClip(std::shared_ptr<const AudioClip> clip) {
  if (clip == clip_) return;
  Stop();
  clip_ = std::move(clip);
}

void AudioSource::SetVolume(float volume) {
  volume_ = Clamped(volume, 0.0f, 1.0f);
  if (AudioBackend* b = Voice()) b->SetVolume(voice_, volume_);
}

void AudioSource::SetPitch(float pitch) {
  pitch = Clamped(pitch, 0.0f, kMaxPitch);
  // Must precede the assignment, or time already played would be counted again at the new pitch.
  if (IsPlaying()) Rebase();
  pitch_ = pitch;
  if (AudioBackend* b = Voice()) b->SetPitch(voice_, pitch_);
}

void AudioSource::SetLoop(bool loop) {
  if (loop == loop_) return;
  // A clip that has already run out stays finished; a looping one that stops looping
  // plays out its current pass.
  if (IsPlaying())
    Rebase();
  else
    playing_ = false;
  loop_ = loop;
  if (AudioBackend* b = Voice()) b->SetLoop(voice_, loop_);
}

void AudioSource::Play() {
  if (!clip_ || !IsActiveAndEnabled()) return;
  playing_ = true;
  anchorTime_ = Time::UnscaledNow();
  anchorPlayhead_ = 0;
  if (AudioBackend* b = Voice()) b->Play(voice_, clip_, volume_, pitch_, loop_);
}

void AudioSource::Stop() {
  bool was = playing_;
  playing_ = false;
  anchorPlayhead_ = 0;
  if (AudioBackend* audio = was ? OwnBackend() : nullptr) audio->Stop(voice_);
}

}  // namespace zen
