#pragma once
#include <array>
#include <string>

namespace zentoro {

// The build's settings of the outside services: the ad network's publisher id, the
// outside links, the game service's identifiers and the house ad's offer content. The
// defaults come with the game's content ("settings/defaults.json"); the player's
// "settings.json" in the data folder overrides them member by member, and is written with
// the defaults on first start so there is a file to edit. Nothing here is written into
// code. The text itself is read and written by GameSettingsJson.
struct GameSettings {
  std::string publisherId;
  std::string moreGamesIOS, moreGamesAndroid;
  std::string storeIOS, storeAndroid;
  std::string versionCheckIOS, versionCheckAndroid;
  std::string reachability;  // a page that only tells the network is there
  std::string shareAddress;  // the social network's share page; the link is appended
  // The game service's identifiers, in GameServiceProps order.
  std::array<std::string, 9> gameServiceIds;
  std::string houseAdOffers;  // the offer content, as JSON text

  static constexpr const char* kFileName = "settings.json";
  static constexpr const char* kDefaultsFile = "settings/defaults.json";

  // Reads the defaults and the data folder's file (writing it when missing), logs every
  // problem in one line each, and applies the result.
  static void Load();
  // Hands the values to the places that use them (GameProps links, the ad network's id,
  // GameServiceProps, the social network's share page).
  void Apply() const;
  static const GameSettings& Current();

  bool operator==(const GameSettings&) const = default;
};

}  // namespace zentoro
