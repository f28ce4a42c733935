#include "game/services/GameServicesController.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "sdk/gameservices/GameServices.h"

namespace zentoro {

void GameServicesController::Start() {
  if (!instance) instance = this;
  Object().SetSurvivesSceneChange(true);
  zensdk::GamesClientConfiguration config;  // default settings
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
  zensdk::GameServices::ShowAchievementsUI();
}

void GameServicesController::ShowLeaderBoard() {
  zensdk::GameServices::ShowLeaderboardUI();
}

void GameServicesController::ReportAchievment(const std::string& id, float progress) {
  zensdk::GameServices::ReportProgress(id, progress, [](bool success) {
    zen::Log::Line(success ? "OnAchievmentSuccess !!!" : "OnAchievmentFailure !!!");
  });
}

void GameServicesController::ReportIncrementalAchievment(const std::string& id, int steps) {
  zensdk::GameServices::IncrementAchievement(id, steps, nullptr);
}

void GameServicesController::SubmitScoreToLeaderBoard(int Score) {
  // Without a board of its own the score goes to the tournament's board.
  zensdk::GameServices::ReportScore(Score, "", [](bool success) {
    zen::Log::Line(std::string("ReportScore - ") + (success ? "True" : "False"));
  });
}

void GameServicesController::LogAvailableAchievments() {
  auto list = zensdk::GameServices::LoadAchievementDescriptions();
  for (size_t i = 0; i < list.size(); ++i)
    zen::Log::Line("Achievment - " + std::to_string(i) + " --- " + list[i].title);
}

}  // namespace zentoro
