#pragma once
#include <glm/glm.hpp>

namespace zen {

enum class Key { Escape };

// The primary pointer (mouse button 0 or the first touch) and the keys the game reads.
// Positions are device pixels with the origin bottom-left and z = 0. "Down" and "up" hold
// for the frame in which they happened. Fed by the window's events or by a script.
class Input {
 public:
  static bool GetMouseButtonDown(int button = 0);
  static bool GetMouseButtonUp(int button = 0);
  static bool GetMouseButton(int button = 0);
  static glm::vec3 MousePosition();
  static bool GetKeyDown(Key key);

  // Feeding side.
  static void PointerDown(glm::vec2 position);
  static void PointerMove(glm::vec2 position);
  static void PointerUp(glm::vec2 position);
  static void KeyDown(Key key);
  // Called by the engine when a frame is over: the per-frame edges clear.
  static void EndFrame();
  static void Reset();
};

}  // namespace zen
