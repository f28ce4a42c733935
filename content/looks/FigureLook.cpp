#include "content/looks/FigureLook.h"

#include <algorithm>
#include <array>

#include <glm/gtc/quaternion.hpp>

#include "content/looks/MeshBuilder.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Animator.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Scene.h"

namespace zentoro {

namespace {

struct Kit {
  glm::vec4 shirt, shorts, socks, skin, hair;
  float bulk = 1.0f;      // shoulder and arm width
  bool horns = false;     // the devil
  bool antennae = false;  // the alien
  bool suit = false;      // long trousers in the shirt's colour
  bool bikini = false;    // bare middle
};

const Kit& KitOf(int kind) {
  using B = MeshBuilder;
  static const std::array<Kit, FigureLook::kKinds> kits = {{
      {B::Rgb(214, 40, 40), B::Rgb(245, 245, 245), B::Rgb(214, 40, 40), B::Rgb(236, 188, 150),
       B::Rgb(60, 40, 25)},
      {B::Rgb(90, 60, 160), B::Rgb(40, 30, 80), B::Rgb(90, 60, 160), B::Rgb(120, 220, 90),
       B::Rgb(100, 200, 80), 1.0f, false, true},
      {B::Rgb(250, 250, 250), B::Rgb(30, 60, 160), B::Rgb(250, 250, 250), B::Rgb(205, 140, 95),
       B::Rgb(20, 15, 10), 1.45f},
      {B::Rgb(240, 200, 30), B::Rgb(20, 110, 60), B::Rgb(240, 200, 30), B::Rgb(230, 180, 140),
       B::Rgb(200, 160, 60)},
      {B::Rgb(230, 60, 200), B::Rgb(250, 250, 250), B::Rgb(90, 220, 240), B::Rgb(150, 100, 70),
       B::Rgb(30, 20, 20), 1.05f},
      {B::Rgb(140, 10, 10), B::Rgb(30, 10, 10), B::Rgb(140, 10, 10), B::Rgb(220, 60, 40),
       B::Rgb(30, 10, 10), 1.1f, true},
      {B::Rgb(30, 32, 40), B::Rgb(30, 32, 40), B::Rgb(20, 20, 20), B::Rgb(236, 195, 160),
       B::Rgb(90, 90, 95), 1.05f, false, false, true},
      {B::Rgb(255, 110, 170), B::Rgb(255, 110, 170), B::Rgb(250, 230, 210), B::Rgb(240, 196, 160),
       B::Rgb(250, 210, 90), 0.85f, false, false, false, true},
  }};
  return kits[std::clamp(kind, 0, FigureLook::kKinds - 1)];
}

glm::quat AboutX(float degrees) {
  return glm::angleAxis(glm::radians(degrees), glm::vec3(1, 0, 0));
}
glm::quat AboutZ(float degrees) {
  return glm::angleAxis(glm::radians(degrees), glm::vec3(0, 0, 1));
}

// A person 1.85 m tall on the origin facing +z. `keeper` spreads the arms and adds gloves.
std::shared_ptr<zen::Mesh> BuildFigure(const Kit& k, bool keeper) {
  static const auto limb = zen::MeshFactory::Capsule(0.5f, 2.0f, 8, 2);  // scaled per part
  static const auto ball = zen::MeshFactory::Sphere(1.0f, 10, 8);
  static const auto box = zen::MeshFactory::Box({1, 1, 1});
  MeshBuilder b;
  const glm::vec4 boots = MeshBuilder::Rgb(25, 25, 25);
  const glm::vec4 glove = MeshBuilder::Rgb(250, 250, 250);
  // Legs: boots, socks, thighs (shorts or trousers).
  for (float side : {-1.0f, 1.0f}) {
    float x = side * 0.11f;
    b.Add(*box, boots, {x, 0.04f, 0.04f}, {}, {0.12f, 0.08f, 0.26f});
    b.Add(*limb, k.suit ? k.shorts : k.socks, {x, 0.30f, 0}, {}, {0.13f, 0.22f, 0.13f});
    b.Add(*limb, k.suit ? k.shorts : k.skin, {x, 0.62f, 0}, {}, {0.14f, 0.16f, 0.14f});
    b.Add(*limb, k.shorts, {x, 0.82f, 0}, {}, {0.16f, 0.12f, 0.16f});
  }
  // Body: hips, torso (a bikini shows the middle), shoulders.
  float w = 0.42f * k.bulk;
  b.Add(*box, k.shorts, {0, 0.92f, 0}, {}, {0.38f, 0.16f, 0.22f});
  if (k.bikini) {
    b.Add(*box, k.skin, {0, 1.12f, 0}, {}, {0.32f, 0.26f, 0.2f});
    b.Add(*box, k.shirt, {0, 1.33f, 0.01f}, {}, {0.36f, 0.14f, 0.22f});
  } else {
    b.Add(*box, k.shirt, {0, 1.20f, 0}, {}, {w * 0.9f, 0.44f, 0.24f});
  }
  b.Add(*limb, k.shirt, {0, 1.42f, 0}, AboutZ(90), {0.2f, w * 0.5f, 0.2f});
  if (k.suit)
    b.Add(*box, MeshBuilder::Rgb(200, 30, 40), {0, 1.25f, 0.125f}, {}, {0.05f, 0.3f, 0.01f});
  // Arms: a wall player holds the hands in front; a keeper spreads them up.
  for (float side : {-1.0f, 1.0f}) {
    float x = side * (w * 0.5f + 0.06f);
    if (keeper) {
      b.Add(*limb, k.shirt, {x + side * 0.14f, 1.55f, 0}, AboutZ(side * 60), {0.1f, 0.2f, 0.1f});
      b.Add(*limb, k.skin, {x + side * 0.36f, 1.74f, 0}, AboutZ(side * 30), {0.09f, 0.16f, 0.09f});
      b.Add(*ball, glove, {x + side * 0.45f, 1.9f, 0}, {}, glm::vec3(0.08f));
    } else {
      b.Add(*limb, k.shirt, {x, 1.24f, 0.02f}, AboutZ(side * 8), {0.1f, 0.2f, 0.1f});
      b.Add(*limb, k.skin, {x * 0.55f, 0.98f, 0.12f}, AboutX(-35) * AboutZ(side * -35),
            {0.085f, 0.16f, 0.085f});
      b.Add(*ball, k.skin, {side * 0.04f, 0.86f, 0.18f}, {}, glm::vec3(0.06f));
    }
  }
  // Head, hair, and what some kinds wear on it.
  b.Add(*limb, k.skin, {0, 1.52f, 0}, {}, {0.1f, 0.06f, 0.1f});
  b.Add(*ball, k.skin, {0, 1.66f, 0}, {}, {0.12f, 0.14f, 0.13f});
  b.Add(*ball, k.hair, {0, 1.72f, -0.02f}, {}, {0.125f, 0.11f, 0.13f});
  const glm::vec4 eye = MeshBuilder::Rgb(20, 20, 30);
  for (float side : {-1.0f, 1.0f})
    b.Add(*ball, eye, {side * 0.045f, 1.68f, 0.115f}, {}, glm::vec3(0.018f));
  if (k.horns)
    for (float side : {-1.0f, 1.0f})
      b.Add(*limb, MeshBuilder::Rgb(240, 230, 200), {side * 0.08f, 1.83f, 0}, AboutZ(-side * 25),
            {0.03f, 0.06f, 0.03f});
  if (k.antennae)
    for (float side : {-1.0f, 1.0f}) {
      b.Add(*limb, k.hair, {side * 0.06f, 1.86f, 0}, AboutZ(-side * 15), {0.015f, 0.08f, 0.015f});
      b.Add(*ball, MeshBuilder::Rgb(250, 240, 60), {side * 0.085f, 1.96f, 0}, {}, glm::vec3(0.03f));
    }
  return b.Done();
}

Kit KeeperKit(int kind) {
  Kit k = KitOf(kind);
  // A keeper stands out from his wall.
  k.shirt = MeshBuilder::Rgb(40, 200, 90);
  k.shorts = MeshBuilder::Rgb(20, 20, 30);
  k.socks = MeshBuilder::Rgb(40, 200, 90);
  k.suit = false;
  k.bikini = false;
  k.bulk = std::max(1.0f, k.bulk);
  return k;
}

void Attach(zen::SceneObject& owner, std::shared_ptr<zen::Mesh> mesh) {
  zen::SceneObject& look = owner.GetScene()->CreateObject("FigureLook", &owner.transform);
  look.AddComponent<zen::MeshFilter>(std::move(mesh));
  auto& r = look.AddComponent<zen::MeshRenderer>(FigureLook::Skin());
  r.castShadowBlob = true;
  r.shadowRadius = 0.45f;
  if (auto* anim = owner.GetComponent<zen::Animator>()) anim->target = look.Handle();
}

}  // namespace

std::shared_ptr<zen::Material> FigureLook::Skin() {
  static const auto m = std::make_shared<zen::Material>(glm::vec4(1.0f));
  return m;
}

std::shared_ptr<zen::Mesh> FigureLook::GuardMesh(int kind) {
  static std::array<std::shared_ptr<zen::Mesh>, kKinds> meshes;
  kind = std::clamp(kind, 0, kKinds - 1);
  if (!meshes[kind]) meshes[kind] = BuildFigure(KitOf(kind), false);
  return meshes[kind];
}

std::shared_ptr<zen::Mesh> FigureLook::KeeperMesh(int kind) {
  static std::array<std::shared_ptr<zen::Mesh>, kKinds> meshes;
  kind = std::clamp(kind, 0, kKinds - 1);
  if (!meshes[kind]) meshes[kind] = BuildFigure(KeeperKit(kind), true);
  return meshes[kind];
}

void FigureLook::DressGuard(zen::SceneObject& guard, int kind) {
  Attach(guard, GuardMesh(kind));
}

void FigureLook::DressKeeper(zen::SceneObject& keeper, int kind) {
  Attach(keeper, KeeperMesh(kind));
}

}  // namespace zentoro
