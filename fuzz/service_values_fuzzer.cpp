// Values the outside services send as text (reward amounts, ball ranges): a whole number
// that prints back as itself, or nothing.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "game/services/ServiceValues.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  using zentoro::ServiceValues;
  if (auto n = ServiceValues::ParseInt(text)) {
    if (ServiceValues::ParseInt(std::to_string(*n)) != n) std::abort();
  }
  (void)ServiceValues::ParseRange(text);
  if (size >= sizeof(double)) {
    double v = 0;
    __builtin_memcpy(&v, data, sizeof v);
    (void)ServiceValues::NumberText(v);
  }
  return 0;
}
