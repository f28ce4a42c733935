/*
 * One table of fields drives both directions, so a setting is read from the same group and name it
 * is written to. Reading lays a text over a base and collects problems instead of failing, which
 * lets the caller stack the player's file on the defaults. The game service's identifiers go by a
 * list of names paired by index, and the house ad's offers pass through as JSON text without a
 * look inside.
 */
#include "game/services/GameSettingsJson.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/platform/JsonDepth.h"

namespace zentoro {

namespace {

using json = nlohmann::ordered_json;

// Ties a place in the JSON to a string of GameSettings. The pointer to member lets Read and Write
// run over the same rows with any settings object.
struct Field {
  const char* group;
  const char* name;
  std::string GameSettings::*member;
};

// A plain string setting needs only a row here to be both read and written. The row order is also
// the order in the written file, because ordered_json keeps members as they were inserted.
const Field kFields[] = {
    {"adNetwork", "publisherId", &GameSettings::publisherId},
    {"links", "moreGamesIOS", &GameSettings::moreGamesIOS},
    {"links", "moreGamesAndroid", &GameSettings::moreGamesAndroid},
    {"links", "storeIOS", &GameSettings::storeIOS},
    {"links", "storeAndroid", &GameSettings::storeAndroid},
    {"links", "versionCheckIOS", &GameSettings::versionCheckIOS},
    {"links", "versionCheckAndroid", &GameSettings::versionCheckAndroid},
    {"links", "reachability", &GameSettings::reachability},
    {"links", "shareAddress", &GameSettings::shareAddress},
};

// The group object of `root`, or null (with a problem when it is there but no object).
const json* Group(const json& root, const char* name, std::vector<std::string>& problems) {
  auto it = root.find(name);
  if (it == root.end()) return nullptr;
  if (!it->is_object()) {
    problems.push_back(std::string("\"") + name + "\" is not an object");
    return nullptr;
  }
  // Points into `root`, so it is valid only while that document lives and is unchanged.
  return &*it;
}

// Changes `out` only when a string is found. A missing group or member is no problem and keeps the
// base value; a JSON null counts as a wrong type and is reported.
void ReadString(const json* group, const char* groupName, const char* name, std::string& out,
                std::vector<std::string>& problems) {
  if (!group) return;
  auto it = group->find(name);
  if (it == group->end()) return;
  if (!it->is_string()) {
    problems.push_back(std::string("\"") + groupName + "." + name + "\" is not a string");
    return;
  }
  out = it->get<std::string>();
}

}  // namespace

const std::array<std::string_view, 9>& GameSettingsJson::GameServiceNames() {
  static const std::array<std::string_view, 9> names = {"leaderboard_time_attack_highscore",
                                                        "achievement_so_close",
                                                        "achievement_professional",
                                                        "achievement_golden_feet",
                                                        "achievement_beginner",
                                                        "achievement_bullseye",
                                                        "achievement_legend",
                                                        "leaderboard_tournament_highscore",
                                                        "achievement_first_goal"};
  return names;
}

GameSettings GameSettingsJson::Read(const std::string& text, const GameSettings& base,
                                    std::vector<std::string>& found) {
  GameSettings s = base;
  std::vector<std::string> problems;
  // The nesting is checked on the raw text, before the parser builds a document from it.
  if (zen::JsonDepth::Exceeds(text)) {
    found.push_back(zen::JsonDepth::kProblem);
    return s;
  }
  // With exceptions turned off, a syntax error gives a discarded value, which the next check turns
  // into a problem line.
  json root = json::parse(text, nullptr, false);
  if (root.is_discarded() || !root.is_object()) {
    found.push_back(root.is_discarded() ? "not valid JSON" : "not a JSON object");
    return s;
  }
  for (const Field& f : kFields)
    ReadString(Group(root, f.group, problems), f.group, f.name, s.*f.member, problems);
  // A group that is not an object is reported once, not once per member.
  std::sort(problems.begin(), problems.end());
  // std::unique drops only neighbouring repeats, hence the sort. If "links" is a number, its eight
  // rows add eight equal lines, and one is left. The groups below are looked up once each, so
  // their lines can follow without this step.
  problems.erase(std::unique(problems.begin(), problems.end()), problems.end());
  if (const json* ids = Group(root, "gameServices", problems))
    for (size_t i = 0; i < s.gameServiceIds.size(); ++i)
      ReadString(ids, "gameServices", std::string(GameServiceNames()[i]).c_str(),
                 s.gameServiceIds[i], problems);
  if (const json* houseAd = Group(root, "houseAd", problems)) {
    auto it = houseAd->find("offers");
    if (it != houseAd->end()) {
      // Only the outer type is checked here; the offers' own layout is checked by
      // HouseAdBucket::Parse.
      if (it->is_object())
        s.houseAdOffers = it->dump();
      else
        problems.push_back("\"houseAd.offers\" is not an object");
    }
  }
  // Added at the end, so lines the caller already had in `found` stay.
  found.insert(found.end(), problems.begin(), problems.end());
  return s;
}

std::string GameSettingsJson::Write(const GameSettings& settings) {
  json root;
  for (const Field& f : kFields) root[f.group][f.name] = settings.*f.member;
  for (size_t i = 0; i < settings.gameServiceIds.size(); ++i)
    root["gameServices"][std::string(GameServiceNames()[i])] = settings.gameServiceIds[i];
  // The offers are held as text but written as a nested object, so they can be edited like the
  // rest of the file and Read accepts them again. Text that does not parse to an object is written
  // as {}.
  json offers = json::parse(settings.houseAdOffers, nullptr, false);
  root["houseAd"]["offers"] = offers.is_object() ? offers : json::object();
  return root.dump(2) + "\n";
}

}  // namespace zentoro
