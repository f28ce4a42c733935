#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "sdk/gameservices/GameServicesSource.h"

namespace zensdk {

// Settings of the game-services client; the defaults are what the game uses.
struct GamesClientConfiguration {
  bool requestEmail = false;
  bool requestServerAuthCode = false;
};

// The game-services client and the social interface the game reaches it through: the
// client is configured, initialised and made the active platform; then the local user
// signs in and the service's achievements and leaderboards screens can be opened. With
// no source (or before Activate) signing in fails and the screens do not open.
class GameServices {
 public:
  static void InitializeInstance(const GamesClientConfiguration& configuration);
  static void SetDebugLogEnabled(bool enabled);
  static bool DebugLogEnabled();
  static void Activate();
  static bool Active();

  // The social interface.
  static void AuthenticateLocalUser(std::function<void(bool success)> done);
  static bool LocalUserAuthenticated();
  static void ShowAchievementsUI();
  static void ShowLeaderboardUI();
  static void ReportProgress(const std::string& id, double progress,
                             std::function<void(bool success)> done);
  static void IncrementAchievement(const std::string& id, int steps,
                                   std::function<void(bool success)> done);
  static void ReportScore(long score, const std::string& board,
                          std::function<void(bool success)> done);
  static std::vector<AchievementDescription> LoadAchievementDescriptions();

  static void SetSource(std::unique_ptr<GameServicesSource> source);
  static GameServicesSource* Source();
  static void Reset();
};

}  // namespace zensdk
