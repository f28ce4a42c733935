/*
 * Brings the three item lists and the coin balance into a playable state, and can test that state
 * without changing it. Apply edits the record in place, list by list, and collects a phrase for
 * what it changed. Check is the read-only counterpart and reports just the first broken rule.
 */
#include "game/economy/RecordRepair.h"

namespace zentoro {

namespace {

void RepairList(const char* name, std::vector<Item>& list, const std::vector<int>& prices,
                std::vector<std::string>& changes) {
  // Length is settled before the flags, since cutting the list can remove the equipped item. With
  // 3 prices, 5 items lose the last two; with 4 prices, 2 items gain entries 2 and 3 at their
  // catalogue prices. Items already there keep their stored price.
  if (!prices.empty() && list.size() != prices.size()) {
    changes.push_back(std::string(name) + " had " + std::to_string(list.size()) +
                      " items for a catalogue of " + std::to_string(prices.size()));
    if (list.size() > prices.size()) list.resize(prices.size());
    for (size_t i = list.size(); i < prices.size(); ++i)
      list.push_back(Item{prices[i], false, false});
  }
  if (list.empty()) return;
  int equipped = -1;
  int extra = 0;
  for (size_t i = 0; i < list.size(); ++i) {
    Item& item = list[i];
    if (!item.m_IsEquiped) continue;
    // With equipped flags on 0 (unowned), 2 and 3 (both owned), 0 and 3 are cleared, item 2 stays
    // and extra ends at 2.
    if (!item.m_IsPurchased || equipped >= 0) {
      item.m_IsEquiped = false;  // not owned, or a second one in use
      ++extra;
      continue;
    }
    equipped = static_cast<int>(i);
  }
  if (equipped >= 0) {
    if (extra > 0)
      changes.push_back(std::string(name) + " had " + std::to_string(extra) +
                        " more in use than the one it may; kept item " + std::to_string(equipped));
    return;
  }
  // Reached when no owned item was equipped. Flags cleared above get no phrase of their own; the
  // one below covers them.
  size_t pick = 0;
  while (pick < list.size() && !list[pick].m_IsPurchased) ++pick;
  if (pick == list.size()) {
    pick = 0;
    list[0].m_IsPurchased = true;  // item 0 is free in every catalogue
  }
  list[pick].m_IsEquiped = true;
  changes.push_back(std::string(name) + " had no owned item in use; put item " +
                    std::to_string(pick) + " in use");
}

std::string CheckList(const char* name, const std::vector<Item>& list,
                      const std::vector<int>& prices) {
  if (!prices.empty() && list.size() != prices.size())
    return std::string(name) + " does not match its catalogue";
  int equipped = 0;
  for (const Item& item : list) {
    if (item.m_IsEquiped && !item.m_IsPurchased)
      return std::string(name) + ": an unowned item in use";
    equipped += item.m_IsEquiped;
  }
  if (equipped != 1) return std::string(name) + ": " + std::to_string(equipped) + " items in use";
  return {};
}

}  // namespace

std::vector<std::string> RecordRepair::Apply(PlayerData& record, const Catalogue& catalogue) {
  std::vector<std::string> changes;
  RepairList("m_Balls", record.m_Balls, catalogue.balls, changes);
  RepairList("m_Stadiums", record.m_Stadiums, catalogue.stadiums, changes);
  RepairList("m_Obstacles", record.m_Obstacles, catalogue.obstacles, changes);
  if (record.m_Coins < 0) {
    // The phrase is built before the reset so that it carries the old balance.
    changes.push_back("m_Coins was " + std::to_string(record.m_Coins) + "; set to 0");
    record.m_Coins = 0;
  }
  return changes;
}

std::string RecordRepair::Check(const PlayerData& record, const Catalogue& catalogue) {
  // All three checks run while the list is built; the loop then picks the first problem in ball,
  // stadium, obstacle order.
  for (std::string problem : {CheckList("m_Balls", record.m_Balls, catalogue.balls),
                              CheckList("m_Stadiums", record.m_Stadiums, catalogue.stadiums),
                              CheckList("m_Obstacles", record.m_Obstacles, catalogue.obstacles)})
    if (!problem.empty()) return problem;
  if (record.m_Coins < 0) return "negative coins";
  return {};
}

}  // namespace zentoro
