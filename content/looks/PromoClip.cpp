/*
 * Paints a looping free kick into a texture, pixel by pixel, from nothing but the time and a name.
 * For wraps Paint in a callable that remembers the name, and Paint keeps no state between frames.
 * Each frame is layered from back to front: backdrop, goal, keeper, ball. The backdrop covers
 * every pixel, so nothing of the previous frame remains.
 */
#include "content/looks/PromoClip.h"

#include <cmath>
#include <functional>

#include <glm/glm.hpp>

#include "engine/render/Texture.h"

namespace zentoro {

namespace {

constexpr double kLoop = 2.4;  // seconds of one kick

// Hashes the name to a hue from 0 up to 6, one unit per sixth of the colour wheel, then lifts it
// towards white. A remainder of 90 gives hue 1.5 and x = 0.5, so (0.5, 1, 0) becomes (0.675, 1,
// 0.35).
glm::vec3 Accent(const std::string& name) {
  const size_t h = std::hash<std::string>{}(name);
  const float hue = static_cast<float>(h % 360) / 60.0f;
  const float x = 1.0f - std::fabs(std::fmod(hue, 2.0f) - 1.0f);
  glm::vec3 c = hue < 1   ? glm::vec3(1, x, 0)
                : hue < 2 ? glm::vec3(x, 1, 0)
                : hue < 3 ? glm::vec3(0, 1, x)
                : hue < 4 ? glm::vec3(0, x, 1)
                : hue < 5 ? glm::vec3(x, 0, 1)
                          : glm::vec3(1, 0, x);
  return 0.35f + 0.65f * c;
}

glm::u8vec4 Rgb(glm::vec3 c) {
  // Clamped first, because converting an out-of-range float to uint8_t is undefined.
  c = glm::clamp(c, 0.0f, 1.0f) * 255.0f;
  return {static_cast<uint8_t>(c.r), static_cast<uint8_t>(c.g), static_cast<uint8_t>(c.b), 255};
}

void Disc(zen::Texture& t, glm::vec2 centre, float radius, glm::u8vec4 colour) {
  // The upper bounds are exclusive, hence the + 1; the loops then clip the box to the texture.
  const int x0 = static_cast<int>(centre.x - radius), x1 = static_cast<int>(centre.x + radius) + 1;
  const int y0 = static_cast<int>(centre.y - radius), y1 = static_cast<int>(centre.y + radius) + 1;
  for (int y = std::max(0, y0); y < std::min(t.Height(), y1); ++y)
    for (int x = std::max(0, x0); x < std::min(t.Width(), x1); ++x)
      if (glm::distance(glm::vec2(x + 0.5f, y + 0.5f), centre) <= radius) t.Set(x, y, colour);
}

}  // namespace

PromoClip::Painter PromoClip::For(const std::string& name) {
  // The name is captured by value, so the painter can outlive the caller's string.
  return [name](zen::Texture& t, double seconds) { Paint(t, seconds, name); };
}

void PromoClip::Paint(zen::Texture& t, double seconds, const std::string& name) {
  const glm::vec3 accent = Accent(name);
  {
    const int w = t.Width(), h = t.Height();
    // Runs from 0 up to 1 in each loop: 3.0 seconds gives 0.25.
    const float phase = static_cast<float>(std::fmod(seconds, kLoop) / kLoop);
    const int horizon = h * 62 / 100;
    // Sky over the stands, the crowd in the club's colour, the striped pitch.
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) {
        glm::vec3 c;
        // At a height of 200 the horizon is row 124, the crowd fills rows 124 to 143 and the sky
        // starts at 144.
        if (y >= horizon + h / 10) {
          const float k = static_cast<float>(y - horizon) / static_cast<float>(h - horizon);
          c = glm::mix(glm::vec3(0.55f, 0.78f, 1.0f), glm::vec3(0.2f, 0.45f, 0.9f), k);
        } else if (y >= horizon) {
          const bool fan = ((x * 7 + y * 13) % 5) == 0;
          c = fan ? accent : accent * 0.45f;
        } else {
          const bool stripe = ((horizon - y) / 12) % 2 == 0;
          c = stripe ? glm::vec3(0.22f, 0.62f, 0.25f) : glm::vec3(0.18f, 0.55f, 0.21f);
        }
        t.Set(x, y, Rgb(c));
      }
    }
    // The goal on the horizon, its net, and the keeper diving the wrong way.
    const int gx0 = w / 4, gx1 = w * 3 / 4, gy0 = horizon - 4, gy1 = horizon + h / 6;
    for (int y = gy0; y < gy1; ++y)
      for (int x = gx0; x <= gx1; ++x) {
        const bool post = x < gx0 + 3 || x > gx1 - 3 || y > gy1 - 4;
        const bool net = (x + y) % 6 == 0 || (x - y + 600) % 6 == 0;
        if (post)
          t.Set(x, y, {250, 250, 250, 255});
        else if (net)
          t.Set(x, y, {215, 225, 230, 255});
      }
    // The dive ends at phase 0.625 (1.5 s), before the ball arrives at 0.8 (1.92 s); both then
    // hold still until the loop restarts.
    const float dive = std::min(1.0f, phase * 1.6f);
    const glm::vec2 keeper(w * (0.5f - 0.18f * dive), gy0 + h * (0.06f - 0.03f * dive));
    t.FillRect(static_cast<int>(keeper.x) - 5, static_cast<int>(keeper.y) - 2,
               static_cast<int>(keeper.x) + 5, static_cast<int>(keeper.y) + 16, Rgb(accent));
    // The ball: from the spot, curling into the top corner, smaller as it flies away.
    const glm::vec2 spot(w * 0.42f, h * 0.12f), corner(gx1 - 12.0f, gy1 - 10.0f);
    const float k = std::min(1.0f, phase * 1.25f);
    glm::vec2 ball = glm::mix(spot, corner, k);
    // The sine is practically zero at both ends, so the bend and the lift leave the start and the
    // target in place.
    ball.x -= std::sin(k * 3.14159f) * w * 0.22f;  // the bend
    ball.y += std::sin(k * 3.14159f) * h * 0.08f;  // the lift
    Disc(t, ball, 9.0f - 5.5f * k, {252, 252, 252, 255});
    Disc(t, ball + glm::vec2(1.5f, -1.0f), (9.0f - 5.5f * k) * 0.35f, {40, 40, 40, 255});
  }
}

}  // namespace zentoro
