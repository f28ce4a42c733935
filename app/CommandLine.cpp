#include "app/CommandLine.h"

#include <charconv>

namespace zentoro {

namespace {

bool ParseInt(const std::string& text, long long& out) {
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && ptr == end && !text.empty();
}

bool ParseSize(const std::string& text, int& w, int& h) {
  auto x = text.find('x');
  if (x == std::string::npos) return false;
  long long a = 0, b = 0;
  if (!ParseInt(text.substr(0, x), a) || !ParseInt(text.substr(x + 1), b)) return false;
  if (a < 64 || b < 64 || a > 16384 || b > 16384) return false;
  w = static_cast<int>(a);
  h = static_cast<int>(b);
  return true;
}

}  // namespace

std::string UsageText() {
  return R"(Usage: zentoro [options]
       zentoro prefs get|set|delete KEY [VALUE] [--plain] --data-dir DIR

Zentoro, a free-kick football game. Swipe on the ball: speed is power, length is lift,
a sideways bow starts the ball to one side and curls it back.

Options:
  --headless             run without a window, frames of 1/60 s as fast as possible
  --script FILE          drive the game with a script (see README)
  --data-dir DIR         where the saved record lives (default $XDG_DATA_HOME/zentoro)
  --content-dir DIR      where the game's levels and data are (default: found from the
                         executable's place; also $ZENTORO_CONTENT_DIR)
  --seed N               seed of the random generator (a script and a seed replay a match)
  --size WxH             the device screen in pixels (default 640x960)
  --device-model TEXT    the device model the game sees
  --mode MODE            quick play: tutorial, practice, tournament or time-attack
  --challenge MODE       raise a social challenge of that mode number at start
  --demo                 a bot plays a tournament
  --audio-capture FILE   record what is played to a WAV file (tests)
  --version              print the version and exit
  --help                 print this help and exit
)";
}

std::optional<Options> ParseCommandLine(const std::vector<std::string>& args, std::string& error) {
  Options o;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    auto value = [&](const char* flag) -> const std::string* {
      if (i + 1 >= args.size() || args[i + 1].rfind("--", 0) == 0) {
        error = std::string(flag) + " needs a value";
        return nullptr;
      }
      return &args[++i];
    };
    if (a == "--headless") {
      o.headless = true;
    } else if (a == "--demo") {
      o.demo = true;
    } else if (a == "--help" || a == "-h") {
      o.showHelp = true;
    } else if (a == "--version") {
      o.showVersion = true;
    } else if (a == "--script") {
      auto v = value("--script");
      if (!v) return std::nullopt;
      o.scriptPath = *v;
    } else if (a == "--data-dir") {
      auto v = value("--data-dir");
      if (!v) return std::nullopt;
      o.dataDir = *v;
    } else if (a == "--content-dir") {
      auto v = value("--content-dir");
      if (!v) return std::nullopt;
      o.contentDir = *v;
    } else if (a == "--audio-capture") {
      auto v = value("--audio-capture");
      if (!v) return std::nullopt;
      o.audioCapturePath = *v;
    } else if (a == "--seed") {
      auto v = value("--seed");
      if (!v) return std::nullopt;
      long long n = 0;
      if (!ParseInt(*v, n) || n < 0) {
        error = "--seed wants a whole number of 0 or more, not \"" + *v + "\"";
        return std::nullopt;
      }
      o.seed = static_cast<unsigned long long>(n);
    } else if (a == "--size") {
      auto v = value("--size");
      if (!v) return std::nullopt;
      if (!ParseSize(*v, o.screenWidth, o.screenHeight)) {
        error = "--size wants WIDTHxHEIGHT in pixels (64 to 16384), not \"" + *v + "\"";
        return std::nullopt;
      }
    } else if (a == "--device-model") {
      auto v = value("--device-model");
      if (!v) return std::nullopt;
      o.deviceModel = *v;
    } else if (a == "--mode") {
      auto v = value("--mode");
      if (!v) return std::nullopt;
      if (*v != "tutorial" && *v != "practice" && *v != "tournament" && *v != "time-attack") {
        error = "--mode wants tutorial, practice, tournament or time-attack, not \"" + *v + "\"";
        return std::nullopt;
      }
      o.mode = *v;
    } else if (a == "--challenge") {
      auto v = value("--challenge");
      if (!v) return std::nullopt;
      long long n = 0;
      if (!ParseInt(*v, n) || n < 0 || n > 1000) {
        error = "--challenge wants a mode number, not \"" + *v + "\"";
        return std::nullopt;
      }
      o.challengeMode = static_cast<int>(n);
    } else {
      error = "unknown option \"" + a + "\" (see --help)";
      return std::nullopt;
    }
  }
  return o;
}

}  // namespace zentoro
