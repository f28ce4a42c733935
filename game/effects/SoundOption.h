#pragma once

namespace zentoro {

// The player's sound switch as the sound bank reads it: the saved option of the inventory
// (InventoryController::m_SoundOption). Read at every play.
class SoundOption {
 public:
  static bool IsOn();
  static void Set(bool on);
};

}  // namespace zentoro
