#pragma once
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include <glm/glm.hpp>

#include "engine/render/Texture.h"

namespace zen {

// How a surface is drawn: a colour, textures by property name ("_MainTex" is the main
// one) each with its own offset and scale, and named float properties that the shaders
// read. Known floats: "_TimeController" (0..1) sweeps a shine band across a UI image;
// "_Glow" adds a constant emission. Names that no shader reads are kept and ignored.
class Material {
 public:
  struct TextureSlot {
    std::shared_ptr<Texture> texture;
    glm::vec2 offset{0.0f};
    glm::vec2 scale{1.0f};
  };

  static constexpr std::string_view kMainTex = "_MainTex";

  Material() = default;
  explicit Material(glm::vec4 color, std::shared_ptr<Texture> mainTexture = nullptr);
  // A new material with the same settings (per-object copies).
  std::shared_ptr<Material> Clone() const { return std::make_shared<Material>(*this); }

  std::string name;
  glm::vec4 color{1.0f};
  bool transparent = false;  // alpha blended, drawn after the opaque objects
  bool unlit = false;        // no lighting: the colour as it is
  bool doubleSided = false;  // no back-face culling (nets, flags)
  // Lit at its vertices even where its normals bend: for a net of thin cords, whose light
  // cannot be seen to vary across one of its cells, at a fraction of the cost per pixel.
  bool litPerVertex = false;
  // Drawn behind everything, after the opaque objects, only where they left the screen
  // empty (a sky dome): its pixels are shaded once, not under the whole scene.
  bool background = false;
  // Changes by itself over time (a scrolling advert, a shine sweeping a button), not because
  // anybody plays: while nobody does, such changes may be shown at a lower frame rate.
  bool ambientMotion = false;

  std::shared_ptr<Texture> MainTexture() const { return GetTexture(kMainTex); }
  void SetMainTexture(std::shared_ptr<Texture> texture) {
    SetTexture(kMainTex, std::move(texture));
  }

  std::shared_ptr<Texture> GetTexture(std::string_view property) const;
  void SetTexture(std::string_view property, std::shared_ptr<Texture> texture);
  glm::vec2 GetTextureOffset(std::string_view property) const;
  void SetTextureOffset(std::string_view property, glm::vec2 offset);
  glm::vec2 GetTextureScale(std::string_view property) const;
  void SetTextureScale(std::string_view property, glm::vec2 scale);
  bool HasTexture(std::string_view property) const;

  float GetFloat(std::string_view property) const;  // 0 when unset
  void SetFloat(std::string_view property, float value);
  bool HasFloat(std::string_view property) const;

  const std::map<std::string, TextureSlot, std::less<>>& Textures() const { return textures_; }
  const std::map<std::string, float, std::less<>>& Floats() const { return floats_; }

 private:
  TextureSlot& Slot(std::string_view property);

  std::map<std::string, TextureSlot, std::less<>> textures_;
  std::map<std::string, float, std::less<>> floats_;
};

}  // namespace zen
