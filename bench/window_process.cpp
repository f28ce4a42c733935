// The game as a player meets it, process by process, beside the bare SDL + GL window
// (clear_swap) in the same run: start-up to the first drawn menu frame, the CPU an idle menu
// burns, and the peak memory of a windowed match and of a headless tournament. Prints one
// line a figure. Needs a display (run it under xvfb-run).
// Usage: window_process [--runs N] [--idle-seconds S] [--idle-rounds N]
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

struct Run {
  double wallMs = 0, cpuMs = 0, peakMb = 0;
  int status = -1;
};

// `extraEnv` ("NAME=value") is added to this process's environment for the child.
pid_t Spawn(const std::vector<std::string>& args, const fs::path& log,
            const std::vector<std::string>& extraEnv = {}) {
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  std::vector<char*> env;
  for (char** e = environ; *e; ++e) env.push_back(*e);
  for (const std::string& e : extraEnv) env.push_back(const_cast<char*>(e.c_str()));
  env.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_adddup2(&actions, 1, 2);
  pid_t pid = -1;
  if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), env.data()) != 0) pid = -1;
  posix_spawn_file_actions_destroy(&actions);
  return pid;
}

Run Reap(pid_t pid, Clock::time_point started) {
  Run r;
  struct rusage use {};
  int status = 0;
  if (wait4(pid, &status, 0, &use) != pid) return r;
  r.wallMs = std::chrono::duration<double, std::milli>(Clock::now() - started).count();
  r.cpuMs = (use.ru_utime.tv_sec + use.ru_stime.tv_sec) * 1e3 +
            (use.ru_utime.tv_usec + use.ru_stime.tv_usec) / 1e3;
  r.peakMb = use.ru_maxrss / 1024.0;
  r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return r;
}

Run RunToEnd(const std::vector<std::string>& args, const fs::path& log) {
  auto t0 = Clock::now();
  pid_t pid = Spawn(args, log);
  if (pid < 0) return {};
  return Reap(pid, t0);
}

// CPU seconds (user + system) a running process has used so far.
double CpuSeconds(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
  std::string text((std::istreambuf_iterator<char>(in)), {});
  size_t close = text.rfind(')');
  if (close == std::string::npos) return 0;
  std::vector<std::string> fields;
  size_t at = close + 2;
  while (at < text.size()) {
    size_t end = text.find(' ', at);
    if (end == std::string::npos) end = text.size();
    fields.push_back(text.substr(at, end - at));
    at = end + 1;
  }
  // Fields 14 and 15 of the file (utime, stime), counted from the state at field 3.
  if (fields.size() < 13) return 0;
  return (std::atof(fields[11].c_str()) + std::atof(fields[12].c_str())) / sysconf(_SC_CLK_TCK);
}

double Median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

void Write(const fs::path& path, const std::string& text) {
  std::ofstream(path) << text;
}

}  // namespace

int main(int argc, char** argv) {
  int runs = 7;
  double idleSeconds = 5;
  int idleRounds = 3;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--runs" && i + 1 < argc)
      runs = std::max(1, std::atoi(argv[++i]));
    else if (a == "--idle-seconds" && i + 1 < argc)
      idleSeconds = std::max(1.0, std::atof(argv[++i]));
    else if (a == "--idle-rounds" && i + 1 < argc)
      idleRounds = std::max(1, std::atoi(argv[++i]));
    else {
      std::fprintf(stderr,
                   "usage: window_process [--runs N] [--idle-seconds S] [--idle-rounds N]\n");
      return 2;
    }
  }
  if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) {
    std::fprintf(stderr, "window_process: needs a display; run it under xvfb-run\n");
    return 1;
  }
  const std::string game = ZEN_BINARY, floor = ZEN_CLEAR_SWAP;
  fs::path dir = fs::temp_directory_path() / ("zentoro-window-process-" + std::to_string(getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  const std::string data = (dir / "data").string();
  Write(dir / "first_frame.txt", "frames 1\nquit\n");
  Write(dir / "match.txt",
        "wait 1.5\ntap Btn_ActionClose\nwait 0.5\ntap Btn_Tournament\nwait 4\n"
        "swipe-ball 0 300 0.2\nwait 4\nquit\n");
  const fs::path log = dir / "log.txt";

  // Start-up: launch to the first drawn menu frame and out again, A B A B ... after one of
  // each to warm the file cache.
  RunToEnd({floor, "--once"}, log);
  RunToEnd({game, "--script", (dir / "first_frame.txt").string(), "--data-dir", data}, log);
  std::vector<double> gameMs, floorMs, ratios;
  Run floorRun, gameRun;
  for (int i = 0; i < runs; ++i) {
    floorRun = RunToEnd({floor, "--once"}, log);
    gameRun =
        RunToEnd({game, "--script", (dir / "first_frame.txt").string(), "--data-dir", data}, log);
    if (floorRun.status != 0 || gameRun.status != 0) {
      std::fprintf(stderr, "window_process: a start-up run failed; see %s\n", log.c_str());
      return 1;
    }
    floorMs.push_back(floorRun.wallMs);
    gameMs.push_back(gameRun.wallMs);
    ratios.push_back(gameRun.wallMs / floorRun.wallMs);
  }
  std::printf("startup_first_menu_frame_ms %.1f\n", Median(gameMs));
  std::printf("startup_bare_window_ms %.1f\n", Median(floorMs));
  std::printf("startup_ratio %.2f\n", Median(ratios));

  // Idle menu: the game left alone at its menu, as a player would, once the house ad that
  // opens over it at start is closed (the script then hands the game over to the clock, as
  // a player's window runs). Beside it, in turn, the same menu at every refresh
  // (ZENTORO_FULL_RATE: what the lower rate for ambient motion saves) and drawn whole at
  // every refresh (with ZENTORO_FULL_REDRAW: what drawing only the changed parts saves).
  {
    Write(dir / "idle.txt", "wait 1.5\ntap Btn_ActionClose\nplay-on\n");
    auto idleShare = [&](const std::vector<std::string>& env) {
      auto t0 = Clock::now();
      pid_t pid =
          Spawn({game, "--script", (dir / "idle.txt").string(), "--data-dir", data}, log, env);
      std::this_thread::sleep_for(std::chrono::seconds(5));  // the ad closed and put away
      double c0 = CpuSeconds(pid);
      auto w0 = Clock::now();
      std::this_thread::sleep_for(std::chrono::duration<double>(idleSeconds));
      double c1 = CpuSeconds(pid);
      double w = std::chrono::duration<double>(Clock::now() - w0).count();
      kill(pid, SIGTERM);  // closes the window as a player would
      Run idle = Reap(pid, t0);
      if (idle.status != 0)
        std::fprintf(stderr, "window_process: the idle menu run exited with %d\n", idle.status);
      return 100.0 * (c1 - c0) / w;
    };
    std::vector<double> parts, fullRate, whole;
    for (int i = 0; i < std::max(1, idleRounds); ++i) {
      parts.push_back(idleShare({}));
      fullRate.push_back(idleShare({"ZENTORO_FULL_RATE=1"}));
      whole.push_back(idleShare({"ZENTORO_FULL_RATE=1", "ZENTORO_FULL_REDRAW=1"}));
    }
    std::printf("idle_menu_cpu_percent_of_one_core %.1f\n", Median(parts));
    std::printf("idle_menu_full_rate_cpu_percent_of_one_core %.1f\n", Median(fullRate));
    std::printf("idle_menu_full_redraw_cpu_percent_of_one_core %.1f\n", Median(whole));
  }

  // Peak memory: the menu, a tournament started from it and one kick, in the window; a whole
  // tournament played by the demo bot headless; the bare window beside them.
  Run match = RunToEnd({game, "--script", (dir / "match.txt").string(), "--data-dir", data}, log);
  Run headless = RunToEnd({game, "--headless", "--demo", "--seed", "3", "--data-dir", data}, log);
  std::printf("memory_windowed_match_peak_mb %.1f\n", match.peakMb);
  std::printf("memory_headless_tournament_peak_mb %.1f\n", headless.peakMb);
  std::printf("memory_bare_window_peak_mb %.1f\n", floorRun.peakMb);
  if (match.status != 0 || headless.status != 0)
    std::fprintf(stderr, "window_process: a memory run exited with %d / %d; see %s\n", match.status,
                 headless.status, log.c_str());
  fs::remove_all(dir);
  return 0;
}
