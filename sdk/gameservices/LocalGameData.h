#pragma once
#include <map>
#include <string>

namespace zensdk {

// What the local game services keep for the player: the profile name, each
// achievement's progress (0 to 100) and the best score on each leaderboard. Stored as
// JSON in "gameservices.json" in the data folder.
struct LocalGameData {
  std::string player;
  std::map<std::string, double> achievements;
  std::map<std::string, long> scores;

  static constexpr const char* kFileName = "gameservices.json";

  // The data in `text`; members of the wrong type are skipped. Text that is not a JSON
  // object gives empty data and sets `error`.
  static LocalGameData Parse(const std::string& text, std::string& error);
  std::string ToJson() const;

  bool operator==(const LocalGameData&) const = default;
};

}  // namespace zensdk
