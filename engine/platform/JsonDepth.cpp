/*
 * Measures nesting in one pass with a counter instead of recursion, so even very deep text uses
 * constant stack.
 */
#include "engine/platform/JsonDepth.h"

#include <algorithm>

namespace zen {

int JsonDepth::Of(std::string_view text) {
  int depth = 0, deepest = 0;
  bool inString = false;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (inString) {
      if (c == '\\')
        ++i;  // the escaped character, a quote or a backslash included
      else if (c == '"')
        inString = false;
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      // Keeps the peak, not the final depth: "[{}][]" gives 2.
      deepest = std::max(deepest, ++depth);
    } else if ((c == ']' || c == '}') && depth > 0) {
      // Unmatched closers at depth zero are skipped, so "]][" still gives 1.
      --depth;
    }
  }
  return deepest;
}

}  // namespace zen
