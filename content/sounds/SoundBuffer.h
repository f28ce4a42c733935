#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace zentoro {

// A mono float signal being synthesized, with the few operations the recipes share.
// A "looped" buffer treats its end as joined to its start: mixing wraps around, so a sound
// placed near the end carries on at the beginning and the loop has no seam.
class SoundBuffer {
 public:
  SoundBuffer(int rate, float seconds);

  int Rate() const { return rate_; }
  size_t Size() const { return s_.size(); }
  float Seconds() const { return static_cast<float>(s_.size()) / rate_; }
  float TimeAt(size_t i) const { return static_cast<float>(i) / rate_; }
  float& operator[](size_t i) { return s_[i]; }
  float operator[](size_t i) const { return s_[i]; }
  std::vector<float>& Samples() { return s_; }
  const std::vector<float>& Samples() const { return s_; }

  // Adds `other` starting at `atSeconds`, scaled by `gain`. With `wrap`, what falls past the
  // end continues from the start; otherwise it is cut.
  void Mix(const SoundBuffer& other, float atSeconds, float gain = 1.0f, bool wrap = false);
  void Gain(float gain);
  void FadeIn(float seconds);
  void FadeOut(float seconds);
  // Runs a filter (anything with float Process(float)) over the signal. Circular: the filter
  // first runs over the whole signal once to settle, so the output at the start follows on
  // from the end (for loops).
  template <class Processor>
  void Filter(Processor& f, bool circular = false) {
    if (circular)
      for (float v : s_) f.Process(v);
    for (float& v : s_) v = f.Process(v);
  }

  float Peak() const;
  float Rms() const;
  // Scales towards `targetRms`, but never past a peak of `maxPeak`.
  void Normalize(float targetRms, float maxPeak);
  // Cuts trailing near-silence (below `floor` of the peak) after the last sound.
  void TrimTail(float floor = 0.001f);

  // 16-bit samples, clamped to full scale.
  std::vector<int16_t> ToPcm16() const;

 private:
  int rate_;
  std::vector<float> s_;
};

}  // namespace zentoro
