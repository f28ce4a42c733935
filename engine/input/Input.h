#pragma once
#include <span>

#include <glm/glm.hpp>

namespace zen {

enum class Key { Escape };

// One thing the primary pointer did, in the order it happened within a frame.
struct PointerEvent {
  enum class Kind { Down, Move, Up };
  Kind kind = Kind::Move;
  glm::vec2 position{0.0f};  // device pixels, origin bottom-left
  // The press landed on a button or a list: it is the UI's, not the game's.
  bool takenByUi = false;
};

// The primary pointer (mouse button 0 or the first touch) and the keys the game reads.
// Positions are device pixels with the origin bottom-left and z = 0. "Down" and "up" hold
// for the frame in which they happened. Fed by the window's events or by a script.
//
// A quick flick can press, move and release within one frame: the frame's events keep
// each of those with its own position, in order, for code that must know where the press
// went down (the position alone is only where the pointer ended up).
class Input {
 public:
  static bool GetMouseButtonDown(int button = 0);
  static bool GetMouseButtonUp(int button = 0);
  static bool GetMouseButton(int button = 0);
  // Where the pointer is now (after this frame's last event).
  static glm::vec3 MousePosition();
  static bool GetKeyDown(Key key);
  // This frame's pointer events, oldest first.
  static std::span<const PointerEvent> PointerEvents();

  // Feeding side.
  static void PointerDown(glm::vec2 position);
  static void PointerMove(glm::vec2 position);
  static void PointerUp(glm::vec2 position);
  static void KeyDown(Key key);
  // The UI took the press that is this frame's event `index`.
  static void MarkTakenByUi(size_t index);
  // Called by the engine when a frame is over: the per-frame edges and events clear.
  static void EndFrame();
  static void Reset();

  // More events than this in one frame (a window left without frames) fold runs of moves
  // into their latest position; presses and releases are always kept.
  static constexpr size_t kMaxEventsPerFrame = 256;
};

}  // namespace zen
