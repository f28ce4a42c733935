#pragma once
#include <string>
#include <string_view>

#include "engine/core/Component.h"

namespace zentoro {

// Signs the player in to the game service when the game starts and opens the service's
// achievements and leaderboards screens. One per process, made by the main menu; it
// survives scene changes.
class GameServicesController : public zen::Component {
 public:
  static inline GameServicesController* instance = nullptr;

  void ShowAchievementsUI();
  void ShowLeaderBoard();

  // Reports of single achievements and scores (the screens report what the record holds).
  void ReportAchievment(const std::string& id, float progress);
  void ReportIncrementalAchievment(const std::string& id, int steps);
  void SubmitScoreToLeaderBoard(int Score);
  void LogAvailableAchievments();
  // The achievements' progress from the best scores of the saved record (AchievementRule).
  void ReportProgressFromRecord();

  void Start() override;
  void OnDestroy() override;
  std::string_view TypeName() const override { return "GameServicesController"; }
};

}  // namespace zentoro
