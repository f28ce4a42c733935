// The saved record's text: whatever the reader takes, the repair makes playable, and what is
// written reads back the same.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "game/economy/PlayerDataJson.h"
#include "game/economy/RecordRepair.h"

using zentoro::PlayerDataJson;
using zentoro::RecordRepair;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  // The first byte picks the catalogue's sizes (1 to 4 each, or the game's 40/4/8).
  const uint8_t pick = data[0];
  const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
  auto read = PlayerDataJson::Read(text);
  if (read.status != PlayerDataJson::Status::Record) {
    if ((read.status == PlayerDataJson::Status::NotJson ||
         read.status == PlayerDataJson::Status::BadShape) &&
        read.problem.empty())
      std::abort();
    return 0;
  }
  auto sized = [](size_t n) {
    std::vector<int> prices(n);
    for (size_t i = 0; i < n; ++i) prices[i] = static_cast<int>(i) * 100;
    return prices;
  };
  const bool game = pick & 0x80;
  const std::vector<int> balls = sized(game ? 40 : 1 + (pick & 3));
  const std::vector<int> stadiums = sized(game ? 4 : 1 + ((pick >> 2) & 3));
  const std::vector<int> guards = sized(game ? 8 : 1 + ((pick >> 4) & 3));
  const RecordRepair::Catalogue catalogue{balls, stadiums, guards};
  zentoro::PlayerData record = read.record;
  for (auto* list : {&record.m_Balls, &record.m_Stadiums, &record.m_Obstacles})
    if (list->empty()) list->push_back({0, true, true});  // Load rebuilds empty lists first
  RecordRepair::Apply(record, catalogue);
  if (!RecordRepair::Check(record, catalogue).empty()) std::abort();
  if (!RecordRepair::Apply(record, catalogue).empty()) std::abort();  // once is enough
  auto again = PlayerDataJson::Read(PlayerDataJson::Write(record));
  if (again.status != PlayerDataJson::Status::Record || !(again.record == record)) std::abort();
  return 0;
}
