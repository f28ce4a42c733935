// Cost of one fixed step of the goal net's cloth (24 x 12 particles, 3 rounds), resting with no
// collider, with the ball's sphere and capsule in the scene but away from the net, and with the
// ball pressing into the net; and of writing the cloth into its mesh. Prints one line a figure.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/physics/Cloth.h"
#include "engine/physics/ClothLayout.h"
#include "engine/physics/Collider.h"
#include "engine/render/MeshFilter.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/Scene.h"

namespace {

using Clock = std::chrono::steady_clock;

// The goal's net: 7.44 m across, from the crossbar to the back bar, then to the ground.
zen::Cloth& GoalNet(zen::Scene& scene) {
  zen::SceneObject& o = scene.CreateObject("gate_net_cloth");
  o.AddComponent<zen::MeshFilter>();
  zen::Cloth& cloth = o.AddComponent<zen::Cloth>();
  const glm::vec3 profile[] = {{0, 2.5f, 0.06f}, {0, 1.342f, 2}, {0, 0, 1.6f}};
  zen::ClothLayout layout = zen::ClothLayout::Swept(7.44f, profile, 24, 12);
  cloth.Build(layout.columns, layout.rows, layout.positions, 0.01f);
  for (int row : layout.profileRows) cloth.PinRow(row);
  cloth.PinColumn(0);
  cloth.PinColumn(layout.columns - 1);
  cloth.Solver().shapeStiffness = 4.0f;
  return cloth;
}

template <class Fn>
void Measure(const std::string& name, int runs, Fn fn) {
  std::vector<double> us;
  us.reserve(runs);
  for (int i = 0; i < runs; ++i) {
    auto t0 = Clock::now();
    fn(i);
    auto t1 = Clock::now();
    us.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
  }
  std::sort(us.begin(), us.end());
  std::printf("%s_median_us %.2f\n", name.c_str(), us[us.size() / 2]);
  std::printf("%s_p95_us %.2f\n", name.c_str(), us[us.size() * 95 / 100]);
}

}  // namespace

int main() {
  zen::Engine engine;
  zen::Scene& scene = zen::Scene::Active();
  zen::Cloth& net = GoalNet(scene);
  for (int i = 0; i < 300; ++i) net.Step(0.02f);  // hanging
  std::printf("net_particles %d\n", net.Columns() * net.Rows());
  std::printf("net_constraint_links %zu\n", net.Solver().ConstraintCount());

  Measure("cloth_step_no_colliders", 5000, [&](int) { net.Step(0.02f); });

  zen::SceneObject& ball = scene.CreateObject("Ball");
  ball.transform.SetPosition({0, 0.11f, -20});
  auto& sphere = ball.AddComponent<zen::SphereCollider>();
  sphere.SetRadius(0.11f);
  auto& egg = ball.AddComponent<zen::CapsuleCollider>();
  egg.SetRadius(0.11f);
  egg.SetHeight(0.33f);
  egg.SetEnabled(false);  // as on every ball but the egg-shaped one
  net.SetSphereColliders({{&sphere, nullptr}});
  net.SetCapsuleColliders({&egg});
  Measure("cloth_step_ball_away", 5000, [&](int) { net.Step(0.02f); });

  // The ball rests against the bottom of the back net, pressing it in.
  ball.transform.SetPosition({0.3f, 0.3f, 1.86f});
  for (int i = 0; i < 100; ++i) net.Step(0.02f);
  Measure("cloth_step_ball_in_net", 5000, [&](int) { net.Step(0.02f); });

  // Writing the mesh: a ball that keeps moving, so every write changes it.
  Measure("cloth_step_and_mesh_write_ball_moving", 2000, [&](int i) {
    ball.transform.SetPosition({0.3f + 0.001f * static_cast<float>(i % 200), 0.3f, 1.86f});
    net.Step(0.02f);
    net.WriteMesh();
  });
  return 0;
}
