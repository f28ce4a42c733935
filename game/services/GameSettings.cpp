/*
 * Reads the game's settings from two JSON files and hands them to the code that uses them. Load
 * parses the defaults from the content folder, lays the file in the data folder over them, logs
 * the problems and calls Apply, which copies the values to their users. Parse starts from a base
 * and overwrites only what is present and of the right type, so one bad entry costs only itself.
 * Parse and ToJson work from the same name tables, which keeps reading and writing in step.
 */
#include "game/services/GameSettings.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/ContentFolder.h"
#include "engine/platform/DataFolder.h"
#include "game/match/GameProps.h"
#include "game/services/GameServiceProps.h"
#include "game/services/HeyzapController.h"
#include "sdk/social/SocialNetwork.h"

namespace zentoro {

namespace {

using json = nlohmann::ordered_json;

// Built on first use, so it does not depend on the order in which static objects of different
// files are initialised.
GameSettings& Stored() {
  static GameSettings settings;
  return settings;
}

// One string setting: its place in the JSON and the member that holds it. The member pointer lets
// the same row serve reading in Parse and writing in ToJson.
struct Field {
  const char* group;
  const char* name;
  std::string GameSettings::*member;
};

// A new string setting needs a row here to be read and written, and a line in Apply to take
// effect.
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
  // A missing group is no problem: the base values stand.
  if (it == root.end()) return nullptr;
  if (!it->is_object()) {
    problems.push_back(std::string("\"") + name + "\" is not an object");
    return nullptr;
  }
  // The pointer leads into root and is valid only while root lives unchanged.
  return &*it;
}

// Writes out only when the member is there and is a string; in the other cases out keeps the base
// value it came with.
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

std::optional<std::string> ReadFile(const std::filesystem::path& path, std::string& error) {
  return zen::AtomicFile::Read(path, error);
}

}  // namespace

// The position in this list is the index into gameServiceIds and into props in Apply, so the three
// must keep the same order.
const std::array<std::string_view, 9>& GameSettings::GameServiceNames() {
  static const std::array<std::string_view, 9> names = {
      "leaderboard_time_attack_highscore", "achievement_so_close",
      "achievement_professional",          "achievement_golden_feet",
      "achievement_beginner",              "achievement_bullseye",
      "achievement_legend",                "leaderboard_tournament_highscore",
      "achievement_first_goal"};
  return names;
}

GameSettings GameSettings::Parse(const std::string& text, const GameSettings& base,
                                 std::vector<std::string>& found) {
  GameSettings s = base;
  std::vector<std::string> problems;
  // The last argument turns exceptions off: malformed text comes back as a discarded value, and
  // the base is then returned unchanged.
  json root = json::parse(text, nullptr, false);
  if (root.is_discarded() || !root.is_object()) {
    found.push_back(root.is_discarded() ? "not valid JSON" : "not a JSON object");
    return s;
  }
  for (const Field& f : kFields)
    ReadString(Group(root, f.group, problems), f.group, f.name, s.*f.member, problems);
  // A group that is not an object is reported once, not once per member.
  std::sort(problems.begin(), problems.end());
  // unique drops only neighbouring repeats, hence the sort. If "links" is a number, its eight rows
  // add the same message eight times and one remains.
  problems.erase(std::unique(problems.begin(), problems.end()), problems.end());
  if (const json* ids = Group(root, "gameServices", problems))
    for (size_t i = 0; i < s.gameServiceIds.size(); ++i)
      ReadString(ids, "gameServices", std::string(GameServiceNames()[i]).c_str(),
                 s.gameServiceIds[i], problems);
  // The offers are kept as JSON text. Only their being an object is checked here; what is inside
  // them is not.
  if (const json* houseAd = Group(root, "houseAd", problems)) {
    auto it = houseAd->find("offers");
    if (it != houseAd->end()) {
      if (it->is_object())
        s.houseAdOffers = it->dump();
      else
        problems.push_back("\"houseAd.offers\" is not an object");
    }
  }
  found.insert(found.end(), problems.begin(), problems.end());
  return s;
}

std::string GameSettings::ToJson() const {
  json root;
  // Indexing creates missing groups and members, and ordered_json keeps insertion order, so the
  // file follows the order of kFields.
  for (const Field& f : kFields) root[f.group][f.name] = this->*f.member;
  for (size_t i = 0; i < gameServiceIds.size(); ++i)
    root["gameServices"][std::string(GameServiceNames()[i])] = gameServiceIds[i];
  json offers = json::parse(houseAdOffers, nullptr, false);
  // Text that does not parse to an object is written as an empty object, which Parse accepts when
  // the file is read back.
  root["houseAd"]["offers"] = offers.is_object() ? offers : json::object();
  return root.dump(2) + "\n";
}

void GameSettings::Load() {
  std::vector<std::string> problems;
  GameSettings defaults;
  std::string error;
  const auto defaultsPath = zen::ContentFolder::File(kDefaultsFile);
  if (auto text = ReadFile(defaultsPath, error)) {
    defaults = Parse(*text, GameSettings{}, problems);
    // The prefix is added while the list holds only this file's problems; those of the other file
    // are gathered in a list of their own to get their own path.
    for (auto& p : problems) p = "Settings " + defaultsPath.string() + ": " + p;
  } else {
    problems.push_back("Settings: no defaults at " + defaultsPath.string() +
                       (error.empty() ? "" : " (" + error + ")"));
  }
  GameSettings settings = defaults;
  std::filesystem::path own;
  // Without a data folder own stays empty, and the game runs on the defaults.
  try {
    own = zen::DataFolder::Path() / kFileName;
  } catch (const std::filesystem::filesystem_error& e) {
    problems.push_back(std::string("Settings: no data folder (") + e.what() + ")");
  }
  if (!own.empty()) {
    error.clear();
    // No text with an empty error is taken as no file yet, and only then is one written. A file
    // that is there but cannot be read is reported and left as it is.
    if (auto text = ReadFile(own, error)) {
      std::vector<std::string> mine;
      // The defaults are the base: a file that holds only links.storeIOS changes that one value
      // and keeps the rest.
      settings = Parse(*text, defaults, mine);
      for (auto& p : mine) problems.push_back("Settings " + own.string() + ": " + p);
    } else if (error.empty()) {
      // First start: a file with the defaults, for whoever wants to change them.
      if (!zen::AtomicFile::Write(own, defaults.ToJson(), error, 0644))
        problems.push_back("Settings: could not write " + own.string() + " (" + error + ")");
    } else {
      problems.push_back("Settings " + own.string() + ": " + error);
    }
  }
  for (const auto& p : problems) zen::Log::Line(p + "; the default is used");
  Stored() = settings;
  settings.Apply();
}

void GameSettings::Apply() const {
  GameProps::m_MoreGamesLink_IOS = moreGamesIOS;
  GameProps::m_MoreGamesLink_Android = moreGamesAndroid;
  GameProps::m_StoreGamesLink_IOS = storeIOS;
  GameProps::m_StoreGamesLink_Android = storeAndroid;
  GameProps::m_iOS_Server_Link = versionCheckIOS;
  GameProps::m_And_Server_Link = versionCheckAndroid;
  GameProps::m_ReachabilityLink = reachability;
  HeyzapController::HeyZapID = publisherId;
  std::string* props[] = {&GameServiceProps::leaderboard_time_attack_highscore,
                          &GameServiceProps::achievement_so_close,
                          &GameServiceProps::achievement_professional,
                          &GameServiceProps::achievement_golden_feet,
                          &GameServiceProps::achievement_beginner,
                          &GameServiceProps::achievement_bullseye,
                          &GameServiceProps::achievement_legend,
                          &GameServiceProps::leaderboard_tournament_highscore,
                          &GameServiceProps::achievement_first_goal};
  for (size_t i = 0; i < gameServiceIds.size(); ++i) *props[i] = gameServiceIds[i];
  // An empty address leaves the network's current share address in place.
  if (!shareAddress.empty()) zensdk::SocialNetwork::SetShareAddress(shareAddress);
  // Keeps Current in step when Apply is called on settings that did not come through Load.
  Stored() = *this;
}

const GameSettings& GameSettings::Current() {
  return Stored();
}

}  // namespace zentoro
