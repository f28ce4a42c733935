#pragma once
#include <SDL.h>

#include <glm/glm.hpp>

namespace zen {
class Window;
}

namespace zentest {

// Queues a left-button mouse event (SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP or
// SDL_MOUSEMOTION) over a device pixel of a real window, as the mouse would give it: at the
// whole window point that maps onto that pixel (the mapping is linear per axis, so two
// samples invert it). The window's next PumpEvents hands it to the game.
void PushMouse(const zen::Window& window, Uint32 type, glm::vec2 device);
// The same at a window point (SDL's window coordinates, y down).
void PushMouseAtWindowPoint(Uint32 type, glm::vec2 point);

}  // namespace zentest
