#pragma once

namespace zentoro {

// Puts the desktop stand-ins of the outside services in place for a run of the game:
// reads the settings file, then the ad network with creatives of the game's own shop
// items, and the local game services with this game's achievements and leaderboards.
class DesktopServices {
 public:
  static void Install();
  // Back to no services at all (tests).
  static void Remove();
};

}  // namespace zentoro
