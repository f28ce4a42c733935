#pragma once
#include <cstdio>

#include "engine/platform/ContentFolder.h"

// The benchmarks sit one folder below the game's executable in the build tree and find the
// game's content as it does (or through ZENTORO_CONTENT_DIR). False, with a line, if not.
inline bool UseGameContent(const char* program) {
  std::string error;
  auto folder =
      zen::ContentFolder::Locate("", zen::ContentFolder::ExecutableDir().parent_path(), error);
  if (!folder) {
    std::fprintf(stderr, "%s: %s\n", program, error.c_str());
    return false;
  }
  zen::ContentFolder::Use(*folder);
  return true;
}
