#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/platform/Window.h"

namespace zen {
class Engine;
class GlesRenderBackend;
}  // namespace zen

namespace zentest {

// A frame as the player sees it: RGBA rows from the top, as a PNG stores them.
struct Picture {
  int width = 0, height = 0;
  std::vector<uint8_t> rgba;

  // The pixel at x, y with y counted from the bottom, as the game counts screen points.
  glm::u8vec4 At(int x, int yUp) const;
  // The share of pixels in the box [x0, x1) × [y0, y1) (from the bottom) that pass `test`.
  double Share(int x0, int y0, int x1, int y1, bool (*test)(glm::u8vec4)) const;
};

// A real window with the GLES 3 renderer drawing an engine's frames, for tests that look at
// what is on the screen. Needs a display (CI runs these under Xvfb).
class DrawnWindow {
 public:
  static bool HaveDisplay();

  // Opens a hidden window and gives `engine` its renderer; the device screen stays the
  // engine's. Empty on success, else why.
  std::string Open(zen::Engine& engine);
  // The last frame the engine drew.
  bool Capture(Picture& out) const;
  // The same frame as a PNG.
  bool Save(const std::string& path) const;

 private:
  zen::Window window_;
  zen::GlesRenderBackend* renderer_ = nullptr;  // owned by the engine
};

}  // namespace zentest
