#pragma once
#include <string>

#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace zen {

enum class TextAlign { Left, Center, Right };

// A line of UI text in the game's bold face, placed in its object's UiRect box
// (aligned across it, centred vertically). Sizes are reference units.
class Text : public Component {
 public:
  Text() = default;
  explicit Text(std::string t, float size = 36.0f) : text(std::move(t)), fontSize(size) {}

  std::string text;
  float fontSize = 36.0f;
  glm::vec4 color{1.0f};
  TextAlign alignment = TextAlign::Center;
  bool outline = true;  // a dark rim keeps it readable over the pitch
  glm::vec4 outlineColor{0.0f, 0.0f, 0.0f, 0.85f};
  float outlineWidth = 2.0f;
  bool raycastTarget = false;

  const std::string& GetText() const { return text; }
  void SetText(std::string t) { text = std::move(t); }

  std::string_view TypeName() const override { return "Text"; }
};

}  // namespace zen
