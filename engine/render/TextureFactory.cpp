#include "engine/render/TextureFactory.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Maths.h"

namespace zen {

namespace {

// A small generator of our own so that building looks never moves the game's random
// sequence.
struct Lcg {
  uint32_t state;
  uint32_t Next() {
    // The low bits of such a generator repeat after short periods, so they are dropped.
    state = state * 1664525u + 1013904223u;
    return state >> 8;
  }
  float Unit() { return static_cast<float>(Next() & 0xFFFF) / 65535.0f; }
  // hi is excluded and must be greater than lo, as equal bounds would divide by zero.
  int Range(int lo, int hi) {
    return lo + static_cast<int>(Next() % static_cast<uint32_t>(hi - lo));
  }
};

glm::u8vec4 Mix(glm::u8vec4 a, glm::u8vec4 b, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  // Adding 0.5 rounds: halfway from 0 to 255 gives 128. The clamp on t keeps the result within a
  // byte.
  return glm::u8vec4(glm::vec4(a) + (glm::vec4(b) - glm::vec4(a)) * t + 0.5f);
}

glm::u8vec4 Hsv(float h, float s, float v) {
  // Hue counts in turns and wraps. A hue of 1/3 gives h * 6 = 2, hence r = 0, g = 1, b = 0, pure
  // green; s then fades towards white and v scales brightness.
  h = h - std::floor(h);
  float r = std::clamp(std::fabs(h * 6 - 3) - 1, 0.0f, 1.0f);
  float g = std::clamp(2 - std::fabs(h * 6 - 2), 0.0f, 1.0f);
  float b = std::clamp(2 - std::fabs(h * 6 - 4), 0.0f, 1.0f);
  glm::vec3 c = ((glm::vec3(r, g, b) - 1.0f) * s + 1.0f) * v;
  return glm::u8vec4(glm::vec4(c * 255.0f + 0.5f, 255.0f));
}

void PaintPitch(Texture& t, const TextureFactory::PitchLayout& p) {
  const int w = t.Width(), h = t.Height();
  glm::u8vec4* const pixels = t.MutablePixels().data();
  // Copies: the bytes written below could otherwise alias the layout, reloaded every pixel.
  const glm::u8vec4 light = p.light, dark = p.dark, lineColour = p.line;
  const float pixelsPerMetre = p.pixelsPerMetre, goalLineAt = p.goalLine;
  const float lineHalf = 0.07f;  // metres: lines are 12 cm wide, a little more reads better
  const float cx = p.size.x * 0.5f;
  auto near = [&](float v, float target) { return std::fabs(v - target) <= lineHalf; };
  // The menu's first frame waits for this texture, so what a whole row has in common is
  // worked out once for the row, and the distance to the spot (a square root) only on the
  // rows the spot or the arc can reach.
  for (int y = 0; y < h; ++y) {
    float z = (static_cast<float>(y) + 0.5f) / pixelsPerMetre;
    int band = static_cast<int>(std::floor((goalLineAt - z) / p.stripeWidth));
    const glm::u8vec4 grass = (band % 2 == 0) ? light : dark;
    const float dz = goalLineAt - z;  // distance into the field from the goal line
    const bool goalLine = near(dz, 0.0f);
    // Penalty area: 16.5 m deep, 40.32 m wide; goal area 5.5 by 18.32.
    const bool penaltySides = dz >= 0 && dz <= 16.5f + lineHalf;
    const bool penaltyFront = near(dz, 16.5f);
    const bool goalAreaSides = dz >= 0 && dz <= 5.5f + lineHalf;
    const bool goalAreaFront = near(dz, 5.5f);
    // Penalty spot and the arc outside the area. The distance to the spot is never less
    // than the row's distance along the pitch (a little slack keeps rounding out of it).
    const float along = dz - 11.0f;
    const bool arcRow = dz > 16.5f;
    const bool spotReach = std::fabs(along) <= (arcRow ? 9.15f + lineHalf : 0.16f) + 0.01f;
    glm::u8vec4* const row = pixels + static_cast<size_t>(y) * w;
    for (int x = 0; x < w; ++x) {
      float xm = (static_cast<float>(x) + 0.5f) / pixelsPerMetre;
      float ax = std::fabs(xm - cx);
      bool line = goalLine || (penaltySides && near(ax, 20.16f)) ||
                  (penaltyFront && ax <= 20.16f + lineHalf) || (goalAreaSides && near(ax, 9.16f)) ||
                  (goalAreaFront && ax <= 9.16f + lineHalf);
      if (!line && spotReach) {
        float sd = std::hypot(ax, along);
        line = sd <= 0.16f || (arcRow && near(sd, 9.15f));
      }
      if (line) {
        row[x] = lineColour;
        continue;
      }
      // A little grain so large areas do not look flat.
      uint32_t n = static_cast<uint32_t>(x * 73856093u) ^ static_cast<uint32_t>(y * 19349663u);
      const int grain = static_cast<int>((n >> 7) % 9) - 4;
      glm::u8vec4 c = grass;
      for (int k = 0; k < 3; ++k) c[k] = static_cast<uint8_t>(std::clamp(c[k] + grain, 0, 255));
      row[x] = c;
    }
  }
}

}  // namespace

std::shared_ptr<Texture> TextureFactory::Pitch(const PitchLayout& p) {
  static PitchLayout lastLayout;
  static std::shared_ptr<Texture> last;
  // Callers asking for the latest layout again share one texture, so edits made through one
  // pointer show for the others.
  if (last && lastLayout == p) return last;
  int w = std::max(8, static_cast<int>(p.size.x * p.pixelsPerMetre));
  int h = std::max(8, static_cast<int>(p.size.y * p.pixelsPerMetre));
  // The layout is captured by value because painting may happen long after the caller's reference
  // is gone.
  last = std::make_shared<Texture>(w, h, [p](Texture& t) { PaintPitch(t, p); });
  lastLayout = p;
  return last;
}

std::shared_ptr<Texture> TextureFactory::Solid(glm::u8vec4 color, int size) {
  return std::make_shared<Texture>(size, size, color);
}

std::shared_ptr<Texture> TextureFactory::Checker(int size, int cells, glm::u8vec4 a,
                                                 glm::u8vec4 b) {
  auto t = std::make_shared<Texture>(size, size);
  // Rounded down but at least 1. If size does not divide evenly the remainder adds cells: size 10
  // with 4 cells gives cells of 2 texels, five across.
  int cell = std::max(1, size / std::max(1, cells));
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) t->Set(x, y, ((x / cell + y / cell) % 2) ? b : a);
  return t;
}

std::shared_ptr<Texture> TextureFactory::Crowd(int width, int height, uint32_t seed) {
  auto t = std::make_shared<Texture>(width, height, glm::u8vec4{58, 62, 78, 255});
  Lcg rng{seed * 2654435761u + 1};
  const int rowHeight = 8;
  static const glm::u8vec4 shirts[] = {
      {220, 40, 40, 255}, {250, 250, 250, 255}, {40, 80, 200, 255},  {250, 210, 40, 255},
      {30, 150, 70, 255}, {240, 120, 30, 255},  {150, 40, 160, 255}, {30, 30, 40, 255}};
  static const glm::u8vec4 skins[] = {
      {241, 194, 160, 255}, {200, 150, 110, 255}, {140, 95, 65, 255}, {90, 60, 40, 255}};
  for (int row = 0; row * rowHeight < height; ++row) {
    int y0 = row * rowHeight;
    // Step edge of each terrace row.
    t->FillRect(0, y0, width, y0 + 1, {40, 44, 56, 255});
    // Seats are 4 texels apart and odd rows start 2 further in, which staggers the spectators.
    for (int x = (row % 2) * 2; x < width; x += 4) {
      if (rng.Unit() < 0.12f) continue;  // an empty seat
      glm::u8vec4 shirt = shirts[rng.Range(0, 8)];
      glm::u8vec4 skin = skins[rng.Range(0, 4)];
      // Shifts a figure up by 0 or 1. Its top then ends at y0 + 8 at most, just below the next
      // row's step edge.
      int bob = rng.Range(0, 2);
      t->FillRect(x, y0 + 1 + bob, x + 3, y0 + 5 + bob, shirt);
      t->FillRect(x + 1, y0 + 5 + bob, x + 2 + 1, y0 + 7 + bob, skin);
    }
  }
  return t;
}

std::shared_ptr<Texture> TextureFactory::Sky(int width, int height, glm::u8vec4 horizon,
                                             glm::u8vec4 zenith, uint32_t seed) {
  // Painted when first drawn: headless, nothing draws it.
  return std::make_shared<Texture>(width, height, [horizon, zenith, seed](Texture& t) {
    const int width = t.Width(), height = t.Height();
    for (int y = 0; y < height; ++y) {
      float v = static_cast<float>(y) / static_cast<float>(std::max(1, height - 1));
      glm::u8vec4 c = Mix(horizon, zenith, std::pow(v, 0.7f));
      for (int x = 0; x < width; ++x) t.Set(x, y, c);
    }
    Lcg rng{seed + 7};
    for (int k = 0; k < 9; ++k) {
      float cx = rng.Unit() * width, cy = (0.35f + 0.5f * rng.Unit()) * height;
      float rx = (0.08f + 0.1f * rng.Unit()) * width, ry = rx * 0.3f;
      for (int y = std::max(0, static_cast<int>(cy - ry));
           y < std::min(height, static_cast<int>(cy + ry)); ++y) {
        for (int i = static_cast<int>(cx - rx); i < static_cast<int>(cx + rx); ++i) {
          int x = ((i % width) + width) % width;  // clouds wrap around the sky
          float d = std::hypot((i - cx) / rx, (y - cy) / ry);
          if (d >= 1) continue;
          t.Set(x, y, Mix(t.Get(x, y), {255, 255, 255, 255}, 0.75f * (1 - d * d)));
        }
      }
    }
  });
}

glm::u8vec4 TextureFactory::BallColor(int index) {
  if (index <= 0) return {245, 245, 245, 255};
  // Each index moves the hue by 0.137 of a turn; index 8 reaches 1.096, which Hsv wraps to 0.096.
  return Hsv(static_cast<float>(index) * 0.137f, 0.75f, 0.95f);
}

std::shared_ptr<Texture> TextureFactory::BallPattern(int index, int size) {
  int w = size, h = size / 2;
  auto t = std::make_shared<Texture>(w, h);
  glm::u8vec4 base = BallColor(index);
  glm::u8vec4 accent = index == 0 ? glm::u8vec4{25, 25, 30, 255}
                                  : Hsv(static_cast<float>(index) * 0.137f + 0.5f, 0.8f, 0.35f);
  // Patterns repeat every five indices while the hue moves on, so balls 1 and 6 share hoops but
  // not colours.
  int kind = index % 5;
  // Directions of the twelve patches of a classic ball (icosahedron vertices).
  const float g = 1.618034f;
  const glm::vec3 patches[12] = {{-1, g, 0}, {1, g, 0}, {-1, -g, 0}, {1, -g, 0},
                                 {0, -1, g}, {0, 1, g}, {0, -1, -g}, {0, 1, -g},
                                 {g, 0, -1}, {g, 0, 1}, {-g, 0, -1}, {-g, 0, 1}};
  for (int y = 0; y < h; ++y) {
    float v = (static_cast<float>(y) + 0.5f) / static_cast<float>(h);
    float phi = -kPi / 2 + kPi * v;
    for (int x = 0; x < w; ++x) {
      float u = (static_cast<float>(x) + 0.5f) / static_cast<float>(w);
      float a = 2 * kPi * u;
      // Texel to unit direction: u is the longitude from +x towards +z and v the latitude from the
      // bottom pole, matching the sphere mesh's uvs.
      glm::vec3 d(std::cos(phi) * std::cos(a), std::sin(phi), std::cos(phi) * std::sin(a));
      glm::u8vec4 c = base;
      switch (kind) {
        case 0: {  // patches
          float best = -1;
          // The largest dot product belongs to the nearest patch centre. 0.93 is about 21.6
          // degrees from it, and the half-mixed ring out to 0.915, about 23.8 degrees, softens the
          // edge.
          for (const glm::vec3& p : patches) best = std::max(best, glm::dot(d, glm::normalize(p)));
          if (best > 0.93f)
            c = accent;
          else if (best > 0.915f)
            c = Mix(base, accent, 0.5f);
          break;
        }
        case 1:  // hoops
          // Eight bands of 22.5 degrees from pole to pole, the odd ones in the accent colour.
          if (static_cast<int>(std::floor((phi + kPi / 2) / (kPi / 8))) % 2) c = accent;
          break;
        case 2:  // two halves
          if (d.x > 0) c = accent;
          break;
        case 3:  // spiral stripes
          // Adding 4 pi keeps the fmod argument positive. Six periods of pi / 3 fit one turn, so
          // the stripes join at the seam.
          if (std::fmod(a + phi * 2 + 4 * kPi, kPi / 3) < kPi / 7) c = accent;
          break;
        default:  // dots
          // An 8 by 6 grid in uv space, with the first 30 percent of each cell filled in both
          // directions.
          if (std::fmod(u * 8, 1.0f) < 0.3f && std::fmod(v * 6, 1.0f) < 0.3f) c = accent;
          break;
      }
      t->Set(x, y, c);
    }
  }
  return t;
}

std::shared_ptr<Texture> TextureFactory::NetCell(int size, int thickness) {
  // Transparent texels are white too, so filtering at the cords does not pull in a dark colour.
  auto t = std::make_shared<Texture>(size, size, glm::u8vec4{255, 255, 255, 0});
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x)
      if (x < thickness || y < thickness) t->Set(x, y, {250, 250, 250, 230});
  return t;
}

std::shared_ptr<Texture> TextureFactory::SoftDisc(int size, float hardness) {
  auto t = std::make_shared<Texture>(size, size, glm::u8vec4{255, 255, 255, 0});
  t->clampToEdge = true;
  float r = size * 0.5f;
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      float d = std::hypot(x + 0.5f - r, y + 0.5f - r) / r;
      // Testing d >= 1 first means a hardness of 1 never reaches the division. With hardness 0.4,
      // d = 0.7 gives k = 0.5 and a = 0.5.
      float k = d >= 1 ? 0 : d <= hardness ? 1 : 1 - (d - hardness) / (1 - hardness);
      float a = k * k * (3 - 2 * k);  // smooth at both ends
      t->Set(x, y, {255, 255, 255, static_cast<uint8_t>(a * 255 + 0.5f)});
    }
  }
  return t;
}

std::shared_ptr<Texture> TextureFactory::RoundedRect(int width, int height, int radius) {
  // Painted when first drawn: every screen asks for several, headless draws none.
  auto t = std::make_shared<Texture>(
      width, height,
      [radius](Texture& t) {
        const int width = t.Width(), height = t.Height();
        float r = static_cast<float>(std::min({radius, width / 2, height / 2}));
        for (int y = 0; y < height; ++y) {
          for (int x = 0; x < width; ++x) {
            float px = x + 0.5f, py = y + 0.5f;
            float qx = std::max({r - px, px - (width - r), 0.0f});
            float qy = std::max({r - py, py - (height - r), 0.0f});
            float d = std::hypot(qx, qy) - r;  // signed distance to the rounded edge
            float a = std::clamp(0.5f - d, 0.0f, 1.0f);
            t.Set(x, y, {255, 255, 255, static_cast<uint8_t>(a * 255 + 0.5f)});
          }
        }
      },
      glm::u8vec4{255, 255, 255, 0});
  t->clampToEdge = true;
  return t;
}

}  // namespace zen
