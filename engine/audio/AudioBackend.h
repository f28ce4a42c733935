#pragma once
#include <cstdint>
#include <memory>

namespace zen {

class AudioClip;

// Sound output. A voice is one playing channel (one per audio source). Game-side timing
// (is a source playing, how long is a clip) never depends on the backend, so a run without
// a sound card behaves exactly like one with.
class AudioBackend {
 public:
  AudioBackend() : id_(NextId()) {}
  virtual ~AudioBackend() = default;
  AudioBackend(const AudioBackend&) = delete;
  AudioBackend& operator=(const AudioBackend&) = delete;

  virtual int CreateVoice() = 0;
  virtual void DestroyVoice(int voice) = 0;
  // Plays `clip` from its start on the voice (a playing voice restarts).
  virtual void Play(int voice, const std::shared_ptr<const AudioClip>& clip, float volume,
                    float pitch, bool loop) = 0;
  virtual void Stop(int voice) = 0;
  virtual void SetVolume(int voice, float volume) = 0;
  virtual void SetPitch(int voice, float pitch) = 0;
  virtual void SetLoop(int voice, bool loop) = 0;
  virtual void SetMasterVolume(float volume) = 0;
  virtual bool IsReal() const = 0;
  // `seconds` of game time have passed (once a frame). A sound card plays on its own clock and
  // needs no telling; a recording mixes exactly that much, so it keeps to game time however
  // fast the frames run.
  virtual void Advance(double /*seconds*/) {}

  // Unique per backend object in this process, so a voice made by a backend that has since
  // been replaced is recognised as stale.
  uint64_t Id() const { return id_; }

 private:
  static uint64_t NextId() {
    static uint64_t next = 0;
    return ++next;
  }
  uint64_t id_;
};

class NullAudioBackend : public AudioBackend {
 public:
  int CreateVoice() override { return next_++; }
  void DestroyVoice(int) override {}
  void Play(int, const std::shared_ptr<const AudioClip>&, float, float, bool) override {}
  void Stop(int) override {}
  void SetVolume(int, float) override {}
  void SetPitch(int, float) override {}
  void SetLoop(int, bool) override {}
  void SetMasterVolume(float) override {}
  bool IsReal() const override { return false; }

 private:
  int next_ = 1;
};

}  // namespace zen
