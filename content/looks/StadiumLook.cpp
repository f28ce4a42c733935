#include "content/looks/StadiumLook.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "content/looks/MeshBuilder.h"
#include "content/match/MatchScene.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TextureFactory.h"
#include "engine/scene/Scene.h"
#include "game/Tags.h"
#include "game/effects/ScrollingUV.h"

namespace zentoro {

namespace {

// What sets a stadium apart beyond its colours.
enum class Weather { Clear, FloodlitNight, Snow };

struct Palette {
  glm::u8vec4 horizon, zenith;
  glm::u8vec4 grassLight, grassDark;
  glm::u8vec4 seats, roof;
  glm::vec3 sunColor, ambient;
  glm::vec3 sunEuler;  // degrees
  uint32_t seed;
  Weather weather = Weather::Clear;
};

const Palette& PaletteOf(int stadium) {
  static const std::array<Palette, StadiumLook::kStadiums> palettes = {{
      // Bright afternoon.
      {{190, 225, 250, 255},
       {70, 140, 230, 255},
       {110, 190, 74, 255},
       {90, 168, 62, 255},
       {40, 90, 190, 255},
       {235, 235, 240, 255},
       {1.0f, 0.96f, 0.88f},
       {0.50f, 0.53f, 0.60f},
       {50, -25, 0},
       11},
      // Late sun.
      {{255, 200, 140, 255},
       {110, 120, 200, 255},
       {120, 180, 70, 255},
       {98, 158, 58, 255},
       {200, 50, 40, 255},
       {240, 220, 200, 255},
       {1.0f, 0.82f, 0.62f},
       {0.52f, 0.45f, 0.50f},
       {28, -40, 0},
       23},
      // Night: a dark sky, floodlights along the roofs.
      {{30, 44, 88, 255},
       {4, 6, 20, 255},
       {92, 176, 84, 255},
       {74, 152, 70, 255},
       {230, 200, 40, 255},
       {58, 58, 68, 255},
       {0.95f, 0.97f, 1.0f},
       {0.34f, 0.36f, 0.46f},
       {70, 10, 0},
       37,
       Weather::FloodlitNight},
      // Snow: a pale winter sky, white roofs and banks, flakes falling over the pitch.
      {{222, 228, 236, 255},
       {168, 180, 200, 255},
       {102, 156, 94, 255},
       {86, 138, 82, 255},
       {30, 140, 120, 255},
       {246, 248, 252, 255},
       {0.9f, 0.92f, 1.0f},
       {0.52f, 0.54f, 0.6f},
       {55, 20, 0},
       41,
       Weather::Snow},
  }};
  return palettes[std::clamp(stadium, 0, StadiumLook::kStadiums - 1)];
}

zen::SceneObject& Prop(zen::Scene& scene, const std::string& name, zen::Transform* parent,
                       std::shared_ptr<zen::Mesh> mesh, std::shared_ptr<zen::Material> material) {
  zen::SceneObject& o = scene.CreateObject(name, parent);
  o.AddComponent<zen::MeshFilter>(std::move(mesh));
  o.AddComponent<zen::MeshRenderer>(std::move(material));
  return o;
}

// Terraces along x, `length` long, rising from the front edge (z = 0, facing -z) back to
// `depth` and up to `height`; uvs: u along the length in crowd tiles, v up the rows.
std::shared_ptr<zen::Mesh> Terraces(float length, float depth, float height, float front) {
  auto m = std::make_shared<zen::Mesh>();
  const float tile = 12.0f;  // metres of crowd per texture width
  glm::vec3 n = glm::normalize(glm::vec3(0, depth, -(height - front)));
  float h = length / 2;
  glm::vec3 p[4] = {{-h, front, 0}, {h, front, 0}, {h, height, depth}, {-h, height, depth}};
  glm::vec2 uv[4] = {{0, 0}, {length / tile, 0}, {length / tile, 1}, {0, 1}};
  for (int i = 0; i < 4; ++i) {
    m->positions.push_back(p[i]);
    m->normals.push_back(n);
    m->uvs.push_back(uv[i]);
  }
  // Seen from the pitch (-z side, looking +z).
  m->indices = {0, 3, 2, 0, 2, 1};
  return m;
}

// Texture widths per second the adverts run along the boards: one panel in about 2.5 s.
constexpr float kBoardScroll = 0.05f;

std::shared_ptr<zen::Texture> BoardTexture(uint32_t seed) {
  // Advertising boards: bright panels with white stripes, deterministic.
  static const glm::u8vec4 colors[] = {{220, 30, 40, 255},  {30, 80, 200, 255},
                                       {250, 200, 20, 255}, {20, 150, 70, 255},
                                       {240, 120, 20, 255}, {120, 40, 160, 255}};
  auto t = std::make_shared<zen::Texture>(256, 16);
  for (int panel = 0; panel < 8; ++panel) {
    glm::u8vec4 c = colors[(panel + seed) % 6];
    t->FillRect(panel * 32, 0, panel * 32 + 32, 16, c);
    t->FillRect(panel * 32 + 6, 6, panel * 32 + 26, 10, {250, 250, 250, 255});
  }
  return t;
}

void DressGoal(zen::Scene& scene) {
  zen::SceneObject* gate = scene.FindIncludingInactive("football_gate");
  if (!gate) return;
  const float w = MatchScene::kGoalWidth, h = MatchScene::kGoalHeight;
  const float r = MatchScene::kPostRadius, d = MatchScene::kNetDepth;
  auto white = std::make_shared<zen::Material>(glm::vec4(0.97f, 0.97f, 0.97f, 1));
  Prop(scene, "GoalFrameLook", &gate->transform, zen::MeshFactory::GoalFrame(w, h, d, r), white);

  auto net = std::make_shared<zen::Material>(glm::vec4(1, 1, 1, 0.9f),
                                             zen::TextureFactory::NetCell(16, 3));
  net->transparent = true;
  net->doubleSided = true;
  net->litPerVertex = true;
  const float cell = 0.14f;
  const float outer = w / 2 + 2 * r;
  const float top = h + r;        // the crossbar's height
  const float backH = h * 0.55f;  // the back frame's height
  // A sheet of net cells between two edges; `topAt(z)` bends the far edge of a side.
  auto patch = [&](const char* name, glm::vec3 origin, glm::vec3 u, glm::vec3 v) {
    int cu = std::max(1, static_cast<int>(std::lround(glm::length(u) / cell)));
    int cv = std::max(1, static_cast<int>(std::lround(glm::length(v) / cell)));
    auto mesh = std::make_shared<zen::Mesh>();
    glm::vec3 n = glm::normalize(glm::cross(u, v));
    for (int j = 0; j <= cv; ++j)
      for (int i = 0; i <= cu; ++i) {
        mesh->positions.push_back(origin + u * (float(i) / cu) + v * (float(j) / cv));
        mesh->normals.push_back(n);
        mesh->uvs.push_back({float(i), float(j)});
      }
    uint32_t stride = static_cast<uint32_t>(cu + 1);
    for (int j = 0; j < cv; ++j)
      for (int i = 0; i < cu; ++i) {
        uint32_t a = j * stride + i, b = a + 1, c = a + stride, e = c + 1;
        mesh->indices.insert(mesh->indices.end(), {a, e, b, a, c, e});
      }
    return &Prop(scene, name, &gate->transform, mesh, net);
  };
  // The roof and the back are the goal's cloth (it bulges where the ball hits), drawn with the
  // same net; its texture coordinates are metres.
  if (zen::Transform* cloth = gate->transform.Find("gate_net_cloth")) {
    zen::SceneObject& o = cloth->Object();
    if (!o.GetComponent<zen::MeshFilter>()) o.AddComponent<zen::MeshFilter>();
    auto clothNet = net->Clone();
    clothNet->SetTextureScale(zen::Material::kMainTex, glm::vec2(1.0f / cell));
    o.AddComponent<zen::MeshRenderer>(clothNet);
  }
  for (float side : {-1.0f, 1.0f}) {
    // A side runs from the goal line to the back, its top edge falling from the bar to
    // the back frame.
    zen::SceneObject* o = patch(side < 0 ? "NetLook_Left" : "NetLook_Right", {side * outer, 0, 0},
                                {0, 0, d}, {0, top, 0});
    zen::Mesh& m = *o->GetComponent<zen::MeshFilter>()->mesh;
    for (glm::vec3& p : m.positions) p.y *= 1.0f + (backH / top - 1.0f) * (p.z / d);
    m.MarkChanged();
  }
}

void DressStands(zen::Scene& scene, const Palette& pal) {
  auto crowd =
      std::make_shared<zen::Material>(glm::vec4(1), zen::TextureFactory::Crowd(128, 96, pal.seed));
  auto concrete = std::make_shared<zen::Material>(glm::vec4(glm::vec3(pal.roof) / 255.0f, 1));
  auto seats = std::make_shared<zen::Material>(glm::vec4(glm::vec3(pal.seats) / 255.0f, 1));
  auto boards = std::make_shared<zen::Material>(glm::vec4(1), BoardTexture(pal.seed));
  boards->unlit = true;  // lit panels
  zen::SceneObject& root = scene.CreateObject("StandsLook");
  struct Side {
    const char* name;
    glm::vec3 front;  // the middle of the stand's front edge on the ground
    float yaw;        // degrees: 0 faces -z (the back stand)
    float length;
  };
  const Side sides[] = {{"Back", {0, 0, 12}, 0, 84},
                        {"Left", {-38, 0, -30}, -90, 110},
                        {"Right", {38, 0, -30}, 90, 110}};
  for (const Side& s : sides) {
    zen::SceneObject& stand =
        scene.CreateObject(std::string("Stand_") + s.name + "_Look", &root.transform);
    stand.transform.SetPosition(s.front);
    stand.transform.SetEulerAngles({0, s.yaw, 0});
    Prop(scene, "Crowd", &stand.transform, Terraces(s.length, 16, 12, 2.2f), crowd);
    // The wall under the first row, the roof above the last.
    auto& wall = Prop(scene, "FrontWall", &stand.transform,
                      zen::MeshFactory::Box({s.length, 2.2f, 0.4f}), seats);
    wall.transform.SetLocalPosition({0, 1.1f, -0.2f});
    auto& roof = Prop(scene, "Roof", &stand.transform,
                      zen::MeshFactory::Box({s.length + 4, 0.6f, 10}), concrete);
    roof.transform.SetLocalPosition({0, 14.5f, 13});
    roof.transform.SetLocalEulerAngles({-6, 0, 0});
    auto& back = Prop(scene, "BackWall", &stand.transform,
                      zen::MeshFactory::Box({s.length + 4, 15, 0.5f}), seats);
    back.transform.SetLocalPosition({0, 7.5f, 16.6f});
    for (float x : {-s.length / 2 + 2, s.length / 2 - 2}) {
      auto& pillar = Prop(scene, "Pillar", &stand.transform,
                          zen::MeshFactory::Box({0.6f, 14.5f, 0.6f}), concrete);
      pillar.transform.SetLocalPosition({x, 7.25f, 16});
    }
    // Boards a few metres in front of the stand, their adverts running along them. Each side
    // has its own copy of the material: its own repeat and its own offset.
    auto sideBoards = boards->Clone();
    sideBoards->SetTextureScale(zen::Material::kMainTex, {s.length / 40.0f, 1});
    auto& board = Prop(scene, "Boards", &stand.transform,
                       zen::MeshFactory::Box({s.length - 6, 0.9f, 0.15f}), sideBoards);
    board.transform.SetLocalPosition({0, 0.45f, -4.0f});
    board.AddComponent<ScrollingUV>().uvAnimationRate = {kBoardScroll, 0.0f};
  }
}

// The ground around the pitch: a square `size` wide on the xz plane with a hole where the
// pitch lies (`pitch` wide, centred at `pitchCentre`), less `overlap` on each side so no
// crack opens along the pitch's edges. Under the pitch its pixels would only be drawn to be
// hidden.
std::shared_ptr<zen::Mesh> Surround(float size, glm::vec2 pitchCentre, glm::vec2 pitch,
                                    float overlap) {
  auto m = std::make_shared<zen::Mesh>();
  const glm::vec2 lo = pitchCentre - pitch * 0.5f + overlap;  // the hole
  const glm::vec2 hi = pitchCentre + pitch * 0.5f - overlap;
  const float half = size / 2;
  auto strip = [&](glm::vec2 a, glm::vec2 b) {
    const glm::vec2 centre = (a + b) * 0.5f;
    m->Append(*zen::MeshFactory::Plane(b.x - a.x, b.y - a.y),
              glm::translate(glm::mat4(1.0f), {centre.x, 0, centre.y}));
  };
  strip({-half, -half}, {half, lo.y});  // in front of the pitch
  strip({-half, hi.y}, {half, half});   // behind it
  strip({-half, lo.y}, {lo.x, hi.y});   // left
  strip({hi.x, lo.y}, {half, hi.y});    // right
  return m;
}

void DressPitch(zen::Scene& scene, const Palette& pal) {
  zen::TextureFactory::PitchLayout layout;
  layout.size = {76, 97};  // x from -38 to 38, z from -85 to 12
  layout.goalLine = 85;
  layout.pixelsPerMetre = 12;
  layout.light = pal.grassLight;
  layout.dark = pal.grassDark;
  auto grass = std::make_shared<zen::Material>(glm::vec4(1), zen::TextureFactory::Pitch(layout));
  auto& pitch = Prop(scene, "PitchLook", nullptr,
                     zen::MeshFactory::Plane(layout.size.x, layout.size.y, 8, 10), grass);
  pitch.transform.SetPosition({0, 0, 12 - layout.size.y / 2});
  // The surround outside the boards: a plain darker green, or the snow cleared off the pitch.
  const glm::vec4 ground = pal.weather == Weather::Snow
                               ? glm::vec4(0.93f, 0.95f, 0.98f, 1.0f)
                               : glm::vec4(glm::vec3(pal.grassDark) / 255.0f * 0.8f, 1);
  auto surround = std::make_shared<zen::Material>(ground);
  const glm::vec3 around(0, -0.02f, -30);
  const glm::vec3 pitchCentre = pitch.transform.Position() - around;
  auto& outer = Prop(scene, "SurroundLook", nullptr,
                     Surround(200, {pitchCentre.x, pitchCentre.z}, layout.size, 1.0f), surround);
  outer.transform.SetPosition(around);
}

void DressSky(zen::Scene& scene, const Palette& pal) {
  auto sky = std::make_shared<zen::Material>(
      glm::vec4(1), zen::TextureFactory::Sky(256, 128, pal.horizon, pal.zenith, pal.seed));
  sky->unlit = true;
  sky->doubleSided = true;
  sky->background = true;
  sky->MainTexture()->clampToEdge = true;
  // The dome's rim (v = 0) is the horizon. Below it the camera's clear colour, the horizon's,
  // shows wherever the ground and the stands leave a gap: a lower half would only be drawn
  // to be hidden.
  Prop(scene, "SkyLook", nullptr, zen::MeshFactory::Dome(450, 24, 6), sky)
      .transform.SetPosition({0, -20, -30});
}

glm::u8vec4 Shade(glm::u8vec4 c, float f) {
  return {static_cast<uint8_t>(std::clamp(c.r * f, 0.0f, 255.0f)),
          static_cast<uint8_t>(std::clamp(c.g * f, 0.0f, 255.0f)),
          static_cast<uint8_t>(std::clamp(c.b * f, 0.0f, 255.0f)), 255};
}

}  // namespace

std::shared_ptr<zen::Texture> StadiumLook::Postcard(int stadium) {
  const Palette& pal = PaletteOf(stadium);
  const int w = 160, h = 120;
  auto t = std::make_shared<zen::Texture>(w, h);
  t->clampToEdge = true;
  // Rows from the bottom: the pitch, the boards, the crowd, the roof, the sky.
  const int boards = 40, crowd = 48, roof = 84, sky = 90;
  for (int y = 0; y < boards; ++y) {
    // Mowing bands that narrow towards the stand, as the pitch goes away.
    int band = static_cast<int>(std::pow(static_cast<float>(boards - y), 0.8f)) / 4;
    t->FillRect(0, y, w, y + 1, band % 2 ? pal.grassLight : pal.grassDark);
  }
  t->FillRect(0, boards - 2, w, boards - 1, {246, 250, 246, 255});  // the goal line
  auto crowdPicture = zen::TextureFactory::Crowd(64, 64, pal.seed);
  for (int y = crowd; y < roof; ++y)
    for (int x = 0; x < w; ++x) t->Set(x, y, crowdPicture->Get(x % 64, (y - crowd) % 64));
  static const glm::u8vec4 panels[] = {
      {220, 30, 40, 255}, {30, 80, 200, 255}, {250, 200, 20, 255}, {20, 150, 70, 255}};
  for (int x = 0; x < w; x += 20)
    t->FillRect(x, boards, x + 20, crowd, panels[(x / 20 + pal.seed) % 4]);
  t->FillRect(0, roof, w, sky, Shade(pal.roof, 0.8f));
  for (int y = sky; y < h; ++y) {
    float v = static_cast<float>(y - sky) / static_cast<float>(h - 1 - sky);
    glm::vec4 c = glm::mix(glm::vec4(pal.horizon), glm::vec4(pal.zenith), v);
    t->FillRect(0, y, w, y + 1, glm::u8vec4(c));
  }
  // The goal: two posts and the bar, white, standing on the line.
  const glm::u8vec4 white{250, 250, 250, 255};
  t->FillRect(58, boards - 2, 61, boards + 16, white);
  t->FillRect(99, boards - 2, 102, boards + 16, white);
  t->FillRect(58, boards + 14, 102, boards + 17, white);
  uint32_t state = pal.seed;
  auto next = [&state](int range) {
    state = state * 1664525u + 1013904223u;
    return static_cast<int>((state >> 8) % static_cast<uint32_t>(range));
  };
  if (pal.weather == Weather::FloodlitNight)  // the lamps along the roof's edge
    for (int x = 2; x < w; x += 7) t->FillRect(x, roof + 1, x + 4, roof + 4, {255, 250, 225, 255});
  if (pal.weather == Weather::Snow)
    for (int i = 0; i < 140; ++i) {
      const int x = next(w - 1), y = next(h - 1);
      t->FillRect(x, y, x + 2, y + 2, {255, 255, 255, 255});
    }
  return t;
}

namespace {

// Floodlights along the front edge of every stand's roof: a strip of glowing lamps, seen
// from every camera post.
void DressFloodlights(zen::Scene& scene) {
  auto lampTexture = std::make_shared<zen::Texture>(16, 8, glm::u8vec4{46, 48, 56, 255});
  for (int col = 0; col < 2; ++col)
    lampTexture->FillRect(col * 8 + 1, 1, col * 8 + 7, 7, {255, 252, 232, 255});
  auto lamps = std::make_shared<zen::Material>(glm::vec4(1.0f), lampTexture);
  lamps->unlit = true;
  lamps->SetFloat("_Glow", 0.4f);
  zen::SceneObject* stands = scene.FindIncludingInactive("StandsLook");
  if (!stands) return;
  for (zen::Transform* stand : stands->transform.Children()) {
    zen::Transform* roof = stand->Find("Roof");
    if (!roof) continue;
    const float length = roof->Object().GetComponent<zen::MeshFilter>()->mesh->BoundsMax().x * 2;
    auto strip = lamps->Clone();
    strip->SetTextureScale(zen::Material::kMainTex, {length / 3.0f, 1});
    // Under the roof's front edge, tipped down towards the pitch.
    auto& o =
        Prop(scene, "Floodlights", stand, zen::MeshFactory::Box({length - 6, 1.6f, 0.3f}), strip);
    o.transform.SetLocalPosition({0, 13.6f, 8.4f});
    o.transform.SetLocalEulerAngles({-25, 0, 0});
  }
}

// Flakes falling slowly over the pitch between the camera's posts and the goal: a few
// clouds of them low over the grass, so they are in view from the first frame.
void DressSnow(zen::Scene& scene) {
  zen::SceneObject& root = scene.CreateObject("SnowLook");
  uint32_t seed = 41;
  for (float z : {-24.0f, -15.0f, -6.0f})
    for (float x : {-6.0f, 0.0f, 6.0f}) {
      zen::SceneObject& cloud = scene.CreateObject("Flakes", &root.transform);
      cloud.transform.SetPosition({x, 4.5f, z});
      auto& flakes = cloud.AddComponent<zen::ParticleSystem>();
      flakes.loop = true;
      flakes.duration = 10.0f;
      flakes.burstCount = 50;
      flakes.emissionRate = 20.0f;
      flakes.maxParticles = 120;
      flakes.startLifetime = 5.0f;
      flakes.lifetimeSpread = 0.2f;
      flakes.startSpeed = 0.3f;
      flakes.startSize = 0.2f;
      flakes.endSizeFactor = 1.0f;
      flakes.startColor = {1.0f, 1.0f, 1.0f, 0.95f};
      flakes.endColor = {1.0f, 1.0f, 1.0f, 0.85f};
      flakes.coneAngle = 180.0f;
      flakes.shapeRadius = 6.5f;
      flakes.gravity = {0.12f, -0.9f, 0.0f};
      flakes.drag = 0.7f;
      flakes.randomSeed = seed++;
    }
}

}  // namespace

void StadiumLook::Dress(zen::Scene& scene, int stadium) {
  const Palette& pal = PaletteOf(stadium);
  zen::SceneObject& sun = scene.CreateObject("Sun");
  sun.transform.SetEulerAngles(pal.sunEuler);
  auto& light = sun.AddComponent<zen::Light>();
  light.color = pal.sunColor;
  light.ambient = pal.ambient;
  if (zen::SceneObject* cam = scene.FindWithTag(tags::MainCamera))
    if (auto* c = cam->GetComponent<zen::Camera>())
      c->clearColor = glm::vec4(glm::vec3(pal.horizon) / 255.0f, 1);
  DressSky(scene, pal);
  DressPitch(scene, pal);
  DressGoal(scene);
  DressStands(scene, pal);
  if (pal.weather == Weather::FloodlitNight) DressFloodlights(scene);
  if (pal.weather == Weather::Snow) DressSnow(scene);
}

}  // namespace zentoro
