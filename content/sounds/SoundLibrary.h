#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace zen {
class AudioClip;
}

namespace zentoro {

// Every sound of the game, synthesized in code when the library is made: no sound files ship
// with the game. A sound has one or more variants (a kick, another kick); the same seed
// builds exactly the same samples.
class SoundLibrary {
 public:
  using ClipRef = std::shared_ptr<const zen::AudioClip>;
  static constexpr uint64_t kDefaultSeed = 0x2E70A0;

  explicit SoundLibrary(uint64_t seed = kDefaultSeed);
  // The process's library, built on first use (start-up) and shared by every scene.
  static std::shared_ptr<const SoundLibrary> Shared();

  // The variants of a sound, by name ("Kick", "CrowdCheer", ...); empty for an unknown name.
  const std::vector<ClipRef>& Clips(std::string_view sound) const;
  std::vector<std::string> SoundNames() const;
  uint64_t Seed() const { return seed_; }
  // Wall-clock time that building took.
  double BuildMilliseconds() const { return buildMs_; }

 private:
  uint64_t seed_;
  double buildMs_ = 0;
  std::map<std::string, std::vector<ClipRef>, std::less<>> sounds_;
};

}  // namespace zentoro
