#pragma once
#include <span>
#include <string>

namespace zentoro {

// What earns each of the game's achievements: a best score to reach in a tournament or a
// time attack. Progress is the share of the target reached, reported to the game service
// before its screens open (the high scores are all the saved record keeps).
struct AchievementRule {
  const std::string* id;  // a GameServiceProps identifier
  const char* title;
  bool timeAttack;  // else the tournament
  int target;

  std::string Description() const;
  // Percent of the target that `best` reaches, 0 to 100.
  double Progress(int best) const;

  static std::span<const AchievementRule> All();
};

}  // namespace zentoro
