#pragma once
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/DrawList.h"

namespace zen {

class Material;
class Mesh;
class Texture;

// Draws a frame's meshes into an image on the CPU the way the GLES3 backend does: the same
// colour, texture, vertex colour, sun and ambient, back faces culled unless double-sided,
// depth-tested opaque meshes, then blob shadows, then alpha-blended transparent meshes.
// Textures are sampled bilinearly without mipmaps (draw larger and scale down for smooth
// edges). Particles and the UI are not drawn. Same input, same pixels on every machine: it
// makes pictures where there is no GPU or display, such as the desktop icon at build time.
class SoftwareRenderer {
 public:
  SoftwareRenderer(int width, int height);

  // Clears to the list's clear colour (black without a camera) and draws it.
  void Draw(const DrawList& list);

  int Width() const { return width_; }
  int Height() const { return height_; }
  // Colour in [0, 1], rows from the top.
  const glm::vec4& Pixel(int x, int y) const { return color_[Index(x, y)]; }
  // 8-bit RGBA, rows from the top (as PngWriter takes them).
  std::vector<uint8_t> Rgba() const;

 private:
  struct Vertex {
    glm::vec4 clip;
    glm::vec3 normal;
    glm::vec2 uv;
    glm::vec4 color;
  };
  struct Surface {
    const Texture* texture = nullptr;
    glm::vec2 uvScale{1.0f}, uvOffset{0.0f};
    glm::vec4 color{1.0f};
    bool lit = true;
    float glow = 0.0f;
    bool cull = true;
    bool blend = false;
    float depthBias = 0.0f;
  };

  void DrawMesh(const Mesh& mesh, const glm::mat4& model, const Surface& surface);
  void DrawTriangle(const Vertex& a, const Vertex& b, const Vertex& c, const Surface& surface);
  void Fill(const Vertex (&v)[3], const Surface& surface);
  glm::vec4 Shade(const Surface& surface, glm::vec3 normal, glm::vec2 uv, glm::vec4 color,
                  bool front) const;
  size_t Index(int x, int y) const { return static_cast<size_t>(y) * width_ + x; }

  int width_, height_;
  std::vector<glm::vec4> color_;
  std::vector<float> depth_;
  const DrawList* list_ = nullptr;
};

}  // namespace zen
