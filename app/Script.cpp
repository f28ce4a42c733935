/*
 * Turns the text of a play script into a list of checked commands before any of them runs. Load
 * reads a file or character device into memory and hands the text to Parse, which cuts it into
 * pieces by line and ";", splits each piece into words and looks the first word up in a table of
 * kinds, argument counts and usage texts. The numbers are then parsed and held to their ranges.
 * The first mistake ends parsing with its line number, and no part of the script is returned. The
 * same table supplies the usage listing.
 */
#include "app/Script.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

namespace zentoro {

namespace {

using Kind = ScriptCommand::Kind;

// Text arguments come first and numbers after them, so a valid command has between texts +
// minNumbers and texts + maxNumbers words after its name: 5 or 6 for swipe, exactly 2 for reward.
struct Shape {
  Kind kind;
  int minNumbers, maxNumbers;  // numeric arguments
  int texts;                   // text arguments before the numbers
  const char* usage;
  const char* help;
};

// The key is the first word of a command. The map is built on the first call and not changed
// after, so Parse can hold a reference to a row. The two ad commands have no row, as one word
// there leads to two kinds; Parse and Usages handle them by hand.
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
      {"play-on",
       {Kind::PlayOn, 0, 0, 0, "play-on",
        "end the script and leave the game running in its window as a player's: on the clock "
        "until closed (without a window the run ends there)"}},
  };
  return shapes;
}

// One command's text: a line, or one of the commands a ";" joins on a line.
struct Piece {
  int line;
  std::string text;
  bool joined;  // the line holds more than one command
  bool first;   // the first command of its line
};

std::vector<Piece> Pieces(const std::string& source) {
  std::vector<Piece> pieces;
  std::istringstream in(source);
  std::string raw;
  for (int line = 1; std::getline(in, raw); ++line) {
    // The comment is cut off before the search for ";", so a semicolon inside a comment joins
    // nothing. It also means that no argument can contain "#".
    if (auto hash = raw.find('#'); hash != std::string::npos) raw.erase(hash);
    const bool joined = raw.find(';') != std::string::npos;
    for (size_t from = 0;;) {
      // When no semicolon is left the count becomes npos minus from, which substr cuts to the rest
      // of the line. After a trailing ";" from equals the line's length, which substr still
      // accepts, giving an empty piece.
      const size_t semicolon = raw.find(';', from);
      pieces.push_back({line, raw.substr(from, semicolon - from), joined, from == 0});
      if (semicolon == std::string::npos) break;
      from = semicolon + 1;
    }
  }
  return pieces;
}

// Commands that are one frame's input: several of them joined by ";" fall in one frame.
bool SharesFrames(const std::string& command) {
  return command == "press" || command == "move" || command == "release" || command == "key";
}

// The whole word must be the number: "12px" stops at the p and fails, as does a value too large
// for a float. from_chars also reads "inf" and "nan", which isfinite turns away. A leading "+" is
// not accepted.
bool ParseNumber(const std::string& word, float& out) {
  const char* end = word.data() + word.size();
  auto [ptr, ec] = std::from_chars(word.data(), end, out);
  return ec == std::errc() && ptr == end && std::isfinite(out);
}

// Every number has a range, so a typo cannot queue a billion frames or reach a cast that
// has no answer; empty when the command's numbers are all in range.
std::string CheckRanges(const ScriptCommand& cmd) {
  // The indexing below counts on Parse having checked the number of arguments first; only the
  // optional bow needs a size test of its own.
  const std::vector<float>& n = cmd.numbers;
  auto within = [](float v, float lo, float hi) { return v >= lo && v <= hi; };
  // For numbers that ScriptRunner casts to an integer, where 2.5 would lose its fraction
  // unnoticed.
  auto whole = [&](float v, float lo, float hi) { return within(v, lo, hi) && std::floor(v) == v; };
  auto coordinates = [&](size_t from, size_t count) {
    for (size_t i = from; i < from + count && i < n.size(); ++i)
      if (!within(n[i], -ScriptLimits::kMaxCoordinate, ScriptLimits::kMaxCoordinate)) return false;
    return true;
  };
  const std::string pixels = "coordinates must be within " +
                             std::to_string(static_cast<int>(ScriptLimits::kMaxCoordinate)) +
                             " pixels of the origin";
  switch (cmd.kind) {
    case Kind::Wait:
      if (!within(n[0], 0, ScriptLimits::kMaxWaitSeconds))
        return "wait wants 0 to " +
               std::to_string(static_cast<int>(ScriptLimits::kMaxWaitSeconds)) + " seconds";
      break;
    case Kind::Frames:
      if (!whole(n[0], 0, ScriptLimits::kMaxFrames))
        return "frames wants a whole number from 0 to " +
               std::to_string(static_cast<int>(ScriptLimits::kMaxFrames));
      break;
    case Kind::Press:
    case Kind::Move:
    case Kind::Release:
      if (!coordinates(0, 2)) return pixels;
      break;
    case Kind::Swipe:
    case Kind::SwipeBall: {
      // The index just past the coordinates holds the duration and the one after it the optional
      // bow: 4 and 5 for swipe, 2 and 3 for swipe-ball, whose two coordinates are an offset from
      // the ball.
      const size_t points = cmd.kind == Kind::Swipe ? 4 : 2;
      if (!coordinates(0, points)) return pixels;
      if (!within(n[points], 0, ScriptLimits::kMaxSwipeSeconds))
        return "a swipe lasts 0 to " +
               std::to_string(static_cast<int>(ScriptLimits::kMaxSwipeSeconds)) + " seconds";
      if (n.size() > points + 1 && !coordinates(points + 1, 1))
        return "the bow must be within " +
               std::to_string(static_cast<int>(ScriptLimits::kMaxCoordinate)) + " pixels";
      break;
    }
    case Kind::Challenge:
      if (!whole(n[0], 0, ScriptLimits::kMaxChallengeMode))
        return "challenge wants a mode number from 0 to " +
               std::to_string(static_cast<int>(ScriptLimits::kMaxChallengeMode));
      break;
    default:
      break;
  }
  return {};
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
  int lineNo = 0;
  // Returns nullopt so that a check can end Parse with "return fail(...)". lineNo is captured by
  // reference, so the message names the piece in hand.
  auto fail = [&](const std::string& why) {
    error = "line " + std::to_string(lineNo) + ": " + why;
    return std::nullopt;
  };
  for (const Piece& piece : Pieces(source)) {
    lineNo = piece.line;
    std::istringstream words(piece.text);
    std::vector<std::string> w;
    for (std::string word; words >> word;) w.push_back(word);
    if (w.empty()) {
      // A trailing ";" ends here too: "press 1 2;" yields an empty second piece.
      if (piece.joined) return fail("nothing between two \";\"");
      continue;
    }

    ScriptCommand cmd{};
    cmd.line = lineNo;
    // The first command of a joined line opens the frame and the rest add to it, so only the later
    // ones are marked.
    cmd.sharesFrame = piece.joined && !piece.first;
    // Tested before the table lookup, so on a joined line an unknown word gets this message, just
    // as wait or swipe does.
    if (piece.joined && !SharesFrames(w[0]))
      return fail("only press, move, release and key can share a frame (\"" + w[0] + "\")");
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
    if (std::string why = CheckRanges(cmd); !why.empty()) return fail(why);
    switch (cmd.kind) {
      case Kind::Key:
        if (cmd.text != "escape") return fail("the only key is \"escape\"");
        break;
      case Kind::Screenshot:
        // At least one character must stand before the extension: "a.png" passes and ".png" does
        // not. The length test has to come first, because on a shorter text size() - 4 wraps
        // around and substr throws. Case counts, so "a.PNG" is refused.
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
  // A file or a character device such as /dev/null, read up to a limit: a folder reads as an
  // empty script, a pipe could block forever and /dev/zero never ends.
  std::error_code ec;
  // This overload reports trouble through ec instead of throwing, so a bad path becomes an
  // ordinary error message.
  const auto status = std::filesystem::status(path, ec);
  if (ec || !std::filesystem::exists(status)) {
    error = "cannot read the script \"" + path + "\": no such file";
    return std::nullopt;
  }
  if (!std::filesystem::is_regular_file(status) && !std::filesystem::is_character_file(status)) {
    error = "the script \"" + path + "\" is not a file";
    return std::nullopt;
  }
  std::ifstream file(path, std::ios::binary);
  std::string text;
  char buffer[65536];
  // The loop stops at most one buffer past the limit, so a text of exactly 16 MiB passes and an
  // endless device ends in the size error. The last read is usually short; gcount gives the bytes
  // that did arrive.
  while (file && text.size() <= ScriptLimits::kMaxBytes) {
    file.read(buffer, sizeof buffer);
    text.append(buffer, static_cast<size_t>(file.gcount()));
  }
  if (text.size() > ScriptLimits::kMaxBytes) {
    error = "the script \"" + path + "\" is larger than " +
            std::to_string(ScriptLimits::kMaxBytes >> 20) + " MiB";
    return std::nullopt;
  }
  if (file.bad()) {
    error = "cannot read the script \"" + path + "\"";
    return std::nullopt;
  }
  std::string why;
  auto script = Parse(text, why);
  if (!script) error = path + ": " + why;
  return script;
}

}  // namespace zentoro
