#pragma once
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "sdk/gameservices/GameServicesSource.h"
#include "sdk/gameservices/LocalGameData.h"

namespace zensdk {

// Game services on the desktop: the player signs in to a local profile, progress and
// scores are kept in the data folder, and the achievements and leaderboards screens are
// overlays over that data with a close control. Signing in can be made to fail (tests).
class LocalGameServices : public GameServicesSource {
 public:
  struct Leaderboard {
    std::string id;
    std::string title;
  };
  struct Options {
    std::string player;  // the profile's name; empty: the system user's, else "Player"
    std::vector<AchievementDescription> achievements;
    std::vector<Leaderboard> leaderboards;
    bool signInSucceeds = true;
  };

  explicit LocalGameServices(Options options);
  ~LocalGameServices() override;

  void Authenticate(std::function<void(bool)> done) override;
  bool Authenticated() const override { return signedIn_; }
  void ShowAchievements() override;
  void ShowLeaderboards() override;
  void ReportProgress(const std::string& id, double progress,
                      std::function<void(bool)> done) override;
  void IncrementAchievement(const std::string& id, int steps,
                            std::function<void(bool)> done) override;
  void ReportScore(long score, const std::string& board, std::function<void(bool)> done) override;
  std::vector<AchievementDescription> Achievements() const override;

  // The screen on show: "achievements", "leaderboards" or "".
  std::string Showing() const;
  void Close();
  const LocalGameData& Data() const { return data_; }

 private:
  void LoadData();
  void SaveData();
  bool Known(const std::string& id) const;
  // A fresh overlay with a title, a list of rows (left text, right text) and a close control.
  void ShowOverlay(const std::string& name, const std::string& title,
                   const std::vector<std::pair<std::string, std::string>>& rows);

  Options options_;
  LocalGameData data_;
  bool loaded_ = false;
  bool signedIn_ = false;
  zen::ObjectRef overlay_;
};

}  // namespace zensdk
