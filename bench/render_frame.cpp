// Full frame time of a match at 640 x 960 drawn with GLES 3.0 (on the software rasterizer
// when run under Xvfb), and the CPU time of gathering one frame's draw list. Prints one
// line a figure.
// Usage: render_frame [--frames N] [--stadium K] [--screenshots DIR] [--offscreen]
//   (run under xvfb-run -a -s "-screen 0 1280x1024x24" when there is no display)
// --screenshots writes one picture of each stadium's match into DIR. Frames are drawn as a
// player's window draws them, straight into the window; --offscreen draws them into the
// device-sized target and copies that into the window, as scripted runs with screenshots do.
#include <GLES3/gl3.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/BenchContent.h"
#include "content/GameBuildList.h"
#include "content/catalogue/Catalogue.h"
#include "engine/core/Log.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Window.h"
#include "engine/render/DrawList.h"
#include "engine/render/GlesRenderBackend.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/Scene.h"
#include "game/economy/InventoryController.h"
#include "game/match/GameProps.h"

namespace {

struct Figures {
  double median, p95;
};

Figures Summarise(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return {v[v.size() / 2], v[std::min(v.size() - 1, v.size() * 95 / 100)]};
}

double Ms(std::chrono::steady_clock::duration d) {
  return std::chrono::duration<double, std::milli>(d).count();
}

double ProcessCpuMs() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

}  // namespace

int main(int argc, char** argv) {
  int frames = 300, stadium = 0;
  bool offscreen = false;
  std::string shots;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--frames" && i + 1 < argc)
      frames = std::max(10, std::atoi(argv[++i]));
    else if (a == "--stadium" && i + 1 < argc)
      stadium = std::clamp(std::atoi(argv[++i]), 0, 3);
    else if (a == "--screenshots" && i + 1 < argc)
      shots = argv[++i];
    else if (a == "--offscreen")
      offscreen = true;
    else {
      std::fprintf(stderr,
                   "usage: render_frame [--frames N] [--stadium K] [--screenshots DIR] "
                   "[--offscreen]\n");
      return 2;
    }
  }
  zen::Log::SetEcho(false);
  if (!UseGameContent("render_frame")) return 1;
  auto data = std::filesystem::temp_directory_path() / "zentoro_render_bench";
  std::filesystem::create_directories(data);
  zen::DataFolder::SetOverride(data);

  zen::Window window;  // outlives the engine, whose renderer needs its GL context to the end
  zen::Engine engine;  // a 640 x 960 device screen
  zen::Window::Options wo;
  wo.width = 640;
  wo.height = 960;
  wo.vsync = false;
  wo.paceToDisplay = false;  // frames back to back
  wo.screenFollowsWindow = false;
  std::string why = window.Open(wo);
  if (!why.empty()) {
    std::fprintf(stderr, "render_frame: %s; run it under xvfb-run\n", why.c_str());
    return 1;
  }
  std::string error;
  auto backend = zen::GlesRenderBackend::Create(window, &error);
  if (!backend) {
    std::fprintf(stderr, "render_frame: %s\n", error.c_str());
    return 1;
  }
  zen::GlesRenderBackend* gles = backend.get();
  engine.SetRenderer(std::move(backend));
  std::printf("renderer %s\n", reinterpret_cast<const char*>(glGetString(GL_RENDERER)));

  engine.Scenes().SetBuildList(zentoro::MakeBuildList());
  zentoro::InventoryController::SetPrices(zentoro::Catalogue::BallPrices(),
                                          zentoro::Catalogue::StadiumPrices(),
                                          zentoro::Catalogue::GuardPrices());
  zentoro::InventoryController::Load();
  zentoro::GameProps::m_GameType = zentoro::GameType::Tournament;

  auto frame = [&] {
    engine.Frame(1.0f / 60);
    window.PumpEvents();
    window.Swap();
  };
  if (!shots.empty()) {
    gles->drawOffscreen = true;  // the device screen's picture, kept for the screenshot
    std::filesystem::create_directories(shots);
    for (int k = 0; k < 4; ++k) {
      engine.Scenes().LoadSceneImmediately(k + 1);
      for (int i = 0; i < 90; ++i) frame();
      std::string path = shots + "/stadium_" + std::to_string(k + 1) + ".png";
      if (!engine.Renderer().Screenshot(path))
        std::fprintf(stderr, "cannot write %s\n", path.c_str());
    }
  }

  // Timed as a player's window draws: straight into the window (--offscreen: into the
  // offscreen target and copied, as scripted runs that take screenshots do).
  gles->drawOffscreen = offscreen;
  engine.Scenes().LoadSceneImmediately(stadium + 1);
  for (int i = 0; i < 90; ++i) frame();  // the level is placed and the uploads are done
  std::vector<double> full, build;
  const double cpu0 = ProcessCpuMs();
  for (int i = 0; i < frames; ++i) {
    auto t0 = std::chrono::steady_clock::now();
    frame();
    glFinish();  // the rasterizer works behind the call; count its work in this frame
    full.push_back(Ms(std::chrono::steady_clock::now() - t0));
  }
  const double cpuPerFrame = (ProcessCpuMs() - cpu0) / frames;
  zen::DrawList list;
  for (int i = 0; i < frames; ++i) {
    auto t0 = std::chrono::steady_clock::now();
    list.Build(zen::Scene::Active());
    build.push_back(Ms(std::chrono::steady_clock::now() - t0));
  }
  Figures f = Summarise(full), b = Summarise(build);
  std::printf("stadium %d, %d frames, %zu meshes, %zu UI elements, %d draw calls\n", stadium + 1,
              frames, list.ItemCount(), list.ui.size(), gles->DrawCalls());
  std::printf("render_full_frame_640x960_median_ms %.2f\n", f.median);
  std::printf("render_full_frame_640x960_p95_ms %.2f\n", f.p95);
  // Every thread's CPU time (the rasterizer's too) over the timed frames.
  std::printf("render_full_frame_cpu_ms %.2f\n", cpuPerFrame);
  std::printf("render_draw_list_build_median_ms %.3f\n", b.median);
  std::printf("render_draw_list_build_p95_ms %.3f\n", b.p95);
  return 0;
}
