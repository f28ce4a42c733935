/*
 * Turns level files into checked layouts. Load guards the file's kind and size and hands its text
 * to Parse, which walks the JSON array and gives each non-null entry to FromJson. That runs the
 * small Read helpers, which share one contract: true means the value was stored or absent, false
 * means the error string says why. Errors travel up as text, gaining the hint's and the level's
 * name on the way, until Parse logs them.
 */
#include "content/levels/LevelLayout.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/platform/ContentFolder.h"

namespace zentoro {

namespace {

// %g drops trailing zeros, so messages say "12 to 40" or "0.5" rather than "12.000000".
std::string Number(float v) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", static_cast<double>(v));
  return text;
}

// Each field is optional (absent keeps the default), has one JSON type and a range; anything
// else names the field. Integers must be whole numbers in range (2.9, 4294967299 and 1e30
// are errors, never 2, 3 or a cast without an answer).
bool ReadFloat(const nlohmann::json& j, const char* key, float lo, float hi, float& out,
               std::string& error) {
  auto it = j.find(key);
  if (it == j.end()) return true;
  // An explicit null is present but not a number, so it fails here instead of keeping the default.
  if (!it->is_number()) {
    error = std::string("\"") + key + "\" has the wrong type";
    return false;
  }
  // The range is tested on the double, before narrowing to float. The finite test is needed
  // because NaN compares false with both bounds and would slip through.
  const double v = it->get<double>();
  if (!std::isfinite(v) || v < lo || v > hi) {
    error = std::string("\"") + key + "\" must be " + Number(lo) + " to " + Number(hi);
    return false;
  }
  out = static_cast<float>(v);
  return true;
}

bool ReadInt(const nlohmann::json& j, const char* key, int lo, int hi, int& out,
             std::string& error) {
  auto it = j.find(key);
  if (it == j.end()) return true;
  if (!it->is_number()) {
    error = std::string("\"") + key + "\" has the wrong type";
    return false;
  }
  const double v = it->get<double>();
  // A float counts as whole when truncating changes nothing: 3.0 is accepted as 3, 2.9 is not.
  // Unsigned values are compared as 64-bit integers, which requires hi to be 0 or more; negative
  // ones are left to the v < lo test below.
  const bool exact =
      it->is_number_integer()
          ? (it->is_number_unsigned() ? it->get<std::uint64_t>() <= std::uint64_t(hi) : true)
          : std::trunc(v) == v;
  if (!exact || !std::isfinite(v) || v < lo || v > hi) {
    error = std::string("\"") + key + "\" must be a whole number from " + std::to_string(lo) +
            " to " + std::to_string(hi);
    return false;
  }
  out = static_cast<int>(v);
  return true;
}

bool ReadBool(const nlohmann::json& j, const char* key, bool& out, std::string& error) {
  auto it = j.find(key);
  if (it == j.end()) return true;
  if (!it->is_boolean()) {
    error = std::string("\"") + key + "\" has the wrong type";
    return false;
  }
  out = it->get<bool>();
  return true;
}

// The bounds work per component: lo.x to hi.x for the first number, lo.y to hi.y for the second.
// With {-4, 0} and {4, 3}, [-3, 2.5] passes and [2, 3.5] fails. Whether the first is below the
// second is not looked at here.
bool ReadPair(const nlohmann::json& j, const char* key, glm::vec2 lo, glm::vec2 hi, glm::vec2& out,
              std::string& error) {
  auto it = j.find(key);
  if (it == j.end()) return true;
  const auto& v = *it;
  if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number()) {
    error = std::string("\"") + key + "\" must be a pair of numbers";
    return false;
  }
  const double a = v[0].get<double>(), b = v[1].get<double>();
  if (!std::isfinite(a) || !std::isfinite(b) || a < lo.x || a > hi.x || b < lo.y || b > hi.y) {
    error = std::string("\"") + key + "\" must be a pair within [" + Number(lo.x) + ", " +
            Number(hi.x) + "] and [" + Number(lo.y) + ", " + Number(hi.y) + "]";
    return false;
  }
  out = glm::vec2(static_cast<float>(a), static_cast<float>(b));
  return true;
}

bool ReadString(const nlohmann::json& j, const char* key, std::string& out, std::string& error) {
  auto it = j.find(key);
  if (it == j.end()) return true;
  if (!it->is_string()) {
    error = std::string("\"") + key + "\" has the wrong type";
    return false;
  }
  out = it->get<std::string>();
  return true;
}

bool ReadHint(const nlohmann::json& j, std::optional<LevelLayout::Hint>& out, std::string& error) {
  auto it = j.find("hint");
  if (it == j.end()) return true;
  const auto& h = *it;
  // Filled on the side and copied to out only once everything has passed, so a bad hint never
  // leaves a half-read one behind.
  LevelLayout::Hint hint;
  if (!h.is_object() || !h.contains("text") ||
      !(ReadFloat(h, "seconds", 0, 10, hint.seconds, error) &&
        ReadFloat(h, "length", 0, 2000, hint.length, error) &&
        ReadFloat(h, "bow", -1000, 1000, hint.bow, error) &&
        ReadFloat(h, "endX", -2000, 2000, hint.endX, error) &&
        ReadString(h, "text", hint.text, error))) {
    // An empty error means no reader ran, because the hint is no object or lacks its text. This
    // relies on the caller starting with an empty string.
    error =
        "\"hint\": " + (error.empty() ? std::string("must be an object with a \"text\"") : error);
    return false;
  }
  // Keeps the square root in End() above zero: the release must lie higher than the press, not
  // just beside it.
  if (hint.seconds <= 0.0f || hint.length <= std::fabs(hint.endX)) {
    error = "\"hint\" needs a duration above 0 and a length longer than its \"endX\"";
    return false;
  }
  out = hint;
  return true;
}

}  // namespace

// Length is the slanted side of a right triangle and endX its base. A length of 300 with endX 100
// gives (100, 282.8), from the root of 90000 - 10000. A hint built in code must also keep length
// at least as large as |endX|, or y becomes NaN.
glm::vec2 LevelLayout::Hint::End() const {
  return {endX, std::sqrt(length * length - endX * endX)};
}

std::optional<LevelLayout> LevelLayout::FromJson(const nlohmann::json& j, std::string& error) {
  if (!j.is_object()) {
    error = "a level must be an object or null";
    return std::nullopt;
  }
  LevelLayout l;
  // The name is the only required field, and it is read first so that later errors can say which
  // level they belong to.
  if (!j.contains("name") || !j["name"].is_string()) {
    error = "a level needs a \"name\"";
    return std::nullopt;
  }
  l.name = j["name"].get<std::string>();
  // The ranges hold every sensible free kick with room to spare; beyond them a level is a typo.
  bool ok = ReadFloat(j, "distance", 12, 40, l.distance, error) &&
            ReadFloat(j, "angle", -60, 60, l.angle, error) &&
            ReadInt(j, "wallCount", 0, 5, l.wallCount, error) &&
            ReadFloat(j, "wallShift", -10, 10, l.wallShift, error) &&
            ReadFloat(j, "wallMoveRange", 0, 5, l.wallMoveRange, error) &&
            ReadFloat(j, "wallMoveSpeed", 0, 10, l.wallMoveSpeed, error) &&
            ReadFloat(j, "keeperX", -5, 5, l.keeperX, error) &&
            ReadPair(j, "keeperRange", {-5, -5}, {5, 5}, l.keeperRange, error) &&
            ReadFloat(j, "keeperSpeed", 0, 10, l.keeperSpeed, error) &&
            ReadPair(j, "bonus", {-4, 0}, {4, 3}, l.bonus, error) &&
            ReadBool(j, "ownBonusBall", l.ownBonusBall, error) && ReadHint(j, l.hint, error);
  // Each end has passed its own range by now, but [2, -2] would too, so the order is tested here.
  // Equal ends are allowed. Testing ok first keeps an earlier error from being overwritten.
  if (ok && l.keeperRange.x > l.keeperRange.y) {
    error = "\"keeperRange\" must run from low to high";
    ok = false;
  }
  if (!ok) {
    error = "level \"" + l.name + "\": " + error;
    return std::nullopt;
  }
  return l;
}

std::string LevelList::ContentPath(const std::string& file) {
  return zen::ContentFolder::File("levels/" + file).string();
}

LevelList LevelList::Load(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  // With an error code these calls report failure instead of throwing. A failed file_size returns
  // the largest possible value, which exceeds the limit and so is refused as well.
  std::error_code ec;
  if (!in || !std::filesystem::is_regular_file(path, ec) ||
      std::filesystem::file_size(path, ec) > kMaxFileBytes) {
    zen::Log::Line("Levels: cannot read \"" + path + "\" (not a level file of at most " +
                   std::to_string(kMaxFileBytes >> 10) + " KiB)");
    return {};
  }
  std::stringstream text;
  text << in.rdbuf();
  return Parse(text.str(), path);
}

LevelList LevelList::Parse(const std::string& text, const std::string& path) {
  LevelList list;
  // The false turns exceptions off; broken JSON comes back as a discarded value, tested next.
  nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
  if (j.is_discarded() || !j.is_array()) {
    zen::Log::Line("Levels: \"" + path + "\" is not a JSON array of levels");
    return list;
  }
  // Every element adds exactly one entry, so a level's position in the file stays its index. For
  // [A, null, bad, B], B is still entry 3 and the two before it are empty slots; only the bad one
  // is logged.
  for (size_t i = 0; i < j.size(); ++i) {
    if (j[i].is_null()) {
      list.entries.emplace_back(std::nullopt);
      continue;
    }
    // Fresh for each entry, since ReadHint takes leftover text for an error of its own.
    std::string error;
    auto layout = LevelLayout::FromJson(j[i], error);
    if (!layout)
      zen::Log::Line("Levels: \"" + path + "\" entry " + std::to_string(i) + ": " + error);
    list.entries.push_back(std::move(layout));
  }
  return list;
}

}  // namespace zentoro
