/*
 * Converts between device pixels and centred reference units, reading the screen size afresh on
 * each call, so a resize needs no notice.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>

#include "engine/platform/Screen.h"

namespace zen {

namespace {
glm::vec2 ScreenSize() {
  return {static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())};
}
}  // namespace

// A 1280 by 1440 screen gives min(2, 1.5) = 1.5; the tiny floor keeps divisions by the scale
// finite on a zero-sized screen.
float Canvas::ScaleFor(glm::vec2 screen, glm::vec2 reference) {
  if (reference.x <= 0 || reference.y <= 0) return 1.0f;
  return std::max(1e-6f, std::min(screen.x / reference.x, screen.y / reference.y));
}

float Canvas::Scale() const {
  return ScaleFor(ScreenSize(), referenceResolution);
}

glm::vec2 Canvas::Size() const {
  return ScreenSize() / Scale();
}

glm::vec2 Canvas::ReferenceToScreen(glm::vec2 reference) const {
  return ScreenSize() * 0.5f + reference * Scale();
}

glm::vec2 Canvas::ScreenToReference(glm::vec2 screen) const {
  return (screen - ScreenSize() * 0.5f) / Scale();
}

}  // namespace zen
