#include "engine/platform/ObscuredInt.h"

#include <random>

namespace zen {

std::uint32_t ObscuredInt::NewMask() {
  // splitmix64: cheap, and good enough that masks of neighbouring values share no pattern.
  static thread_local std::uint64_t state = [] {
    std::random_device device;
    return (static_cast<std::uint64_t>(device()) << 32) ^ device();
  }();
  for (;;) {
    std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    auto mask = static_cast<std::uint32_t>(z ^ (z >> 31));
    if (mask != 0) return mask;
  }
}

}  // namespace zen
