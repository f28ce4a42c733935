/*
 * Stores the pixels of a texture and delays painted ones until first access. Get, Set, FillRect
 * and the pixel accessors go through Painted, which runs the painter once. Writing does not raise
 * the version; that is left to MarkChanged.
 */
#include "engine/render/Texture.h"

#include <algorithm>
#include <atomic>

namespace zen {

namespace {
// Atomic, so textures built on different threads still get distinct ids.
std::atomic<uint64_t> g_nextTextureId{1};
}

Texture::Texture(int width, int height, glm::u8vec4 fill)
    : width_(std::max(1, width)),
      height_(std::max(1, height)),
      fill_(fill),
      pixels_(static_cast<size_t>(width_) * height_, fill),
      id_(g_nextTextureId++) {}

Texture::Texture(int width, int height, Painter paint, glm::u8vec4 fill)
    : width_(std::max(1, width)),
      height_(std::max(1, height)),
      fill_(fill),
      painter_(std::move(paint)),
      id_(g_nextTextureId++) {}

std::vector<glm::u8vec4>& Texture::Painted() const {
  if (painter_) {
    // Taken out first: the painter writes through Set and FillRect, which come back here.
    Painter paint = std::move(painter_);
    painter_ = nullptr;
    pixels_.assign(static_cast<size_t>(width_) * height_, fill_);
    paint(const_cast<Texture&>(*this));
  }
  return pixels_;
}

// Coordinates outside the image land on the nearest edge texel, for writes too; FillRect clips
// instead.
size_t Texture::Index(int x, int y) const {
  x = std::clamp(x, 0, width_ - 1);
  y = std::clamp(y, 0, height_ - 1);
  return static_cast<size_t>(y) * width_ + x;
}

void Texture::SetColor(int x, int y, const glm::vec4& c) {
  // Adding 0.5 makes the later truncation round: 0.5 becomes 128, and 1 stays 255.
  glm::vec4 k = glm::clamp(c, 0.0f, 1.0f) * 255.0f + 0.5f;
  Set(x, y, glm::u8vec4(k));
}

void Texture::FillRect(int x0, int y0, int x1, int y1, glm::u8vec4 c) {
  x0 = std::max(0, x0);
  y0 = std::max(0, y0);
  x1 = std::min(width_, x1);
  y1 = std::min(height_, y1);
  std::vector<glm::u8vec4>& pixels = Painted();
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) pixels[static_cast<size_t>(y) * width_ + x] = c;
}

}  // namespace zen
