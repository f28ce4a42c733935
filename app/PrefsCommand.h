#pragma once
#include <string>
#include <vector>

namespace zentoro {

// The maintenance command `zentoro prefs get|set|delete KEY [VALUE] [--plain] --data-dir DIR`.
// `args` are the words after "prefs". It reads and writes the obscured store of the data
// folder DIR (the plain store with --plain). Exit codes: 0 done (get prints the value and a
// line break), 1 no such key or the store failed, 2 bad usage.
int RunPrefsCommand(const std::vector<std::string>& args);

}  // namespace zentoro
