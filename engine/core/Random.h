#pragma once
#include <cstdint>
#include <random>

namespace zen {

// The one random generator of the process. Seeded, so a script and a seed replay a match.
class Random {
 public:
  // The seed a process starts with.
  static constexpr uint64_t kDefaultSeed = 20261222;
  static void Seed(uint64_t seed);
  // Uniform in [0, 1], both ends included.
  static float Value();
  // Uniform integer in [low, high); returns low when the range is empty.
  static int Range(int low, int high);
  // Uniform real in [low, high], both ends included.
  static float Range(float low, float high);

 private:
  static std::mt19937_64& Engine();
};

}  // namespace zen
