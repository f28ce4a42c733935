#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include <glm/glm.hpp>

namespace zen {

// An RGBA8 image, rows bottom to top (as GL reads them). Sampled with repeat and linear
// filtering unless told otherwise. Shared through std::shared_ptr; a backend uploads it
// once and again after MarkChanged().
//
// A painted texture is made by a function when its pixels are first read or written: a
// large procedural image costs nothing where nothing draws it (headless), and nothing
// before the frame that first shows it.
class Texture {
 public:
  using Painter = std::function<void(Texture&)>;

  Texture(int width, int height, glm::u8vec4 fill = {255, 255, 255, 255});
  // Filled with `fill` and handed to `paint` on first use.
  Texture(int width, int height, Painter paint, glm::u8vec4 fill = {255, 255, 255, 255});

  int Width() const { return width_; }
  int Height() const { return height_; }
  const std::vector<glm::u8vec4>& Pixels() const { return Painted(); }
  std::vector<glm::u8vec4>& MutablePixels() { return Painted(); }
  // False until a painted texture's pixels were first needed.
  bool IsPainted() const { return !painter_; }

  glm::u8vec4 Get(int x, int y) const { return Painted()[Index(x, y)]; }
  void Set(int x, int y, glm::u8vec4 c) { Painted()[Index(x, y)] = c; }
  // Colour from floats in [0, 1].
  void SetColor(int x, int y, const glm::vec4& c);
  void FillRect(int x0, int y0, int x1, int y1, glm::u8vec4 c);  // x1, y1 excluded, clipped

  bool clampToEdge = false;
  bool nearestFilter = false;

  uint64_t Id() const { return id_; }
  uint32_t Version() const { return version_; }
  void MarkChanged() { ++version_; }

 private:
  size_t Index(int x, int y) const;
  std::vector<glm::u8vec4>& Painted() const;

  int width_, height_;
  glm::u8vec4 fill_;
  mutable std::vector<glm::u8vec4> pixels_;
  mutable Painter painter_;  // empty once painted
  uint64_t id_;
  uint32_t version_ = 0;
};

}  // namespace zen
