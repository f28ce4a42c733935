/*
 * Maps each mode to fixed text; a number outside the four, such as 7, falls through to "Unknown".
 */
#include "game/match/GameType.h"

namespace zentoro {

const char* GameTypeName(GameType type) {
  switch (type) {
    case GameType::Tutorial:
      return "Tutorial";
    case GameType::Practice:
      return "Practice";
    case GameType::Tournament:
      return "Tournament";
    case GameType::TimeAttack:
      return "TimeAttack";
  }
  return "Unknown";
}

}  // namespace zentoro
