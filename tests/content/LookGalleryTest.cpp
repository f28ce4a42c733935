#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "content/looks/LookGallery.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Screen.h"
#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/GlesRenderBackend.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/Scene.h"

// The contact sheets of the looks, drawn for real: every guard kind and keeper, every ball.
// Each sheet is written as a PNG (to $ZEN_GALLERY_DIR, or the temporary folder) and read
// back: every look shows, and no two looks of a sheet are the same picture.
namespace {

bool HaveDisplay() {
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"})
    if (const char* v = std::getenv(name); v && *v) return true;
  return false;
}

std::string SheetPath(const char* file) {
  const char* dir = std::getenv("ZEN_GALLERY_DIR");
  std::filesystem::path folder = dir && *dir ? dir : std::filesystem::temp_directory_path();
  return (folder / file).string();
}

// A look's picture boiled down: the mean colour of each cell of a grid over its screen box,
// and how many of its pixels are not the backdrop.
struct Signature {
  static constexpr int kGrid = 6;
  std::array<glm::vec3, kGrid * kGrid> cells{};
  int covered = 0;

  float Distance(const Signature& other) const {
    float d = 0.0f;
    for (size_t i = 0; i < cells.size(); ++i) d += glm::length(cells[i] - other.cells[i]);
    return d / static_cast<float>(cells.size());
  }
};

class LookGallery : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!HaveDisplay()) GTEST_SKIP() << "no display (run under xvfb-run)";
    zen::Window::Options opt;
    opt.width = 1280;
    opt.height = 720;
    opt.vsync = false;
    opt.screenFollowsWindow = false;
    ASSERT_EQ(window.Open(opt), "");
    zen::Screen::SetSize(1280, 720);
    std::string error;
    auto backend = zen::GlesRenderBackend::Create(window, &error);
    ASSERT_NE(backend, nullptr) << error;
    gles = backend.get();
    engine.SetRenderer(std::move(backend));
  }

  // Draws, writes the sheet and reads its pixels.
  void Draw(const char* file) {
    for (int i = 0; i < 3; ++i) engine.Frame(1.0f / 60);
    ASSERT_TRUE(gles->ReadPixels(rgba, width, height));
    ASSERT_TRUE(engine.Renderer().Screenshot(SheetPath(file)));
  }

  // The signature of the screen box between two world points (its opposite corners).
  Signature Sample(glm::vec3 cornerA, glm::vec3 cornerB) const {
    const zen::Camera& camera = *zen::Camera::Main();
    const glm::vec3 a = camera.WorldToScreenPoint(cornerA), b = camera.WorldToScreenPoint(cornerB);
    const int x0 = std::clamp(static_cast<int>(std::min(a.x, b.x)), 0, width - 1);
    const int x1 = std::clamp(static_cast<int>(std::max(a.x, b.x)), x0 + 1, width);
    const int y0 = std::clamp(static_cast<int>(std::min(a.y, b.y)), 0, height - 1);
    const int y1 = std::clamp(static_cast<int>(std::max(a.y, b.y)), y0 + 1, height);
    Signature s;
    std::array<int, Signature::kGrid * Signature::kGrid> counts{};
    const glm::vec3 backdrop = Pixel(2, height - 3);
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) {
        const glm::vec3 p = Pixel(x, y);
        const int cx = (x - x0) * Signature::kGrid / (x1 - x0);
        const int cy = (y - y0) * Signature::kGrid / (y1 - y0);
        s.cells[cy * Signature::kGrid + cx] += p;
        ++counts[cy * Signature::kGrid + cx];
        s.covered += glm::length(p - backdrop) > 30.0f;
      }
    for (size_t i = 0; i < s.cells.size(); ++i)
      if (counts[i]) s.cells[i] /= static_cast<float>(counts[i]);
    return s;
  }

  // Pixel at x, y counted from the bottom-left, as the camera counts screen points.
  glm::vec3 Pixel(int x, int yUp) const {
    const size_t i = (static_cast<size_t>(height - 1 - yUp) * width + x) * 4;
    return glm::vec3(rgba[i], rgba[i + 1], rgba[i + 2]);
  }

  zen::Window window;  // outlives the engine, whose renderer needs its GL context to the end
  zen::Engine engine;
  zen::GlesRenderBackend* gles = nullptr;
  std::vector<uint8_t> rgba;
  int width = 0, height = 0;
};

TEST_F(LookGallery, TheEightGuardKindsAndTheirKeepersDifferAtAGlance) {
  const auto figures = zentoro::LookGallery::Figures(zen::Scene::Active());
  ASSERT_EQ(figures.size(), 16u);
  Draw("guards.png");
  std::vector<Signature> looks;
  for (const zen::ObjectRef& f : figures) {
    const glm::vec3 p = f->transform.Position();
    looks.push_back(Sample(p + glm::vec3(-0.55f, 0.0f, 0.0f), p + glm::vec3(0.55f, 2.15f, 0.0f)));
    EXPECT_GT(looks.back().covered, 1500) << f->Name() << " is hardly drawn";
  }
  // Every wall player differs from every other kind's, every keeper from every other keeper,
  // and each keeper from his own wall.
  constexpr float kApart = 12.0f;  // mean colour change per cell, 0 to 441
  for (int a = 0; a < 8; ++a) {
    EXPECT_GT(looks[2 * a].Distance(looks[2 * a + 1]), kApart) << "kind " << a;
    for (int b = a + 1; b < 8; ++b) {
      EXPECT_GT(looks[2 * a].Distance(looks[2 * b]), kApart) << "guards " << a << ", " << b;
      EXPECT_GT(looks[2 * a + 1].Distance(looks[2 * b + 1]), kApart)
          << "keepers " << a << ", " << b;
    }
  }
}

TEST_F(LookGallery, TheFortyBallsAreFortyDifferentBalls) {
  const auto balls = zentoro::LookGallery::Balls(zen::Scene::Active());
  ASSERT_EQ(balls.size(), 40u);
  Draw("balls.png");
  std::vector<Signature> looks;
  for (const zen::ObjectRef& b : balls) {
    const glm::vec3 p = b->transform.Position();
    looks.push_back(Sample(p - glm::vec3(0.15f), p + glm::vec3(0.15f)));
    EXPECT_GT(looks.back().covered, 150) << b->Name() << " is hardly drawn";
  }
  for (size_t a = 0; a < looks.size(); ++a)
    for (size_t b = a + 1; b < looks.size(); ++b)
      EXPECT_GT(looks[a].Distance(looks[b]), 8.0f) << "balls " << a << " and " << b;
}

}  // namespace
