/*
 * Turns the program's arguments into an Options value and builds the help text, both from one
 * table. Each entry pairs a flag's help with a function that checks its value and stores it, so a
 * flag added there is parsed and documented together. ParseCommandLine looks up every argument in
 * turn, takes the next one as its value where the entry names one, and stops at the first error.
 * UsageText lays out the same entries and then the commands Script lists.
 */
#include "app/CommandLine.h"

#include <algorithm>
#include <charconv>
#include <functional>
#include <sstream>

#include "app/Script.h"

namespace zentoro {

namespace {

// The whole text must be a decimal number: "12" passes, while "", "12px", "+5" and " 5" fail. A
// leading minus is accepted, so callers check the range themselves. A number too large for long
// long fails rather than wrapping.
bool ParseInt(const std::string& text, long long& out) {
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && ptr == end && !text.empty();
}

// Splits at the first x: "640x960" gives 640 and 960, while "640x960x2" fails because "960x2" is
// not a number. The range check also makes the casts to int lossless. On failure w and h keep
// their old values.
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

// One option: its help line and what it does to the options. A flag with a value gets it
// in `value`; it returns the reason the value is bad, or "".
struct Flag {
  CommandLineFlag doc;
  std::function<std::string(Options&, const std::string& value)> apply;
};

// A switch sets its member; a flag with a text value stores it.
auto Switch(bool Options::*member) {
  return [member](Options& o, const std::string&) {
    o.*member = true;
    return std::string();
  };
}
auto Text(std::string Options::*member) {
  return [member](Options& o, const std::string& v) {
    o.*member = v;
    return std::string();
  };
}
// A path that must name something: an empty one would quietly mean "the default".
auto Path(std::string Options::*member, const char* needs) {
  return [member, needs](Options& o, const std::string& v) {
    if (v.empty()) return std::string(needs);
    o.*member = v;
    return std::string();
  };
}

// Built on the first call and kept for the whole run, so the pointer ParseCommandLine takes to an
// entry stays valid. The order here is the order in the help.
const std::vector<Flag>& Flags() {
  static const std::vector<Flag> flags = {
      {{"--headless", "", "run without a window, frames of 1/60 s as fast as possible"},
       Switch(&Options::headless)},
      {{"--script", "FILE", "drive the game with a play script (commands below)"},
       Path(&Options::scriptPath, "--script needs a file")},
      {{"--data-dir", "DIR", "where the saved record lives (default $XDG_DATA_HOME/zentoro)"},
       Path(&Options::dataDir, "--data-dir needs a folder")},
      {{"--content-dir", "DIR",
        "where the game's levels and data are (default: found from the executable's place; "
        "also $ZENTORO_CONTENT_DIR)"},
       Text(&Options::contentDir)},
      {{"--seed", "N", "seed of the random generator (a script and a seed replay a match)"},
       [](Options& o, const std::string& v) {
         long long n = 0;
         if (!ParseInt(v, n) || n < 0) return "--seed wants a whole number of 0 or more";
         o.seed = static_cast<unsigned long long>(n);
         return "";
       }},
      {{"--size", "WxH", "the device screen in pixels (default 640x960)"},
       [](Options& o, const std::string& v) {
         return ParseSize(v, o.screenWidth, o.screenHeight)
                    ? ""
                    : "--size wants WIDTHxHEIGHT in pixels (64 to 16384)";
       }},
      {{"--device-model", "TEXT", "the device model the game sees"}, Text(&Options::deviceModel)},
      {{"--mode", "MODE", "quick play: tutorial, practice, tournament or time-attack"},
       [](Options& o, const std::string& v) {
         if (v != "tutorial" && v != "practice" && v != "tournament" && v != "time-attack")
           return "--mode wants tutorial, practice, tournament or time-attack";
         o.mode = v;
         return "";
       }},
      {{"--challenge", "MODE", "raise a social challenge of that mode number at start"},
       [](Options& o, const std::string& v) {
         long long n = 0;
         if (!ParseInt(v, n) || n < 0 || n > 1000) return "--challenge wants a mode number";
         o.challengeMode = static_cast<int>(n);
         return "";
       }},
      {{"--demo", "", "a bot plays a tournament"}, Switch(&Options::demo)},
      {{"--audio-capture", "FILE", "record what is played to a WAV file (tests)"},
       Text(&Options::audioCapturePath)},
      {{"--version", "", "print the version and exit"}, Switch(&Options::showVersion)},
      {{"--help", "", "print this help and exit (also -h)"}, Switch(&Options::showHelp)},
  };
  return flags;
}

// `text` in lines of at most `width` characters; the lines after the first start at `indent`.
std::string Wrapped(const std::string& text, size_t indent, size_t width) {
  std::string out, line;
  std::istringstream words(text);
  for (std::string word; words >> word;) {
    // The 1 is the space before the word. With indent 25 and width 92 a line holds up to 67
    // characters. A longer word stands uncut on its own line, and the check for an empty line
    // keeps a blank one from appearing before it.
    if (!line.empty() && indent + line.size() + 1 + word.size() > width) {
      out += line + "\n" + std::string(indent, ' ');
      line.clear();
    }
    line += (line.empty() ? "" : " ") + word;
  }
  return out + line + "\n";
}

}  // namespace

std::vector<CommandLineFlag> CommandLineFlags() {
  std::vector<CommandLineFlag> docs;
  for (const Flag& f : Flags()) docs.push_back(f.doc);
  return docs;
}

std::string UsageText() {
  constexpr size_t kColumn = 25, kWidth = 92;
  std::string text = R"(Usage: zentoro [options]
  or:  zentoro prefs get|set|delete KEY [VALUE] [--plain] --data-dir DIR

Zentoro, a free-kick football game. Swipe on the ball: speed is power, length is lift,
a sideways bow starts the ball to one side and curls it back.

Options:
)";
  for (const Flag& f : Flags()) {
    std::string head = std::string("  ") + f.doc.name + (*f.doc.value ? " " : "") + f.doc.value;
    // Pads to the help column but leaves at least two spaces: "  --seed N" grows from 10
    // characters to 25, while a head of 30 would grow to 32 and its wrapped lines would start
    // there too.
    head.resize(std::max(kColumn, head.size() + 2), ' ');
    text += head + Wrapped(f.doc.help, head.size(), kWidth);
  }
  text +=
      "\nPlay scripts:\n"
      "  For --script FILE: one command a line, # starts a comment, coordinates in device\n"
      "  pixels from the bottom-left.\n\n";
  constexpr size_t kCommandColumn = 36;
  for (const Script::Usage& usage : Script::Usages()) {
    std::string head = "  " + usage.line;
    head.resize(std::max(kCommandColumn, head.size() + 2), ' ');
    text += head + Wrapped(usage.help, head.size(), kWidth);
  }
  return text;
}

std::optional<Options> ParseCommandLine(const std::vector<std::string>& args, std::string& error) {
  Options o;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Both branches yield a new string here, and binding it to a const reference keeps it alive
    // for the rest of the loop body.
    const std::string& name = a == "-h" ? std::string("--help") : a;
    const Flag* flag = nullptr;
    for (const Flag& f : Flags())
      if (name == f.doc.name) flag = &f;
    if (!flag) {
      error = "unknown option \"" + a + "\" (see --help)";
      return std::nullopt;
    }
    std::string value;
    if (*flag->doc.value) {
      // A next argument that starts with two dashes counts as a forgotten value, so "--script
      // --demo" fails here. A single dash passes: "--seed -5" is refused later, by the flag's own
      // check.
      if (i + 1 >= args.size() || args[i + 1].rfind("--", 0) == 0) {
        error = name + " needs a value";
        return std::nullopt;
      }
      value = args[++i];
    }
    // Flags apply in order, so a repeated one overrides the earlier. The reason and the value join
    // into one line: --seed wants a whole number of 0 or more, not "-5".
    if (std::string why = flag->apply(o, value); !why.empty()) {
      error = why + ", not \"" + value + "\"";
      return std::nullopt;
    }
  }
  return o;
}

}  // namespace zentoro
