#include "content/icon/GameIcon.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "content/looks/BallLook.h"
#include "content/looks/FigureLook.h"
#include "content/looks/StadiumLook.h"
#include "content/match/FieldFigures.h"
#include "content/match/MatchScene.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SoftwareRenderer.h"
#include "engine/render/TextureFactory.h"
#include "engine/scene/Scene.h"
#include "game/Tags.h"

namespace zentoro {

namespace {

constexpr glm::vec3 kBall{0.4f, BallLook::kRadius, -19.0f};
constexpr float kWallDistance = 9.15f;

// Inside the rounded tile, for a point in [0, 1]^2: a small margin all round and corners
// rounded by a fifth of the side, as phone and desktop icons are.
bool InTile(float x, float y) {
  const float margin = 1.0f / 32.0f, radius = 0.2f;
  float lo = margin + radius, hi = 1.0f - margin - radius;
  float dx = std::max({lo - x, 0.0f, x - hi});
  float dy = std::max({lo - y, 0.0f, y - hi});
  return dx * dx + dy * dy <= radius * radius;
}

// Where the camera stands for a picture: low, just behind the ball, looking past it at the
// goal, the ball in the lower half with the wall, the keeper and the goal above it.
struct View {
  glm::vec3 fromBall;
  float pitch;        // degrees, down < 0
  float fieldOfView;  // degrees
};
// The wide view shows the whole free kick; small icons come closer, so the ball stays a ball.
constexpr View kWide{{-0.12f, 0.34f, -0.8f}, -9.3f, 57.0f};
constexpr View kClose{{0.0f, 0.22f, -0.5f}, -15.0f, 50.0f};
constexpr int kSmallestWide = 48;

void Aim(zen::Camera& camera, const View& view) {
  glm::vec3 eye = kBall + view.fromBall;
  camera.GetTransform().SetPosition(eye);
  const float pitch = glm::radians(view.pitch);
  glm::vec3 ahead = glm::normalize(glm::vec3(0.05f, 0, 1));
  camera.GetTransform().SetRotation(
      FieldFigures::LookRotation(ahead * std::cos(pitch) + glm::vec3(0, std::sin(pitch), 0)));
  camera.fieldOfView = view.fieldOfView;
}

}  // namespace

const std::vector<int>& GameIcon::Sizes() {
  static const std::vector<int> sizes = {16, 22, 24, 32, 48, 64, 128, 256, 512};
  return sizes;
}

void GameIcon::Build(zen::Scene& scene) {
  scene.CreateObject("football_gate");
  StadiumLook::Dress(scene, 0);

  zen::SceneObject& ball = scene.CreateObject("Ball");
  ball.transform.SetPosition(kBall);
  ball.transform.SetEulerAngles({20, 35, 0});
  BallLook::Dress(ball, 0);
  // Close up, the ball's pattern at the size the icon shows it.
  auto look = BallLook::Materials()[0]->Clone();
  look->SetMainTexture(zen::TextureFactory::BallPattern(0, 512));
  ball.GetComponent<zen::MeshRenderer>()->SetSharedMaterial(look);

  // The wall stands 9.15 m towards the goal, covering the near post; the keeper the middle.
  glm::vec3 toGoal = glm::normalize(glm::vec3(-kBall.x, 0, -kBall.z));
  glm::vec3 side(toGoal.z, 0, -toGoal.x);
  glm::quat facingBall = FieldFigures::LookRotation(-toGoal);
  glm::vec3 wall = glm::vec3(kBall.x, 0, kBall.z) + toGoal * kWallDistance;
  for (int i = 0; i < 3; ++i) {
    zen::SceneObject& guard = scene.CreateObject("Guard_" + std::to_string(i));
    guard.transform.SetPosition(wall + side * (0.55f * (i - 1) - 0.9f));
    guard.transform.SetRotation(facingBall);
    FigureLook::Dress(guard, 0, FigureLook::Role::Wall);
  }
  zen::SceneObject& keeper = scene.CreateObject("Goalkeeper");
  keeper.transform.SetPosition({0.6f, 0, -0.6f});
  keeper.transform.SetRotation(facingBall);
  FigureLook::Dress(keeper, 0, FigureLook::Role::Keeper);

  zen::SceneObject& camera = scene.CreateObject("MainCamera");
  camera.SetTag(tags::MainCamera);
  camera.AddComponent<zen::Camera>().nearClip = 0.05f;
}

std::vector<GameIcon::Picture> GameIcon::Paint(zen::Scene& scene, const std::vector<int>& sizes,
                                               int master) {
  zen::Camera* camera = scene.FindComponent<zen::Camera>();
  if (!camera) return {};
  // The camera's aspect follows the screen: square for the icon.
  const int width = zen::Screen::Width(), height = zen::Screen::Height();
  zen::Screen::SetSize(master, master);
  auto draw = [&](const View& view) {
    Aim(*camera, view);
    zen::DrawList list;
    list.Build(scene);
    auto renderer = std::make_unique<zen::SoftwareRenderer>(master, master);
    renderer->Draw(list);
    return renderer;
  };
  std::unique_ptr<zen::SoftwareRenderer> wide, close;
  std::vector<Picture> pictures;
  for (int size : sizes) {
    auto& drawn = size >= kSmallestWide ? wide : close;
    if (!drawn) drawn = draw(size >= kSmallestWide ? kWide : kClose);
    pictures.push_back(ScaleDown(*drawn, size));
  }
  zen::Screen::SetSize(width, height);
  return pictures;
}

GameIcon::Picture GameIcon::ScaleDown(const zen::SoftwareRenderer& drawn, int size) {
  const int master = drawn.Width();
  Picture p;
  p.size = size;
  p.rgba.resize(static_cast<size_t>(size) * size * 4);
  // Each icon pixel averages the drawn pixels whose centres fall inside it; those outside
  // the tile count as clear, so its edge is smooth at every size.
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      int sx0 = x * master / size, sx1 = std::max(sx0 + 1, (x + 1) * master / size);
      int sy0 = y * master / size, sy1 = std::max(sy0 + 1, (y + 1) * master / size);
      glm::vec3 sum(0.0f);
      int covered = 0;
      for (int sy = sy0; sy < sy1; ++sy)
        for (int sx = sx0; sx < sx1; ++sx) {
          if (!InTile((sx + 0.5f) / master, (sy + 0.5f) / master)) continue;
          sum += glm::vec3(drawn.Pixel(sx, sy));
          ++covered;
        }
      glm::vec3 color = covered > 0 ? sum / static_cast<float>(covered) : glm::vec3(0.0f);
      float alpha = static_cast<float>(covered) / static_cast<float>((sx1 - sx0) * (sy1 - sy0));
      uint8_t* out = &p.rgba[(static_cast<size_t>(y) * size + x) * 4];
      for (int k = 0; k < 3; ++k)
        out[k] = static_cast<uint8_t>(std::lround(std::clamp(color[k], 0.0f, 1.0f) * 255));
      out[3] = static_cast<uint8_t>(std::lround(alpha * 255));
    }
  return p;
}

}  // namespace zentoro
