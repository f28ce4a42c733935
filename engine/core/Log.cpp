/*
 * Keeps log lines in one process-wide list, created on first use, and echoes them to standard
 * error unless that is switched off.
 */
#include "engine/core/Log.h"

#include <cstdio>

namespace zen {

namespace {
bool g_echo = true;
constexpr size_t kKeptLines = 10000;
}  // namespace

std::vector<std::string>& Log::Store() {
  static std::vector<std::string> lines;
  return lines;
}

void Log::Line(const std::string& text) {
  auto& lines = Store();
  // Dropping half at once keeps the costly shift rare: at 10000 lines the oldest 5000 go, leaving
  // 5001 after the push.
  if (lines.size() >= kKeptLines) lines.erase(lines.begin(), lines.begin() + kKeptLines / 2);
  lines.push_back(text);
  if (g_echo) std::fprintf(stderr, "%s\n", text.c_str());
}

const std::vector<std::string>& Log::Lines() {
  return Store();
}

bool Log::Contains(const std::string& fragment) {
  for (const auto& line : Store())
    if (line.find(fragment) != std::string::npos) return true;
  return false;
}

void Log::Clear() {
  Store().clear();
}

void Log::SetEcho(bool echo) {
  g_echo = echo;
}

}  // namespace zen
