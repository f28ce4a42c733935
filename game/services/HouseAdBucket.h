#pragma once
#include <optional>
#include <string>
#include <vector>

#include "game/services/HouseAdItem.h"

namespace zentoro {

// The house ad's offer content: cumulative thresholds in [0, 1], ascending, and the
// offers they belong to, in the same order. There are at least as many offers as
// thresholds.
struct HouseAdBucket {
  std::vector<float> Percentage;
  std::vector<HouseAdItem> Offers;

  // The offer content read from its JSON text: {"Percentage": [...], "Offers": [{"Title":
  // ..., "VideoUrl": ..., "OSUrl": ..., "DroidUrl": ...}]}, member names in any letter
  // case, unknown members ignored. Nothing, with the reason in `error`, for text that is
  // not such an object, for numbers or strings of the wrong type, or for fewer offers than
  // thresholds.
  static std::optional<HouseAdBucket> Parse(const std::string& text, std::string& error);

  // The offer a draw r in [0, 1] picks: the first i with r <= Percentage[i]; none when no
  // threshold is reached.
  std::optional<size_t> IndexFor(float r) const;

  bool operator==(const HouseAdBucket&) const = default;
};

}  // namespace zentoro
