#pragma once
#include <cstdint>

namespace zentoro {

// What a ball variator dresses: a shop preview or the match ball.
enum class VariatorType : std::int32_t { Shop = 0, Game = 1 };

}  // namespace zentoro
