#pragma once
#include <string>

#include "game/economy/PlayerData.h"

namespace zentoro {

// The saved record as text: one compact JSON object, members named after the fields and in
// declaration order.
class PlayerDataJson {
 public:
  enum class Status {
    Record,    // a usable record (lists may still be missing, see the flags)
    NoRecord,  // the text is JSON null: nothing stored
    NotJson,   // the text is not JSON at all
    BadShape,  // JSON, but not a record: not an object, or a member of the wrong type
  };

  struct ReadResult {
    Status status = Status::NoRecord;
    PlayerData record;
    // Which item lists the text carried; a missing (or null) list reads as empty.
    bool hasBalls = false;
    bool hasStadiums = false;
    bool hasObstacles = false;
    // What was wrong, for the log, when status is NotJson or BadShape.
    std::string problem;

    bool HasAllLists() const { return hasBalls && hasStadiums && hasObstacles; }
  };

  static std::string Write(const PlayerData& data);
  // Reads by member name: missing members keep zero values, unknown members are skipped,
  // a member of the wrong type makes the whole text unusable (BadShape).
  static ReadResult Read(const std::string& text);
};

}  // namespace zentoro
