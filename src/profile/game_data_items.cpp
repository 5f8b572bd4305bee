// The owned-item operations of the game object: find, equip, use, sell and remove records of the
// current profile's inventory, with the default item of an equipment kind as the fallback.
#include <algorithm>
#include <limits>

#include "content/rules/rule_state.h"
#include "foundation/log.h"
#include "profile/game_data.h"
#include "profile/inventory.h"
#include "profile/inventory_names.h"
#include "profile/player_profile.h"

namespace riposte {

namespace {

// The default item id of the definition's equipment kind; empty for a kind without one.
std::string DefaultItemOf(const ShopItem& definition) {
  namespace n = inventory_names;
  for (const char* kind : n::kEquipmentCategories) {
    if (definition.Category == kind) return RuleState::GetDefaultItem(definition.Category);
  }
  // This kind is matched on category and subcategory together, and its default is looked up by the
  // subcategory, not by the category as above.
  if (definition.Category == n::kSlotCategory && definition.SubCategory == n::kSlotSubCategory) {
    return RuleState::GetDefaultItem(definition.SubCategory);
  }
  return std::string();
}

}  // namespace

ItemRecordPtr GameData::FindInventoryItem(const std::string& id) {
  const auto& profile = Profile();
  return profile ? profile->GetInventory().FindItem(id) : nullptr;
}

// Recomputes the variant for the current level, hands a consumable to UseItem, then stores the
// state on the record. With apply false it ends there and answers true; with apply true the
// profile's answer is returned.
bool GameData::SetEquipped(const ItemRecordPtr& record, bool equip, bool apply) {
  const auto& profile = Profile();
  if (!record || !profile) return false;
  record->RecomputeVariant(profile->GetLevel());
  const bool consume = record->Definition() && record->Definition()->Consumable;
  // The whole count goes to UseItem and its result is not looked at: a consumable ends up
  // unequipped even when UseItem refuses it.
  if (consume) UseItem(record, record->Count());
  equip = equip && !consume;
  Log::Info(std::string("Owned item ") + (equip ? "equipped: " : "unequipped: ") + record->Id());
  record->SetEquipped(equip);
  return apply ? profile->EquipItem(record, equip) : true;
}

bool GameData::UseItem(const ItemRecordPtr& record, std::int32_t count) {
  const auto& profile = Profile();
  if (!record || !profile) return false;
  // Limits the request to what is owned: asking for 5 of 3 uses 3. A count below 1, asked or
  // owned, stops before anything changes.
  count = std::min(count, record->Count());
  if (count < 1) {
    Log::Info("Nothing left to use of " + record->Id());
    return false;
  }
  if (!record->Definition() || record->Definition()->Category != kEnergyRefillKind) {
    Log::Info("Not an item that can be used: " + record->Id());
    return false;
  }
  // One refill is made whatever the count is, while the record loses the full count.
  profile->RefillEnergy();
  record->SetCount(record->Count() - count);
  profile->RequestSave(false);
  return true;
}

void GameData::EquipDefaultOfKind(const ShopItemPtr& definition) {
  if (!definition) return;
  const std::string id = DefaultItemOf(*definition);
  if (id.empty()) return;
  // A default item that is not owned gives a null record, which SetEquipped answers with false.
  SetEquipped(FindInventoryItem(id), true, true);
}

void GameData::UnequipItem(const ShopItemPtr& definition) {
  const auto& profile = Profile();
  if (profile && definition) profile->UnequipSlot(*definition);
}

void GameData::UnequipOthersOfKind(const ShopItemPtr& definition) {
  const auto& profile = Profile();
  if (!profile || !definition) return;
  for (const ItemRecordPtr& record : profile->GetInventory().FindByCategory(definition->Category, std::string(), false)) {
    if (record->Equipped() && record->Id() != definition->Id) SetEquipped(record, false, true);
  }
}

bool GameData::GiveItemAndSave(const ShopItemPtr& definition, std::int32_t count) {
  const auto& profile = Profile();
  if (!profile) return false;
  ItemRecordPtr record = GiveItem(definition, count, 0, false, true);
  if (!record) return false;
  return profile->EquipItem(record, false);
}

bool GameData::ResetItemTimer(const ShopItemPtr& definition) {
  const auto& profile = Profile();
  if (!profile || !definition) return false;
  ItemRecordPtr record = FindInventoryItem(definition->Id);
  if (!record) {
    Log::Info("No owned item to reset the timer of: " + definition->Id);
    return false;
  }
  record->SetTimerEnd(0);
  record->SetTargetLevel(-1);
  // A locked definition keeps its Available value; only the timer and the target level of its
  // record are reset.
  if (!definition->IsLocked()) definition->Available = true;
  return profile->EquipItem(record, false);
}

bool GameData::SellItems(const ShopItemPtr& definition, std::int32_t count) {
  const auto& profile = Profile();
  if (!profile || !definition) return false;
  ItemRecordPtr record = FindInventoryItem(definition->Id);
  if (record) {
    count = std::min(count, record->Count());
    if (count > 0) {
      std::int64_t earned = 0;
      // A sale that would wrap the coins is refused before anything changes.
      if (__builtin_mul_overflow(definition->GetSellPrice(), static_cast<std::int64_t>(count), &earned) ||
          !AddCoins(earned)) {
        Log::Error("The sale of " + definition->Id + " would overflow the coins and was refused");
        return false;
      }
      // The coins are added first, so a refused sale leaves the record whole. With 3 owned, a
      // request for 5 at a price of 40 adds 120 coins and removes 3.
      RemoveItems(record, count);
      if (const auto& refresh = GetPurchaseHooks().refreshHub) refresh();
      return true;
    }
  }
  Log::Info("Nothing owned to sell: " + definition->Id);
  return false;
}

void GameData::RemoveItems(const ItemRecordPtr& record, std::int32_t count) {
  const auto& profile = Profile();
  if (!record || !profile) return;
  // The inner max keeps the upper bound at 0 or more, as std::clamp is undefined when it lies
  // below the lower one. With 3 owned, a count of 10 gives 3 and -2 gives 0.
  const std::int32_t removed = std::clamp(count, 0, std::max(0, record->Count()));
  if (removed == 0) return;
  record->SetCount(record->Count() - removed);
  profile->RequestSave(false);
  if (record->Count() > 0) return;
  const ShopItemPtr definition = record->Definition();
  if (!definition) return;
  const ItemRecordPtr owned = FindInventoryItem(definition->Id);
  if (!owned || !owned->Equipped()) return;
  definition->RestoreAvailable();
  // The emptied record is unequipped before the default is equipped. For a consumable, SetEquipped
  // calls UseItem with a count of 0, which stops there without a refill.
  SetEquipped(record, false, true);
  EquipDefaultOfKind(definition);
}

}  // namespace riposte
