// Level files: any text gives a list whose every layout has its numbers in their ranges.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "content/levels/LevelLayout.h"
#include "engine/core/Log.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // A static initialiser runs once a process, so echo is switched off before the first parse and
  // stays off for later inputs.
  static const bool quiet = [] {
    zen::Log::SetEcho(false);
    return true;
  }();
  (void)quiet;
  zen::Log::Clear();
  const std::string text(reinterpret_cast<const char*>(data), size);
  auto list = zentoro::LevelList::Parse(text, "fuzz.json");
  for (const auto& entry : list.entries) {
    if (!entry) continue;
    const auto& l = *entry;
    // This comes before the range checks because NaN passes them: both NaN < 12 and NaN > 40 are
    // false.
    for (float v : {l.distance, l.angle, l.wallShift, l.wallMoveRange, l.wallMoveSpeed, l.keeperX,
                    l.keeperSpeed, l.keeperRange.x, l.keeperRange.y, l.bonus.x, l.bonus.y})
      if (!std::isfinite(v)) std::abort();
    if (l.wallCount < 0 || l.wallCount > 5 || l.distance < 12 || l.distance > 40) std::abort();
    // Equal ends are allowed, which leaves the keeper a range of one point.
    if (l.keeperRange.x > l.keeperRange.y) std::abort();
  }
  return 0;
}
