/*
 * Paints ball skins procedurally: an item number picks a recipe of one pattern kind and three
 * colours, and each texel's colour is computed from its place on the sphere. Texture turns a texel
 * into longitude, latitude and a unit direction, and Paint branches on the recipe's kind. Patterns
 * built on the direction have no seam where the texture's left and right edges meet; those built
 * on u or longitude must repeat a whole number of times round the ball. Randomness comes from a
 * fixed hash of integer coordinates, so the same item and size give the same picture.
 */
#include "content/looks/BallPatterns.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

#include "engine/core/Maths.h"

namespace zentoro {

namespace {

using zen::kPi;

// Each value is one case of the switch in Paint; a new kind needs a case there, or it falls
// through to the plain base colour.
enum class Kind {
  Patches,
  Hoops,
  Halves,
  Spiral,
  Dots,
  Stars,
  Waves,
  Sunburst,
  Checker,
  Camo,
  Marble,
  Metal,
  Facets,
  Tiger,
  Zebra,
  Pixel,
  Speckle,
  Bolt,
  Flames,
  Galaxy,
};

// Kinds use the three colours differently: Hoops and Checker ignore c, while Metal treats b as the
// shade and c as the highlight.
struct Recipe {
  Kind kind;
  glm::vec3 a, b, c;  // base, accent, third colour (0 to 1)
  float glow = 0.0f;
};

// The vector turns the integers into floats before the division, so 120 becomes 0.47 and not 0.
glm::vec3 BallRgb(int r, int g, int b) {
  return glm::vec3(r, g, b) / 255.0f;
}

// Catalogue order (see the ball names of the catalogue).
const std::array<Recipe, BallPatterns::kItems>& Recipes() {
  // The position in this table is the item number, so inserting or moving a row changes the look
  // of every item after it. Fewer rows than kItems would still compile and leave black Patches
  // balls at the end.
  static const std::array<Recipe, BallPatterns::kItems> recipes = {{
      {Kind::Patches, BallRgb(245, 245, 245), BallRgb(25, 25, 30),
       BallRgb(120, 120, 120)},  // Classic
      {Kind::Speckle, BallRgb(205, 205, 200), BallRgb(200, 40, 40), BallRgb(90, 90, 90)},  // Street
      {Kind::Sunburst, BallRgb(255, 215, 40), BallRgb(255, 140, 20),
       BallRgb(255, 245, 170)},                                                            // Sunny
      {Kind::Waves, BallRgb(20, 90, 200), BallRgb(80, 200, 240), BallRgb(240, 250, 255)},  // Ocean
      {Kind::Dots, BallRgb(215, 25, 45), BallRgb(255, 240, 240), BallRgb(120, 10, 20)},    // Cherry
      {Kind::Spiral, BallRgb(160, 230, 40), BallRgb(40, 120, 20), BallRgb(230, 250, 120)},  // Lime
      {Kind::Stars, BallRgb(15, 20, 60), BallRgb(255, 250, 210), BallRgb(120, 140, 255)},   // Night
      {Kind::Tiger, BallRgb(245, 140, 20), BallRgb(20, 15, 10), BallRgb(255, 240, 220)},    // Tiger
      {Kind::Zebra, BallRgb(250, 250, 250), BallRgb(15, 15, 15), BallRgb(200, 200, 200)},   // Zebra
      {Kind::Spiral, BallRgb(255, 130, 190), BallRgb(255, 250, 250),
       BallRgb(230, 60, 140)},  // Candy
      {Kind::Marble, BallRgb(40, 10, 8), BallRgb(255, 110, 10), BallRgb(255, 220, 60),
       0.45f},  // Lava
      {Kind::Marble, BallRgb(225, 245, 255), BallRgb(90, 170, 230),
       BallRgb(255, 255, 255)},                                                        // Glacier
      {Kind::Camo, BallRgb(40, 100, 40), BallRgb(20, 60, 25), BallRgb(110, 150, 60)},  // Forest
      {Kind::Camo, BallRgb(215, 180, 120), BallRgb(160, 115, 70),
       BallRgb(240, 215, 165)},  // Desert
      {Kind::Patches, BallRgb(95, 30, 150), BallRgb(250, 200, 40), BallRgb(170, 110, 90)},  // Royal
      {Kind::Hoops, BallRgb(15, 15, 20), BallRgb(60, 255, 90), BallRgb(0, 0, 0), 0.35f},    // Neon
      {Kind::Checker, BallRgb(245, 245, 245), BallRgb(20, 20, 20), BallRgb(0, 0, 0)},     // Checker
      {Kind::Hoops, BallRgb(250, 250, 250), BallRgb(220, 30, 40), BallRgb(0, 0, 0)},      // Stripes
      {Kind::Stars, BallRgb(30, 70, 190), BallRgb(255, 255, 255), BallRgb(230, 40, 50)},  // Stars
      {Kind::Bolt, BallRgb(20, 30, 80), BallRgb(240, 250, 255), BallRgb(110, 200, 255)},  // Comet
      {Kind::Pixel, BallRgb(60, 200, 90), BallRgb(250, 210, 40), BallRgb(40, 120, 230)},  // Pixel
      {Kind::Camo, BallRgb(100, 105, 55), BallRgb(60, 45, 25), BallRgb(25, 25, 20)},      // Camo
      {Kind::Marble, BallRgb(240, 238, 232), BallRgb(120, 120, 125),
       BallRgb(200, 200, 200)},  // Marble
      {Kind::Metal, BallRgb(215, 220, 230), BallRgb(90, 95, 110),
       BallRgb(255, 255, 255)},                                                            // Chrome
      {Kind::Metal, BallRgb(205, 110, 60), BallRgb(110, 50, 25), BallRgb(255, 200, 160)},  // Copper
      {Kind::Metal, BallRgb(175, 120, 55), BallRgb(90, 60, 25), BallRgb(240, 200, 130)},   // Bronze
      {Kind::Patches, BallRgb(200, 205, 215), BallRgb(70, 75, 85),
       BallRgb(140, 145, 155)},                                                            // Silver
      {Kind::Marble, BallRgb(40, 150, 100), BallRgb(200, 245, 215), BallRgb(20, 90, 60)},  // Jade
      {Kind::Facets, BallRgb(210, 20, 50), BallRgb(255, 150, 170), BallRgb(120, 0, 20)},   // Ruby
      {Kind::Facets, BallRgb(30, 70, 210), BallRgb(150, 190, 255),
       BallRgb(10, 30, 110)},                                                            // Sapphire
      {Kind::Facets, BallRgb(20, 170, 80), BallRgb(150, 255, 190), BallRgb(5, 90, 40)},  // Emerald
      {Kind::Facets, BallRgb(150, 60, 200), BallRgb(220, 170, 255),
       BallRgb(70, 20, 110)},  // Amethyst
      {Kind::Metal, BallRgb(250, 200, 50), BallRgb(160, 110, 10),
       BallRgb(255, 250, 200)},  // Golden
      {Kind::Speckle, BallRgb(245, 235, 210), BallRgb(150, 95, 55), BallRgb(200, 170, 130)},  // Egg
      {Kind::Bolt, BallRgb(55, 55, 70), BallRgb(255, 230, 40), BallRgb(255, 250, 190)},  // Thunder
      {Kind::Galaxy, BallRgb(20, 8, 45), BallRgb(200, 60, 180), BallRgb(60, 120, 255)},  // Galaxy
      {Kind::Flames, BallRgb(200, 20, 10), BallRgb(255, 130, 10), BallRgb(255, 235, 80),
       0.2f},  // Phoenix
      {Kind::Facets, BallRgb(190, 230, 255), BallRgb(255, 255, 255), BallRgb(70, 130, 200),
       0.2f},  // Diamond
      {Kind::Patches, BallRgb(255, 150, 30), BallRgb(255, 250, 240),
       BallRgb(200, 100, 20)},  // Mini
      {Kind::Halves, BallRgb(20, 170, 170), BallRgb(250, 250, 250),
       BallRgb(10, 90, 90)},  // Half Pint
  }};
  return recipes;
}

// Unsigned arithmetic lets negative cell coordinates and overflow wrap in a defined way. Changing
// a constant redraws every pattern that uses noise or Unit.
uint32_t Hash(int x, int y, int z) {
  uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u +
               static_cast<uint32_t>(z) * 2147483647u;
  h = (h ^ (h >> 13)) * 1274126177u;
  return h ^ (h >> 16);
}

// Keeps the low 16 bits, so the result runs from 0 to 1 with both ends possible.
float Unit(int x, int y, int z) {
  return static_cast<float>(Hash(x, y, z) & 0xFFFF) / 65535.0f;
}

// Smooth value noise in 0..1 and a few octaves of it.
float Noise(glm::vec3 p) {
  // Floor, unlike a cast, rounds down for negative coordinates too: -0.3 lies in cell -1 at
  // fraction 0.7, so the noise runs on smoothly across zero.
  const glm::vec3 i = glm::floor(p);
  const glm::vec3 f = p - i;
  // The smoothstep weight has zero slope at both ends of a cell, which hides creases along the
  // cell borders.
  const glm::vec3 s = f * f * (3.0f - 2.0f * f);
  const int x = static_cast<int>(i.x), y = static_cast<int>(i.y), z = static_cast<int>(i.z);
  auto at = [&](int dx, int dy, int dz) { return Unit(x + dx, y + dy, z + dz); };
  const float x00 = glm::mix(at(0, 0, 0), at(1, 0, 0), s.x);
  const float x10 = glm::mix(at(0, 1, 0), at(1, 1, 0), s.x);
  const float x01 = glm::mix(at(0, 0, 1), at(1, 0, 1), s.x);
  const float x11 = glm::mix(at(0, 1, 1), at(1, 1, 1), s.x);
  return glm::mix(glm::mix(x00, x10, s.y), glm::mix(x01, x11, s.y), s.z);
}

float Fbm(glm::vec3 p) {
  float sum = 0.0f, amp = 0.5f;
  for (int i = 0; i < 4; ++i) {
    sum += amp * Noise(p);
    // A factor slightly off 2 keeps the cells of successive octaves from lining up and showing a
    // grid.
    p *= 2.03f;
    amp *= 0.5f;
  }
  // The four amplitudes add up to 0.5 + 0.25 + 0.125 + 0.0625 = 0.9375, so the division brings the
  // sum back to 0..1. The thresholds in Paint rely on that range.
  return sum / 0.9375f;
}

// Points spread evenly over the sphere (a Fibonacci lattice).
glm::vec3 Spread(int i, int count) {
  // The half step keeps points off the poles: with 18 points the heights run from 0.944 down to
  // -0.944.
  const float y = 1.0f - 2.0f * (static_cast<float>(i) + 0.5f) / static_cast<float>(count);
  const float r = std::sqrt(std::max(0.0f, 1.0f - y * y));
  // Each point turns by the golden angle in radians, about 137.5 degrees, so neighbouring heights
  // do not line up in columns.
  const float t = static_cast<float>(i) * 2.39996323f;
  return {r * std::cos(t), y, r * std::sin(t)};
}

// The nearest of `count` spread points and how near (the cosine).
int Nearest(glm::vec3 d, int count, float& closeness) {
  int best = 0;
  // Below any cosine, so the first point is always taken. The direction must have unit length for
  // the callers' thresholds to hold; on a tie the lower index stays.
  closeness = -2.0f;
  for (int i = 0; i < count; ++i) {
    const float c = glm::dot(d, Spread(i, count));
    if (c > closeness) {
      closeness = c;
      best = i;
    }
  }
  return best;
}

// Expects d to be the unit direction that belongs to u and v. The result may go a little above 1
// where a case brightens its base colour; Texture clamps it.
glm::vec3 Paint(const Recipe& r, glm::vec3 d, float u, float v) {
  const float lat = kPi * (v - 0.5f);  // -pi/2 at the bottom
  const float lon = 2.0f * kPi * u;
  switch (r.kind) {
    case Kind::Patches: {
      const float g = 1.618034f;
      // The twelve corners of an icosahedron, as on a classic football. They stand about 63
      // degrees apart, so patches of some 22 degrees radius with a thin blended rim never touch.
      const glm::vec3 patches[12] = {{-1, g, 0}, {1, g, 0}, {-1, -g, 0}, {1, -g, 0},
                                     {0, -1, g}, {0, 1, g}, {0, -1, -g}, {0, 1, -g},
                                     {g, 0, -1}, {g, 0, 1}, {-g, 0, -1}, {-g, 0, 1}};
      float best = -1.0f;
      for (const glm::vec3& p : patches) best = std::max(best, glm::dot(d, glm::normalize(p)));
      if (best > 0.93f) return r.b;
      if (best > 0.915f) return glm::mix(r.a, r.c, 0.6f);
      return r.a;
    }
    case Kind::Hoops:
      // Eight bands from bottom to top, the odd ones in the accent: v = 0.3 gives 2.4, band 2, the
      // base colour.
      return static_cast<int>(std::floor(v * 8.0f)) % 2 ? r.b : r.a;
    case Kind::Halves:
      if (std::fabs(d.x) < 0.04f) return r.c;
      return d.x > 0.0f ? r.b : r.a;
    case Kind::Spiral:
      // The added 4 pi keeps the dividend positive, as fmod would otherwise return negative values
      // that all pass the test. The period of pi / 3 fits six times round the ball, so the stripes
      // close at the seam.
      return std::fmod(lon + lat * 2.0f + 4.0f * kPi, kPi / 3.0f) < kPi / 7.0f ? r.b : r.a;
    case Kind::Dots: {
      float near = 0.0f;
      Nearest(d, 18, near);
      // The cosine limits make a dot of about 13 degrees radius with a rim out to about 15.
      if (near > 0.975f) return r.b;
      if (near > 0.965f) return r.c;
      return r.a;
    }
    case Kind::Stars: {
      float near = 0.0f;
      const int i = Nearest(d, 90, near);
      // About 5 degrees round each of the 90 points; every third star takes the third colour.
      if (near > 0.9965f) return i % 3 == 0 ? r.c : r.b;
      return r.a * (0.85f + 0.3f * Fbm(d * 3.0f));
    }
    case Kind::Waves: {
      // Whole multiples of the longitude make the wave meet itself at the seam.
      const float w = v * 9.0f + 0.6f * std::sin(lon * 4.0f) + 0.3f * std::sin(lon * 9.0f + 1.0f);
      // Near the bottom w can fall below 0, giving band -1, which ends in the last colour just as
      // band 2 would, so the cycle of three is unbroken.
      const int band = static_cast<int>(std::floor(w)) % 3;
      return band == 0 ? r.a : (band == 1 ? r.b : r.c);
    }
    case Kind::Sunburst:
      if (std::fabs(d.y) > 0.8f) return r.c;
      // The caps are already handled, so this draws 16 pairs of rays round the middle, each half
      // base and half accent.
      return std::fmod(lon * 16.0f / (2.0f * kPi), 1.0f) < 0.5f ? r.a : r.b;
    case Kind::Checker:
      // Eight columns, an even number, let the squares alternate across the seam too. At u = 0.9
      // and v = 0.3 the sum is 7 + 1 = 8, so the base colour.
      return (static_cast<int>(std::floor(u * 8.0f)) + static_cast<int>(std::floor(v * 4.0f))) % 2
                 ? r.b
                 : r.a;
    case Kind::Camo: {
      // The different offsets move the two noise fields apart, so the blotches of the third colour
      // do not follow those of the accent they cover.
      const float n = Fbm(d * 2.6f + glm::vec3(7.0f));
      const float m = Fbm(d * 3.4f + glm::vec3(31.0f));
      if (m > 0.62f) return r.c;
      return n > 0.52f ? r.b : r.a;
    }
    case Kind::Marble: {
      const float s = std::sin(d.x * 5.0f + d.y * 3.0f + Fbm(d * 3.0f) * 8.0f);
      // The sixth power leaves thin veins where the sine crosses zero: s = 0.1 gives 0.53, s = 0.5
      // only 0.016.
      const float vein = std::pow(1.0f - std::fabs(s), 6.0f);
      return glm::mix(glm::mix(r.a, r.c, 0.25f * Fbm(d * 6.0f)), r.b, vein);
    }
    case Kind::Metal: {
      // Bands of light and shade as a polished sphere reflects the sky and the ground.
      const float shade = 0.5f + 0.5f * std::sin(lat * 3.0f + 0.7f * std::sin(lon * 2.0f));
      glm::vec3 c = glm::mix(r.b, r.a, shade);
      // A highlight towards +y and +z. Without the lower bound of 0, the even power would put a
      // second one on the opposite side.
      return glm::mix(c, r.c, std::pow(std::max(0.0f, d.y * 0.7f + d.z * 0.7f), 12.0f));
    }
    case Kind::Facets: {
      float near = 0.0f;
      const int i = Nearest(d, 26, near);
      // The cosine to the second nearest point tells the facet's edge.
      float second = -2.0f;
      // The count must match the 26 given to Nearest, or the edges would belong to other facets.
      for (int k = 0; k < 26; ++k)
        if (k != i) second = std::max(second, glm::dot(d, Spread(k, 26)));
      if (near - second < 0.012f) return r.b;
      // One brightness per facet, from 0.55 to 1.05. Up to 1 it blends from the dark colour to the
      // base; the part above 1 brightens the result by at most 5 percent.
      const float light = 0.55f + 0.5f * Unit(i, 3, 7);
      return glm::mix(r.c, r.a, std::min(light, 1.0f)) * std::max(light, 1.0f);
    }
    case Kind::Tiger: {
      // Noise shifts the phase of nine stripes, which bends them without opening a gap at the
      // seam.
      const float s = std::sin(lon * 9.0f + Fbm(d * 2.5f) * 5.0f);
      if (d.y < -0.75f) return r.c;
      return s > 0.55f ? r.b : r.a;
    }
    case Kind::Zebra: {
      // The latitude term slants the stripes, and the whole number 13 keeps them closed round the
      // ball.
      const float s = std::sin(lon * 13.0f + lat * 3.0f + Fbm(d * 2.0f) * 4.0f);
      return s > 0.1f ? r.b : r.a;
    }
    case Kind::Pixel: {
      const int px = static_cast<int>(std::floor(u * 16.0f)),
                py = static_cast<int>(std::floor(v * 8.0f));
      // One draw per cell of a 16 by 8 grid, so a block has a single colour. The limits share the
      // blocks out at roughly 40, 30, 20 and 10 percent, the last being near white.
      const float pick = Unit(px, py, 5);
      if (pick < 0.4f) return r.a;
      if (pick < 0.7f) return r.b;
      if (pick < 0.9f) return r.c;
      return glm::vec3(0.95f);
    }
    case Kind::Speckle: {
      // The high frequency makes the grains small, and the limit lets only the peaks of the noise
      // through.
      const float n = Fbm(d * 14.0f);
      if (n > 0.68f) return r.b;
      return glm::mix(r.a, r.c, 0.5f * Fbm(d * 2.0f));
    }
    case Kind::Bolt: {
      // A zigzag band round the middle, a second one thinner.
      const float tri = std::fabs(std::fmod(u * 6.0f, 1.0f) - 0.5f) * 2.0f;  // 0..1..0
      const float off = v - 0.5f - 0.18f * (tri - 0.5f);
      if (std::fabs(off) < 0.045f) return r.b;
      if (std::fabs(off) < 0.075f) return r.c;
      if (std::fabs(off + 0.28f) < 0.02f) return r.c;
      return r.a * (0.8f + 0.4f * Fbm(d * 4.0f));
    }
    case Kind::Flames: {
      // Noise moves the height by up to 0.175 either way, which makes the tongues. The three ramps
      // share their end colours at 0.4 and 0.7, so no edge shows: t = 0.55 is halfway from base to
      // accent.
      const float t = v + 0.35f * (Fbm(d * 3.5f) - 0.5f);
      if (t < 0.4f) return glm::mix(r.a * 0.6f, r.a, t / 0.4f);
      if (t < 0.7f) return glm::mix(r.a, r.b, (t - 0.4f) / 0.3f);
      return glm::mix(r.b, r.c, std::min(1.0f, (t - 0.7f) / 0.25f));
    }
    case Kind::Galaxy: {
      float near = 0.0f;
      Nearest(d, 120, near);
      // Stars come first so that the clouds never cover them; each is under 4 degrees in radius.
      if (near > 0.998f) return glm::vec3(1.0f);
      const float n = Fbm(d * 2.2f);
      const float m = Fbm(d * 3.1f + glm::vec3(17.0f));
      // The accent cloud starts at noise 0.45 and is full at 0.85; the clamp stops the blend from
      // running past either colour.
      glm::vec3 c = glm::mix(r.a, r.b, std::clamp((n - 0.45f) * 2.5f, 0.0f, 1.0f));
      return glm::mix(c, r.c, std::clamp((m - 0.55f) * 2.5f, 0.0f, 1.0f));
    }
  }
  // Reached only by a kind without a case.
  return r.a;
}

}  // namespace

std::shared_ptr<zen::Texture> BallPatterns::Texture(int item, int size) {
  // Out-of-range items take the nearest end of the table. The recipe is copied, and the painter
  // below captures its own copy, so it depends on nothing local to this call.
  const Recipe recipe = Recipes()[std::clamp(item, 0, kItems - 1)];
  // Half as high as wide, since longitude spans 360 degrees and latitude 180: size 512 gives 512
  // by 256. A size below 2 would give no rows.
  const int width = size, height = size / 2;
  return std::make_shared<zen::Texture>(width, height, [recipe](zen::Texture& t) {
    for (int y = 0; y < t.Height(); ++y) {
      // Sampling at texel centres keeps v off the poles and u below 1, so the cell numbers in
      // Paint stay in range. Row 0 is the bottom of the ball.
      const float v = (static_cast<float>(y) + 0.5f) / static_cast<float>(t.Height());
      const float lat = kPi * (v - 0.5f);
      for (int x = 0; x < t.Width(); ++x) {
        const float u = (static_cast<float>(x) + 0.5f) / static_cast<float>(t.Width());
        const float lon = 2.0f * kPi * u;
        // Longitude 0 points along +x and a quarter turn along +z, with y up; the vector has unit
        // length by construction.
        const glm::vec3 d(std::cos(lat) * std::cos(lon), std::sin(lat),
                          std::cos(lat) * std::sin(lon));
        t.SetColor(x, y, glm::vec4(glm::clamp(Paint(recipe, d, u, v), 0.0f, 1.0f), 1.0f));
      }
    }
  });
}

// Zero for recipes that set no glow; the item is clamped as in Texture, so both describe the same
// ball.
float BallPatterns::Glow(int item) {
  return Recipes()[std::clamp(item, 0, kItems - 1)].glow;
}

}  // namespace zentoro
