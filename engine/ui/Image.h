#pragma once
#include <memory>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"

namespace zen {

// A UI picture filling its object's UiRect box: the sprite (white when none) tinted by
// `color`, alpha included. Turning the component off hides it. A material, when set,
// supplies named floats to the UI shader ("_TimeController" draws a shine sweep).
class Image : public Component {
 public:
  Image() = default;
  explicit Image(glm::vec4 c, std::shared_ptr<Texture> s = nullptr)
      : color(c), sprite(std::move(s)) {}

  glm::vec4 color{1.0f};
  std::shared_ptr<Texture> sprite;
  std::shared_ptr<Material> material;
  bool preserveAspect = false;
  // Takes pointer presses: a button under it gets none (modal panels). Overlays that
  // must not block the screen turn it off.
  bool raycastTarget = true;

  // The image's material, made (a copy for this image alone) on first use.
  Material& GetMaterial();

  std::string_view TypeName() const override { return "Image"; }
};

}  // namespace zen
