#include "engine/platform/JsonDepth.h"

#include <gtest/gtest.h>

#include <string>

namespace zen {
namespace {

TEST(JsonDepth, CountsOnlyTheBracketsOutsideStrings) {
  struct Case {
    std::string text;
    int depth;
  };
  const Case cases[] = {
      {"", 0},
      {"42", 0},
      {"[]", 1},
      {R"({"a": [1, {"b": []}], "c": {}})", 4},
      {R"("[[[{{{")", 0},
      {R"(["a \"[[ quoted", "b"])", 1},  // an escaped quote does not end the string
      {R"(["back\\", [["c"]]])", 3},     // an escaped backslash does
      {"]]]]}}[", 1},                    // closing before opening counts nothing
      {R"(["\)", 1},                     // a text that ends inside an escape
      {std::string(5000, '[') + std::string(5000, ']'), 5000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text.substr(0, 40));
    EXPECT_EQ(JsonDepth::Of(c.text), c.depth);
  }
  EXPECT_FALSE(JsonDepth::Exceeds(std::string(JsonDepth::kMax, '[')));
  EXPECT_TRUE(JsonDepth::Exceeds(std::string(JsonDepth::kMax + 1, '{')));
}

}  // namespace
}  // namespace zen
