/*
 * Samples a swipe frame by frame, adding a half-sine sideways offset to a straight line.
 */
#include "engine/input/SwipePath.h"

#include <algorithm>
#include <cmath>

namespace zen {

std::vector<glm::vec2> SwipePath::Points(glm::vec2 from, glm::vec2 to, float seconds, float bow,
                                         float frameTime) {
  // 0.1 s at 60 frames a second gives 6 steps and 7 points. The minimum of 1 avoids a division by
  // zero below.
  int steps = std::max(1, static_cast<int>(std::lround(seconds / frameTime)));
  std::vector<glm::vec2> points;
  points.reserve(steps + 1);
  for (int i = 0; i <= steps; ++i)
    points.push_back(At(from, to, bow, static_cast<float>(i) / static_cast<float>(steps)));
  return points;
}

glm::vec2 SwipePath::At(glm::vec2 from, glm::vec2 to, float bow, float t) {
  glm::vec2 p = from + (to - from) * t;
  p.x += bow * std::sin(3.14159265f * t);
  return p;
}

}  // namespace zen
