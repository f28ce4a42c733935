/*
 * Paints the icon at a few small sizes and judges the pixels by rules, not against a stored
 * picture. Each test uses an engine of its own, fills its scene with GameIcon::Build or leaves it
 * empty, and hands that scene to GameIcon::Paint. What comes back is checked for shape and
 * colours, for repeatability and for being empty without a camera, and the screen size must
 * survive the painting.
 */
#include <gtest/gtest.h>

#include "content/icon/GameIcon.h"
#include "engine/platform/Screen.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/Scene.h"

namespace zentoro {
namespace {

struct Rgba {
  int r, g, b, a;
};

// Rows run from the top, four bytes a pixel: in a 16-pixel picture x 3, y 2 starts at byte (2 * 16
// + 3) * 4 = 140.
Rgba At(const GameIcon::Picture& p, int x, int y) {
  const uint8_t* c = &p.rgba[(static_cast<size_t>(y) * p.size + x) * 4];
  return {c[0], c[1], c[2], c[3]};
}

// A smaller master than the build's keeps the test quick; the pictures are made the same way.
class GameIconTest : public ::testing::Test {
 protected:
  std::vector<GameIcon::Picture> Paint(const std::vector<int>& sizes) {
    zen::Engine engine;
    GameIcon::Build(engine.Scenes().Active());
    return GameIcon::Paint(engine.Scenes().Active(), sizes, 512);
  }
};

TEST_F(GameIconTest, ARoundedTileWithTheBallOnTheGrassAtEverySize) {
  auto pictures = Paint({16, 32, 64});
  ASSERT_EQ(pictures.size(), 3u);
  for (const auto& p : pictures) {
    SCOPED_TRACE(p.size);
    ASSERT_EQ(p.rgba.size(), static_cast<size_t>(p.size) * p.size * 4);
    const int n = p.size;
    // Clear in the corners, solid inside, soft along the rounded edge.
    for (auto [x, y] : {std::pair{0, 0}, {n - 1, 0}, {0, n - 1}, {n - 1, n - 1}})
      EXPECT_EQ(At(p, x, y).a, 0) << x << "," << y;
    EXPECT_EQ(At(p, n / 2, n / 2).a, 255);
    int soft = 0, grass = 0, ballWhite = 0, ballDark = 0;
    for (int y = 0; y < n; ++y)
      for (int x = 0; x < n; ++x) {
        Rgba c = At(p, x, y);
        if (c.a > 0 && c.a < 255) ++soft;
        if (c.a < 255) continue;
        if (c.g > c.r + 40 && c.g > c.b + 40) ++grass;
        // The ball sits in the lower half: white leather and dark patches.
        if (y > n / 2 && c.r > 200 && c.g > 200 && c.b > 200) ++ballWhite;
        if (y > n / 2 && c.r < 60 && c.g < 60 && c.b < 60) ++ballDark;
      }
    EXPECT_GT(soft, 4);
    // The floors grow with the area: at 16 pixels more than 64 must be grass and more than 256 /
    // 100 = 2 ball white.
    EXPECT_GT(grass, n * n / 4);
    EXPECT_GT(ballWhite, n * n / 100);
    EXPECT_GT(ballDark, 0);
  }
}

TEST_F(GameIconTest, TheSamePixelsEveryTime) {
  auto first = Paint({48});
  auto second = Paint({48});
  ASSERT_EQ(first.size(), 1u);
  ASSERT_EQ(second.size(), 1u);
  EXPECT_EQ(first[0].rgba, second[0].rgba);
}

TEST_F(GameIconTest, TheGameScreenIsLeftAsItWas) {
  // Neither side matches the sizes painted below, so a screen size left behind by Paint would
  // show.
  zen::Engine engine(zen::EngineOptions{300, 500});
  GameIcon::Build(engine.Scenes().Active());
  EXPECT_EQ(GameIcon::Paint(engine.Scenes().Active(), {16}, 128).size(), 1u);
  EXPECT_EQ(zen::Screen::Width(), 300);
  EXPECT_EQ(zen::Screen::Height(), 500);
}

TEST_F(GameIconTest, ASceneWithoutItsCameraPaintsNothing) {
  zen::Engine engine;
  EXPECT_TRUE(GameIcon::Paint(engine.Scenes().Active(), {16}).empty());
}

}  // namespace
}  // namespace zentoro
