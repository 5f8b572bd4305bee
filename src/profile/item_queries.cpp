/*
 * Answers questions about the current profile's items and carries out two of GameData's item
 * operations. Products are matched to owned records through OwnedOf, which gives null without a
 * profile, so callers need just one check. GetUseState splits products in two: ordinary ones are
 * judged by their record, server-side ones by the callbacks passed in, with the profile's counters
 * as fallback. EquipSlotDefault is the one function here that changes the inventory.
 */
#include "profile/item_queries.h"

#include <utility>
#include <vector>

#include "content/items/item_definition.h"
#include "content/rules/rule_state.h"
#include "profile/game_data.h"
#include "profile/inventory_names.h"
#include "profile/player_profile.h"

namespace riposte {

namespace {
ItemRecordPtr OwnedOf(const ShopItem* product) {
  const auto& profile = GameData::Profile();
  if (!profile || !product) return nullptr;
  return profile->GetInventory().FindById(product);
}
}  // namespace

bool ItemQueries::OwnsItem(const ShopItem* product, bool positiveCount) {
  if (!product) return false;
  const ItemRecordPtr item = OwnedOf(product);
  if (!item) return false;
  // A record with a count of 0 still counts as owned unless a positive count is asked for.
  return !positiveCount || item->Count() > 0;
}

bool ItemQueries::IsUsable(const ItemRecord* item) {
  if (!item) return false;
  // The end itself is no longer waiting: with a timer end of 100, the item is held back at 99 and
  // usable at 100. An upgraded item is usable throughout.
  if (GameData::GetClock() < item->TimerEnd()) return item->IsUpgraded();
  return true;
}

bool ItemQueries::IsTimerRunning(const ItemRecord* item) {
  return item && GameData::GetClock() < item->TimerEnd();
}

bool ItemQueries::CanUpgrade(const ItemRecord* item) {
  return item && item->HasGradeSteps() && !item->IsAtLastGrade();
}

bool ItemQueries::IsOfferedNew(const ShopItem* product, const ItemRecord* item) {
  return product && !item && product->Bonus > 0;
}

std::pair<bool, bool> ItemQueries::GetUseState(const ShopItem* product, const ServerItems& items) {
  std::pair<bool, bool> state{false, false};
  if (!product) return state;
  const bool server = product->Category == kServerGroups[0] || product->Category == kServerGroups[1];
  if (!server) {
    if (const ItemRecordPtr item = OwnedOf(product)) {
      state.first = IsUsable(item.get());
      state.second = item->Equipped();
    }
    return state;
  }
  // The first fight definition's id is the key where there is one, otherwise the product's own id.
  // The consumable count further down is asked by product id, not by this key.
  const std::string key =
      !product->FightDefinitions.empty() && product->FightDefinitions.front()
          ? product->FightDefinitions.front()->GetId()
          : product->Id;
  const std::optional<std::string> category = items.findCategory ? items.findCategory(key) : std::nullopt;
  if (category) {
    state.first = items.consumableCount && items.consumableCount(product->Id) > 0;
    // Just the first three categories have a selected id to compare with, so an "emote" entry is
    // never reported as selected.
    for (int i = 0; i < 3; ++i) {
      if (*category == kCategories[i]) state.second = items.selectedId && key == items.selectedId(i);
    }
    return state;
  }
  // Without an index entry, or without a category source, the item is usable, and a profile
  // counter above 0 under its key marks it as selected.
  state.first = true;
  const auto& profile = GameData::Profile();
  state.second = key != kNeverSelectedKey && profile && profile->GetCounter(key) > 0;
  return state;
}

// --- GameData's item operations ---

std::vector<std::shared_ptr<ItemDefinition>> GameData::GetItemList(const ShopItem* product, bool fromOwned) {
  if (!product) return {};
  // A product the player does not own falls through to the catalogue's own perk list.
  if (fromOwned) {
    if (const ItemRecordPtr item = OwnedOf(product)) return item->Perks();
  }
  return product->Perks;
}

bool GameData::EquipSlotDefault(const ShopItemPtr& product) {
  const auto& profile = GameData::Profile();
  if (!product || !profile) return false;
  namespace n = inventory_names;
  std::string slot;
  for (const char* group : n::kEquipmentCategories) {
    if (product->Category == group) slot = product->Category;
  }
  // A shield is known by its subcategory, so its default is looked up under "shield" and not under
  // "special".
  if (slot.empty() && product->Category == n::kSlotCategory && product->SubCategory == n::kSlotSubCategory) {
    slot = product->SubCategory;
  }
  // A product outside the equipment slots has no default to put on. Its slot is emptied instead,
  // and the answer is false although the loadout may have changed.
  if (slot.empty()) {
    profile->UnequipSlot(*product);
    return false;
  }
  const std::string id = RuleState::GetDefaultItem(slot);
  if (id.empty()) return false;
  const ItemRecordPtr item = profile->GetInventory().FindItem(id);
  if (!item || !item->Definition()) return false;
  profile->GetInventory().Equip(item->Definition(), true);
  // The answer is read from the record after the equip call, so true means the default item really
  // is equipped.
  return item->Equipped();
}

}  // namespace riposte
