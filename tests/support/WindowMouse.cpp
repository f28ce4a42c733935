/*
 * Pixel positions are converted to window points first, then both routes queue one SDL event.
 */
#include "support/WindowMouse.h"

#include <cmath>

#include "engine/platform/Window.h"

namespace zentest {

void PushMouse(const zen::Window& window, Uint32 type, glm::vec2 device) {
  const glm::vec2 d0 = window.WindowToDevice({0, 0}), d1 = window.WindowToDevice({100, 100});
  // At two device pixels a point, pixel 300 gives 150; without rounding, 149.99 would be cut to
  // 149 by the int casts.
  PushMouseAtWindowPoint(type, glm::round((device - d0) / ((d1 - d0) / 100.0f)));
}

void PushMouseAtWindowPoint(Uint32 type, glm::vec2 w) {
  SDL_Event e{};
  e.type = type;
  if (type == SDL_MOUSEMOTION) {
    e.motion.x = static_cast<int>(w.x);
    e.motion.y = static_cast<int>(w.y);
  } else {
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = static_cast<int>(w.x);
    e.button.y = static_cast<int>(w.y);
  }
  SDL_PushEvent(&e);
}

}  // namespace zentest
