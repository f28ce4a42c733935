/*
 * Holds the fixed table of achievements and turns a best score into a percentage of a rule's
 * target.
 */
#include "game/services/AchievementRules.h"

#include <algorithm>

#include "game/services/GameServiceProps.h"

namespace zentoro {

std::string AchievementRule::Description() const {
  return "Score " + std::to_string(target) +
         (timeAttack ? " in a time attack" : " in a tournament");
}

double AchievementRule::Progress(int best) const {
  if (target <= 0) return 100.0;
  // A best of 7 against a target of 25 gives 28; a best of 40 is held at 100.
  return std::clamp(100.0 * best / target, 0.0, 100.0);
}

std::span<const AchievementRule> AchievementRule::All() {
  using P = GameServiceProps;
  // The rows keep the addresses of the identifier strings, so values that GameSettings::Apply
  // assigns later are seen through them.
  static const AchievementRule rules[] = {
      {&P::achievement_first_goal, "First Goal", false, 1},
      {&P::achievement_beginner, "Beginner", false, 10},
      {&P::achievement_so_close, "So Close", true, 10},
      {&P::achievement_professional, "Professional", false, 25},
      {&P::achievement_bullseye, "Bullseye", true, 25},
      {&P::achievement_golden_feet, "Golden Feet", false, 50},
      {&P::achievement_legend, "Legend", false, 100},
  };
  return rules;
}

}  // namespace zentoro
