/*
 * Signs the player in to the game service and passes it scores and achievement progress. Start
 * sets the service up and authenticates. The two screen methods first push the best scores held by
 * InventoryController, or the progress worked out from them, and then open the service's screen.
 * The remaining methods send single values or write to the log, and a failed report is not sent
 * again.
 */
#include "game/services/GameServicesController.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "game/economy/InventoryController.h"
#include "game/services/AchievementRules.h"
#include "game/services/GameServiceProps.h"
#include "sdk/gameservices/GameServices.h"

namespace zentoro {

void GameServicesController::Start() {
  // The first object to start keeps the instance; a later one does not replace it, and OnDestroy
  // clears it only for its holder.
  if (!instance) instance = this;
  Object().SetSurvivesSceneChange(true);
  zensdk::GamesClientConfiguration config;  // default settings
  // The configuration has to be in place before Activate, which makes this service the active one
  // that the sign-in then uses.
  zensdk::GameServices::InitializeInstance(config);
  zensdk::GameServices::SetDebugLogEnabled(true);
  zensdk::GameServices::Activate();
  zensdk::GameServices::AuthenticateLocalUser([](bool success) {
    if (!success) zen::Log::Line("Faild To Authenticate !!!");
  });
}

void GameServicesController::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void GameServicesController::ShowAchievementsUI() {
  ReportProgressFromRecord();
  zensdk::GameServices::ShowAchievementsUI();
}

void GameServicesController::ReportProgressFromRecord() {
  const int tournament = InventoryController::m_ObsTourHighScore;
  const int timeAttack = InventoryController::m_ObsTimeHighScore;
  for (const AchievementRule& rule : AchievementRule::All()) {
    // Each rule is measured against the best score of its own mode: a tournament best of 12 gives
    // First Goal and Beginner 100, Professional 48, Golden Feet 24 and Legend 12.
    const double progress = rule.Progress(rule.timeAttack ? timeAttack : tournament);
    // Zero progress is skipped, so a record without scores reports nothing.
    if (progress > 0) zensdk::GameServices::ReportProgress(*rule.id, progress, nullptr);
  }
}

void GameServicesController::ShowLeaderBoard() {
  // The boards show the player's best scores: they are handed over before the screen opens.
  zensdk::GameServices::ReportScore(InventoryController::m_ObsTourHighScore,
                                    GameServiceProps::leaderboard_tournament_highscore, nullptr);
  zensdk::GameServices::ReportScore(InventoryController::m_ObsTimeHighScore,
                                    GameServiceProps::leaderboard_time_attack_highscore, nullptr);
  zensdk::GameServices::ShowLeaderboardUI();
}

// The progress goes through unchanged, so it is on the same 0 to 100 scale as
// AchievementRule::Progress.
void GameServicesController::ReportAchievment(const std::string& id, float progress) {
  zensdk::GameServices::ReportProgress(id, progress, [](bool success) {
    zen::Log::Line(success ? "OnAchievmentSuccess !!!" : "OnAchievmentFailure !!!");
  });
}

void GameServicesController::ReportIncrementalAchievment(const std::string& id, int steps) {
  zensdk::GameServices::IncrementAchievement(id, steps, nullptr);
}

// Sends to the tournament board only; the time attack best goes out through ShowLeaderBoard.
void GameServicesController::SubmitScoreToLeaderBoard(int Score) {
  zensdk::GameServices::ReportScore(
      Score, GameServiceProps::leaderboard_tournament_highscore, [](bool success) {
        zen::Log::Line(std::string("ReportScore - ") + (success ? "True" : "False"));
      });
}

void GameServicesController::LogAvailableAchievments() {
  auto list = zensdk::GameServices::LoadAchievementDescriptions();
  for (size_t i = 0; i < list.size(); ++i)
    zen::Log::Line("Achievment - " + std::to_string(i) + " --- " + list[i].title);
}

}  // namespace zentoro
