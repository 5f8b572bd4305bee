/*
 * Extends a fighter's loadout with two variant items that come from the online player state.
 * Construction fills them through LoadoutSources when the loadout is on the player's side. The
 * slot, item list, save and restore methods then add the variants to what FighterLoadout does.
 * They live in their own two members, so any new slot operation has to treat them separately.
 */
#include "fight/loadout/player_loadout.h"

#include "content/items/shop_item.h"
#include "content/rules/stat_table.h"
#include "fight/loadout/loadout_sources.h"
#include "foundation/log.h"
#include "foundation/random/random_utils.h"
#include "data/xml_utils.h"

namespace riposte {

PlayerLoadout::PlayerLoadout() { FillFromPlayerState(); }

PlayerLoadout::PlayerLoadout(const FighterLoadout& source) {
  // Copying comes first: the fill tests isPlayer and writes into stats, so it has to work on the
  // finished copy.
  CopyFrom(source);
  FillFromPlayerState();
}

// Turns the two extra item ids into fresh instances of their catalogue items. An empty id, or one
// the catalogue does not know, leaves the slot as it was.
void PlayerLoadout::FillFromPlayerState() {
  if (!isPlayer) return;
  const LoadoutSources& src = LoadoutSources::Get();
  const std::string id1 = src.firstExtraItemId();
  if (!id1.empty()) {
    if (ShopItemPtr definition = src.catalogItem(id1)) variantSlot1 = definition->NewInstance();
  }
  if (variantSlot1) {
    const std::optional<float> x = src.contentItemNumber(id1);
    // A missing number counts as 0 and a fraction is cut off, so 3.9 becomes 3.
    const auto value = static_cast<int32_t>(x.value_or(0.0f));
    variantSlot1->Stats.Set(loadout_names::kVariantStat, value, false);
    if (!stats) stats = std::make_shared<StatTable>();
    // Written to the loadout as well as the item, so the stat can be read before the first
    // RefreshStats. That call clears this copy and works the stats out again.
    stats->Set(loadout_names::kVariantStat, value, false);
    // No value keeps the instance's own definitions, while an empty list replaces them with none.
    if (auto effects = src.contentItemEffects(id1)) variantSlot1->FightDefinitions = *effects;
  }
  const std::string id2 = src.secondExtraItemId();
  // The second item is a consumable and appears only while at least one is left. Unlike the first,
  // it sets no variant stat.
  if (!id2.empty() && src.consumableCount(id2) > 0) {
    if (ShopItemPtr definition = src.catalogItem(id2)) variantSlot2 = definition->NewInstance();
  }
  if (variantSlot2) {
    if (auto effects = src.contentItemEffects(id2)) variantSlot2->FightDefinitions = *effects;
  }
}

ShopItemPtr PlayerLoadout::GetSlotItem(const std::string& slotKey, const std::string& subKey) const {
  if (slotKey == loadout_names::kSlotG) {
    if (subKey == loadout_names::kVariantSub1) return variantSlot1;
    if (subKey == loadout_names::kVariantSub2) return variantSlot2;
  }
  return FighterLoadout::GetSlotItem(slotKey, subKey);
}

void PlayerLoadout::SetSlotItem(const std::string& slotKey, ShopItemPtr item) {
  // A null item changes neither variant. The item is copied into the variant slot, not moved,
  // because the base class still receives it below.
  if (slotKey == loadout_names::kSlotG && item) {
    if (item->GetSubKey() == loadout_names::kVariantSub1) {
      variantSlot1 = item;
    } else if (item->GetSubKey() == loadout_names::kVariantSub2) {
      variantSlot2 = item;
    }
  }
  FighterLoadout::SetSlotItem(slotKey, std::move(item));
}

std::vector<ShopItemPtr> PlayerLoadout::GetItems() const {
  std::vector<ShopItemPtr> items = FighterLoadout::GetItems();
  if (variantSlot1) items.push_back(variantSlot1);
  if (variantSlot2) items.push_back(variantSlot2);
  return items;
}

void PlayerLoadout::SaveSlots(SlotRecord& record) const {
  FighterLoadout::SaveSlots(record);
  record.variant1 = variantSlot1;
  record.variant2 = variantSlot2;
}

// Null variants are restored too, so a variant put on after the save is taken off again.
void PlayerLoadout::RestoreSlots(const SlotRecord& record) {
  FighterLoadout::RestoreSlots(record);
  variantSlot1 = record.variant1;
  variantSlot2 = record.variant2;
}

std::shared_ptr<FighterLoadout> PlayerLoadout::Clone() const {
  // The cast picks the constructor that takes a FighterLoadout, which refills the variants from
  // the current player state. Only a slot still empty after that takes the source's item, and the
  // two loadouts then share that instance.
  auto copy = std::make_shared<PlayerLoadout>(static_cast<const FighterLoadout&>(*this));
  // A copy made off the player's side does not refill: keep the source's extra items.
  if (!copy->variantSlot1) copy->variantSlot1 = variantSlot1;
  if (!copy->variantSlot2) copy->variantSlot2 = variantSlot2;
  return copy;
}

bool PlayerLoadout::IsVariantSlot1NonDefault() const {
  if (!variantSlot1) return false;
  return variantSlot1->Id != LoadoutSources::Get().defaultItemId(loadout_names::kVariantSub1);
}

int32_t PlayerLoadout::RollVariantBonus() const {
  if (!isPlayer) return 0;
  const LoadoutSources& src = LoadoutSources::Get();
  // The range follows the player state's first extra item, not variantSlot1, so an item set
  // through SetSlotItem does not change it. Without a range the bonus is 0. Each call draws again,
  // so keep the result if it has to stay the same.
  const auto range = src.variantBonusRange(src.firstExtraItemId());
  if (!range) return 0;
  return RandomUtils::Range(range->first, range->second);
}

}  // namespace riposte
