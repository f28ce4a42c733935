// Every suite reads the levels and data from the source tree's content folder, as the game
// does in a build tree.
#include "engine/platform/ContentFolder.h"

namespace {
const bool kSourceContentInUse = [] {
  zen::ContentFolder::Use(ZEN_SOURCE_CONTENT);
  return true;
}();
}  // namespace
