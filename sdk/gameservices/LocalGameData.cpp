/*
 * Converts the player's saved game data to and from JSON, reading leniently member by member so
 * that one bad entry does not lose the rest.
 */
#include "sdk/gameservices/LocalGameData.h"

#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

namespace zensdk {

LocalGameData LocalGameData::Parse(const std::string& text, std::string& error) {
  LocalGameData data;
  // With exceptions turned off, a syntax error yields a discarded value instead of a throw.
  auto root = nlohmann::json::parse(text, nullptr, false);
  if (root.is_discarded() || !root.is_object()) {
    error = root.is_discarded() ? "not valid JSON" : "not a JSON object";
    return data;
  }
  // `error` is not touched on success, so callers should pass it in empty.
  if (auto p = root.find("player"); p != root.end() && p->is_string()) data.player = *p;
  if (auto a = root.find("achievements"); a != root.end() && a->is_object())
    for (auto it = a->begin(); it != a->end(); ++it)
      if (it->is_number() && std::isfinite(it->get<double>()))
        data.achievements[it.key()] = std::clamp(it->get<double>(), 0.0, 100.0);
  if (auto s = root.find("scores"); s != root.end() && s->is_object())
    for (auto it = s->begin(); it != s->end(); ++it)
      if (it->is_number_integer()) data.scores[it.key()] = it->get<long>();
  return data;
}

std::string LocalGameData::ToJson() const {
  nlohmann::ordered_json j;
  j["player"] = player;
  j["achievements"] = nlohmann::ordered_json::object();
  for (const auto& [id, progress] : achievements) j["achievements"][id] = progress;
  j["scores"] = nlohmann::ordered_json::object();
  for (const auto& [id, score] : scores) j["scores"][id] = score;
  // Invalid UTF-8 in a name or id is replaced; the default handler would throw.
  return j.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n";
}

}  // namespace zensdk
