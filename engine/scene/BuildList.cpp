/*
 * Keeps scene builders in the order added, so an entry's position is its build index.
 */
#include "engine/scene/BuildList.h"

namespace zen {

void BuildList::Add(std::string name, Builder builder) {
  entries_.push_back(Entry{std::move(name), std::move(builder)});
}

void BuildList::AddAlias(std::string alias, std::string name) {
  aliases_[std::move(alias)] = std::move(name);
}

int BuildList::IndexOf(std::string_view name) const {
  std::string_view target = name;
  // An alias wins over a scene of the same name and is followed once.
  if (auto it = aliases_.find(name); it != aliases_.end()) target = it->second;
  for (int i = 0; i < Count(); ++i)
    if (entries_[i].name == target) return i;
  return -1;
}

}  // namespace zen
