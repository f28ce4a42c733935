#pragma once
#include <span>
#include <vector>

#include <glm/glm.hpp>

namespace zen {

// A rest layout for a cloth grid: the particles' positions, row-major (row r, column c at
// r * columns + c).
class ClothLayout {
 public:
  int columns = 0;
  int rows = 0;
  std::vector<glm::vec3> positions;
  // The rows that lie on the profile's points (its first, its bends, its last), in order.
  std::vector<int> profileRows;

  bool Empty() const { return positions.empty(); }

  // A sheet across x, from -width / 2 to width / 2, that follows a polyline profile in the
  // y-z plane (the points' x is ignored): a net hung from a frame, for one. Rows are shared
  // out over the profile's segments by length, each segment getting at least one gap, and a
  // row lies on every profile point. Empty when columns < 2, the profile has fewer than two
  // points or rows are fewer than the profile's points.
  static ClothLayout Swept(float width, std::span<const glm::vec3> profile, int columns, int rows);
};

}  // namespace zen
