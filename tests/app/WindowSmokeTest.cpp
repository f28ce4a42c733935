#include <gtest/gtest.h>

#include <cstdlib>

#include "GameRun.h"
#include "support/PngReader.h"

namespace {

struct Picture {
  int width = 0, height = 0;
  std::vector<uint8_t> rgba;  // first row at the top
  // Pixel at x, y with y counted from the bottom, as the game counts screen points.
  const uint8_t* At(int x, int yUp) const {
    int row = height - 1 - yUp;
    return &rgba[(static_cast<size_t>(row) * width + x) * 4];
  }
  double Share(int y0, int y1, bool (*test)(const uint8_t*)) const {
    long hits = 0, all = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = 0; x < width; ++x, ++all) hits += test(At(x, y));
    return all ? static_cast<double>(hits) / all : 0;
  }
};

bool Green(const uint8_t* p) {
  return p[1] > 120 && p[1] > p[0] + 30 && p[1] > p[2] + 30;
}
bool White(const uint8_t* p) {
  return p[0] > 215 && p[1] > 215 && p[2] > 215;
}

using WindowSmoke = GameRun;

TEST_F(WindowSmoke, AMatchInTheWindowIsARenderedStadium) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display (CI runs this under Xvfb)";
  ASSERT_EQ(Zentoro(std::string("--mode tournament --seed 4 --script '") + ZEN_TEST_SCRIPTS +
                    "/window_smoke.txt'"),
            0)
      << Log();
  Picture before, flight;
  ASSERT_TRUE(zentest::ReadPng(Path("before.png"), before.width, before.height, before.rgba))
      << Log();
  ASSERT_TRUE(zentest::ReadPng(Path("flight.png"), flight.width, flight.height, flight.rgba));
  ASSERT_EQ(before.width, 640);
  ASSERT_EQ(before.height, 960);
  ASSERT_EQ(flight.width, 640);

  for (const Picture* p : {&before, &flight}) {
    // The pitch fills most of the lower part of the frame; the goal's white sits in the
    // upper half (above the middle of the screen).
    EXPECT_GT(p->Share(0, p->height / 3, Green), 0.6);
    EXPECT_GT(p->Share(p->height / 2, p->height, White), 0.002);
    EXPECT_LT(p->Share(0, p->height, White), 0.5);  // not a blank white frame
  }

  // Where the ball lay before the kick the two frames differ; far from it, at the corner of
  // the pitch, they barely do.
  nlohmann::json dump = Dump("before.json");
  int bx = static_cast<int>(dump["match"]["ballScreen"][0].get<double>());
  int by = static_cast<int>(dump["match"]["ballScreen"][1].get<double>());
  auto differing = [&](int x0, int y0, int size) {
    int n = 0;
    for (int y = y0; y < y0 + size; ++y)
      for (int x = x0; x < x0 + size; ++x) {
        const uint8_t* a = before.At(x, y);
        const uint8_t* b = flight.At(x, y);
        n += std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]) > 60;
      }
    return n;
  };
  EXPECT_GT(differing(bx - 15, by - 15, 30), 150) << "ball at " << bx << "," << by;
  // At the end the renderer went while the window's GL context was still there.
  EXPECT_EQ(Log().find("released after its window's GL context"), std::string::npos) << Log();
}

}  // namespace
