// The command line: words split at NUL bytes; every result is options in range or one error.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/CommandLine.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Starting with one empty word keeps the list non-empty even for no input. The bytes a, NUL, b
  // give two words, and a trailing NUL leaves an empty last one.
  std::vector<std::string> args(1);
  for (size_t i = 0; i < size; ++i) {
    if (data[i] == 0)
      args.emplace_back();
    else
      args.back() += static_cast<char>(data[i]);
  }
  std::string error;
  auto options = zentoro::ParseCommandLine(args, error);
  if (!options) {
    // A refusal without a message counts as a failure.
    if (error.empty()) std::abort();
    return 0;
  }
  if (options->screenWidth < 64 || options->screenWidth > 16384 || options->screenHeight < 64 ||
      options->screenHeight > 16384)
    std::abort();
  // The range 0 to 1000 binds only when a challenge was given.
  if (options->challengeMode && (*options->challengeMode < 0 || *options->challengeMode > 1000))
    std::abort();
  if (options->mode != "" && options->mode != "tutorial" && options->mode != "practice" &&
      options->mode != "tournament" && options->mode != "time-attack")
    std::abort();
  return 0;
}
