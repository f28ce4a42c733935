#include "content/levels/LevelLayout.h"

#include <cmath>
#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/platform/ContentFolder.h"

namespace zentoro {

namespace {

template <class T>
bool Read(const nlohmann::json& j, const char* key, T& out, std::string& error) {
  if (!j.contains(key)) return true;  // optional: keep the default
  try {
    out = j.at(key).get<T>();
  } catch (const nlohmann::json::exception&) {
    error = std::string("\"") + key + "\" has the wrong type";
    return false;
  }
  return true;
}

bool ReadPair(const nlohmann::json& j, const char* key, glm::vec2& out, std::string& error) {
  if (!j.contains(key)) return true;
  const auto& v = j.at(key);
  if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number()) {
    error = std::string("\"") + key + "\" must be a pair of numbers";
    return false;
  }
  out = glm::vec2(v[0].get<float>(), v[1].get<float>());
  return true;
}

bool ReadHint(const nlohmann::json& j, std::optional<LevelLayout::Hint>& out, std::string& error) {
  if (!j.contains("hint")) return true;
  const auto& h = j.at("hint");
  LevelLayout::Hint hint;
  if (!h.is_object() || !h.contains("text") ||
      !(Read(h, "seconds", hint.seconds, error) && Read(h, "length", hint.length, error) &&
        Read(h, "bow", hint.bow, error) && Read(h, "endX", hint.endX, error) &&
        Read(h, "text", hint.text, error))) {
    error =
        "\"hint\": " + (error.empty() ? std::string("must be an object with a \"text\"") : error);
    return false;
  }
  if (hint.seconds <= 0.0f || hint.length <= std::fabs(hint.endX)) {
    error = "\"hint\" needs a duration above 0 and a length longer than its \"endX\"";
    return false;
  }
  out = hint;
  return true;
}

}  // namespace

glm::vec2 LevelLayout::Hint::End() const {
  return {endX, std::sqrt(length * length - endX * endX)};
}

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
  bool ok = Read(j, "distance", l.distance, error) && Read(j, "angle", l.angle, error) &&
            Read(j, "wallCount", l.wallCount, error) && Read(j, "wallShift", l.wallShift, error) &&
            Read(j, "wallMoveRange", l.wallMoveRange, error) &&
            Read(j, "wallMoveSpeed", l.wallMoveSpeed, error) &&
            Read(j, "keeperX", l.keeperX, error) &&
            ReadPair(j, "keeperRange", l.keeperRange, error) &&
            Read(j, "keeperSpeed", l.keeperSpeed, error) && ReadPair(j, "bonus", l.bonus, error) &&
            Read(j, "ownBonusBall", l.ownBonusBall, error) && ReadHint(j, l.hint, error);
  if (!ok) {
    error = "level \"" + l.name + "\": " + error;
    return std::nullopt;
  }
  if (l.distance < 12.0f || l.distance > 40.0f) {
    error = "level \"" + l.name + "\": distance must be 12 to 40 m";
    return std::nullopt;
  }
  if (l.wallCount < 0 || l.wallCount > 5) {
    error = "level \"" + l.name + "\": wallCount must be 0 to 5";
    return std::nullopt;
  }
  return l;
}

std::string LevelList::ContentPath(const std::string& file) {
  return zen::ContentFolder::File("levels/" + file).string();
}

LevelList LevelList::Load(const std::string& path) {
  LevelList list;
  std::ifstream in(path);
  if (!in) {
    zen::Log::Line("Levels: cannot read \"" + path + "\"");
    return list;
  }
  nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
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
