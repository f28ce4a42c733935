// Play scripts: any text parses to commands whose numbers are all in their ranges, or to one
// error naming a line.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "app/Script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string source(reinterpret_cast<const char*>(data), size);
  std::string error;
  auto script = zentoro::Script::Parse(source, error);
  if (!script) {
    if (error.rfind("line ", 0) != 0) std::abort();  // every refusal names its line
    return 0;
  }
  using Limits = zentoro::ScriptLimits;
  for (const auto& cmd : script->Commands()) {
    for (float v : cmd.numbers)
      if (!std::isfinite(v) || std::fabs(v) > Limits::kMaxCoordinate) std::abort();
    if (cmd.line < 1) std::abort();
  }
  return 0;
}
