/*
 * Turns an event's parameters into one JSON object of strings and appends it to the event log
 * under the "analytics" source.
 */
#include "sdk/analytics/Analytics.h"

#include "sdk/EventLog.h"

namespace zensdk {

void Analytics::CustomEvent(const std::string& name,
                            const std::map<std::string, std::string>& parameters) {
  nlohmann::ordered_json data = nlohmann::ordered_json::object();
  // The map iterates in key order, so the logged members are sorted by name; with no parameters
  // the object stays empty.
  for (const auto& [key, value] : parameters) data[key] = value;
  EventLog::Append("analytics", name, data);
}

}  // namespace zensdk
