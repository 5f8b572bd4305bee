#include "profile/loadout_pools.h"

#include "foundation/random/random_utils.h"

namespace riposte {

LoadoutPtr LoadoutPool::RandomPick() const {
  if (Members.empty()) return nullptr;
  return Members[static_cast<std::size_t>(RandomUtils::Next(Count()))];
}

LoadoutPtr LoadoutPool::DrawFromDeck(std::set<std::int32_t>& used) const {
  if (Members.empty()) return nullptr;
  // Every index used: start a new deck rather than draw forever.
  if (used.size() >= Members.size()) used.clear();
  std::int32_t index = RandomUtils::Next(Count());
  while (used.count(index) != 0) index = RandomUtils::Next(Count());
  used.insert(index);
  return Members[static_cast<std::size_t>(index)];
}

}  // namespace riposte
