#pragma once
#include <string_view>

namespace zen {

// How deeply a JSON text nests its arrays and objects, for readers of text from outside the
// program. The parser copes with any depth, but dump(), copies and comparisons recurse once a
// level, so a file of a few hundred thousand brackets would overflow the stack. Nothing the
// game reads nests more than a few levels; a reader refuses a text deeper than kMax.
//   if (zen::JsonDepth::Exceeds(text)) return Problem(zen::JsonDepth::kProblem);
class JsonDepth {
 public:
  static constexpr int kMax = 100;
  static constexpr const char* kProblem = "nested deeper than 100 levels";

  // The deepest nesting in `text`; brackets inside strings do not count. Exact for valid
  // JSON, an upper bound of what the parser would build for anything else.
  static int Of(std::string_view text);
  static bool Exceeds(std::string_view text) { return Of(text) > kMax; }
};

}  // namespace zen
