#pragma once
#include <cstdint>
#include <vector>

#include "game/economy/Item.h"

namespace zentoro {

// The saved player record. A new record has empty item lists and zero numbers; Load gives
// it lists. Whether a stored record lacked a list is told by the reader
// (PlayerDataJson::ReadResult), not kept here, so every user of the record indexes plain
// vectors.
struct PlayerData {
  std::vector<Item> m_Balls;
  std::vector<Item> m_Stadiums;
  std::vector<Item> m_Obstacles;
  std::int32_t m_Coins = 0;
  std::int32_t m_TourHighScore = 0;
  std::int32_t m_TimeAttackHighScore = 0;
  bool m_SoundOption = false;

  bool operator==(const PlayerData&) const = default;
};

}  // namespace zentoro
