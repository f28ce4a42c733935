#pragma once
#include <string>
#include <vector>

#include "game/economy/PlayerData.h"

namespace zentoro {

// Makes a stored record one the game can play: every list as long as its catalogue (owned
// and equipped flags kept for the items the catalogue has, new entries appended unowned),
// exactly one owned item equipped in each (the first equipped owned one, else the first
// owned, else item 0, which is free), and no negative balance. A record the reader accepted
// may still break those rules (an old build, a hand edit, a faulty writer); without them the
// menu would load a stadium that does not exist or none at all.
class RecordRepair {
 public:
  struct Catalogue {
    const std::vector<int>& balls;
    const std::vector<int>& stadiums;
    const std::vector<int>& obstacles;
  };
  // What was changed, one short phrase each; empty when the record was already sound.
  // A category whose catalogue is empty is left as it is (there is nothing to match).
  static std::vector<std::string> Apply(PlayerData& record, const Catalogue& catalogue);
  // The rules above, for tests and the soak: empty when they all hold.
  static std::string Check(const PlayerData& record, const Catalogue& catalogue);
};

}  // namespace zentoro
