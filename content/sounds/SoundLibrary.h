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

// Every sound of the game, synthesized in code: no sound files ship with the game. A sound
// has one or more variants (a kick, another kick); the same seed makes exactly the same
// samples. Clips know their length from the start; their samples are made when first
// needed (a sound card plays them) or all at once by Prepare, so a silent run (headless,
// tests of the game) never spends time on synthesis.
class SoundLibrary {
 public:
  using ClipRef = std::shared_ptr<const zen::AudioClip>;
  static constexpr uint64_t kDefaultSeed = 0x2E70A0;

  explicit SoundLibrary(uint64_t seed = kDefaultSeed);
  // The process's library, shared by every scene.
  static std::shared_ptr<const SoundLibrary> Shared();

  // The variants of a sound, by name ("Kick", "CrowdCheer", ...); empty for an unknown name.
  const std::vector<ClipRef>& Clips(std::string_view sound) const;
  std::vector<std::string> SoundNames() const;
  uint64_t Seed() const { return seed_; }
  // Makes the samples of every clip not made yet (at start-up with a sound card, so no
  // first play has to wait); returns the wall-clock milliseconds it took.
  double Prepare() const;

 private:
  uint64_t seed_;
  std::map<std::string, std::vector<ClipRef>, std::less<>> sounds_;
};

}  // namespace zentoro
