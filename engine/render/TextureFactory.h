#pragma once
#include <cstdint>
#include <memory>

#include "engine/render/Texture.h"

namespace zen {

// Procedural textures for the looks: no image files ship with the game.
class TextureFactory {
 public:
  // Where the markings of a pitch go on a pitch texture. The texture covers `size`
  // metres (x across, z along the pitch); the goal line runs across at `goalLine` metres
  // from the texture's v = 0 edge, the goal centred in x, the field on the v < goalLine side.
  struct PitchLayout {
    glm::vec2 size{80.0f, 64.0f};
    float goalLine = 56.0f;
    float stripeWidth = 5.0f;  // mowing bands, metres
    float pixelsPerMetre = 14.0f;
    glm::u8vec4 light{104, 182, 72, 255};
    glm::u8vec4 dark{86, 160, 60, 255};
    glm::u8vec4 line{246, 250, 246, 255};
    bool operator==(const PitchLayout&) const = default;
  };

  static std::shared_ptr<Texture> Solid(glm::u8vec4 color, int size = 4);
  static std::shared_ptr<Texture> Checker(int size, int cells, glm::u8vec4 a, glm::u8vec4 b);
  // Mowing stripes with the goal line, goal area, penalty area, spot and arc. Painted when
  // first drawn (never headless), and the last one is kept: a stadium that is loaded again
  // (every new match) gets the same texture back instead of a new one. Nothing may change
  // its pixels.
  static std::shared_ptr<Texture> Pitch(const PitchLayout& layout);
  // Rows of spectators on the stands, deterministic for a seed.
  static std::shared_ptr<Texture> Crowd(int width, int height, uint32_t seed);
  // Vertical gradient from the horizon (v = 0) to the top with a few soft clouds.
  static std::shared_ptr<Texture> Sky(int width, int height, glm::u8vec4 horizon,
                                      glm::u8vec4 zenith, uint32_t seed);
  // The look of ball item `index` on a sphere's uvs (u around, v pole to pole).
  static std::shared_ptr<Texture> BallPattern(int index, int size = 128);
  // One net cell: a white border on transparent, for a mesh whose uvs count cells.
  static std::shared_ptr<Texture> NetCell(int size = 16, int thickness = 2);
  // A soft round spot, white with alpha falling to zero at the rim (shadows, particles).
  static std::shared_ptr<Texture> SoftDisc(int size = 64, float hardness = 0.5f);
  // A white rounded rectangle with smooth alpha edges (UI panels and buttons).
  static std::shared_ptr<Texture> RoundedRect(int width, int height, int radius);
  // Base colour of ball item `index` (also for its menu thumbnails).
  static glm::u8vec4 BallColor(int index);
};

}  // namespace zen
