/*
 * Appends events to a text file and reads them back. Append builds the object from source, event
 * and data in that order, which the ordered JSON type keeps in the written line. It opens and
 * closes the file on each call, so no handle or state lives between calls.
 */
#include "sdk/EventLog.h"

#include <fstream>

#include "engine/core/Log.h"
#include "engine/platform/DataFolder.h"

namespace zensdk {

std::filesystem::path EventLog::Path() {
  return zen::DataFolder::Resolve() / kFileName;
}

void EventLog::Append(const std::string& source, const std::string& event,
                      const nlohmann::ordered_json& data) {
  nlohmann::ordered_json line;
  line["source"] = source;
  line["event"] = event;
  line["data"] = data;
  std::filesystem::path file;
  try {
    file = zen::DataFolder::Path() / kFileName;
  } catch (const std::filesystem::filesystem_error& e) {
    zen::Log::Line(std::string("Event log: no data folder (") + e.what() + ")");
    return;
  }
  std::ofstream out(file, std::ios::app | std::ios::binary);
  // Invalid UTF-8 from outside (a reward key, an offer title) is replaced, never thrown.
  out << line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) << '\n';
  out.flush();
  if (!out) zen::Log::Line("Event log: could not write " + file.string());
}

std::vector<nlohmann::ordered_json> EventLog::ReadAll() {
  std::vector<nlohmann::ordered_json> events;
  std::ifstream in(Path(), std::ios::binary);
  std::string text;
  while (std::getline(in, text)) {
    auto j = nlohmann::ordered_json::parse(text, nullptr, false);
    // With exceptions off, a blank or half-written line parses to a discarded value and is passed
    // over. A missing file ends the loop at once and gives an empty list.
    if (!j.is_discarded()) events.push_back(std::move(j));
  }
  return events;
}

}  // namespace zensdk
