#include "app/Script.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fstream>
#include <map>
#include <sstream>

namespace zentoro {

namespace {

using Kind = ScriptCommand::Kind;

struct Shape {
  Kind kind;
  int minNumbers, maxNumbers;  // numeric arguments
  int texts;                   // text arguments before the numbers
  const char* usage;
  const char* help;
};

const std::map<std::string, Shape>& Shapes() {
  static const std::map<std::string, Shape> shapes = {
      {"wait", {Kind::Wait, 1, 1, 0, "wait SECONDS", "advance game time"}},
      {"frames", {Kind::Frames, 1, 1, 0, "frames N", "advance N frames of 1/60 s"}},
      {"press", {Kind::Press, 2, 2, 0, "press X Y", "put the pointer down"}},
      {"move", {Kind::Move, 2, 2, 0, "move X Y", "move the pointer"}},
      {"release", {Kind::Release, 2, 2, 0, "release X Y", "lift the pointer"}},
      {"swipe",
       {Kind::Swipe, 5, 6, 0, "swipe X1 Y1 X2 Y2 SECONDS [BOW]",
        "press, move one step a frame, release; BOW bends the path sideways (pixels, + = right) at "
        "its middle"}},
      {"swipe-ball",
       {Kind::SwipeBall, 3, 4, 0, "swipe-ball DX DY SECONDS [BOW]",
        "the same, starting at the ball's screen position"}},
      {"tap",
       {Kind::Tap, 0, 0, 1, "tap NAME", "press and release over the named button or object"}},
      {"key", {Kind::Key, 0, 0, 1, "key escape", "press the back key"}},
      {"challenge",
       {Kind::Challenge, 1, 1, 0, "challenge MODE",
        "raise a social challenge of that mode number"}},
      {"reward",
       {Kind::Reward, 0, 0, 2, "reward KEY VALUE", "hand the game a social challenge reward"}},
      {"screenshot",
       {Kind::Screenshot, 0, 0, 1, "screenshot FILE.png",
        "save the picture (needs the window, also under Xvfb)"}},
      {"dump", {Kind::Dump, 0, 0, 1, "dump FILE.json", "write the game's state as JSON"}},
      {"quit", {Kind::Quit, 0, 0, 0, "quit", "end the run"}},
  };
  return shapes;
}

bool ParseNumber(const std::string& word, float& out) {
  const char* end = word.data() + word.size();
  auto [ptr, ec] = std::from_chars(word.data(), end, out);
  return ec == std::errc() && ptr == end && std::isfinite(out);
}

}  // namespace

std::vector<Script::Usage> Script::Usages() {
  std::vector<Usage> usages = {
      {"ad complete | ad skip", "finish or skip the rewarded video on screen"}};
  for (const auto& [name, shape] : Shapes()) usages.push_back({shape.usage, shape.help});
  std::sort(usages.begin(), usages.end(),
            [](const Usage& a, const Usage& b) { return a.line < b.line; });
  return usages;
}

std::optional<Script> Script::Parse(const std::string& source, std::string& error) {
  Script script;
  std::istringstream in(source);
  std::string raw;
  int lineNo = 0;
  auto fail = [&](const std::string& why) {
    error = "line " + std::to_string(lineNo) + ": " + why;
    return std::nullopt;
  };
  while (std::getline(in, raw)) {
    ++lineNo;
    if (auto hash = raw.find('#'); hash != std::string::npos) raw.erase(hash);
    std::istringstream words(raw);
    std::vector<std::string> w;
    for (std::string word; words >> word;) w.push_back(word);
    if (w.empty()) continue;

    ScriptCommand cmd{};
    cmd.line = lineNo;
    if (w[0] == "ad") {
      if (w.size() != 2 || (w[1] != "complete" && w[1] != "skip"))
        return fail("expected \"ad complete\" or \"ad skip\"");
      cmd.kind = w[1] == "complete" ? Kind::AdComplete : Kind::AdSkip;
      script.commands_.push_back(cmd);
      continue;
    }
    auto it = Shapes().find(w[0]);
    if (it == Shapes().end()) return fail("unknown command \"" + w[0] + "\"");
    const Shape& shape = it->second;
    cmd.kind = shape.kind;
    int args = static_cast<int>(w.size()) - 1;
    if (args < shape.texts + shape.minNumbers || args > shape.texts + shape.maxNumbers)
      return fail("expected \"" + std::string(shape.usage) + "\"");
    if (shape.texts >= 1) cmd.text = w[1];
    if (shape.texts >= 2) cmd.text2 = w[2];
    for (int i = 1 + shape.texts; i < static_cast<int>(w.size()); ++i) {
      float v = 0;
      if (!ParseNumber(w[i], v))
        return fail("\"" + w[i] + "\" is not a number (expected \"" + shape.usage + "\")");
      cmd.numbers.push_back(v);
    }
    switch (cmd.kind) {
      case Kind::Wait:
      case Kind::Swipe:
      case Kind::SwipeBall: {
        float seconds =
            cmd.kind == Kind::Wait ? cmd.numbers[0] : cmd.numbers[cmd.kind == Kind::Swipe ? 4 : 2];
        if (seconds < 0) return fail("seconds must not be negative");
        break;
      }
      case Kind::Frames:
        if (cmd.numbers[0] < 0 || std::floor(cmd.numbers[0]) != cmd.numbers[0])
          return fail("frames wants a whole number of 0 or more");
        break;
      case Kind::Key:
        if (cmd.text != "escape") return fail("the only key is \"escape\"");
        break;
      case Kind::Challenge:
        if (cmd.numbers[0] < 0 || std::floor(cmd.numbers[0]) != cmd.numbers[0])
          return fail("challenge wants a mode number");
        break;
      case Kind::Screenshot:
        if (cmd.text.size() < 5 || cmd.text.substr(cmd.text.size() - 4) != ".png")
          return fail("screenshot wants a FILE.png");
        break;
      default:
        break;
    }
    script.commands_.push_back(cmd);
  }
  return script;
}

std::optional<Script> Script::Load(const std::string& path, std::string& error) {
  std::ifstream file(path);
  if (!file) {
    error = "cannot read the script \"" + path + "\"";
    return std::nullopt;
  }
  std::stringstream text;
  text << file.rdbuf();
  std::string why;
  auto script = Parse(text.str(), why);
  if (!script) error = path + ": " + why;
  return script;
}

}  // namespace zentoro
