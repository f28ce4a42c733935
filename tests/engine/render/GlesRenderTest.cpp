#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include <GLES3/gl3.h>
#include <SDL.h>
#include <gtest/gtest.h>
#include <zlib.h>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Screen.h"
#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/GlTextCache.h"
#include "engine/render/GlesRenderBackend.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/PngWriter.h"
#include "engine/render/SoftwareRenderer.h"
#include "engine/render/TextureFactory.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiMask.h"
#include "engine/ui/UiModel.h"
#include "engine/ui/UiRect.h"
#include "support/PngReader.h"

namespace zen {
namespace {

bool DecodeOwnPng(const std::vector<uint8_t>& png, int& w, int& h, std::vector<uint8_t>& rgba) {
  return zentest::DecodePng(png, w, h, rgba);
}

TEST(PngWriter, WritesADecodablePictureAndReportsFailures) {
  std::vector<uint8_t> rgba;
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 5; ++x)
      rgba.insert(rgba.end(), {uint8_t(x * 50), uint8_t(y * 100), 7, 255});
  auto dir = std::filesystem::temp_directory_path() / "zen_png_test";
  std::filesystem::create_directories(dir);
  std::string path = (dir / "tiny.png").string();
  std::string error;
  ASSERT_TRUE(PngWriter::Write(path, 5, 3, rgba, &error)) << error;
  std::ifstream in(path, std::ios::binary);
  std::vector<uint8_t> file((std::istreambuf_iterator<char>(in)), {});
  int w = 0, h = 0;
  std::vector<uint8_t> back;
  ASSERT_TRUE(DecodeOwnPng(file, w, h, back));
  EXPECT_EQ(w, 5);
  EXPECT_EQ(h, 3);
  EXPECT_EQ(back, rgba);
  // No folder to write into: a clear failure and no stray file.
  EXPECT_FALSE(PngWriter::Write((dir / "missing" / "x.png").string(), 5, 3, rgba, &error));
  EXPECT_NE(error.find("cannot write"), std::string::npos);
  EXPECT_FALSE(PngWriter::Write(path, 5, 3, {}, &error));
  std::filesystem::remove_all(dir);
}

TEST(WindowFit, DeviceScreenIsCentredWithBars) {
  struct Case {
    glm::ivec2 device, drawable;
    Window::Rect want;
  };
  const Case cases[] = {
      {{640, 960}, {640, 960}, {0, 0, 640, 960}},
      {{640, 960}, {1280, 960}, {320, 0, 640, 960}},  // bars left and right
      {{640, 960}, {640, 1920}, {0, 480, 640, 960}},  // bars above and below
      {{1080, 2340}, {580, 870}, {89, 0, 402, 870}},
  };
  for (const Case& c : cases) {
    Window::Rect r = Window::Fit(c.device, c.drawable);
    EXPECT_EQ(r.x, c.want.x);
    EXPECT_EQ(r.y, c.want.y);
    EXPECT_EQ(r.width, c.want.width);
    EXPECT_EQ(r.height, c.want.height);
  }
}

// A browser's canvas: as tall as the page, at most the game's 2:3 wide.
TEST(WindowFit, APageGetsAPortraitCanvas) {
  struct Case {
    glm::ivec2 page, want;
  };
  const Case cases[] = {
      {{390, 844}, {390, 844}},   // a phone held upright fills it
      {{1280, 720}, {480, 720}},  // a desktop page: bars at the sides
      {{844, 390}, {260, 390}},   // the phone turned over
      {{600, 900}, {600, 900}},   // exactly 2:3
      {{0, 0}, {640, 960}},       // a page that tells no size
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Window::PortraitIn(c.page), c.want) << c.page.x << "x" << c.page.y;
  }
}

bool HaveDisplay() {
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"})
    if (const char* v = std::getenv(name); v && *v) return true;
  return false;
}

// A small scene drawn for real: pitch, a red ball with its shadow, a box, smoke, and a
// UI with a panel, a text and a button.
class GlesScene : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!HaveDisplay()) GTEST_SKIP() << "no display (run under xvfb-run)";
    Window::Options opt;
    opt.width = 320;
    opt.height = 480;
    opt.vsync = false;
    opt.screenFollowsWindow = false;
    std::string why = window.Open(opt);
    ASSERT_EQ(why, "") << why;
    Screen::SetSize(640, 960);
    std::string error;
    auto backend = GlesRenderBackend::Create(window, &error);
    ASSERT_NE(backend, nullptr) << error;
    gles = backend.get();
    engine.SetRenderer(std::move(backend));
  }

  SceneObject& Solid(const char* name, std::shared_ptr<Mesh> mesh, glm::vec4 color, glm::vec3 pos) {
    SceneObject& o = Scene::Active().CreateObject(name);
    o.transform.SetPosition(pos);
    o.AddComponent<MeshFilter>(std::move(mesh));
    o.AddComponent<MeshRenderer>(std::make_shared<Material>(color));
    return o;
  }
  // The world and, unless `worldOnly`, the smoke and the UI.
  void Build(bool worldOnly = false) {
    SceneObject& cam = Scene::Active().CreateObject("Main Camera");
    cam.SetTag(zen::tags::MainCamera);
    cam.transform.SetPosition({0, 2.5f, -9});
    cam.transform.SetEulerAngles({10, 0, 0});
    camera = &cam.AddComponent<Camera>();
    camera->clearColor = {0.40f, 0.65f, 0.95f, 1};
    SceneObject& sun = Scene::Active().CreateObject("Sun");
    sun.transform.SetEulerAngles({50, 30, 0});
    sun.AddComponent<Light>();

    TextureFactory::PitchLayout layout;
    layout.size = {40, 40};
    layout.goalLine = 38;  // keeps the markings away from the ball
    layout.pixelsPerMetre = 8;
    SceneObject& pitch = Solid("pitch", MeshFactory::Plane(40, 40), glm::vec4(1), {0, 0, 10});
    pitch.GetComponent<MeshRenderer>()->SharedMaterial()->SetMainTexture(
        TextureFactory::Pitch(layout));
    ball = &Solid("ball", MeshFactory::Sphere(0.6f, 20, 14), {0.9f, 0.1f, 0.1f, 1}, {0, 0.6f, 0});
    ball->GetComponent<MeshRenderer>()->castShadowBlob = true;
    Solid("box", MeshFactory::Box({1, 2, 1}), {0.95f, 0.9f, 0.2f, 1}, {-2.5f, 1, 2});
    if (worldOnly) return;
    SceneObject& smoke = Scene::Active().CreateObject("smoke");
    smoke.transform.SetPosition({2.5f, 0.5f, 0});
    auto& ps = smoke.AddComponent<ParticleSystem>();
    ps.loop = true;
    ps.emissionRate = 60;
    ps.startColor = {1, 1, 1, 0.8f};

    SceneObject& canvas = Scene::Active().CreateObject("Canvas");
    canvas.AddComponent<Canvas>();
    SceneObject& panel = Scene::Active().CreateObject("panel", &canvas.transform);
    panel.transform.SetLocalPosition({0, -380, 0});
    panel.AddComponent<UiRect>(glm::vec2(500, 120));
    panel.AddComponent<Image>(glm::vec4(0.1f, 0.2f, 0.9f, 1.0f));
    SceneObject& label = Scene::Active().CreateObject("txt_Score", &canvas.transform);
    label.transform.SetLocalPosition({0, 400, 0});
    label.AddComponent<UiRect>(glm::vec2(400, 80));
    label.AddComponent<Text>("GOAL 3X", 64.0f);
    SceneObject& btn = Scene::Active().CreateObject("Btn_Pause", &canvas.transform);
    btn.transform.SetLocalPosition({250, 400, 0});
    btn.AddComponent<UiRect>(glm::vec2(80, 80));
    btn.AddComponent<Image>(glm::vec4(0.2f, 0.9f, 0.3f, 1.0f),
                            TextureFactory::RoundedRect(64, 64, 16));
    button = &btn.AddComponent<Button>();
  }
  glm::u8vec4 Pixel(const std::vector<uint8_t>& rgba, int w, int h, glm::vec2 bottomLeft) {
    int x = std::clamp(static_cast<int>(bottomLeft.x), 0, w - 1);
    int y = std::clamp(h - 1 - static_cast<int>(bottomLeft.y), 0, h - 1);
    const uint8_t* p = &rgba[(static_cast<size_t>(y) * w + x) * 4];
    return {p[0], p[1], p[2], p[3]};
  }

  Window window;  // outlives the engine, whose renderer needs its GL context to the end
  Engine engine;
  GlesRenderBackend* gles = nullptr;
  Camera* camera = nullptr;
  SceneObject* ball = nullptr;
  Button* button = nullptr;
};

TEST_F(GlesScene, DrawsMeshesShadowsParticlesAndUi) {
  Build();
  for (int i = 0; i < 20; ++i) engine.Frame(1.0f / 60);
  std::vector<uint8_t> rgba;
  int w = 0, h = 0;
  ASSERT_TRUE(gles->ReadPixels(rgba, w, h));
  ASSERT_EQ(w, 640);  // the device screen, not the 320x480 window
  ASSERT_EQ(h, 960);
  if (const char* keep = std::getenv("ZEN_KEEP_SCREENSHOT")) engine.Renderer().Screenshot(keep);

  // The ball is red where the camera sees its centre.
  glm::vec3 at = camera->WorldToScreenPoint(ball->transform.Position());
  glm::u8vec4 c = Pixel(rgba, w, h, at);
  EXPECT_GT(c.r, 120);
  EXPECT_LT(c.g, 80);
  // Sky at the top corners is the clear colour; the pitch below is green.
  glm::u8vec4 sky = Pixel(rgba, w, h, {20, 900});
  EXPECT_NEAR(sky.b, 242, 3);
  glm::u8vec4 grass = Pixel(rgba, w, h, camera->WorldToScreenPoint({-6, 0, 4}));
  EXPECT_GT(grass.g, grass.r + 30);
  EXPECT_GT(grass.g, grass.b + 30);
  // The shadow darkens the grass just beside the ball's foot.
  glm::u8vec4 shade = Pixel(rgba, w, h, camera->WorldToScreenPoint({0.0f, 0, -0.5f}));
  glm::u8vec4 open = Pixel(rgba, w, h, camera->WorldToScreenPoint({2.0f, 0, -2.0f}));
  EXPECT_LT(shade.g + 15, open.g) << int(shade.g) << " vs " << int(open.g);
  // The blue panel at the bottom.
  glm::u8vec4 panel = Pixel(rgba, w, h, {320, 100});
  EXPECT_GT(panel.b, 200);
  EXPECT_LT(panel.r, 50);
  // The text: white glyphs with dark rims somewhere in its box.
  int white = 0, dark = 0;
  for (int y = 845; y < 915; ++y)
    for (int x = 180; x < 460; ++x) {
      glm::u8vec4 p = Pixel(rgba, w, h, {x, y});
      if (p.r > 230 && p.g > 230 && p.b > 230) ++white;
      if (p.r < 40 && p.g < 40 && p.b < 40) ++dark;
    }
  EXPECT_GT(white, 300);
  EXPECT_GT(dark, 300);
  // Smoke particles whiten the sky-blue area to the right of the ball.
  EXPECT_GT(gles->LastDrawList().particleVertices.size(), 0u);

  // The button's pressed and non-interactable tints.
  glm::vec2 bc(320 + 250, 480 + 400);
  glm::u8vec4 normal = Pixel(rgba, w, h, bc);
  EXPECT_GT(normal.g, 200);
  button->interactable = false;
  engine.Frame(1.0f / 60);
  ASSERT_TRUE(gles->ReadPixels(rgba, w, h));
  glm::u8vec4 off = Pixel(rgba, w, h, bc);
  EXPECT_LT(off.g + 40, normal.g);

  auto path = (std::filesystem::temp_directory_path() / "zen_gles_scene.png").string();
  ASSERT_TRUE(engine.Renderer().Screenshot(path));
  std::ifstream in(path, std::ios::binary);
  std::vector<uint8_t> file((std::istreambuf_iterator<char>(in)), {});
  int pw = 0, ph = 0;
  std::vector<uint8_t> png;
  ASSERT_TRUE(DecodeOwnPng(file, pw, ph, png));
  EXPECT_EQ(pw, 640);
  EXPECT_EQ(ph, 960);
  EXPECT_EQ(png, rgba);
  std::filesystem::remove(path);
}

// The software renderer (the icon's) draws the meshes as the GPU does: same orientation,
// winding, lighting, textures and shadows, within sampling differences at edges and in the
// distance (the GPU filters the far pitch through mipmaps).
TEST_F(GlesScene, TheSoftwareRendererDrawsTheWorldAsTheGpuDoes) {
  Build(true);
  SceneObject& glass =
      Solid("glass", MeshFactory::Box({1, 1, 1}), {0.2f, 0.4f, 1, 0.5f}, {1.5f, 0.5f, -1});
  glass.GetComponent<MeshRenderer>()->SharedMaterial()->transparent = true;
  engine.Frame(1.0f / 60);
  std::vector<uint8_t> gpu;
  int w = 0, h = 0;
  ASSERT_TRUE(gles->ReadPixels(gpu, w, h));
  SoftwareRenderer cpu(w, h);
  cpu.Draw(gles->LastDrawList());
  std::vector<uint8_t> drawn = cpu.Rgba();
  ASSERT_EQ(drawn.size(), gpu.size());
  double total = 0;
  size_t far = 0;
  for (size_t i = 0; i < gpu.size(); i += 4) {
    int worst = 0;
    for (int k = 0; k < 3; ++k) {
      int d = std::abs(int(gpu[i + k]) - int(drawn[i + k]));
      total += d;
      worst = std::max(worst, d);
    }
    if (worst > 24) ++far;
  }
  double mean = total / (gpu.size() / 4 * 3);
  EXPECT_LT(mean, 3.0) << "mean difference per channel";
  EXPECT_LT(double(far) / (gpu.size() / 4), 0.02) << "share of pixels off by more than 24";
  // The ball, its shadow and the glass box sit where the GPU put them.
  for (glm::vec3 p :
       {ball->transform.Position(), glm::vec3(0.0f, 0, -0.5f), glm::vec3(1.5f, 0.5f, -1)}) {
    glm::vec3 at = camera->WorldToScreenPoint(p);
    glm::ivec3 d = glm::abs(glm::ivec3(Pixel(gpu, w, h, at)) - glm::ivec3(Pixel(drawn, w, h, at)));
    EXPECT_LE(std::max({d.r, d.g, d.b}), 6) << p.x << "," << p.y << "," << p.z;
  }
}

TEST_F(GlesScene, FadeOverlayOnATopCanvasCoversEverything) {
  Build();
  SceneObject& top = Scene::Active().CreateObject("FadeCanvas");
  top.AddComponent<Canvas>().sortOrder = 100;
  SceneObject& black = Scene::Active().CreateObject("blackScreen", &top.transform);
  black.AddComponent<UiRect>().stretch = true;
  Image& fade = black.AddComponent<Image>(glm::vec4(0, 0, 0, 1));
  engine.Frame(1.0f / 60);
  std::vector<uint8_t> rgba;
  int w = 0, h = 0;
  ASSERT_TRUE(gles->ReadPixels(rgba, w, h));
  for (glm::vec2 p :
       {glm::vec2(5, 5), glm::vec2(320, 480), glm::vec2(320, 880), glm::vec2(635, 955)}) {
    glm::u8vec4 c = Pixel(rgba, w, h, p);
    EXPECT_EQ(c, glm::u8vec4(0, 0, 0, 255)) << p.x << "," << p.y;
  }
  // Half-way through a fade the scene shows through, darkened.
  fade.color.a = 0.5f;
  engine.Frame(1.0f / 60);
  ASSERT_TRUE(gles->ReadPixels(rgba, w, h));
  glm::u8vec4 sky = Pixel(rgba, w, h, {20, 900});
  EXPECT_NEAR(sky.b, 121, 4);
}

// A shine sweeps a white band across an image where its "_TimeController" puts it, and
// nowhere else; an image without one, drawn in the same frame, keeps its colour throughout.
TEST_F(GlesScene, AShineLightensItsImageOnlyAlongItsBand) {
  Build();
  SceneObject& canvas = Scene::Active().CreateObject("Canvas");
  canvas.AddComponent<Canvas>().sortOrder = 100;
  const glm::vec4 blue(0.1f, 0.2f, 0.8f, 1.0f);
  auto image = [&](const char* name, float shine) -> Image& {
    SceneObject& o = Scene::Active().CreateObject(name, &canvas.transform);
    o.AddComponent<UiRect>().stretch = true;
    Image& img = o.AddComponent<Image>(blue);
    if (shine >= 0) img.GetMaterial().SetFloat("_TimeController", shine);
    return img;
  };
  // Half-way, the band's centre runs through the middle of the picture (u + 0.35 v = 0.675).
  image("shining", 0.5f);
  engine.Frame(1.0f / 60);
  std::vector<uint8_t> rgba;
  int w = 0, h = 0;
  ASSERT_TRUE(gles->ReadPixels(rgba, w, h));
  const glm::vec3 white = glm::mix(glm::vec3(blue), glm::vec3(1.0f), 0.65f) * 255.0f;
  const glm::u8vec4 centre = Pixel(rgba, w, h, {320, 480});
  const glm::u8vec4 corner = Pixel(rgba, w, h, {20, 20});
  for (int k = 0; k < 3; ++k) {
    EXPECT_NEAR(centre[k], white[k], 3.0f) << "centre, channel " << k;
    EXPECT_NEAR(corner[k], blue[k] * 255.0f, 2.0f) << "corner, channel " << k;
  }
  // Over it a plain image: the picture is its colour everywhere, the band gone.
  image("plain", -1.0f);
  engine.Frame(1.0f / 60);
  ASSERT_TRUE(gles->ReadPixels(rgba, w, h));
  for (glm::vec2 p : {glm::vec2(320, 480), glm::vec2(20, 20)}) {
    const glm::u8vec4 c = Pixel(rgba, w, h, p);
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(c[k], blue[k] * 255.0f, 2.0f) << p.x << "," << p.y;
  }
}

// A shine sweeping a picture on its own: each frame is drawn again only round the band's old
// and new places, and is the picture drawn whole.
TEST_F(GlesScene, AShineSweepIsDrawnAgainOnlyRoundItsBand) {
  Build(true);  // the world standing still
  gles->partialRedraw = true;
  std::string error;
  auto whole = GlesRenderBackend::Create(window, &error);
  ASSERT_NE(whole, nullptr) << error;
  whole->present = false;
  SceneObject& canvas = Scene::Active().CreateObject("Canvas");
  canvas.AddComponent<Canvas>();
  SceneObject& o = Scene::Active().CreateObject("Btn_Shining", &canvas.transform);
  o.AddComponent<UiRect>(glm::vec2(400, 120));
  Material& material = o.AddComponent<Image>(glm::vec4(0.1f, 0.2f, 0.8f, 1.0f)).GetMaterial();
  material.ambientMotion = true;
  material.SetFloat("_TimeController", 0.0f);
  const long long picture = 400 * 120;
  struct Step {
    float shine;
    long long most;  // pixels drawn at most
  };
  // Drawn whole, the picture with its margins is more than `picture` pixels.
  const Step steps[] = {
      {0.0f, 640 * 960},    // the first frame: whole
      {0.03f, 0},           // the band not on it yet
      {0.2f, picture / 4},  // coming in at the bottom-left corner
      {0.45f, picture - 1},
      {0.5f, picture * 7 / 8},  // a small step: the slanted band and a little more
      {0.8f, picture - 1},
      {0.9f, picture / 4},  // going out at the top-right corner
      {0.0f, picture / 4},  // done: where it was last
      {0.0f, 0},
  };
  std::vector<uint8_t> parts, all;
  int w = 0, h = 0;
  for (const Step& s : steps) {
    material.SetFloat("_TimeController", s.shine);
    engine.Frame(1.0f / 60);
    EXPECT_LE(gles->PixelsDrawn(), s.most) << "shine " << s.shine;
    if (s.most > 0) {
      EXPECT_GT(gles->PixelsDrawn(), 0) << "shine " << s.shine;
    }
    whole->Render(Scene::Active());
    ASSERT_TRUE(gles->ReadPixels(parts, w, h));
    ASSERT_TRUE(whole->ReadPixels(all, w, h));
    EXPECT_TRUE(parts == all) << "shine " << s.shine;
  }
}

// Bright paper in front of the camera under a dark modal shade over the whole screen: drawn
// with the scene it is shaded as the scene is; drawn over the interface it keeps its colour.
TEST_F(GlesScene, ParticlesOverTheInterfaceAreNotDimmedByAShadeAboveTheScene) {
  Build(true);
  SceneObject& paper = Scene::Active().CreateObject("paper");
  paper.transform.SetPosition(camera->GetTransform().Position() +
                              camera->GetTransform().Forward() * 3.0f);
  auto& ps = paper.AddComponent<ParticleSystem>();
  ps.playOnAwake = false;
  ps.emissionRate = 0;
  ps.maxParticles = 1;
  ps.startSpeed = 0;
  ps.startSize = 1.0f;  // fills the middle of the view
  ps.endSizeFactor = 1.0f;
  ps.startLifetime = 100;
  ps.startColor = ps.endColor = {1.0f, 0.2f, 0.25f, 1.0f};
  ps.texture = TextureFactory::Solid({255, 255, 255, 255});
  SceneObject& canvas = Scene::Active().CreateObject("Canvas");
  canvas.AddComponent<Canvas>();
  SceneObject& shade = Scene::Active().CreateObject("shade", &canvas.transform);
  shade.AddComponent<UiRect>().stretch = true;
  shade.AddComponent<Image>(glm::vec4(0, 0, 0, 0.6f));
  engine.Frame(1.0f / 60);
  ps.Emit(1);

  struct Look {
    glm::u8vec4 middle, sky;
  };
  auto look = [&] {
    engine.Frame(1.0f / 60);
    std::vector<uint8_t> rgba;
    int w = 0, h = 0;
    EXPECT_TRUE(gles->ReadPixels(rgba, w, h));
    return Look{Pixel(rgba, w, h, {320, 480}), Pixel(rgba, w, h, {20, 900})};
  };
  const Look under = look();
  ASSERT_EQ(ps.ParticleCount(), 1u);
  EXPECT_NEAR(under.middle.r, 102, 6) << "the red at 40 % under the shade";
  EXPECT_NEAR(under.middle.g, 20, 6);
  ps.overInterface = true;
  const Look over = look();
  EXPECT_GT(over.middle.r, 245);
  EXPECT_NEAR(over.middle.g, 51, 6);
  EXPECT_NEAR(over.middle.b, 64, 6);
  // The sky beside it stays shaded.
  EXPECT_NEAR(over.sky.b, 97, 4);
  EXPECT_EQ(over.sky, under.sky);
}

TEST_F(GlesScene, TheBackgroundDomeShowsOnlyWhereNothingElseWasDrawn) {
  Build();
  // A sky dome around the camera, bigger than the scene: drawn first it would hide nothing,
  // since it is behind everything, but it must not cover the ball or the grass either.
  auto sky = std::make_shared<Material>(glm::vec4(1, 0, 1, 1));
  sky->unlit = true;
  sky->doubleSided = true;
  sky->background = true;
  Solid("sky", MeshFactory::Sphere(300, 16, 8), glm::vec4(1), {0, 0, 0})
      .GetComponent<MeshRenderer>()
      ->SetSharedMaterial(sky);
  for (int i = 0; i < 5; ++i) engine.Frame(1.0f / 60);
  std::vector<uint8_t> rgba;
  int w = 0, h = 0;
  ASSERT_TRUE(gles->ReadPixels(rgba, w, h));
  EXPECT_EQ(gles->LastDrawList().background.size(), 1u);
  EXPECT_EQ(Pixel(rgba, w, h, {20, 900}), glm::u8vec4(255, 0, 255, 255));  // sky, not clear
  glm::u8vec4 c = Pixel(rgba, w, h, camera->WorldToScreenPoint(ball->transform.Position()));
  EXPECT_GT(c.r, 120);
  EXPECT_LT(c.g, 80);
  glm::u8vec4 grass = Pixel(rgba, w, h, camera->WorldToScreenPoint({-6, 0, 4}));
  EXPECT_GT(grass.g, grass.r + 30);
}

// Each look of a surface gives the colour its material asks for: texture, material and
// vertex colour, the light on the side that faces the camera, and the glow; however the
// shader splits that work between vertices and pixels.
TEST_F(GlesScene, EachSurfaceLookGivesItsMaterialsColour) {
  struct Case {
    const char* name;
    bool unlit, doubleSided, fromBehind, roundNormals;
    float glow;
  };
  const Case cases[] = {
      {"unlit", true, false, false, false, 0.0f},
      {"unlit glowing", true, false, false, false, 0.4f},
      {"flat, lit per vertex", false, false, false, false, 0.0f},
      {"flat and glowing", false, false, false, false, 0.3f},
      {"two-sided, front", false, true, false, false, 0.0f},
      {"two-sided, from behind", false, true, true, false, 0.2f},
      {"round, lit per pixel", false, false, false, true, 0.25f},
      {"round, two-sided, from behind", false, true, true, true, 0.1f},
  };
  const glm::vec4 texel = glm::vec4(200, 180, 120, 255) / 255.0f;
  const glm::vec4 tint(0.9f, 0.8f, 0.7f, 1.0f), vertex(0.8f, 1.0f, 0.9f, 1.0f);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Scene::Active().RemoveAll();
    SceneObject& cam = Scene::Active().CreateObject("Main Camera");
    cam.SetTag(zen::tags::MainCamera);
    cam.AddComponent<Camera>().clearColor = {0, 0, 0, 1};
    SceneObject& sun = Scene::Active().CreateObject("Sun");
    sun.transform.SetEulerAngles({30, 20, 0});
    sun.AddComponent<Light>();
    // A square facing the camera (its front faces -z), 4 m in front of it; seen from behind
    // it is turned round.
    auto mesh = MeshFactory::Quad();
    if (c.roundNormals) {  // normals leaning outwards from the middle, as on a ball
      for (size_t i = 0; i < mesh->positions.size(); ++i)
        mesh->normals[i] =
            glm::normalize(glm::vec3(mesh->positions[i].x, mesh->positions[i].y, -1));
    }
    mesh->colors.assign(mesh->positions.size(), vertex);
    mesh->MarkChanged();
    auto material = std::make_shared<Material>(
        tint, std::make_shared<Texture>(4, 4, glm::u8vec4(texel * 255.0f)));
    material->unlit = c.unlit;
    material->doubleSided = c.doubleSided;
    if (c.glow > 0) material->SetFloat("_Glow", c.glow);
    SceneObject& square = Solid("square", mesh, glm::vec4(1), {0, 0, 4});
    square.GetComponent<MeshRenderer>()->SetSharedMaterial(material);
    square.transform.SetLocalScale(glm::vec3(6));
    if (c.fromBehind) square.transform.SetEulerAngles({0, 180, 0});
    engine.Frame(1.0f / 60);
    std::vector<uint8_t> rgba;
    int w = 0, h = 0;
    ASSERT_TRUE(gles->ReadPixels(rgba, w, h));
    const DrawList& list = gles->LastDrawList();
    glm::vec3 light(1.0f);
    if (!c.unlit) {
      // The face seen is the one towards the camera (-z); the middle's normal is that too.
      light = list.ambient +
              list.lightColor * std::max(glm::dot(glm::vec3(0, 0, -1), -list.lightDirection), 0.0f);
    }
    const glm::vec3 want =
        glm::min(glm::vec3(texel * tint * vertex) * light * (1.0f + c.glow), glm::vec3(1.0f)) *
        255.0f;
    const glm::u8vec4 got = Pixel(rgba, w, h, {320, 480});
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(got[k], want[k], 2.0f) << "channel " << k;
  }
}

// The renderer releases its meshes, textures and programs in the window's GL context, so it
// goes while the window is open; it says so when the window's context went first.
TEST_F(GlesScene, TheRendererGoesWhileItsWindowsContextIsThere) {
  constexpr const char* kTooLate = "released after its window's GL context";
  Build();
  engine.Frame(1.0f / 60);
  Log::Clear();
  engine.SetRenderer(nullptr);
  EXPECT_FALSE(Log::Contains(kTooLate));

  std::string error;
  auto orphan = GlesRenderBackend::Create(window, &error);
  ASSERT_NE(orphan, nullptr) << error;
  window.Close();
  orphan.reset();
  EXPECT_TRUE(Log::Contains(kTooLate));
}

TEST_F(GlesScene, DrawnStraightIntoTheWindowThereIsNothingToReadBack) {
  Build();
  gles->drawOffscreen = false;
  engine.Frame(1.0f / 60);
  window.Swap();
  std::vector<uint8_t> rgba;
  int w = 0, h = 0;
  EXPECT_FALSE(gles->ReadPixels(rgba, w, h));
  EXPECT_FALSE(engine.Renderer().Screenshot(
      (std::filesystem::temp_directory_path() / "zen_gles_direct.png").string()));
  EXPECT_GT(gles->DrawCalls(), 5);
  // And back offscreen, the frame is there again.
  gles->drawOffscreen = true;
  engine.Frame(1.0f / 60);
  EXPECT_TRUE(gles->ReadPixels(rgba, w, h));
}

// A player's window: drawn in parts into its back buffer and shown by copying the changed
// parts (where the GL can), also across a resize; what the back buffer holds is then the
// picture a whole redraw gives.
TEST_F(GlesScene, DrawnInPartsIntoTheWindowItsBackBufferHoldsTheWholePicture) {
  Build(true);  // the world without smoke: particles would make every frame whole
  gles->drawOffscreen = false;
  gles->skipUnchangedFrames = true;
  gles->partialRedraw = true;
  std::string error;
  auto whole = GlesRenderBackend::Create(window, &error);
  ASSERT_NE(whole, nullptr) << error;
  whole->drawOffscreen = false;
  auto backBuffer = [&] {
    const glm::ivec2 size = window.DrawableSize();
    std::vector<uint8_t> rgba(static_cast<size_t>(size.x) * size.y * 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    return rgba;
  };
  // Plays a frame; true when the window asked for it whole (shown, exposed or resized: on a
  // shared display another window may pass over this one at any time).
  auto frame = [&] {
    window.PumpEvents();
    const bool asked = window.RedrawNeeded();
    engine.Frame(1.0f / 60);
    if (gles->FrameDrawn()) window.Show(gles->ShownAreas());
    return asked;
  };
  for (int size = 0; size < 2; ++size) {
    if (size == 1) {
      const glm::ivec2 before = window.DrawableSize();
      SDL_SetWindowSize(window.Handle(), 360, 500);  // bars above and below from now on
      // The display server takes the new size in its own time, later on a busy machine: wait
      // until the window reports it, so that no frame below straddles the change.
      for (int i = 0; i < 1000 && window.DrawableSize() == before; ++i)
        SDL_Delay(10), window.PumpEvents();
      ASSERT_NE(window.DrawableSize(), before) << "the window never took its new size";
    }
    for (int i = 0; i < 4; ++i) frame();  // whole after the size change, then kept
    const glm::ivec2 drawable = window.DrawableSize();
    bool askedBefore = false;
    int inParts = 0;
    for (int i = 0; i < 6; ++i) {
      ball->transform.SetPosition({0.05f * (i + 1) + 0.5f * size, 0.6f, 0});
      const bool asked = frame();
      // The first change after a swap is drawn whole: what a swap leaves is not kept. So is a
      // frame the window asked for whole, and the one after it.
      if (window.ShowsAreas() && i > 0 && !asked && !askedBefore) {
        ASSERT_EQ(gles->ShownAreas().size(), 1u);
        const Window::Rect& r = gles->ShownAreas()[0];
        EXPECT_LT(static_cast<long long>(r.width) * r.height,
                  static_cast<long long>(drawable.x) * drawable.y / 4)
            << "size " << size << " frame " << i << ": only round the ball";
        ++inParts;
      }
      askedBefore = asked;
    }
    if (window.ShowsAreas()) {
      EXPECT_GT(inParts, 0) << "size " << size << ": no frame in parts";
    }
    if (!window.BackBufferKept()) continue;  // a GL that only swaps: nothing kept to compare
    const std::vector<uint8_t> parts = backBuffer();
    whole->Render(Scene::Active());
    EXPECT_TRUE(parts == backBuffer()) << "size " << size;
    window.Swap();
    for (int i = 0; i < 2; ++i) frame();  // the window keeps its own again
  }
}

TEST_F(GlesScene, NoCameraStillDrawsTheUi) {
  SceneObject& canvas = Scene::Active().CreateObject("Canvas");
  canvas.AddComponent<Canvas>();
  SceneObject& panel = Scene::Active().CreateObject("panel", &canvas.transform);
  panel.AddComponent<UiRect>(glm::vec2(200, 200));
  panel.AddComponent<Image>(glm::vec4(1, 0.5f, 0, 1));
  engine.Frame(1.0f / 60);
  std::vector<uint8_t> rgba;
  int w = 0, h = 0;
  ASSERT_TRUE(gles->ReadPixels(rgba, w, h));
  EXPECT_EQ(Pixel(rgba, w, h, {320, 480}), glm::u8vec4(255, 128, 0, 255));
  EXPECT_EQ(Pixel(rgba, w, h, {10, 10}), glm::u8vec4(0, 0, 0, 255));
}

// Texts rendered ahead, before the window had its GL context (as the game does while its
// window opens), are the ones the frame then draws, and look as texts rendered when drawn.
TEST_F(GlesScene, TextsRenderedAheadAreDrawnAsTextsRenderedWhenDrawn) {
  SceneObject& canvas = Scene::Active().CreateObject("Canvas");
  canvas.AddComponent<Canvas>();
  SceneObject& title = Scene::Active().CreateObject("title", &canvas.transform);
  title.transform.SetLocalPosition({0, 200, 0});
  title.AddComponent<UiRect>(glm::vec2(500, 120));
  title.AddComponent<Text>("FREE KICK", 72.0f).color = {1.0f, 0.8f, 0.1f, 1.0f};
  SceneObject& plain = Scene::Active().CreateObject("plain", &canvas.transform);
  plain.transform.SetLocalPosition({0, -200, 0});
  plain.AddComponent<UiRect>(glm::vec2(500, 80));
  Text& rimless = plain.AddComponent<Text>("0 COINS", 40.0f);
  rimless.outline = false;
  rimless.alignment = TextAlign::Left;
  SceneObject& hidden = Scene::Active().CreateObject("hidden", &canvas.transform);
  hidden.AddComponent<UiRect>(glm::vec2(100, 40));
  hidden.AddComponent<Text>("NOT SHOWN");
  hidden.SetActive(false);

  auto ahead = std::make_unique<GlTextCache>();
  ASSERT_TRUE(ahead->HasFont());
  ahead->RenderAhead(Scene::Active());
  EXPECT_EQ(ahead->RenderedAhead(), 2u) << "the two texts shown, not the hidden one";
  GlTextCache* used = ahead.get();
  gles->UseTexts(std::move(ahead));
  engine.Frame(1.0f / 60);
  EXPECT_EQ(used->RenderedAhead(), 0u) << "the frame drew what was rendered ahead";
  EXPECT_EQ(used->Size(), 2u);
  std::vector<uint8_t> fromAhead, whenDrawn;
  int w = 0, h = 0;
  ASSERT_TRUE(gles->ReadPixels(fromAhead, w, h));

  gles->UseTexts(std::make_unique<GlTextCache>());
  engine.Frame(1.0f / 60);
  ASSERT_TRUE(gles->ReadPixels(whenDrawn, w, h));
  int lit = 0;
  for (size_t i = 0; i < whenDrawn.size(); i += 4) lit += whenDrawn[i] > 200;
  EXPECT_GT(lit, 500) << "both frames show the texts";
  EXPECT_TRUE(fromAhead == whenDrawn);
}

TEST_F(GlesScene, UiModelsDrawInTheUiOrderAndMasksClipPicturesAndModels) {
  Build();  // with a camera: the model must not show in the 3D pass as well
  SceneObject& canvas = *Scene::Active().Find("Canvas");
  // A 300 x 200 viewport in the middle of the screen, clipping a strip twice its width.
  SceneObject& view = Scene::Active().CreateObject("view", &canvas.transform);
  view.AddComponent<UiRect>(glm::vec2(300, 200));
  view.AddComponent<UiMask>();
  SceneObject& strip = Scene::Active().CreateObject("strip", &view.transform);
  strip.AddComponent<UiRect>(glm::vec2(600, 200));
  strip.AddComponent<Image>(glm::vec4(0.9f, 0.1f, 0.1f, 1));
  // A cyan ball on a 160-unit stand, its right half beyond the viewport's right edge.
  SceneObject& ball = Scene::Active().CreateObject("preview", &view.transform);
  ball.transform.SetLocalPosition({150, 0, 0});
  ball.AddComponent<UiRect>(glm::vec2(160, 160));
  ball.AddComponent<MeshFilter>(MeshFactory::Sphere(1.0f, 20, 14));
  ball.AddComponent<MeshRenderer>(std::make_shared<Material>(glm::vec4(0.1f, 0.8f, 0.95f, 1)));
  ball.AddComponent<UiModel>().fill = 1.0f;
  // A later sibling covers the ball's top: the UI above a model hides it.
  SceneObject& cover = Scene::Active().CreateObject("cover", &view.transform);
  cover.transform.SetLocalPosition({150, 70, 0});
  cover.AddComponent<UiRect>(glm::vec2(60, 40));
  cover.AddComponent<Image>(glm::vec4(0.1f, 0.9f, 0.2f, 1));
  engine.Frame(1.0f / 60);
  std::vector<uint8_t> rgba;
  int w = 0, h = 0;
  ASSERT_TRUE(gles->ReadPixels(rgba, w, h));
  if (const char* keep = std::getenv("ZEN_KEEP_SCREENSHOT")) engine.Renderer().Screenshot(keep);
  auto red = [](glm::u8vec4 c) { return c.r > 200 && c.g < 60 && c.b < 60; };
  auto cyan = [](glm::u8vec4 c) { return c.r < 60 && c.g > 90 && c.b > 110; };
  // Screen pixels: the canvas maps one unit to one pixel at 640 x 960, centre (320, 480).
  EXPECT_TRUE(red(Pixel(rgba, w, h, {320 - 100, 480})));
  EXPECT_FALSE(red(Pixel(rgba, w, h, {320 - 200, 480}))) << "the strip is cut at the edge";
  EXPECT_FALSE(red(Pixel(rgba, w, h, {320 + 200, 480})));
  EXPECT_TRUE(cyan(Pixel(rgba, w, h, {320 + 130, 480}))) << "the ball inside the viewport";
  EXPECT_FALSE(cyan(Pixel(rgba, w, h, {320 + 170, 480}))) << "and cut beyond it";
  glm::u8vec4 covered = Pixel(rgba, w, h, {320 + 140, 480 + 70});
  EXPECT_GT(covered.g, 200);
  EXPECT_LT(covered.r, 60);
  // The 3D pass leaves the model out.
  const auto& mesh = ball.GetComponent<MeshFilter>()->mesh;
  for (const DrawList::MeshItem& item : gles->LastDrawList().opaque) EXPECT_NE(item.mesh, mesh);
}

}  // namespace
}  // namespace zen
