/*
 * Answers the rules' questions from the live game state. The current profile is fetched anew in
 * each method that needs it, so a profile switch needs no reinstall. Without one, some methods
 * defer to the RuleHooks base answer and others return false, zero, null or an empty result. Set
 * and group queries go to the shop catalog and the game data without checking for a profile.
 */
#include "profile/profile_rule_hooks.h"

#include <algorithm>


#include "content/items/shop_catalog.h"
#include "profile/game_data.h"
#include "profile/inventory.h"
#include "profile/inventory_names.h"
#include "profile/item_record.h"
#include "profile/map_node.h"
#include "profile/player_profile.h"

namespace riposte {

int ProfileRuleHooks::GetLevel() const {
  const auto& profile = GameData::Profile();
  return profile ? profile->GetLevel() : RuleHooks::GetLevel();
}

bool ProfileRuleHooks::HasPlayer() const { return GameData::Profile() != nullptr; }

int ProfileRuleHooks::GetPriceExponent() const {
  const auto& profile = GameData::Profile();
  return profile ? profile->GetCoinScale() : RuleHooks::GetPriceExponent();
}

bool ProfileRuleHooks::IsAlternateMode() const {
  const auto& profile = GameData::Profile();
  return profile && profile->IsAlternateMode();
}

bool ProfileRuleHooks::IsKeyKnown(const std::string& key) const {
  const auto& profile = GameData::Profile();
  return profile ? profile->IsEmptyOrKnown(key) : RuleHooks::IsKeyKnown(key);
}

// A record with a count of 0 does not count as owned, whereas FindOwnedItem returns such a record
// as it is.
bool ProfileRuleHooks::OwnsItem(const std::string& itemId) const {
  const auto& profile = GameData::Profile();
  if (!profile) return false;
  const ItemRecordPtr record = profile->GetInventory().FindItem(itemId);
  return record && record->Count() > 0;
}

// Builds a record on the caller's save node without adding it to the inventory. The checks come
// before any write, so a refused call leaves the node untouched.
std::shared_ptr<ItemRecord> ProfileRuleHooks::CreateItemRecord(const std::shared_ptr<ShopItem>& item,
                                                               pugi::xml_node saveNode, int32_t level) const {
  if (!GameData::Profile() || !item || !saveNode) return nullptr;
  // The record is the item's: its id goes into the save node it reads.
  pugi::xml_attribute id = saveNode.attribute(inventory_names::kItemIdAttribute);
  // A reused node keeps its one id attribute and just gets a new value; a second attribute of the
  // same name would be shadowed by the first.
  if (!id) id = saveNode.append_attribute(inventory_names::kItemIdAttribute);
  id.set_value(item->Id.c_str());
  auto record = std::make_shared<ItemRecord>(saveNode);
  record->SetDefinition(item);
  // Starting values replace whatever a reused node held: one unit, not equipped, no timer and no
  // target level.
  record->SetEquipped(false);
  record->SetCount(1);
  record->SetLevel(level);
  record->SetTimerEnd(0);
  record->SetTargetLevel(0);
  return record;
}

// Empty both without a profile and when the inventory has nothing to pick, so callers can't tell
// the two apart.
std::optional<OwnedItemPick> ProfileRuleHooks::PickRandomOfCategory(const std::string& category) const {
  const auto& profile = GameData::Profile();
  if (!profile) return std::nullopt;
  const ItemRecordPtr record = profile->GetInventory().PickRandomOfCategory(category);
  if (!record) return std::nullopt;
  return OwnedItemPick{record, record->Definition(), record->Level()};
}

// The clock is reported only while a profile exists; otherwise time stands at 0.
int64_t ProfileRuleHooks::GetGameTime() const { return GameData::Profile() ? GameData::GetClock() : 0; }

void ProfileRuleHooks::RefreshOwnedVariants() const {
  if (const auto& profile = GameData::Profile()) profile->GetInventory().RefreshVariants();
}

bool ProfileRuleHooks::IsSetEquipped(const std::string& setName) const {
  return ShopCatalog::Instance().GetItemSets().IsSetEquipped(setName);
}

int64_t ProfileRuleHooks::GetStoredCount(const std::string& name) const {
  const auto& profile = GameData::Profile();
  return profile ? profile->GetStoredCount(name) : 0;
}

std::shared_ptr<RegistryItem> ProfileRuleHooks::FindOwnedItem(const std::string& itemId) const {
  const auto& profile = GameData::Profile();
  return profile ? profile->GetInventory().FindItem(itemId) : nullptr;
}

bool ProfileRuleHooks::GroupContains(const std::string& group, const std::string& id) const {
  // Asked on fight events: a miss is an answer, not worth a log line.
  const EntryGroupPtr found = GameData::FindGroupByName(group);
  if (found == nullptr) return false;
  // Null entries in a group are skipped, and ids must match exactly, including case.
  return std::any_of(found->Entries.begin(), found->Entries.end(),
                     [&id](const ItemEntryPtr& entry) { return entry && entry->GetId() == id; });
}

bool ProfileRuleHooks::IsItemEquipped(const std::string& itemId) const {
  const auto& profile = GameData::Profile();
  const ItemRecordPtr record = profile ? profile->GetInventory().FindItem(itemId) : nullptr;
  return record && record->Equipped();
}

std::vector<std::shared_ptr<RegistryItem>> ProfileRuleHooks::GetEquippedItems() const {
  std::vector<std::shared_ptr<RegistryItem>> list;
  const auto& profile = GameData::Profile();
  if (!profile) return list;
  // The list shares the inventory's own records, seen through their base type, so a change made
  // through it reaches the player's item.
  for (const ItemRecordPtr& record : profile->GetInventory().GetEquippedItems()) list.push_back(record);
  return list;
}


}  // namespace riposte
