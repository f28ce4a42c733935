#pragma once
#include <cstdint>

namespace zentoro {

// Item category. The values are stored and compared as numbers; the shop lists its
// sections in another order (balls, stadiums, guards).
enum class ShopProdType : std::int32_t {
  Ball = 0,
  Obstacle = 1,
  Stadium = 2,
};

}  // namespace zentoro
