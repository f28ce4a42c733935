/*
 * Holds the sample arithmetic the recipes share: mixing at a time offset, shaping the ends,
 * levelling and conversion to 16 bits. Times arrive in seconds and become sample counts through
 * rate_. Mix adds sample for sample without comparing rates, so both buffers must have the same
 * one.
 */
#include "content/sounds/SoundBuffer.h"

#include <algorithm>
#include <cmath>

namespace zentoro {

SoundBuffer::SoundBuffer(int rate, float seconds)
    : rate_(rate), s_(static_cast<size_t>(std::max(0.0f, seconds) * rate + 0.5f), 0.0f) {}

void SoundBuffer::Mix(const SoundBuffer& other, float atSeconds, float gain, bool wrap) {
  if (s_.empty()) return;
  const long n = static_cast<long>(s_.size());
  long at = std::lround(atSeconds * rate_);
  size_t from = 0;
  if (wrap) {
    // The second modulo brings a negative start onto the ring: with n = 100, -30 becomes 70.
    at = ((at % n) + n) % n;
  } else if (at < 0) {
    // Skips the part of other that lies before the buffer's start.
    from = static_cast<size_t>(-at);
    at = 0;
  }
  for (size_t i = from; i < other.Size(); ++i, ++at) {
    if (at == n) {
      if (!wrap) break;
      at = 0;
    }
    s_[static_cast<size_t>(at)] += gain * other.s_[i];
  }
}

void SoundBuffer::Gain(float gain) {
  for (float& v : s_) v *= gain;
}

void SoundBuffer::FadeIn(float seconds) {
  size_t n = std::min(s_.size(), static_cast<size_t>(seconds * rate_));
  for (size_t i = 0; i < n; ++i) s_[i] *= static_cast<float>(i) / n;
}

void SoundBuffer::FadeOut(float seconds) {
  size_t n = std::min(s_.size(), static_cast<size_t>(seconds * rate_));
  for (size_t i = 0; i < n; ++i) s_[s_.size() - 1 - i] *= static_cast<float>(i) / n;
}

float SoundBuffer::Peak() const {
  float p = 0;
  for (float v : s_) p = std::max(p, std::fabs(v));
  return p;
}

float SoundBuffer::Rms() const {
  if (s_.empty()) return 0;
  double sum = 0;
  for (float v : s_) sum += double(v) * v;
  return static_cast<float>(std::sqrt(sum / s_.size()));
}

void SoundBuffer::Normalize(float targetRms, float maxPeak) {
  float rms = Rms(), peak = Peak();
  // A silent or empty buffer stays as it is, since the divisions below need a level.
  if (rms <= 0 || peak <= 0) return;
  // The smaller gain wins: RMS 0.1 and peak 0.8 with targets 0.2 and 0.89 allow 2 and 1.11, so the
  // peak decides.
  Gain(std::min(targetRms / rms, maxPeak / peak));
}

void SoundBuffer::TrimTail(float floor) {
  float limit = Peak() * floor;
  size_t end = s_.size();
  while (end > 0 && std::fabs(s_[end - 1]) <= limit) --end;
  // Keep a few milliseconds so the last wave is not cut mid-cycle.
  end = std::min(s_.size(), end + static_cast<size_t>(rate_ / 200));
  s_.resize(end);
}

std::vector<int16_t> SoundBuffer::ToPcm16() const {
  std::vector<int16_t> pcm(s_.size());
  for (size_t i = 0; i < s_.size(); ++i)
    pcm[i] = static_cast<int16_t>(std::lround(std::clamp(s_[i], -1.0f, 1.0f) * 32767.0f));
  return pcm;
}

}  // namespace zentoro
