#pragma once
#include <optional>
#include <string>
#include <utility>

namespace zentoro {

// The values outside services send as text: whole numbers, ball ranges, scores.
class ServiceValues {
 public:
  // A decimal 32-bit integer with an optional sign, blanks around it allowed; nothing for
  // anything else (letters, fractions, out of range, empty).
  static std::optional<int> ParseInt(const std::string& text);
  // Two such integers separated by one comma: "2,5".
  static std::optional<std::pair<int, int>> ParseRange(const std::string& text);
  // The shortest text that reads back as the same number ("12", "12.5").
  static std::string NumberText(double value);
};

}  // namespace zentoro
