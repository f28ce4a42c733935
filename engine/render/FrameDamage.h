#pragma once
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "engine/ui/UiLayout.h"

namespace zen {

// What changed on the screen since the frame before, worked out from what the two frames
// draw. A frame is told as a few groups of pieces in drawing order (the scene's meshes, the
// shadows, the interface), each piece with a hash of its look and the screen box it covers.
// Where a piece changed, came or went, the screen under its old box and its new one is
// damaged. A pixel outside every such box is drawn by the same pieces in the same order as
// before, so it keeps its colour and need not be drawn again. Whatever moves the whole
// picture (the camera, the light, the screen's size: the frame key), or a piece whose box
// cannot be told, damages all of it.
class FrameDamage {
 public:
  // Pixels from the bottom-left of the screen.
  struct Rect {
    int x = 0, y = 0, width = 0, height = 0;
    bool operator==(const Rect&) const = default;
    long long Area() const { return static_cast<long long>(width) * height; }
  };

  // Starts telling a frame of `screen` pixels.
  void Begin(uint64_t frameKey, glm::ivec2 screen);
  // Starts the next group: pieces are compared within their group (a group that gained or
  // lost a piece does not shift the comparison of the others).
  void NextGroup();
  // A piece drawn at this point of the frame, covering `box` (pixels, may reach off screen).
  // `steadyLook`: its look without what changes by itself over time (see
  // Material::ambientMotion); a piece whose look changed in place while its steady look
  // stayed moved only by itself. By default all of its look.
  // `motion`: the part of the box where that motion shows this frame (a shine's band); where
  // only the motion changed, the screen under its old part and its new one is damaged. By
  // default all of the box.
  void Add(uint64_t look, const UiLayout::Box& box) { Add(look, box, look); }
  void Add(uint64_t look, const UiLayout::Box& box, uint64_t steadyLook) {
    Add(look, box, steadyLook, box);
  }
  void Add(uint64_t look, const UiLayout::Box& box, uint64_t steadyLook,
           const UiLayout::Box& motion);
  // A piece whose box cannot be told (it reaches behind the camera): it covers everything.
  void AddEverywhere(uint64_t look);
  // Ends the frame and returns the rectangles to draw again, on the screen and apart from
  // one another: none when the picture is the one drawn before, one covering the whole
  // screen after Forget, at the first frame, or when most of it changed.
  const std::vector<Rect>& End();
  // The kept picture is gone (a new target, the window exposed): the next frame is whole.
  void Forget() { known_ = false; }
  bool Whole() const { return whole_; }
  // Whether every change of the frame just ended was ambient motion: pieces whose look
  // changed in place and whose steady look did not. True when nothing changed; false when
  // pieces came, went or moved, and for a whole frame.
  bool OnlyAmbient() const { return onlyAmbient_; }

  // Pixels of slack round each box: a triangle's edge may colour the pixel it touches.
  static constexpr int kMargin = 2;
  // More rectangles than this are joined, the nearest first, until this many are left (each
  // costs a pass over everything drawn); more than this share of the screen is drawn whole.
  static constexpr size_t kMaxRects = 3;
  static constexpr double kWholeShare = 0.6;

 private:
  struct Piece {
    uint64_t look = 0;
    UiLayout::Box box;
    bool everywhere = false;
    uint64_t steadyLook = 0;
    UiLayout::Box motion;
    bool Same(const Piece& o) const {
      return look == o.look && everywhere == o.everywhere && box.min == o.box.min &&
             box.max == o.box.max;
    }
  };
  using Group = std::vector<Piece>;
  void Compare(const Group& before, const Group& now);
  void Damage(const Piece& piece) { Damage(piece, piece.box); }
  void Damage(const Piece& piece, const UiLayout::Box& b);
  void Merge();

  std::vector<Group> before_, now_;
  size_t groups_ = 0;  // groups in use this frame
  uint64_t key_ = 0, beforeKey_ = 0;
  glm::ivec2 screen_{0}, beforeScreen_{0};
  bool known_ = false;  // before_ holds the frame whose picture is kept
  bool whole_ = true;
  bool onlyAmbient_ = false;
  std::vector<Rect> rects_;
};

}  // namespace zen
