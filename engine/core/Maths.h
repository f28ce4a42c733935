#pragma once
#include <algorithm>

#include <glm/glm.hpp>

namespace zen {

// Small numbers and helpers that meshes, textures, physics and sounds share.
inline constexpr float kPi = 3.14159265358979f;

// The largest of a vector's three parts (a shape's size under a non-uniform scale).
inline float MaxComponent(const glm::vec3& v) {
  return std::max(v.x, std::max(v.y, v.z));
}

}  // namespace zen
