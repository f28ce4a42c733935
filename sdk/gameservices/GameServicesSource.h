#pragma once
#include <functional>
#include <string>
#include <vector>

namespace zensdk {

struct AchievementDescription {
  std::string id;
  std::string title;
  std::string description;
};

// What stands behind the game-services client: the local profile with its overlays, or a
// fake that tests drive.
class GameServicesSource {
 public:
  virtual ~GameServicesSource() = default;
  virtual void Authenticate(std::function<void(bool success)> done) = 0;
  virtual bool Authenticated() const = 0;
  virtual void ShowAchievements() = 0;
  virtual void ShowLeaderboards() = 0;
  virtual void ReportProgress(const std::string& id, double progress,
                              std::function<void(bool success)> done) = 0;
  virtual void IncrementAchievement(const std::string& id, int steps,
                                    std::function<void(bool success)> done) = 0;
  virtual void ReportScore(long score, const std::string& board,
                           std::function<void(bool success)> done) = 0;
  virtual std::vector<AchievementDescription> Achievements() const = 0;
};

}  // namespace zensdk
