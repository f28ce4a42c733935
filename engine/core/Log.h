#pragma once
#include <string>
#include <vector>

namespace zen {

// The game's log: plain lines, no levels. Lines go to standard error and are kept
// in memory so tests and the state dump can read what was said.
class Log {
 public:
  static void Line(const std::string& text);
  static const std::vector<std::string>& Lines();
  static bool Contains(const std::string& fragment);
  static void Clear();
  // Stops echoing to standard error (quiet test runs); lines are still kept.
  static void SetEcho(bool echo);

 private:
  static std::vector<std::string>& Store();
};

}  // namespace zen
