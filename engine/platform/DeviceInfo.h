#pragma once
#include <optional>
#include <string>

namespace zen {

// The device model string that the game sees (the notch-layout test compares it exactly).
// Set with --device-model to try a phone's layout; otherwise it is the host's product name.
class DeviceInfo {
 public:
  // The override if set, else HostModel().
  static std::string Model();
  static void SetModel(const std::string& model);
  static void ClearModel();
  // The machine's product name from the firmware tables, trimmed, or "Linux desktop"; in a
  // browser "Web browser".
  static std::string HostModel();
};

}  // namespace zen
