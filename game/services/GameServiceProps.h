#pragma once
#include <string>

namespace zentoro {

// The game service's identifiers of this game's leaderboards and achievements, issued by
// the service's console (18 characters each). They come from the settings file.
class GameServiceProps {
 public:
  GameServiceProps() = delete;

  static inline std::string leaderboard_time_attack_highscore;
  static inline std::string achievement_so_close;
  static inline std::string achievement_professional;
  static inline std::string achievement_golden_feet;
  static inline std::string achievement_beginner;
  static inline std::string achievement_bullseye;
  static inline std::string achievement_legend;
  static inline std::string leaderboard_tournament_highscore;
  static inline std::string achievement_first_goal;
};

}  // namespace zentoro
