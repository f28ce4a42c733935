/*
 * Checks which rectangles of the screen have to be drawn again when one frame follows another. A
 * test tells a FrameDamage the pieces of a frame between Begin and End, then tells it a next frame
 * and checks the rectangles End returns or the flags set. Both frames must go to the same object,
 * as it remembers the last one told; Forget drops that memory. Whole and OnlyAmbient speak of the
 * frame told last.
 */
#include <gtest/gtest.h>

#include <initializer_list>
#include <limits>
#include <utility>
#include <vector>

#include "engine/render/FrameDamage.h"

namespace zen {
namespace {

using Rect = FrameDamage::Rect;
constexpr glm::ivec2 kScreen{640, 960};
// Expected rectangles are widened by this margin on all four sides, hence x - m for the corner and
// width + 2 * m for the size.
constexpr int m = FrameDamage::kMargin;

// Takes two corners, while a Rect is a corner and a size: 100 to 300 here is 100 and 200 there.
UiLayout::Box Box(float x0, float y0, float x1, float y1) {
  return {{x0, y0}, {x1, y1}};
}

// One piece of a frame: its group, its look and its box (none: everywhere).
struct Piece {
  // Tell only steps forward through the groups, so pieces must be listed with groups from 0 to 2
  // that never fall.
  int group;
  uint64_t look;
  UiLayout::Box box;
  bool everywhere = false;
  uint64_t steady = 0;  // the steady look; 0: all of its look
  bool moving = false;  // `motion` tells where its own motion shows; else all of its box
  UiLayout::Box motion{};
};

std::vector<Rect> Tell(FrameDamage& d, const std::vector<Piece>& pieces, uint64_t key = 1,
                       glm::ivec2 screen = kScreen) {
  d.Begin(key, screen);
  int group = 0;
  for (const Piece& p : pieces) {
    // A group without pieces is still passed: kStill has none in group 1, so NextGroup runs twice
    // before its button.
    for (; group < p.group; ++group) d.NextGroup();
    if (p.everywhere)
      d.AddEverywhere(p.look);
    else
      d.Add(p.look, p.box, p.steady ? p.steady : p.look, p.moving ? p.motion : p.box);
  }
  for (; group < 2; ++group) d.NextGroup();  // every frame tells the same three groups
  return d.End();
}

const std::vector<Piece> kStill = {
    {0, 10, Box(0, 0, 640, 960)},      // the ground under everything
    {0, 11, Box(100, 500, 300, 540)},  // an advertising board
    {2, 20, Box(50, 100, 250, 180)},   // a button
    {2, 21, Box(60, 120, 240, 160)},   // its label
};

TEST(FrameDamage, TheFirstFrameAndAForgottenPictureAreWhole) {
  FrameDamage d;
  EXPECT_EQ(Tell(d, kStill), (std::vector<Rect>{{0, 0, 640, 960}}));
  EXPECT_TRUE(d.Whole());
  EXPECT_TRUE(Tell(d, kStill).empty());  // the same frame again: nothing to draw
  EXPECT_FALSE(d.Whole());
  d.Forget();
  EXPECT_EQ(Tell(d, kStill), (std::vector<Rect>{{0, 0, 640, 960}}));
}

TEST(FrameDamage, WhatChangedIsDrawnWhereItWasAndWhereItIs) {
  struct Case {
    const char* name;
    std::vector<Piece> next;
    std::vector<Rect> want;  // empty with `whole`: the whole screen
    bool whole = false;
  };
  auto with = [](std::vector<Piece> pieces, size_t i, Piece p) {
    pieces[i] = p;
    return pieces;
  };
  const Rect board{100 - m, 500 - m, 200 + 2 * m, 40 + 2 * m};
  const Rect button{50 - m, 100 - m, 200 + 2 * m, 80 + 2 * m};
  // When a piece moves, its old and new boxes both count: the label at 60 to 240 and then 70 to
  // 250 gives one rectangle from 60, 190 wide. Fractions go outward, 100.5 down to 100 and 299.5
  // up to 300. The label lies inside the button, so swapping the two gives just the button's
  // rectangle.
  const Case cases[] = {
      {"the board's texture scrolled", with(kStill, 1, {0, 12, Box(100, 500, 300, 540)}), {board}},
      {"the button shone", with(kStill, 2, {2, 22, Box(50, 100, 250, 180)}), {button}},
      {"the label moved right: its old and new boxes touch and are one",
       with(kStill, 3, {2, 21, Box(70, 120, 250, 160)}),
       {{60 - m, 120 - m, 190 + 2 * m, 40 + 2 * m}}},
      {"a box fractionally placed is drawn to the whole pixels round it",
       with(kStill, 1, {0, 12, Box(100.5f, 500.25f, 299.5f, 539.75f)}),
       {board}},
      {"two far apart changes are two rectangles",
       [&] {
         auto p = with(kStill, 1, {0, 12, Box(100, 500, 300, 540)});
         return with(p, 2, {2, 22, Box(50, 100, 250, 180)});
       }(),
       {board, button}},
      {"a piece added at the end of the interface",
       [] {
         auto p = kStill;
         p.push_back({2, 30, Box(400, 800, 500, 850)});
         return p;
       }(),
       {{400 - m, 800 - m, 100 + 2 * m, 50 + 2 * m}}},
      {"a piece gone from the middle: what follows it keeps its place in the comparison",
       [] {
         auto p = kStill;
         p.erase(p.begin() + 2);  // the button, not its label
         return p;
       }(),
       {button}},
      {"two pieces that swapped their drawing order",
       [] {
         auto p = kStill;
         std::swap(p[2], p[3]);
         return p;
       }(),
       {button}},
      {"off the screen: nothing to draw",
       with(kStill, 1, {0, 11, Box(-400, 500, -300, 540)}),
       {board}},  // where it was
      {"changed at the screen's edge: cut to the screen",
       with(kStill, 2, {2, 22, Box(-20, -20, 30, 30)}),
       {button, {0, 0, 30 + m, 30 + m}}},
      {"a piece reaching behind the camera", with(kStill, 1, {0, 12, {}, true}), {}, true},
      {"most of the screen changed", with(kStill, 0, {0, 13, Box(0, 0, 640, 960)}), {}, true},
  };
  // Each case has a new object, whose first frame is whole whatever it holds, so only the tellings
  // after it are judged.
  for (const Case& c : cases) {
    FrameDamage d;
    Tell(d, kStill);
    const std::vector<Rect> got = Tell(d, c.next);
    if (c.whole) {
      EXPECT_TRUE(d.Whole()) << c.name;
      EXPECT_EQ(got, (std::vector<Rect>{{0, 0, 640, 960}})) << c.name;
    } else {
      EXPECT_FALSE(d.Whole()) << c.name;
      EXPECT_EQ(got, c.want) << c.name;
    }
    // The frame just told is the one to compare with next, so repeating it must give nothing.
    EXPECT_TRUE(Tell(d, c.next).empty()) << c.name << ": told again, nothing changed";
  }
}

// A shining button: while only its shine moves, what is drawn again is where the band was and
// where it is now, not the whole button.
TEST(FrameDamage, AShineIsDrawnAgainWhereItsBandWasAndIs) {
  // Max below min makes an empty box: the look may change with no band to show.
  const UiLayout::Box none{{0, 0}, {-1, -1}};
  // Puts a shining button in place of the plain one in kStill. look changes with the shine, steady
  // stands for the rest of the button's look, and band is where the shine shows.
  auto shining = [&](uint64_t look, UiLayout::Box band, uint64_t steady = 92,
                     UiLayout::Box box = Box(50, 100, 250, 180)) {
    std::vector<Piece> p = kStill;
    p[2] = {2, look, box, false, steady, true, band};
    return p;
  };
  const Rect whole{50 - m, 100 - m, 200 + 2 * m, 80 + 2 * m};
  struct Case {
    const char* name;
    std::vector<Piece> before, next;
    std::vector<Rect> want;
    bool onlyAmbient;
  };
  // While steady and box stay, only the band's boxes count: 60 to 120 and then 70 to 130 make one
  // rectangle 70 wide. A new steady look, 92 to 93, or a new box gives up the band and takes the
  // whole piece, so the shifted button covers 100 to 190, 90 high.
  const Case cases[] = {
      {"the band moved on: its old and new parts touch and are one",
       shining(22, Box(60, 100, 120, 180)),
       shining(23, Box(70, 100, 130, 180)),
       {{60 - m, 100 - m, 70 + 2 * m, 80 + 2 * m}},
       true},
      {"the band left the button",
       shining(22, Box(200, 150, 250, 180)),
       shining(23, none),
       {{200 - m, 150 - m, 50 + 2 * m, 30 + 2 * m}},
       true},
      {"a sweep began: nothing of the band shows yet",
       shining(22, none),
       shining(23, none),
       {},
       true},
      {"far apart parts of the band are two rectangles",
       shining(22, Box(50, 100, 60, 110)),
       shining(23, Box(200, 150, 250, 180)),
       {{50 - m, 100 - m, 10 + 2 * m, 10 + 2 * m}, {200 - m, 150 - m, 50 + 2 * m, 30 + 2 * m}},
       true},
      {"pressed while shining: its tint is all of it",
       shining(22, Box(60, 100, 120, 180)),
       shining(23, Box(70, 100, 130, 180), 93),
       {whole},
       false},
      {"moved while shining: all of where it was and is",
       shining(22, Box(60, 100, 120, 180)),
       shining(23, Box(70, 110, 130, 190), 92, Box(50, 110, 250, 190)),
       {{50 - m, 100 - m, 200 + 2 * m, 90 + 2 * m}},
       false},
  };
  for (const Case& c : cases) {
    FrameDamage d;
    Tell(d, c.before);
    Tell(d, c.before);
    EXPECT_EQ(Tell(d, c.next), c.want) << c.name;
    EXPECT_EQ(d.OnlyAmbient(), c.onlyAmbient) << c.name;
  }
}

// Pieces in ambient motion (a scrolling board, a shining button) change their look while their
// steady look stays; any other change, and any piece that moves, comes or goes, is not ambient.
TEST(FrameDamage, TellsWhetherOnlyAmbientMotionChanged) {
  // The ground, the board and the button move by themselves (steady looks 90-92).
  std::vector<Piece> still = kStill;
  // The first three pieces get steady looks; the label keeps 0, so Tell passes its look as the
  // steady one and a change of it is not ambient.
  for (size_t i = 0; i < 3; ++i) still[i].steady = 90 + i;
  auto with = [&](std::initializer_list<std::pair<size_t, Piece>> changes) {
    std::vector<Piece> pieces = still;
    for (const auto& [i, p] : changes) pieces[i] = p;
    return pieces;
  };
  const Piece scrolled{0, 12, still[1].box, false, 91};
  struct Case {
    const char* name;
    std::vector<Piece> next;
    bool onlyAmbient;
  };
  // A frame with no change counts as ambient. One that has to be drawn whole does not, even if the
  // ground's steady look stayed at 90.
  const Case cases[] = {
      {"nothing changed", still, true},
      {"the board scrolled", with({{1, scrolled}}), true},
      {"the board scrolled and the button shone",
       with({{1, scrolled}, {2, {2, 22, still[2].box, false, 92}}}), true},
      {"the shining button was pressed: its tint is not ambient",
       with({{2, {2, 22, still[2].box, false, 93}}}), false},
      {"the board scrolled and the label changed",
       with({{1, scrolled}, {3, {2, 23, still[3].box}}}), false},
      {"the board moved", with({{1, {0, 12, Box(100, 510, 300, 550), false, 91}}}), false},
      {"a piece came",
       [&] {
         auto p = still;
         p.push_back({2, 30, Box(400, 800, 500, 850)});
         return p;
       }(),
       false},
      {"most of the screen changed, if only by itself",
       with({{0, {0, 13, still[0].box, false, 90}}}), false},
  };
  for (const Case& c : cases) {
    FrameDamage d;
    Tell(d, still);
    EXPECT_FALSE(d.OnlyAmbient()) << c.name << ": the first frame is whole";
    Tell(d, c.next);
    EXPECT_EQ(d.OnlyAmbient(), c.onlyAmbient) << c.name;
  }
}

TEST(FrameDamage, AWholePictureChangeIsWhole) {
  struct Case {
    const char* name;
    uint64_t key;
    glm::ivec2 screen;
  };
  // The pieces are the same in both frames, so only the key or the size can cause the whole
  // redraw.
  const Case cases[] = {
      {"the camera or the light moved", 2, kScreen},
      {"the screen was resized", 1, {960, 640}},
  };
  for (const Case& c : cases) {
    FrameDamage d;
    Tell(d, kStill);
    EXPECT_EQ(Tell(d, kStill, c.key, c.screen), (std::vector<Rect>{{0, 0, c.screen.x, c.screen.y}}))
        << c.name;
  }
}

TEST(FrameDamage, ManyScatteredChangesAreJoinedNearestFirstAndABadBoxIsWhole) {
  FrameDamage d;
  // A strip of boards across the screen, three shining buttons far below it, the lowest two
  // closest together: those two are joined, the rest stay apart.
  std::vector<Piece> dots = {{0, 100, Box(0, 700, 640, 730)},
                             {2, 101, Box(100, 500, 500, 560)},
                             {2, 102, Box(100, 300, 500, 360)},
                             {2, 103, Box(100, 200, 500, 260)}};
  Tell(d, dots);
  // Gives every piece a look that none had before, so all of them are damaged where they stand.
  for (Piece& p : dots) p.look += 10;
  // Four changes end as three rectangles. The gaps are 140, 140 and 40 pixels, so the buttons at
  // 300 and 200 are joined into 200 to 360, 160 high. The strip already spans the screen's width,
  // so its margin is cut off at the sides.
  EXPECT_EQ(Tell(d, dots), (std::vector<Rect>{{0, 700 - m, 640, 30 + 2 * m},
                                              {100 - m, 500 - m, 400 + 2 * m, 60 + 2 * m},
                                              {100 - m, 200 - m, 400 + 2 * m, 160 + 2 * m}}));
  // Five dots in a row, all as far apart: the first ones are joined until three are left.
  dots.clear();
  // The dots are 10 wide and 90 apart. On equal gaps the first pair is joined, then that pair with
  // the third dot, giving 20 to 230, or 210 wide, and three rectangles in all.
  for (int i = 0; i < 5; ++i) {
    const float x = 20.0f + 100.0f * i;
    dots.push_back({2, 100u + i, Box(x, 20, x + 10, 30)});
  }
  Tell(d, dots);
  for (Piece& p : dots) p.look += 10;
  EXPECT_EQ(Tell(d, dots), (std::vector<Rect>{{20 - m, 20 - m, 210 + 2 * m, 10 + 2 * m},
                                              {320 - m, 20 - m, 10 + 2 * m, 10 + 2 * m},
                                              {420 - m, 20 - m, 10 + 2 * m, 10 + 2 * m}}));

  const float nan = std::numeric_limits<float>::quiet_NaN();
  // A NaN corner gives no usable pixel bounds, so the whole screen is drawn.
  dots[0] = {2, 1, Box(nan, 0, 10, 10)};
  Tell(d, dots);
  EXPECT_TRUE(d.Whole());
}

}  // namespace
}  // namespace zen
