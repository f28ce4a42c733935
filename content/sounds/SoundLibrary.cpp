/*
 * Turns a table of recipes into named clips and hands them out by sound name. The constructor runs
 * no recipe: it works out a length and a seed per clip and passes the clip a callback that can
 * render it. The callback starts its own generator from that seed, so a clip's samples do not
 * depend on which clips were rendered before it. The map is filled in the constructor, and the
 * methods here only read it afterwards.
 */
#include "content/sounds/SoundLibrary.h"

#include <chrono>

#include "content/sounds/SoundRecipes.h"
#include "engine/audio/AudioClip.h"

namespace zentoro {

namespace {

using RecipeFn = SoundBuffer (*)(SynthRandom&, int);

struct Entry {
  const char* name;
  RecipeFn recipe;
  int variants;
  float seconds;  // the length every variant's recipe makes
  int rate;
};

constexpr int kShort = SoundRecipes::kRate, kMusic = SoundRecipes::kMusicRate,
              kCrowd = SoundRecipes::kCrowdRate;

// The sounds, how many variants of each to make, and their lengths (checked against what
// the recipes make by the library's tests).
// clang-format off
constexpr Entry kSounds[] = {
    {"StartWhistle", &SoundRecipes::StartWhistle, 2, 1.45f, kShort},
    {"EndWhistle", &SoundRecipes::EndWhistle, 2, 2.3f, kShort},
    {"Kick", &SoundRecipes::Kick, 2, 0.32f, kShort},
    {"BallKick", &SoundRecipes::BallKick, 2, 0.42f, kShort},
    {"Bounce", &SoundRecipes::Bounce, 2, 0.26f, kShort},
    {"NetSwish", &SoundRecipes::NetSwish, 2, 0.85f, kShort},
    {"PostClang", &SoundRecipes::PostClang, 2, 1.8f, kShort},
    {"FrameKnock", &SoundRecipes::FrameKnock, 2, 0.5f, kShort},
    {"KeeperThud", &SoundRecipes::KeeperThud, 2, 0.36f, kShort},
    {"CrowdCheer", &SoundRecipes::CrowdCheer, 2, 3.9f, kCrowd},
    {"CrowdGroan", &SoundRecipes::CrowdGroan, 2, 2.9f, kCrowd},
    {"GoalFanfare", &SoundRecipes::GoalFanfare, 2, 1.6f, kShort},
    {"Multiplier", &SoundRecipes::MultiplierRise, 1, 0.55f, kShort},
    {"MatchAmbience", &SoundRecipes::MatchAmbience, 1, 8.0f, kCrowd},
    {"MenuMusic", &SoundRecipes::MenuMusic, 1, 8.0f, kMusic},
    {"AirHorns", &SoundRecipes::AirHorns, 2, 2.6f, kShort},
    {"FanDrums", &SoundRecipes::FanDrums, 2, 2.6f, kShort},
    {"ButtonClick", &SoundRecipes::ButtonClick, 1, 0.075f, kShort},
    {"Coins", &SoundRecipes::Coins, 2, 0.9f, kShort},
    {"Select", &SoundRecipes::Select, 1, 0.36f, kShort},
};
// clang-format on

}  // namespace

SoundLibrary::SoundLibrary(uint64_t seed) : seed_(seed) {
  for (const Entry& e : kSounds) {
    auto& clips = sounds_[e.name];
    for (int v = 0; v < e.variants; ++v) {
      std::string name = std::string(e.name) + "_" + std::to_string(v + 1);
      // Derived from the library seed and the clip's full name, such as "Kick_1" or "Kick_2", so a
      // rename can change the samples. It must be worked out before `name` is moved from below.
      const uint64_t clipSeed = SynthRandom::SeedFor(seed, name);
      // Adding 0.5 rounds to the nearest sample, since the float product can land just under a
      // whole number. The count is given out before the recipe has run, so it has to match what
      // the recipe will make.
      const size_t count = static_cast<size_t>(e.seconds * e.rate + 0.5f);
      clips.push_back(std::make_shared<const zen::AudioClip>(std::move(name), count, e.rate,
                                                             [recipe = e.recipe, clipSeed, v] {
                                                               SynthRandom rng(clipSeed);
                                                               return recipe(rng, v).ToPcm16();
                                                             }));
    }
  }
}

double SoundLibrary::Prepare() const {
  const auto start = std::chrono::steady_clock::now();
  for (const auto& [name, clips] : sounds_)
    for (const ClipRef& c : clips) c->Prepare();
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
      .count();
}

std::shared_ptr<const SoundLibrary> SoundLibrary::Shared() {
  // Built on the first call; the language guarantees that concurrent first calls construct it
  // once.
  static std::shared_ptr<const SoundLibrary> shared = std::make_shared<const SoundLibrary>();
  return shared;
}

const std::vector<SoundLibrary::ClipRef>& SoundLibrary::Clips(std::string_view sound) const {
  // A static empty vector lets an unknown name return a reference that outlives the call.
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
