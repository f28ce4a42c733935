#include "content/looks/HintLook.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Texture.h"

namespace zentoro {

namespace {

// Signed distances in the picture's own units (its width is 1, y up).
float Capsule(glm::vec2 p, glm::vec2 a, glm::vec2 b, float r) {
  const glm::vec2 ab = b - a;
  const float t = std::clamp(glm::dot(p - a, ab) / glm::dot(ab, ab), 0.0f, 1.0f);
  return glm::length(p - (a + ab * t)) - r;
}

float RoundedBox(glm::vec2 p, glm::vec2 centre, glm::vec2 half, float r) {
  const glm::vec2 q = glm::abs(p - centre) - half + r;
  return glm::length(glm::max(q, 0.0f)) + std::min(std::max(q.x, q.y), 0.0f) - r;
}

// The hand: the index finger up, three fingers folded on the palm, the thumb across it.
float Hand(glm::vec2 p) {
  const float tip = HintLook::kFingertip.y * 1.25f;
  float d = Capsule(p, {0.40f, 0.62f}, {0.40f, tip - 0.095f}, 0.095f);
  d = std::min(d, RoundedBox(p, {0.55f, 0.40f}, {0.26f, 0.24f}, 0.13f));
  for (int i = 0; i < 3; ++i) {
    const float x = 0.56f + 0.13f * static_cast<float>(i);
    d = std::min(d, Capsule(p, {x, 0.44f}, {x, 0.60f - 0.04f * static_cast<float>(i)}, 0.075f));
  }
  d = std::min(d, Capsule(p, {0.36f, 0.30f}, {0.16f, 0.50f}, 0.075f));
  return d;
}

}  // namespace

std::shared_ptr<zen::Texture> HintLook::Finger(int width) {
  const int height = static_cast<int>(std::lround(width * 1.25f));
  // Painted when first drawn: headless, nothing draws it.
  auto t = std::make_shared<zen::Texture>(
      width, height,
      [](zen::Texture& t) {
        const int width = t.Width(), height = t.Height();
        const float px = 1.0f / static_cast<float>(width);
        const float rim = 3.0f * px;
        for (int y = 0; y < height; ++y)
          for (int x = 0; x < width; ++x) {
            const glm::vec2 p((x + 0.5f) * px, (y + 0.5f) * px);
            const float d = Hand(p);
            // Inside: white, a touch darker towards the palm's right; the rim dark; soft edges.
            const float inside = std::clamp(0.5f - (d + rim) / px, 0.0f, 1.0f);
            const float cover = std::clamp(0.5f - d / px, 0.0f, 1.0f);
            const float shade = 1.0f - 0.12f * std::clamp(p.x, 0.0f, 1.0f);
            const glm::vec3 skin = glm::vec3(1.0f, 0.97f, 0.94f) * shade;
            const glm::vec3 edge(0.12f, 0.12f, 0.14f);
            t.SetColor(x, y, glm::vec4(edge + (skin - edge) * inside, cover));
          }
      },
      glm::u8vec4(0));
  t->clampToEdge = true;
  return t;
}

}  // namespace zentoro
