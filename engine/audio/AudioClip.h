#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

namespace zen {

// A mono sound held in memory: 16-bit or float PCM at a sample rate. Clips are shared
// read-only between audio sources (std::shared_ptr<const AudioClip>).
//
// A clip can also be made from a generator: its length is known at once and its samples are
// made the first time anything needs them (a sound card playing it, a read). Timing never
// needs samples, so a silent run never pays for making them.
class AudioClip {
 public:
  using Generator = std::function<std::vector<int16_t>()>;

  // Float samples are nominally in [-1, 1]; values outside are clamped when played.
  AudioClip(std::string name, std::vector<float> samples, int sampleRate);
  AudioClip(std::string name, std::vector<int16_t> samples, int sampleRate);
  // `sampleCount` is binding: what the generator makes is cut or padded with silence to it.
  AudioClip(std::string name, size_t sampleCount, int sampleRate, Generator generate);

  const std::string& Name() const { return name_; }
  int SampleRate() const { return sampleRate_; }
  size_t SampleCount() const { return isFloat_ ? float_.size() : count_; }
  // Duration in seconds at pitch 1.
  float Length() const;

  bool IsFloat() const { return isFloat_; }
  std::span<const float> FloatSamples() const { return float_; }
  std::span<const int16_t> Pcm16Samples() const {
    Prepare();
    return pcm16_;
  }
  // Makes a generated clip's samples now (at start-up, say, rather than on first play).
  void Prepare() const;
  bool IsPrepared() const { return !generate_; }
  // Sample `i` as a float in [-1, 1] whatever the storage.
  float Sample(size_t i) const;
  // The samples as 16-bit PCM (clamped), for output that takes integers only.
  std::vector<int16_t> ToPcm16() const;

  float Peak() const;
  float Rms() const;

 private:
  std::string name_;
  int sampleRate_;
  bool isFloat_;
  size_t count_ = 0;  // 16-bit samples, made or to be made
  std::vector<float> float_;
  mutable std::vector<int16_t> pcm16_;
  mutable Generator generate_;
};

}  // namespace zen
