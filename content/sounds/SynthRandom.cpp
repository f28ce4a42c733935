/*
 * Each draw steps one 64-bit state and mixes it, so the order of calls decides every value.
 */
#include "content/sounds/SynthRandom.h"

namespace zentoro {

uint64_t SynthRandom::SeedFor(uint64_t seed, std::string_view name) {
  uint64_t h = 1469598103934665603ull;  // FNV-1a
  for (char c : name) {
    h ^= static_cast<unsigned char>(c);
    h *= 1099511628211ull;
  }
  return seed ^ h;
}

uint64_t SynthRandom::Next() {
  uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

float SynthRandom::Uniform() {
  // 24 bits fit a float exactly, so the largest result is 16777215/16777216, never rounded up to
  // 1.
  return static_cast<float>(Next() >> 40) * (1.0f / 16777216.0f);
}

int SynthRandom::Range(int low, int high) {
  // An empty range uses no draw and avoids a modulo by zero.
  if (high <= low) return low;
  return low + static_cast<int>(Next() % static_cast<uint64_t>(high - low));
}

}  // namespace zentoro
