#pragma once
#include <cstdint>
#include <vector>

namespace zen {
class Scene;
class SoftwareRenderer;
}  // namespace zen

namespace zentoro {

// The game's desktop icon: a free kick seen from just behind the ball, with the wall, the
// keeper and the goal of the first stadium, drawn with the game's own looks by the software
// renderer, on a rounded tile. The same on every machine, with no GPU or display.
class GameIcon {
 public:
  // The sizes a desktop looks for (hicolor theme), in pixels.
  static const std::vector<int>& Sizes();

  struct Picture {
    int size = 0;
    std::vector<uint8_t> rgba;  // size * size * 4, rows from the top
  };

  // Places the free kick, its camera and light in `scene`, which must be the running one
  // (the renderer looks for its main camera there).
  static void Build(zen::Scene& scene);
  // Draws the built scene at `master` pixels square and scales it down to each size, clear
  // outside the tile. Sizes under 48 pixels get a closer view of the ball.
  static std::vector<Picture> Paint(zen::Scene& scene, const std::vector<int>& sizes,
                                    int master = 2048);

 private:
  static Picture ScaleDown(const zen::SoftwareRenderer& drawn, int size);
};

}  // namespace zentoro
