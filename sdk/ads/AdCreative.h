#pragma once
#include <string>

namespace zensdk {

// What an ad shows: a headline, a line below it, and the pattern of a ball to picture
// (an index of the engine's ball patterns; -1 for none). The game fills these with its
// own items.
struct AdCreative {
  std::string headline;
  std::string detail;
  int ballPattern = -1;
};

}  // namespace zensdk
