#include "game/effects/SoundOption.h"

// The inventory owns the switch; until its header is in the tree the bank keeps its own.
#if __has_include("game/economy/InventoryController.h")
#include "game/economy/InventoryController.h"

namespace zentoro {
bool SoundOption::IsOn() {
  return InventoryController::m_SoundOption;
}
void SoundOption::Set(bool on) {
  InventoryController::m_SoundOption = on;
}
}  // namespace zentoro

#else

namespace zentoro {
namespace {
bool g_soundOn = true;
}
bool SoundOption::IsOn() {
  return g_soundOn;
}
void SoundOption::Set(bool on) {
  g_soundOn = on;
}
}  // namespace zentoro

#endif
