/*
 * Loading lays the settings in layers: the content's defaults are read first, then the data
 * folder's file is read over them. Problems met on the way are collected and logged together at
 * the end, and none of them stops the game from getting a full set of values. The result is kept
 * in one process-wide object, which Current returns, and is copied into the static members that
 * the other services read.
 */
#include "game/services/GameSettings.h"

#include "engine/core/Log.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/ContentFolder.h"
#include "engine/platform/DataFolder.h"
#include "game/match/GameProps.h"
#include "game/services/GameServiceProps.h"
#include "game/services/GameSettingsJson.h"
#include "game/services/HeyzapController.h"
#include "sdk/social/SocialNetwork.h"

namespace zentoro {

namespace {

// Built on first use, so Current returns a GameSettings with empty strings until Load or Apply has
// run.
GameSettings& Stored() {
  static GameSettings settings;
  return settings;
}

// No text with an empty `error` is taken by Load as a missing file; no text with a message means
// the file could not be read.
std::optional<std::string> ReadFile(const std::filesystem::path& path, std::string& error) {
  return zen::AtomicFile::Read(path, error);
}

}  // namespace

void GameSettings::Load() {
  std::vector<std::string> problems;
  GameSettings defaults;
  std::string error;
  const auto defaultsPath = zen::ContentFolder::File(kDefaultsFile);
  if (auto text = ReadFile(defaultsPath, error)) {
    defaults = GameSettingsJson::Read(*text, GameSettings{}, problems);
    for (auto& p : problems) p = "Settings " + defaultsPath.string() + ": " + p;
  } else {
    problems.push_back("Settings: no defaults at " + defaultsPath.string() +
                       (error.empty() ? "" : " (" + error + ")"));
  }
  // Starting from the defaults means that a missing or unreadable own file still leaves a complete
  // set.
  GameSettings settings = defaults;
  std::filesystem::path own;
  try {
    // When the path cannot be had, `own` stays empty and the step below is skipped.
    own = zen::DataFolder::Path() / kFileName;
  } catch (const std::filesystem::filesystem_error& e) {
    problems.push_back(std::string("Settings: no data folder (") + e.what() + ")");
  }
  if (!own.empty()) {
    // A message from reading the defaults must not linger: the branches below tell a missing file
    // from an unreadable one by `error` being empty.
    error.clear();
    if (auto text = ReadFile(own, error)) {
      std::vector<std::string> mine;
      settings = GameSettingsJson::Read(*text, defaults, mine);
      for (auto& p : mine) problems.push_back("Settings " + own.string() + ": " + p);
    } else if (error.empty()) {
      // First start: a file with the defaults, for whoever wants to change them.
      if (!zen::AtomicFile::Write(own, GameSettingsJson::Write(defaults), error, 0644))
        problems.push_back("Settings: could not write " + own.string() + " (" + error + ")");
    } else {
      // An unreadable file is only reported and not replaced, so the player's values in it are
      // kept.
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
  // The order must match gameServiceIds and GameSettingsJson::GameServiceNames, since values are
  // paired by index alone: index 1 is achievement_so_close in all three. A longer gameServiceIds
  // needs another pointer here, or the loop reads past the end.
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
  // Unlike the links above, an empty share address is not handed on, so the network keeps the one
  // it has.
  if (!shareAddress.empty()) zensdk::SocialNetwork::SetShareAddress(shareAddress);
  // Keeps Current in step when Apply is called on settings that did not come through Load.
  Stored() = *this;
}

const GameSettings& GameSettings::Current() {
  return Stored();
}

}  // namespace zentoro
