#pragma once

namespace zentoro {

// The click every menu button makes. Actions of a button wait for the length of the
// click slot's first clip, so each takes effect once the click has sounded; the wait is
// the same with the sound switched off.
class ButtonClick {
 public:
  // Plays the click slot (silent when the sound is off); returns the wait in seconds.
  static float Play();
  // The wait without playing anything.
  static float Length();
};

}  // namespace zentoro
