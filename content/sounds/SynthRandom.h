#pragma once
#include <cstdint>
#include <string_view>

namespace zentoro {

// The sound synthesizer's own generator (splitmix64): the same seed gives the same sounds on
// every platform and standard library, and drawing sounds never moves the game's generator.
class SynthRandom {
 public:
  explicit SynthRandom(uint64_t seed) : state_(seed) {}
  // A seed for one named sound, independent of the order in which sounds are built.
  static uint64_t SeedFor(uint64_t seed, std::string_view name);

  uint64_t Next();
  // Uniform in [0, 1).
  float Uniform();
  // Uniform in [low, high).
  float Range(float low, float high) { return low + (high - low) * Uniform(); }
  int Range(int low, int high);  // [low, high)
  // White noise in [-1, 1).
  float Noise() { return 2.0f * Uniform() - 1.0f; }

 private:
  uint64_t state_;
};

}  // namespace zentoro
