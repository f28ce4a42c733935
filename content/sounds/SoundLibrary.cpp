#include "content/sounds/SoundLibrary.h"

#include <chrono>

#include "content/sounds/SoundRecipes.h"
#include "engine/audio/AudioClip.h"

namespace zentoro {

namespace {

using Recipe = SoundBuffer (*)(SynthRandom&, int);

struct Entry {
  const char* name;
  Recipe recipe;
  int variants;
};

// The sounds and how many variants of each to make.
constexpr Entry kSounds[] = {
    {"StartWhistle", &SoundRecipes::StartWhistle, 2},
    {"EndWhistle", &SoundRecipes::EndWhistle, 2},
    {"Kick", &SoundRecipes::Kick, 2},
    {"BallKick", &SoundRecipes::BallKick, 2},
    {"Bounce", &SoundRecipes::Bounce, 2},
    {"NetSwish", &SoundRecipes::NetSwish, 2},
    {"PostClang", &SoundRecipes::PostClang, 2},
    {"FrameKnock", &SoundRecipes::FrameKnock, 2},
    {"KeeperThud", &SoundRecipes::KeeperThud, 2},
    {"CrowdCheer", &SoundRecipes::CrowdCheer, 2},
    {"CrowdGroan", &SoundRecipes::CrowdGroan, 2},
    {"GoalFanfare", &SoundRecipes::GoalFanfare, 2},
    {"Multiplier", &SoundRecipes::MultiplierRise, 1},
    {"MatchAmbience", &SoundRecipes::MatchAmbience, 1},
    {"MenuMusic", &SoundRecipes::MenuMusic, 1},
    {"AirHorns", &SoundRecipes::AirHorns, 2},
    {"FanDrums", &SoundRecipes::FanDrums, 2},
    {"ButtonClick", &SoundRecipes::ButtonClick, 1},
    {"Coins", &SoundRecipes::Coins, 2},
    {"Select", &SoundRecipes::Select, 1},
};

}  // namespace

SoundLibrary::SoundLibrary(uint64_t seed) : seed_(seed) {
  const auto start = std::chrono::steady_clock::now();
  for (const Entry& e : kSounds) {
    auto& clips = sounds_[e.name];
    for (int v = 0; v < e.variants; ++v) {
      const std::string name = std::string(e.name) + "_" + std::to_string(v + 1);
      SynthRandom rng(SynthRandom::SeedFor(seed, name));
      clips.push_back(e.recipe(rng, v).ToClip(name));
    }
  }
  buildMs_ =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

std::shared_ptr<const SoundLibrary> SoundLibrary::Shared() {
  static std::shared_ptr<const SoundLibrary> shared = std::make_shared<const SoundLibrary>();
  return shared;
}

const std::vector<SoundLibrary::ClipRef>& SoundLibrary::Clips(std::string_view sound) const {
  static const std::vector<ClipRef> none;
  auto it = sounds_.find(sound);
  return it == sounds_.end() ? none : it->second;
}

std::vector<std::string> SoundLibrary::SoundNames() const {
  std::vector<std::string> names;
  for (const auto& [name, clips] : sounds_) names.push_back(name);
  return names;
}

}  // namespace zentoro
