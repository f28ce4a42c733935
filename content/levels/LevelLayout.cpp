#include "content/levels/LevelLayout.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"

namespace zentoro {

namespace {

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
  if (!it->is_number()) {
    error = std::string("\"") + key + "\" has the wrong type";
    return false;
  }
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

}  // namespace

std::optional<LevelLayout> LevelLayout::FromJson(const nlohmann::json& j, std::string& error) {
  if (!j.is_object()) {
    error = "a level must be an object or null";
    return std::nullopt;
  }
  LevelLayout l;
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
            ReadBool(j, "ownBonusBall", l.ownBonusBall, error) &&
            ReadBool(j, "standInGuards", l.standInGuards, error);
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
  return std::string(ZEN_CONTENT_DIR) + "/levels/" + file;
}

LevelList LevelList::Load(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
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
  nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
  if (j.is_discarded() || !j.is_array()) {
    zen::Log::Line("Levels: \"" + path + "\" is not a JSON array of levels");
    return list;
  }
  for (size_t i = 0; i < j.size(); ++i) {
    if (j[i].is_null()) {
      list.entries.emplace_back(std::nullopt);
      continue;
    }
    std::string error;
    auto layout = LevelLayout::FromJson(j[i], error);
    if (!layout)
      zen::Log::Line("Levels: \"" + path + "\" entry " + std::to_string(i) + ": " + error);
    list.entries.push_back(std::move(layout));
  }
  return list;
}

}  // namespace zentoro
