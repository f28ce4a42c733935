/*
 * Computes a kick from a swipe by scaling four measures and clamping each to its own range.
 */
#include "game/field/SwipeKick.h"

namespace zentoro {

SwipeKick SwipeKick::From(const Swipe& swipe, const Tuning& tuning) {
  const glm::vec2 bow = swipe.bowed ? swipe.bow : swipe.release;
  float length = glm::distance(swipe.press, swipe.release);
  // A straight length of 100 and a bowed one of 140 count as 120.
  if (swipe.bowed) length = (length + glm::distance(swipe.press, bow)) * 0.5f;

  SwipeKick kick;
  const Range& forward = tuning.forward;
  // A press and release in one frame can give 0 seconds; with a positive capacity the quotient is
  // then infinite and clamps to maxSpeed.
  kick.impulse.z = Clamp(forward.capacity / swipe.seconds, forward.minSpeed, forward.maxSpeed);
  const Range& up = tuning.up;
  kick.impulse.y = Clamp(length * tuning.heightScale * up.capacity, up.minSpeed, up.maxSpeed);
  const Range& side = tuning.side;
  kick.impulse.x = Clamp(tuning.widthScale * (bow.x - swipe.press.x) * side.capacity, side.minSpeed,
                         side.maxSpeed);
  const Range& curl = tuning.curl;
  kick.curl = Clamp((swipe.release.x - bow.x) * curl.capacity, curl.minSpeed, curl.maxSpeed);
  return kick;
}

}  // namespace zentoro
