#pragma once
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace zen {

// A mono sound held in memory: 16-bit or float PCM at a sample rate. Clips are shared
// read-only between audio sources (std::shared_ptr<const AudioClip>).
class AudioClip {
 public:
  // Float samples are nominally in [-1, 1]; values outside are clamped when played.
  AudioClip(std::string name, std::vector<float> samples, int sampleRate);
  AudioClip(std::string name, std::vector<int16_t> samples, int sampleRate);

  const std::string& Name() const { return name_; }
  int SampleRate() const { return sampleRate_; }
  size_t SampleCount() const { return isFloat_ ? float_.size() : pcm16_.size(); }
  // Duration in seconds at pitch 1.
  float Length() const;

  bool IsFloat() const { return isFloat_; }
  std::span<const float> FloatSamples() const { return float_; }
  std::span<const int16_t> Pcm16Samples() const { return pcm16_; }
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
  std::vector<float> float_;
  std::vector<int16_t> pcm16_;
};

}  // namespace zen
