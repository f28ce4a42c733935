#pragma once
#include <cstdint>

namespace zentoro {

// Mode of a match. The numbers are stored and exchanged (challenge metadata), so they stay.
enum class GameType : std::int32_t {
  Tutorial = 0,
  Practice = 1,
  Tournament = 2,
  TimeAttack = 3,
};

// The member name ("Tournament", ...), as the state dump writes it.
const char* GameTypeName(GameType type);

}  // namespace zentoro
