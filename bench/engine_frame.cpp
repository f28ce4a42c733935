// Cost of one headless frame: 1,000 active objects with a per-frame component and 100
// pending delayed calls; and the same frame when an update makes one new object (and the
// one made the frame before goes), whose start the frame runs. Prints one line a figure.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/Scene.h"

namespace {

class Spinner : public zen::Component {
 public:
  void Update() override { GetTransform().Rotate({0, 1, 0}); }
  void Tick() { ++ticks; }
  std::span<const NamedMethod> NamedMethods() const override {
    static const NamedMethod table[] = {zen::Method<Spinner, &Spinner::Tick>("Tick")};
    return table;
  }
  int ticks = 0;
};

// Each frame, makes one object with a per-frame component and removes the one it made before.
class Spawner : public zen::Component {
 public:
  void Update() override {
    if (!on) return;
    zen::Scene& scene = zen::Scene::Active();
    if (last) scene.Destroy(last.Get());
    zen::SceneObject& o = scene.CreateObject("spawned");
    o.AddComponent<Spinner>();
    last = o.Handle();
  }
  bool on = false;
  zen::ObjectRef last;
};

// Each frame's time in microseconds, sorted.
std::vector<double> FrameTimesUs(zen::Engine& engine, int frames) {
  std::vector<double> us;
  for (int i = 0; i < frames; ++i) {
    auto t0 = std::chrono::steady_clock::now();
    engine.Frame(1.0f / 60);
    auto t1 = std::chrono::steady_clock::now();
    us.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
  }
  std::sort(us.begin(), us.end());
  return us;
}

}  // namespace

int main() {
  zen::Engine engine;
  std::vector<Spinner*> spinners;
  for (int i = 0; i < 1000; ++i) {
    std::string name = "o";
    name += std::to_string(i);
    auto& o = zen::Scene::Active().CreateObject(name);
    spinners.push_back(&o.AddComponent<Spinner>());
  }
  // 100 calls that stay pending: far in the future, so each frame checks them all.
  for (int i = 0; i < 100; ++i) spinners[i]->Invoke("Tick", 1e6f);

  for (int i = 0; i < 60; ++i) engine.Frame(1.0f / 60);  // warm-up
  const std::vector<double> us = FrameTimesUs(engine, 2000);
  std::printf("engine_frame_1000_objects_100_calls_median_us %.1f\n", us[us.size() / 2]);
  std::printf("engine_frame_1000_objects_100_calls_p95_us %.1f\n", us[us.size() * 95 / 100]);
  std::printf("pending_calls %zu\n", engine.GetScheduler().PendingCalls());

  auto& spawner = zen::Scene::Active().CreateObject("spawner").AddComponent<Spawner>();
  for (int i = 0; i < 60; ++i) engine.Frame(1.0f / 60);
  spawner.on = true;
  for (int i = 0; i < 60; ++i) engine.Frame(1.0f / 60);
  std::printf("engine_frame_1000_objects_one_spawned_median_us %.1f\n",
              FrameTimesUs(engine, 2000)[1000]);
  return 0;
}
