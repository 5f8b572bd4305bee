/*
 * Reduces each owned record to one candidate perk and checks it against the result built so far,
 * so the earlier item wins a shared id.
 */
#include "rules/owned_entries.h"

#include <algorithm>

#include "content/items/shop_item.h"
#include "profile/item_record.h"

namespace riposte {

std::vector<std::shared_ptr<ItemDefinition>> CollectOwnedEntries(
    const std::vector<std::shared_ptr<ItemRecord>>& owned) {
  std::vector<std::shared_ptr<ItemDefinition>> result;
  for (const auto& item : owned) {
    if (!item || !item->GetDefinition()) continue;
    const auto& perks = item->GetDefinition()->Perks;
    const auto first = std::find_if(perks.begin(), perks.end(), [](const std::shared_ptr<ItemDefinition>& entry) {
      return entry != nullptr && IsEntryActive(*entry);
    });
    if (first == perks.end()) continue;
    // A duplicate ends this item's turn: with active perks A and B and A already collected, B is
    // not tried.
    if (std::any_of(result.begin(), result.end(), SameEntryName(**first))) continue;
    result.push_back(*first);
  }
  return result;
}

}  // namespace riposte
