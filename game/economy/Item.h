#pragma once
#include <cstdint>

namespace zentoro {

// One catalogue entry of one category as the player has it. Its position in the category
// list is its identity everywhere in the game.
struct Item {
  std::int32_t m_Price = 0;
  bool m_IsPurchased = false;
  // Spelled with a single p: the name is also the member name of the saved record.
  bool m_IsEquiped = false;

  bool operator==(const Item&) const = default;
};

}  // namespace zentoro
