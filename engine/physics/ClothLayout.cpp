/*
 * Turns a side profile and a width into rows of grid points: measures the segments, divides the
 * row gaps among them by length, then emits rows from the first profile point to the last.
 */
#include "engine/physics/ClothLayout.h"

#include <algorithm>
#include <cmath>

namespace zen {

ClothLayout ClothLayout::Swept(float width, std::span<const glm::vec3> profile, int columns,
                               int rows) {
  ClothLayout out;
  const int segments = static_cast<int>(profile.size()) - 1;
  if (columns < 2 || segments < 1 || rows < segments + 1) return out;

  std::vector<float> lengths(segments);
  float total = 0.0f;
  for (int s = 0; s < segments; ++s) {
    glm::vec2 d(profile[s + 1].y - profile[s].y, profile[s + 1].z - profile[s].z);
    lengths[s] = glm::length(d);
    total += lengths[s];
  }
  // Gaps per segment: one each, the rest by length (largest remainders first).
  const int gaps = rows - 1;
  // The guaranteed gap comes off first: 6 rows over lengths 1 and 3 leave 3 gaps to share, 0.75
  // and 2.25, so the shares become 1 and 3, and the fifth gap goes to the larger remainder, giving
  // 2 and 3.
  std::vector<int> share(segments, 1);
  int left = gaps - segments;
  std::vector<float> exact(segments);
  for (int s = 0; s < segments; ++s) {
    exact[s] = total > 0.0f ? lengths[s] / total * static_cast<float>(left) : 0.0f;
    int whole = static_cast<int>(std::floor(exact[s]));
    share[s] += whole;
    exact[s] -= static_cast<float>(whole);
  }
  int given = 0;
  for (int s : share) given += s;
  while (given < gaps) {
    int best = static_cast<int>(std::max_element(exact.begin(), exact.end()) - exact.begin());
    ++share[best];
    // Below any real remainder, so other segments are served first.
    exact[best] = -1.0f;
    ++given;
  }

  out.columns = columns;
  out.rows = rows;
  out.positions.reserve(static_cast<size_t>(columns) * rows);
  auto addRow = [&](float y, float z) {
    for (int c = 0; c < columns; ++c) {
      float x = width * (static_cast<float>(c) / static_cast<float>(columns - 1) - 0.5f);
      out.positions.push_back({x, y, z});
    }
  };
  int row = 0;
  for (int s = 0; s < segments; ++s) {
    out.profileRows.push_back(row);
    // k stops short of the segment's end, because that point is the next segment's first row or
    // the closing row added last.
    for (int k = 0; k < share[s]; ++k, ++row) {
      float f = static_cast<float>(k) / static_cast<float>(share[s]);
      addRow(glm::mix(profile[s].y, profile[s + 1].y, f),
             glm::mix(profile[s].z, profile[s + 1].z, f));
    }
  }
  out.profileRows.push_back(row);
  addRow(profile.back().y, profile.back().z);
  return out;
}

}  // namespace zen
