/*
 * Stores textures and floats by property name. Setters create an entry on first use, while getters
 * never add one and return a default for an absent name: a null texture, offset 0, scale 1 or
 * float 0.
 */
#include "engine/render/Material.h"

namespace zen {

Material::Material(glm::vec4 c, std::shared_ptr<Texture> mainTexture) : color(c) {
  // Skipping null keeps the map empty, so HasTexture stays false for a plain coloured material.
  if (mainTexture) SetMainTexture(std::move(mainTexture));
}

Material::TextureSlot& Material::Slot(std::string_view property) {
  auto it = textures_.find(property);
  if (it == textures_.end()) it = textures_.emplace(std::string(property), TextureSlot{}).first;
  return it->second;
}

std::shared_ptr<Texture> Material::GetTexture(std::string_view property) const {
  auto it = textures_.find(property);
  return it == textures_.end() ? nullptr : it->second.texture;
}

void Material::SetTexture(std::string_view property, std::shared_ptr<Texture> texture) {
  Slot(property).texture = std::move(texture);
}

glm::vec2 Material::GetTextureOffset(std::string_view property) const {
  auto it = textures_.find(property);
  return it == textures_.end() ? glm::vec2(0.0f) : it->second.offset;
}

void Material::SetTextureOffset(std::string_view property, glm::vec2 offset) {
  Slot(property).offset = offset;
}

glm::vec2 Material::GetTextureScale(std::string_view property) const {
  auto it = textures_.find(property);
  return it == textures_.end() ? glm::vec2(1.0f) : it->second.scale;
}

void Material::SetTextureScale(std::string_view property, glm::vec2 scale) {
  Slot(property).scale = scale;
}

// Tells whether a slot exists, not whether it holds a texture: after SetTextureOffset alone this
// is true while GetTexture still returns null.
bool Material::HasTexture(std::string_view property) const {
  return textures_.find(property) != textures_.end();
}

float Material::GetFloat(std::string_view property) const {
  auto it = floats_.find(property);
  return it == floats_.end() ? 0.0f : it->second;
}

void Material::SetFloat(std::string_view property, float value) {
  auto it = floats_.find(property);
  if (it == floats_.end())
    floats_.emplace(std::string(property), value);
  else
    it->second = value;
}

// Separates a float that was set to 0 from one never set, which GetFloat cannot do.
bool Material::HasFloat(std::string_view property) const {
  return floats_.find(property) != floats_.end();
}

}  // namespace zen
