/*
 * Turns a player record into JSON text and back. Read checks nesting depth, then syntax, then the
 * type of each known member, and returns a status beside the record. The helpers throw ShapeError
 * on a wrong type and Read catches it, so one bad member rejects the whole text. Member names must
 * match between the writing and reading halves, since a name known to one side only would silently
 * read as zero or as a missing list.
 */
#include "game/economy/PlayerDataJson.h"

#include <cmath>
#include <limits>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/platform/JsonDepth.h"

namespace zentoro {

namespace {

using Json = nlohmann::ordered_json;

// Thrown inside Read for a member of the wrong type; caught there and reported as BadShape.
struct ShapeError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

Json ItemToJson(const Item& item) {
  Json j = Json::object();
  j["m_Price"] = item.m_Price;
  j["m_IsPurchased"] = item.m_IsPurchased;
  j["m_IsEquiped"] = item.m_IsEquiped;
  return j;
}

Json ListToJson(const std::vector<Item>& items) {
  // Starting from an array makes an empty list come out as []. A default Json value is null, which
  // Read would take for a missing list.
  Json j = Json::array();
  for (const Item& item : items) j.push_back(ItemToJson(item));
  return j;
}

// A member that is absent or null keeps its zero value.
const Json* Member(const Json& object, const char* name) {
  auto it = object.find(name);
  if (it == object.end() || it->is_null()) return nullptr;
  return &*it;
}

// A 32-bit integer: integral JSON numbers in range (an integral float such as 100.0 too).
void ReadInt(const Json& object, const char* name, std::int32_t& out) {
  const Json* v = Member(object, name);
  if (!v) return;
  constexpr auto lo = std::numeric_limits<std::int32_t>::min();
  constexpr auto hi = std::numeric_limits<std::int32_t>::max();
  // This test has to come first, because is_number_integer is also true for unsigned values. Read
  // as signed, 18446744073709551615 would turn into -1 and pass the range check.
  if (v->is_number_unsigned()) {
    auto u = v->get<std::uint64_t>();
    if (u <= static_cast<std::uint64_t>(hi)) {
      out = static_cast<std::int32_t>(u);
      return;
    }
  } else if (v->is_number_integer()) {
    auto i = v->get<std::int64_t>();
    if (i >= lo && i <= hi) {
      out = static_cast<std::int32_t>(i);
      return;
    }
  } else if (v->is_number_float()) {
    double d = v->get<double>();
    // The range is tested before the cast, since converting a double that does not fit is
    // undefined. 100.0 gives 100, while 100.5 and 3e9 go on to the throw.
    if (std::isfinite(d) && d == std::trunc(d) && d >= lo && d <= hi) {
      out = static_cast<std::int32_t>(d);
      return;
    }
  }
  throw ShapeError(std::string(name) + " is not a 32-bit integer: " + v->dump());
}

void ReadBool(const Json& object, const char* name, bool& out) {
  const Json* v = Member(object, name);
  if (!v) return;
  // The numbers 0 and 1 are refused, not converted.
  if (!v->is_boolean()) throw ShapeError(std::string(name) + " is not a boolean: " + v->dump());
  out = v->get<bool>();
}

// Returns whether the list was there.
bool ReadList(const Json& object, const char* name, std::vector<Item>& out) {
  const Json* v = Member(object, name);
  if (!v) return false;
  if (!v->is_array()) throw ShapeError(std::string(name) + " is not a list");
  for (const Json& entry : *v) {
    if (!entry.is_object())
      throw ShapeError(std::string(name) + " holds an entry that is not an item");
    // A new item for each entry, so a member missing here reads as zero or false and not as the
    // previous entry's value.
    Item item;
    ReadInt(entry, "m_Price", item.m_Price);
    ReadBool(entry, "m_IsPurchased", item.m_IsPurchased);
    ReadBool(entry, "m_IsEquiped", item.m_IsEquiped);
    out.push_back(item);
  }
  return true;
}

}  // namespace

std::string PlayerDataJson::Write(const PlayerData& data) {
  Json j = Json::object();
  j["m_Balls"] = ListToJson(data.m_Balls);
  j["m_Stadiums"] = ListToJson(data.m_Stadiums);
  j["m_Obstacles"] = ListToJson(data.m_Obstacles);
  j["m_Coins"] = data.m_Coins;
  j["m_TourHighScore"] = data.m_TourHighScore;
  j["m_TimeAttackHighScore"] = data.m_TimeAttackHighScore;
  j["m_SoundOption"] = data.m_SoundOption;
  return j.dump();
}

PlayerDataJson::ReadResult PlayerDataJson::Read(const std::string& text) {
  ReadResult result;
  // Tested on the raw text, before the parser builds anything from it. A text refused here is
  // BadShape even if it is not valid JSON either.
  if (zen::JsonDepth::Exceeds(text)) {
    result.status = Status::BadShape;
    result.problem = zen::JsonDepth::kProblem;
    return result;
  }
  // With exceptions off, a syntax error comes back as a discarded value, which the next test
  // catches. Empty text ends there too, as NotJson.
  Json j = Json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (j.is_discarded()) {
    result.status = Status::NotJson;
    result.problem = "not JSON";
    return result;
  }
  if (j.is_null()) {
    result.status = Status::NoRecord;
    return result;
  }
  if (!j.is_object()) {
    result.status = Status::BadShape;
    result.problem = "not a JSON object";
    return result;
  }
  try {
    PlayerData& r = result.record;
    result.hasBalls = ReadList(j, "m_Balls", r.m_Balls);
    result.hasStadiums = ReadList(j, "m_Stadiums", r.m_Stadiums);
    result.hasObstacles = ReadList(j, "m_Obstacles", r.m_Obstacles);
    ReadInt(j, "m_Coins", r.m_Coins);
    ReadInt(j, "m_TourHighScore", r.m_TourHighScore);
    ReadInt(j, "m_TimeAttackHighScore", r.m_TimeAttackHighScore);
    ReadBool(j, "m_SoundOption", r.m_SoundOption);
  } catch (const ShapeError& e) {
    // A new result, because the first may be half filled: with a bad m_Coins, the three lists and
    // their flags are already set.
    ReadResult bad;
    bad.status = Status::BadShape;
    bad.problem = e.what();
    return bad;
  }
  result.status = Status::Record;
  return result;
}

}  // namespace zentoro
