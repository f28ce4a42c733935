#include "engine/core/Random.h"

namespace zen {

std::mt19937_64& Random::Engine() {
  static std::mt19937_64 engine(kDefaultSeed);
  return engine;
}

void Random::Seed(uint64_t seed) {
  Engine().seed(seed);
}

float Random::Value() {
  // 2^24 + 1 evenly spaced values from 0 to 1, so both ends can come up.
  constexpr uint32_t kSteps = 1u << 24;
  std::uniform_int_distribution<uint32_t> d(0, kSteps);
  return static_cast<float>(d(Engine())) / static_cast<float>(kSteps);
}

int Random::Range(int low, int high) {
  if (high <= low) return low;
  std::uniform_int_distribution<int> d(low, high - 1);
  return d(Engine());
}

float Random::Range(float low, float high) {
  return low + (high - low) * Value();
}

}  // namespace zen
