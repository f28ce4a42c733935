// Play scripts: any text parses to commands whose numbers are all in their ranges, or to one
// error naming a line.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "app/Script.h"

namespace {

// The largest magnitude a command of this kind may carry: counts of frames go past any pixel.
float LargestAccepted(zentoro::ScriptCommand::Kind kind) {
  using Kind = zentoro::ScriptCommand::Kind;
  using Limits = zentoro::ScriptLimits;
  switch (kind) {
    case Kind::Frames:
      return Limits::kMaxFrames;
    case Kind::Wait:
      return Limits::kMaxWaitSeconds;
    case Kind::Challenge:
      return Limits::kMaxChallengeMode;
    default:
      return Limits::kMaxCoordinate;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string source(reinterpret_cast<const char*>(data), size);
  std::string error;
  auto script = zentoro::Script::Parse(source, error);
  if (!script) {
    if (error.rfind("line ", 0) != 0) std::abort();  // every refusal names its line
    return 0;
  }
  for (const auto& cmd : script->Commands()) {
    const float bound = LargestAccepted(cmd.kind);
    for (float v : cmd.numbers)
      if (!std::isfinite(v) || std::fabs(v) > bound) std::abort();
    if (cmd.line < 1) std::abort();
  }
  return 0;
}
