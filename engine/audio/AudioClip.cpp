#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace zen {

namespace {
int CheckedRate(int sampleRate, const std::string& name) {
  if (sampleRate <= 0)
    throw std::invalid_argument("audio clip \"" + name + "\": sample rate must be positive");
  return sampleRate;
}
}  // namespace

AudioClip::AudioClip(std::string name, std::vector<float> samples, int sampleRate)
    : name_(std::move(name)),
      sampleRate_(CheckedRate(sampleRate, name_)),
      isFloat_(true),
      float_(std::move(samples)) {}

AudioClip::AudioClip(std::string name, std::vector<int16_t> samples, int sampleRate)
    : name_(std::move(name)),
      sampleRate_(CheckedRate(sampleRate, name_)),
      isFloat_(false),
      pcm16_(std::move(samples)) {}

float AudioClip::Length() const {
  return static_cast<float>(static_cast<double>(SampleCount()) / sampleRate_);
}

float AudioClip::Sample(size_t i) const {
  if (isFloat_) return float_[i];
  return static_cast<float>(pcm16_[i]) / 32768.0f;
}

std::vector<int16_t> AudioClip::ToPcm16() const {
  if (!isFloat_) return pcm16_;
  std::vector<int16_t> out(float_.size());
  for (size_t i = 0; i < float_.size(); ++i) {
    float v = std::clamp(float_[i], -1.0f, 1.0f);
    out[i] = static_cast<int16_t>(std::lround(v * 32767.0f));
  }
  return out;
}

float AudioClip::Peak() const {
  float peak = 0;
  for (size_t i = 0; i < SampleCount(); ++i) peak = std::max(peak, std::fabs(Sample(i)));
  return peak;
}

float AudioClip::Rms() const {
  if (SampleCount() == 0) return 0;
  double sum = 0;
  for (size_t i = 0; i < SampleCount(); ++i) sum += double(Sample(i)) * Sample(i);
  return static_cast<float>(std::sqrt(sum / SampleCount()));
}

}  // namespace zen
