#pragma once
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/audio/AudioBackend.h"

namespace zen {

class GameTimeRecording;

// Sound output through OpenAL Soft: one AL source per voice, one AL buffer per clip (made
// on the clip's first play and kept while the clip lives). Sources are head-relative at the
// listener, so nothing is panned or attenuated; the global volume is the listener's gain.
// All calls come from the main thread.
//
// A recording backend plays to no sound card: OpenAL Soft mixes on a loopback device only as
// game time passes (Advance), into a WAV file.
class OpenAlAudioBackend : public AudioBackend {
 public:
  // Opens the named output device (empty: the default one). Returns null when no device or
  // context can be had; `error` then says why.
  static std::unique_ptr<OpenAlAudioBackend> Open(const std::string& deviceName,
                                                  std::string* error);
  // Opens a loopback device that records to `wavPath` (44.1 kHz stereo, float) in step with
  // game time. Returns null, with the reason in `error`, when this OpenAL cannot render on
  // request or the file cannot be created.
  static std::unique_ptr<OpenAlAudioBackend> OpenRecording(const std::string& wavPath,
                                                           std::string* error);
  ~OpenAlAudioBackend() override;

  int CreateVoice() override;
  void DestroyVoice(int voice) override;
  void Play(int voice, const std::shared_ptr<const AudioClip>& clip, float volume, float pitch,
            bool loop) override;
  void Stop(int voice) override;
  void SetVolume(int voice, float volume) override;
  void SetPitch(int voice, float pitch) override;
  void SetLoop(int voice, bool loop) override;
  void SetMasterVolume(float volume) override;
  bool IsReal() const override { return true; }
  void Advance(double seconds) override;

  const std::string& DeviceName() const { return deviceName_; }
  // What the device reports as playing on the voice (for tests).
  bool VoiceIsPlaying(int voice);
  size_t CachedBuffers() const { return buffers_.size(); }

 private:
  struct Voice {
    unsigned source = 0;
    std::shared_ptr<const AudioClip> clip;  // keeps the buffer's clip alive while attached
  };
  struct Buffer {
    std::weak_ptr<const AudioClip> clip;
    unsigned buffer = 0;
  };

  // The device and context are OpenAL's ALCdevice and ALCcontext (kept opaque here).
  OpenAlAudioBackend(void* device, void* context);
  void Bind();
  Voice* Find(int voice);
  unsigned BufferFor(const std::shared_ptr<const AudioClip>& clip);
  void DropDeadBuffers();

  void* device_;
  void* context_;
  std::string deviceName_;
  bool floatFormat_ = false;
  int nextVoice_ = 1;
  std::unordered_map<int, Voice> voices_;
  std::unordered_map<const AudioClip*, Buffer> buffers_;
  std::unique_ptr<GameTimeRecording> recording_;  // null: a device that plays on its own
};

}  // namespace zen
