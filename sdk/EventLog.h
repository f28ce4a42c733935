#pragma once
#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

namespace zensdk {

// The local event log of the SDK stand-ins: what a phone build would send to analytics,
// the social network and the challenge service, one JSON object a line in
// "events.jsonl" in the data folder. Each line is written and flushed at once, so a crash
// loses nothing already logged.
//   {"source":"analytics","event":"Promo","data":{"Offer":"Goal Rush"}}
class EventLog {
 public:
  static constexpr const char* kFileName = "events.jsonl";

  // Appends one event. A log that cannot be written costs one log line and nothing else.
  static void Append(const std::string& source, const std::string& event,
                     const nlohmann::ordered_json& data = nlohmann::ordered_json::object());
  // Where the log lives now.
  static std::filesystem::path Path();
  // The events written so far, oldest first (tests and tools); lines that are not JSON are
  // skipped.
  static std::vector<nlohmann::ordered_json> ReadAll();
};

}  // namespace zensdk
