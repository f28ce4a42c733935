// Price lines: one decimal integer a line; anything else is skipped, never a crash.
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "game/economy/InventoryController.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::vector<int> prices;
  zentoro::InventoryController::GetPrices(text, prices);
  size_t lines = 1;
  for (char c : text) lines += c == '\n';
  if (prices.size() > lines) std::abort();
  return 0;
}
