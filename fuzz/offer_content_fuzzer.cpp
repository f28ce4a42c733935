// The house ad's offer content, as a web page sends it: any text is offers whose thresholds
// are numbers in [0, 1] the draw can use, or one reason.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "game/services/HouseAdBucket.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::string error;
  auto bucket = zentoro::HouseAdBucket::Parse(text, error);
  if (!bucket) {
    if (error.empty()) std::abort();
    return 0;
  }
  if (bucket->Offers.size() < bucket->Percentage.size()) std::abort();
  for (float p : bucket->Percentage)
    if (!std::isfinite(p)) std::abort();
  for (float r : {0.0f, 0.3f, 1.0f})
    if (auto i = bucket->IndexFor(r); i && *i >= bucket->Offers.size()) std::abort();
  return 0;
}
