#pragma once
#include <vector>

#include <glm/glm.hpp>

namespace zen {

// The pointer positions of a scripted swipe, one per frame: the press at `from`, then one
// step a frame, the release at `to`. `bow` bends the path sideways at its middle (pixels,
// + = right), following half a sine, so the finger goes out and comes back.
class SwipePath {
 public:
  static std::vector<glm::vec2> Points(glm::vec2 from, glm::vec2 to, float seconds, float bow,
                                       float frameTime = 1.0f / 60.0f);
  // The point of that path a share `t` (0 to 1) of the way along it.
  static glm::vec2 At(glm::vec2 from, glm::vec2 to, float bow, float t);
};

}  // namespace zen
