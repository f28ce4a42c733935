// The services' settings file, as the player may have edited it: any text gives settings
// that write out and read back the same, or leaves the base as it was with a reason.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "game/services/GameSettingsJson.h"

using zentoro::GameSettings;
using zentoro::GameSettingsJson;

namespace {

const GameSettings& Base() {
  static const GameSettings base = [] {
    GameSettings s;
    s.publisherId = "base-publisher";
    s.reachability = "http://127.0.0.1:1/";
    s.gameServiceIds[4] = "base-id";
    s.houseAdOffers = "{}";  // as the reader keeps an empty offers object
    return s;
  }();
  return base;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::vector<std::string> problems;
  const GameSettings read = GameSettingsJson::Read(text, Base(), problems);
  for (const std::string& p : problems)
    if (p.empty()) std::abort();

  // What the game writes on first start must read back whole and without a complaint.
  const std::string written = GameSettingsJson::Write(read);
  std::vector<std::string> again;
  if (GameSettingsJson::Read(written, GameSettings{}, again) != read || !again.empty())
    std::abort();

  // Reading the same text over its own result changes nothing more.
  std::vector<std::string> twice;
  if (GameSettingsJson::Read(text, read, twice) != read || twice != problems) std::abort();
  return 0;
}
