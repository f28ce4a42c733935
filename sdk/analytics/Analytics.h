#pragma once
#include <map>
#include <string>

namespace zensdk {

// The platform's analytics service: custom events with named parameters, written as
// JSON lines to the local event log.
class Analytics {
 public:
  static void CustomEvent(const std::string& name,
                          const std::map<std::string, std::string>& parameters);
};

}  // namespace zensdk
