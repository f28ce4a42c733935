#pragma once
#include <glm/glm.hpp>

namespace zentoro {

// The arithmetic of one kick: a recorded swipe in, the impulse and the curl out. Nothing but
// numbers, so a shot can be checked, or played again, from its record alone.
struct SwipeKick {
  // Turns a swipe measure into a value: value = clamp(measure x capacity, min, max).
  struct Range {
    float minSpeed = 0.0f;
    float maxSpeed = 0.0f;
    float capacity = 0.0f;
  };
  struct Tuning {
    Range forward, side, up, curl;
    // Reference pixels (640 x 960) per device pixel, across and up.
    float widthScale = 1.0f, heightScale = 1.0f;
  };
  // A swipe in device pixels: where it was pressed, the point it bowed out to (the release
  // itself when it never left the straight line), where it was released, and how long it took.
  struct Swipe {
    glm::vec2 press{0.0f};
    glm::vec2 bow{0.0f};
    bool bowed = false;
    glm::vec2 release{0.0f};
    float seconds = 0.0f;
  };

  // Sideways, up and forward, in the ball's own axes.
  glm::vec3 impulse{0.0f};
  // The sideways push that fades in flight; positive curls to the right.
  float curl = 0.0f;

  // Pace from the swipe's seconds (quicker is harder), lift from its length (for a bowed swipe
  // the mean of the straight and the bowed length), the start sideways from the bow, and the
  // curl from how far the finger came back from the bow.
  static SwipeKick From(const Swipe& swipe, const Tuning& tuning);

  static float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
};

}  // namespace zentoro
