/*
 * Stores a sound as float or 16-bit samples and converts on reading. A generated clip starts with
 * only its sample count; the first read goes through Prepare, which replaces the generator with
 * its samples. That changes mutable members inside const methods without a lock, so a clip shared
 * between threads has to be prepared before they read it.
 */
#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace zen {

namespace {
// Runs in the initialiser lists, so a bad rate throws before a clip exists and Length can divide
// by the rate unchecked. It is handed name_, which must therefore stay declared before
// sampleRate_.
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
      count_(samples.size()),
      pcm16_(std::move(samples)) {}

AudioClip::AudioClip(std::string name, size_t sampleCount, int sampleRate, Generator generate)
    : name_(std::move(name)),
      sampleRate_(CheckedRate(sampleRate, name_)),
      isFloat_(false),
      count_(sampleCount),
      generate_(std::move(generate)) {
  // An empty function counts as no generator: the clip is silence and already prepared.
  if (!generate_) pcm16_.assign(count_, 0);
}

void AudioClip::Prepare() const {
  if (!generate_) return;
  Generator generate = std::move(generate_);
  // Cleared before the call, so a generator that throws is not run again and one that reads this
  // clip does not recurse.
  generate_ = nullptr;
  pcm16_.assign(count_, 0);  // silence of the right length should the generator fail
  std::vector<int16_t> made = generate();
  made.resize(count_, 0);
  pcm16_ = std::move(made);
}

float AudioClip::Length() const {
  return static_cast<float>(static_cast<double>(SampleCount()) / sampleRate_);
}

float AudioClip::Sample(size_t i) const {
  if (isFloat_) return float_[i];
  Prepare();
  // Dividing by 32768 maps -32768 to exactly -1, while 32767 ends just below 1.
  return static_cast<float>(pcm16_[i]) / 32768.0f;
}

std::vector<int16_t> AudioClip::ToPcm16() const {
  if (!isFloat_) {
    Prepare();
    return pcm16_;
  }
  std::vector<int16_t> out(float_.size());
  for (size_t i = 0; i < float_.size(); ++i) {
    float v = std::clamp(float_[i], -1.0f, 1.0f);
    // Scaling by 32767 keeps +1 within 16 bits; 0.5 becomes 16383.5 and rounds to 16384.
    out[i] = static_cast<int16_t>(std::lround(v * 32767.0f));
  }
  return out;
}

float AudioClip::Peak() const {
  Prepare();
  float peak = 0;
  for (size_t i = 0; i < SampleCount(); ++i) peak = std::max(peak, std::fabs(Sample(i)));
  return peak;
}

float AudioClip::Rms() const {
  Prepare();
  if (SampleCount() == 0) return 0;
  double sum = 0;
  for (size_t i = 0; i < SampleCount(); ++i) sum += double(Sample(i)) * Sample(i);
  return static_cast<float>(std::sqrt(sum / SampleCount()));
}

}  // namespace zen
