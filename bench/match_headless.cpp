// Headless match costs: start-up to the first menu frame, the engine and game cost of one
// match frame without drawing, and whole tournaments played by the demo bot (shots per
// second, and game time over wall time). Prints one line a figure.
// Usage: match_headless [--tournaments N]  (default 20)
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/DemoBot.h"
#include "app/GameSetup.h"
#include "bench/BenchContent.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/physics/Cloth.h"
#include "engine/platform/DataFolder.h"
#include "engine/runtime/Engine.h"
#include "game/match/GameProps.h"

namespace {

using Clock = std::chrono::steady_clock;

// CPU seconds this process has used: on a shared machine the wall clock also counts the time
// spent waiting for a core.
double CpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

double Micros(Clock::time_point a, Clock::time_point b) {
  return std::chrono::duration<double, std::micro>(b - a).count();
}

}  // namespace

int main(int argc, char** argv) {
  int wanted = 20;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--tournaments" && i + 1 < argc) {
      wanted = std::max(1, std::atoi(argv[++i]));
    } else {
      std::fprintf(stderr, "usage: match_headless [--tournaments N]\n");
      return 2;
    }
  }
  zen::Log::SetEcho(false);
  zen::Cloth::SetSimulated(false);  // as the headless game does: nothing draws the net
  if (!UseGameContent("match_headless")) return 1;
  auto folder = std::filesystem::temp_directory_path() / "zentoro-bench-match";
  std::filesystem::remove_all(folder);
  zen::DataFolder::SetOverride(folder);

  {
    auto t0 = Clock::now();
    zen::Engine engine;
    zentoro::Options options;
    zentoro::GameSetup setup(engine, options);
    setup.Start();
    engine.Frame(1.0f / 60);
    std::printf("startup_to_first_menu_frame_ms %.2f\n", Micros(t0, Clock::now()) / 1000.0);
  }

  zen::Random::Seed(7);
  zen::Engine engine;
  zentoro::Options options;
  options.demo = true;
  zentoro::GameSetup setup(engine, options);
  setup.Start();
  zentoro::DemoBot bot;
  std::vector<double> frameUs;
  int tournaments = 0, shots = 0;
  auto start = Clock::now();
  const double cpuStart = CpuSeconds();
  while (tournaments < wanted) {
    bot.BeforeFrame();
    auto t0 = Clock::now();
    engine.Frame(1.0f / 60);
    frameUs.push_back(Micros(t0, Clock::now()));
    if (bot.Over()) {
      shots += bot.Shots();
      ++tournaments;
      bot = zentoro::DemoBot();
      zentoro::GameProps::m_GameOver = false;
      engine.Scenes().LoadScene(1);  // the next tournament
    }
  }
  double seconds = Micros(start, Clock::now()) / 1e6;
  double cpuSeconds = CpuSeconds() - cpuStart;
  std::sort(frameUs.begin(), frameUs.end());
  std::printf("match_frame_headless_median_us %.1f\n", frameUs[frameUs.size() / 2]);
  std::printf("match_frame_headless_p95_us %.1f\n", frameUs[frameUs.size() * 95 / 100]);
  std::printf("tournaments %d shots %d\n", tournaments, shots);
  std::printf("headless_shots_per_second %.1f\n", shots / seconds);
  // Game time played (frames of 1/60 s) over the wall time it took.
  std::printf("headless_times_real_time %.0f\n", frameUs.size() / 60.0 / seconds);
  // The same over the CPU time the process used, which does not count waiting for a core.
  std::printf("headless_times_real_time_per_cpu %.0f\n", frameUs.size() / 60.0 / cpuSeconds);
  std::filesystem::remove_all(folder);
  return 0;
}
