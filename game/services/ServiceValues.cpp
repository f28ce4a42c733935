/*
 * Converts between service text and numbers. The parsers accept a text only as a whole and return
 * nothing otherwise, so a bad value cannot be mistaken for 0.
 */
#include "game/services/ServiceValues.h"

#include <charconv>
#include <string_view>

namespace zentoro {

namespace {

std::string_view Trim(std::string_view s) {
  auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  while (!s.empty() && blank(s.front())) s.remove_prefix(1);
  while (!s.empty() && blank(s.back())) s.remove_suffix(1);
  return s;
}

std::optional<int> ParseView(std::string_view s) {
  s = Trim(s);
  // std::from_chars takes a minus but no plus, so one plus is removed here. A second sign is
  // refused, or "+-5" would read as -5.
  const bool plus = !s.empty() && s.front() == '+';
  if (plus) s.remove_prefix(1);
  if (s.empty() || (plus && (s.front() == '-' || s.front() == '+'))) return std::nullopt;
  int value = 0;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
  // Overflow and leftover characters both fail: "12.5" stops at the point and gives nothing.
  if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
  return value;
}

}  // namespace

std::optional<int> ServiceValues::ParseInt(const std::string& text) {
  return ParseView(text);
}

std::optional<std::pair<int, int>> ServiceValues::ParseRange(const std::string& text) {
  // Only the first comma splits: "1,2,3" leaves "2,3" as the second part, which ParseView refuses.
  const size_t comma = text.find(',');
  if (comma == std::string::npos) return std::nullopt;
  std::string_view all(text);
  auto a = ParseView(all.substr(0, comma));
  auto b = ParseView(all.substr(comma + 1));
  if (!a || !b) return std::nullopt;
  return std::make_pair(*a, *b);
}

std::string ServiceValues::NumberText(double value) {
  char buf[64];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
  if (ec != std::errc()) return std::to_string(value);
  return std::string(buf, end);
}

}  // namespace zentoro
