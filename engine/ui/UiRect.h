#pragma once
#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace zen {

// The box of a UI object, in reference units. The object's local position (x, y) is the
// offset of its pivot from the anchor point of the parent's box; its local scale (x, y)
// scales the box and everything below it. Rotation is not used by UI layout.
class UiRect : public Component {
 public:
  UiRect() = default;
  explicit UiRect(glm::vec2 s) : size(s) {}

  glm::vec2 size{100.0f, 100.0f};
  glm::vec2 anchor{0.5f, 0.5f};  // point of the parent's box, (0, 0) bottom-left
  glm::vec2 pivot{0.5f, 0.5f};   // point of this box that the position places
  bool stretch = false;          // fill the parent's box (size ignored), e.g. overlays

  std::string_view TypeName() const override { return "UiRect"; }
};

}  // namespace zen
