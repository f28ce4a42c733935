#pragma once
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "game/services/GameSettings.h"

namespace zentoro {

// The services' settings as text: one JSON object of groups ("adNetwork", "links",
// "gameServices", "houseAd"), the layout of the defaults and of the player's file.
class GameSettingsJson {
 public:
  // `base` with every member that `text` sets. A text that is not a JSON object, or a
  // member of the wrong type, adds a line to `problems` and leaves that part as in `base`;
  // unknown members are ignored.
  static GameSettings Read(const std::string& text, const GameSettings& base,
                           std::vector<std::string>& problems);
  // The settings as a JSON text of the same layout.
  static std::string Write(const GameSettings& settings);
  // The names of the game service's identifiers, in GameServiceProps order.
  static const std::array<std::string_view, 9>& GameServiceNames();
};

}  // namespace zentoro
