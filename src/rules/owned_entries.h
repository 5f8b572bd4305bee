#pragma once
// The owned items' perks with one entry per name: per owned item its first perk whose flag is
// clear, skipped when a perk of that name is already collected.
#include <memory>
#include <vector>

#include "content/items/item_definition.h"

namespace riposte {

class ItemRecord;

// An entry whose flag is set is held back from the collection.
inline bool IsEntryActive(const ItemDefinition& entry) { return !entry.flag; }

// Bound to the entry just picked: true for a collected entry of the same name (exact text).
class SameEntryName {
 public:
  explicit SameEntryName(const ItemDefinition& picked) : picked_(picked) {}
  bool operator()(const std::shared_ptr<ItemDefinition>& candidate) const {
    return candidate != nullptr && candidate->GetId() == picked_.GetId();
  }

 private:
  const ItemDefinition& picked_;
};

// In the owned items' order; an item without a definition or without an active perk adds none.
std::vector<std::shared_ptr<ItemDefinition>> CollectOwnedEntries(
    const std::vector<std::shared_ptr<ItemRecord>>& owned);

}  // namespace riposte
