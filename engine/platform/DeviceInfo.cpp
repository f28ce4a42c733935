#include "engine/platform/DeviceInfo.h"

#include <fstream>

namespace zen {

namespace {
std::optional<std::string>& ModelOverride() {
  static std::optional<std::string> model;
  return model;
}

std::string Trimmed(std::string s) {
  const char* blanks = " \t\r\n";
  auto first = s.find_first_not_of(blanks);
  if (first == std::string::npos) return {};
  return s.substr(first, s.find_last_not_of(blanks) - first + 1);
}
}  // namespace

std::string DeviceInfo::Model() {
  return ModelOverride() ? *ModelOverride() : HostModel();
}

void DeviceInfo::SetModel(const std::string& model) {
  ModelOverride() = model;
}

void DeviceInfo::ClearModel() {
  ModelOverride().reset();
}

std::string DeviceInfo::HostModel() {
  // Read once: the firmware does not change while we run.
  static const std::string host = [] {
#ifdef __EMSCRIPTEN__
    return std::string("Web browser");  // a page is told no model
#endif
    std::ifstream in("/sys/devices/virtual/dmi/id/product_name");
    std::string line;
    if (in && std::getline(in, line)) {
      line = Trimmed(line);
      // Placeholders that vendors leave in the tables say nothing about the device.
      if (!line.empty() && line != "To be filled by O.E.M." && line != "System Product Name") {
        return line;
      }
    }
    return std::string("Linux desktop");
  }();
  return host;
}

}  // namespace zen
