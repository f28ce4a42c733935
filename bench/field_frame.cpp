// What the people on the field cost: placing a level (its wall from the pool, its eight keeper
// models), and a headless match frame with the drawn figures' colliders against the same
// frame with one capsule a figure, measured side by side in one run. Prints one line a figure.
// Usage: field_frame [--frames N]  (default 600)
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/GameSetup.h"
#include "bench/BenchContent.h"
#include "content/levels/LevelTemplate.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/platform/DataFolder.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/Scene.h"
#include "game/Tags.h"
#include "game/match/GameLogic.h"
#include "game/match/GameProps.h"

namespace {

using Clock = std::chrono::steady_clock;

double Micros(Clock::time_point a, Clock::time_point b) {
  return std::chrono::duration<double, std::micro>(b - a).count();
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0.0 : v[v.size() / 2];
}

// Leaves each figure (tag "FootballUnit" or "Goalkeeper" with colliders) one capsule.
void OneCapsuleEach(zen::Scene& scene) {
  for (const auto& o : scene.Objects()) {
    if (!o->CompareTag(zentoro::tags::FootballUnit) && !o->CompareTag(zentoro::tags::Goalkeeper))
      continue;
    bool kept = false;
    for (const auto& c : o->Components()) {
      auto* collider = dynamic_cast<zen::Collider*>(c.get());
      if (!collider) continue;
      const bool capsule = dynamic_cast<zen::CapsuleCollider*>(collider) != nullptr;
      collider->SetEnabled(capsule && !kept);
      kept = kept || capsule;
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  int frames = 600;
  for (int i = 1; i + 1 < argc; ++i)
    if (std::string(argv[i]) == "--frames") frames = std::max(60, std::atoi(argv[i + 1]));
  if (!UseGameContent("field_frame")) return 1;
  zen::Log::SetEcho(false);
  auto folder = std::filesystem::temp_directory_path() / "zentoro-bench-field";
  std::filesystem::remove_all(folder);
  zen::DataFolder::SetOverride(folder);

  zen::Engine engine;
  zentoro::Options options;
  options.mode = "practice";
  zentoro::GameSetup setup(engine, options);
  setup.Start();
  engine.Frame(1.0f / 60);
  zentoro::GameLogic& logic = *zentoro::GameLogic::instance;
  // The biggest wall: the last tournament level, again and again.
  zen::TemplateRef biggest;
  for (const zen::TemplateRef& t : logic.levels)
    if (t) biggest = t;
  logic.practiceLevels = {biggest};

  // Placement: the fade removes the level, the next frame places a new one (wall and keepers).
  std::vector<double> place;
  for (int i = 0; i < 60; ++i) {
    zen::Scene::Active().Destroy(logic.level.Get());
    engine.Frame(1.0f / 60);  // removed at the end of this frame
    auto t0 = Clock::now();
    engine.Frame(1.0f / 60);  // placed and set up
    place.push_back(Micros(t0, Clock::now()));
  }
  std::printf("level_placement_frame_median_us %.1f\n", Median(place));

  // The same frames, drawn figures against one capsule each, taken in turns of 60 frames so
  // that the machine's load falls on both alike.
  std::vector<double> drawn, capsules;
  for (int round = 0; round < frames / 60; ++round) {
    for (bool single : {false, true}) {
      zen::Scene::Active().Destroy(logic.level.Get());
      engine.Frame(1.0f / 60);
      engine.Frame(1.0f / 60);
      if (single) OneCapsuleEach(zen::Scene::Active());
      for (int f = 0; f < 60; ++f) {
        auto t0 = Clock::now();
        engine.Frame(1.0f / 60);
        (single ? capsules : drawn).push_back(Micros(t0, Clock::now()));
      }
    }
  }
  const double a = Median(drawn), b = Median(capsules);
  std::printf("match_frame_drawn_figures_median_us %.1f\n", a);
  std::printf("match_frame_one_capsule_each_median_us %.1f\n", b);
  std::printf("drawn_over_capsule_ratio %.2f\n", b > 0 ? a / b : 0.0);
  std::filesystem::remove_all(folder);
  return 0;
}
