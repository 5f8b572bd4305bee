/*
 * Keeps the owned item records and moves them through equipping, timed expiry and perk reporting.
 * The record list is the master; the timed, expired and received lists share the same record
 * objects, so a change made through one is seen through the others. Equipping updates the loadout
 * first, then the record flags, then requests a save and tells the scripts about set perks. Timers
 * flow from the timed list through a common settling step, which raises events, fires the script
 * trigger and only afterwards repairs count, level and timer. Scripts read their subject from a
 * named slot, so a slot is filled before its trigger fires.
 */
#include "profile/inventory.h"

#include <algorithm>
#include <climits>

#include "content/items/item_definition.h"
#include "content/items/shop_catalog.h"
#include "content/rules/rule_hooks.h"
#include "content/rules/rule_state.h"
#include "fight/loadout/fighter_loadout.h"
#include "foundation/random/random_utils.h"
#include "profile/game_data.h"
#include "profile/game_services.h"
#include "profile/inventory_names.h"
#include "profile/player_profile.h"
#include "storage/stored_data.h"

namespace riposte {

// Ids are not forced to be unique, because AddRecord without replace appends unchecked. The
// earliest record wins and a later duplicate is not reachable by id.
ItemRecordPtr Inventory::FindItem(const std::string& id) const {
  for (const auto& record : items_) {
    if (record->Id() == id) return record;
  }
  return nullptr;
}

ItemRecordPtr Inventory::FindById(const ShopItem* item) const {
  return item ? FindItem(item->Id) : nullptr;
}

bool Inventory::HasItem(const ShopItem* item) const {
  ItemRecordPtr record = FindById(item);
  // A record may exist with count 0, for example while its item is still on its way, so finding
  // one does not prove ownership.
  return record && record->Count() > 0;
}

std::vector<ItemRecordPtr> Inventory::FindByCategory(const std::string& category, const std::string& sub,
                                                     bool availableOnly) const {
  std::vector<ItemRecordPtr> found;
  for (const auto& record : items_) {
    const ShopItemPtr& def = record->Definition();
    // A record not linked to a catalogue item has no category to compare and is left out. An empty
    // sub matches every subcategory.
    if (!def || def->Category != category) continue;
    if (!sub.empty() && def->SubCategory != sub) continue;
    if (availableOnly && !def->Available) continue;
    found.push_back(record);
  }
  return found;
}

ItemRecordPtr Inventory::PickRandomOfCategory(const std::string& category) const {
  std::vector<ItemRecordPtr> candidates;
  for (const auto& record : items_) {
    if (record->Definition() && record->Definition()->Category == category) candidates.push_back(record);
  }
  if (candidates.empty()) return nullptr;
  // With three candidates the valid indexes are 0 to 2; a draw of 3 is pulled back to 2 below.
  int32_t index = RandomUtils::Next(static_cast<int32_t>(candidates.size()));
  // The shared draw may answer n itself.
  index = std::clamp(index, 0, static_cast<int32_t>(candidates.size()) - 1);
  return candidates[static_cast<size_t>(index)];
}

std::vector<ItemRecordPtr> Inventory::GetEquippedItems() const {
  std::vector<ItemRecordPtr> equipped;
  for (const auto& record : items_) {
    if (record->Equipped()) equipped.push_back(record);
  }
  return equipped;
}

std::vector<ItemRecordPtr> Inventory::GetTimedItems() const {
  std::vector<ItemRecordPtr> timed;
  for (const auto& record : items_) {
    if (record->TimerEnd() > 0) timed.push_back(record);
  }
  return timed;
}

void Inventory::LoadItems(pugi::xml_node node, int32_t playerLevel) {
  for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
    // Comments and text between the elements are nodes too and must not become records.
    if (child.type() != pugi::node_element) continue;
    AddRecord(std::make_shared<ItemRecord>(child, playerLevel), false);
  }
}

bool Inventory::OwnDefaultItems(pugi::xml_node list, int32_t playerLevel) {
  bool changed = false;
  for (const auto& [category, id] : RuleState::DefaultItems()) {
    if (category.empty() || id.empty()) continue;
    const ShopItemPtr item = ShopCatalog::Instance().FindById(id);
    // The rule table and the catalogue must agree on the category, otherwise the item would be
    // worn in the wrong one.
    if (!item || item->Category != category) continue;
    ItemRecordPtr record = FindItem(id);
    if (!record) {
      // Without a list node no new record can be created, yet records already held are still
      // refilled and put on.
      if (!list) continue;
      record = AddRecord(std::make_shared<ItemRecord>(playerLevel, list, id, false, 1, -1, 0, -1, true,
                                                      std::string(ItemRecord::kElementName)),
                         false);
      record->SetDefinition(item);
      changed = true;
    } else if (record->Count() <= 0) {
      record->SetCount(1);
      changed = true;
    }
    // A name of its own: clang before 16 cannot capture a structured binding.
    const auto& wanted = category;
    // An equipped flag alone is not enough: a spent record, or one without a definition, does not
    // count as worn, so the default goes on.
    const bool worn = std::any_of(items_.begin(), items_.end(), [&wanted](const ItemRecordPtr& r) {
      return r->Equipped() && r->Count() > 0 && r->Definition() &&
             r->Definition()->Category == wanted;
    });
    if (!worn) {
      record->SetEquipped(true);
      changed = true;
    }
  }
  return changed;
}

std::string Inventory::OwnedDefaultOf(const std::string& category) const {
  const std::string id = RuleState::GetDefaultItem(category);
  if (id.empty()) return id;
  const ItemRecordPtr record = FindItem(id);
  // A spent or unlinked record gives an empty id, the same answer as a category without a default.
  return record && record->Count() > 0 && record->Definition() ? id : std::string();
}

void Inventory::NoteReceived(const ItemRecordPtr& record) {
  if (!record) return;
  std::vector<ItemRecordPtr>& list = record->IsUpgraded() ? received_level_ : received_;
  // Grants nobody loops over must not pile up for the whole session.
  if (list.size() >= kReceivedLimit) list.erase(list.begin());
  list.push_back(record);
  ItemReceived.Invoke(record);
}

ItemRecordPtr Inventory::AddRecord(ItemRecordPtr record, bool replace) {
  if (!record) return record;
  if (record->Definition() && record->Definition()->Category == inventory_names::kNewOnAddCategory) {
    record->Definition()->SetNew(true);
  }
  bool placed = false;
  if (replace) {
    for (auto& existing : items_) {
      if (existing->Id() == record->Id()) {
        existing = record;
        placed = true;
        break;
      }
    }
  }
  if (!placed) items_.push_back(record);
  // CheckTimers looks only at timed_, so a record that gets its timer after this point has to be
  // passed to TrackTimer.
  if (record->TimerEnd() > 0) timed_.push_back(record);
  return record;
}

void Inventory::Equip(const ShopItemPtr& item, bool commit) {
  if (!item) return;
  if (loadout_) loadout_->SetSlotItem(item->Category, item);
  if (!commit) return;
  // The active set perk must be read before the flags change; afterwards the perk being replaced
  // could no longer be told.
  const std::shared_ptr<ItemDefinition> active = ShopCatalog::Instance().GetItemSets().GetActiveSetPerk();
  const std::string oldPerk = active ? active->GetId() : std::string();
  ItemRecordPtr record = FindById(item.get());
  if (record && record->Count() > 0) {
    // The record itself can be among those cleared here, so its own flag is set after the loop.
    for (const auto& other : FindByCategory(item->Category, std::string(), true)) other->SetEquipped(false);
    record->SetEquipped(true);
    ApplyEquipped(record);
    RequestSave();
  }
  std::string newPerk;
  // Tested after the flags changed, so the answer reflects the new outfit. When the test fails
  // newPerk stays empty and only the old perk is reported.
  if (CheckSetPerk(item.get())) {
    if (const std::shared_ptr<ItemDefinition> perk = FirstSetPerk(item.get())) newPerk = perk->GetId();
  }
  NotifyPerkChange(oldPerk, true, newPerk, true);
}

void Inventory::Unequip(const ShopItemPtr& item, bool commit) {
  if (!item) return;
  ItemRecordPtr fallback = FindItem(RuleState::GetDefaultItem(item->Category));
  // Without a linked default to put on, nothing is taken off and the loadout stays as it was.
  if (!fallback || !fallback->Definition()) return;
  if (loadout_) loadout_->SetSlotItem(fallback->Definition()->Category, fallback->Definition());
  if (!commit) return;
  // The set-perk test is taken before and after the change; only a step from passing to failing is
  // reported as a lost perk.
  const bool hadSet = CheckSetPerk(item.get());
  ItemRecordPtr record = FindById(item.get());
  if (record) {
    record->SetEquipped(false);
    // Clearing comes first on purpose: when the item is itself the default, both pointers name one
    // record and it ends up worn.
    fallback->SetEquipped(true);
    ApplyEquipped(fallback);
    RequestSave();
  }
  if (hadSet && !CheckSetPerk(item.get())) {
    const std::shared_ptr<ItemDefinition> perk = FirstSetPerk(item.get());
    NotifyPerkChange(perk ? perk->GetId() : std::string(), true, std::string(), false);
  }
}

void Inventory::BindDefinitions(const std::vector<ShopItemPtr>& items) {
  // The bound list is rebuilt from scratch, so entries of an earlier binding do not linger.
  if (loadout_) loadout_->boundItems.clear();
  for (const auto& item : items) {
    if (!item) continue;
    ItemRecordPtr record = FindItem(item->Id);
    if (!record) continue;
    record->SetDefinition(item);
    if (loadout_ && record->Equipped() && item->Category == inventory_names::kBoundCategory) {
      loadout_->boundItems.push_back(item);
    }
  }
  // Runs after the links are set, so the variants are computed with the new definitions in place.
  RefreshVariants();
}

void Inventory::RefreshVariants() {
  const int32_t level = PlayerLevel();
  for (const auto& record : items_) record->RecomputeVariant(level);
}

void Inventory::NormalizeLevel(ItemRecord& record) {
  const ShopItemPtr& def = record.Definition();
  if (!def || record.Level() == def->ItemLevel) return;
  // The marker is set before the levels are examined, so a record that keeps its level is marked
  // too. Settle later uses it to choose the expired list.
  record.SetStateText(inventory_names::kItemStateMarker);
  const std::vector<ShopItemLevel> levels = def->GetLevels();
  // Without levels there is nothing to move onto.
  if (levels.empty()) return;
  const int32_t level = record.Level();
  int32_t highest = INT32_MIN;
  bool haveAbove = false;
  int32_t smallestAbove = 0;
  for (const auto& entry : levels) {
    if (entry.Values.ItemLevel == level) return;
    highest = std::max(highest, entry.Values.ItemLevel);
    if (entry.Values.ItemLevel > level && (!haveAbove || entry.Values.ItemLevel < smallestAbove)) {
      smallestAbove = entry.Values.ItemLevel;
      haveAbove = true;
    }
  }
  // For item levels 5, 10 and 15, a record at 7 moves to 10, while one at 20 has nothing above it
  // and drops to 15.
  record.SetLevel(haveAbove ? smallestAbove : highest);
  record.RecomputeVariant(PlayerLevel());
}

void Inventory::NormalizeLevels() {
  for (const auto& record : items_) NormalizeLevel(*record);
}

void Inventory::CheckTimers() {
  RunProcessCompletion();
  const int64_t now = GameData::GetClock();
  std::vector<ItemRecordPtr> batch;
  bool expired = false;
  // A listener may add records: walk a copy, remove after the pass.
  const std::vector<ItemRecordPtr> timed = timed_;
  for (const auto& record : timed) {
    // The timer was cleared elsewhere, so the record is only dropped from the list. It still
    // appears in the batch sent to ItemsExpired if another record expired in this pass.
    if (record->TimerEnd() <= 0) {
      batch.push_back(record);
    } else if (record->TimerEnd() <= now) {
      ExpireItem(record);
      batch.push_back(record);
      expired = true;
    }
  }
  if (batch.empty()) return;
  if (expired) ItemsExpired.Invoke(batch);
  for (const auto& record : batch) {
    // Looked up afresh, since listeners and scripts may have changed timed_ during the pass and
    // the record may already be gone.
    auto at = std::find(timed_.begin(), timed_.end(), record);
    if (at != timed_.end()) timed_.erase(at);
  }
}

void Inventory::ExpireItem(const ItemRecordPtr& record) {
  if (!record) return;
  Settle(record, false);
}

void Inventory::MakePermanent(const ItemRecordPtr& record) {
  if (!record) return;
  // Bought out: the rental's timer must not end it again.
  const auto at = std::find(timed_.begin(), timed_.end(), record);
  if (at != timed_.end()) timed_.erase(at);
  Settle(record, true);
}

void Inventory::Settle(const ItemRecordPtr& record, bool boughtOut) {
  // Filed before any event or trigger, so listeners and scripts already find the record in its
  // expired list.
  if (record->StateText() == inventory_names::kItemStateMarker) {
    expired_marked_.push_back(record);
  } else {
    expired_.push_back(record);
  }
  if (!boughtOut) ItemExpired.Invoke(record);
  GameServices& services = GameServices::Current();
  // The slot is overwritten on each settling, with an empty id for an unlinked record, so a script
  // does not see the previous item.
  services.SetScriptSlot(kItemSlot, record->Definition() ? record->Definition()->Id : std::string());
  if (services.FireTrigger(kTriggerItemExpired)) services.RunPendingScripts();
  // A delivery arriving with count 0 becomes count 1 without a timer. A record that already had a
  // count keeps its end time here unless it was bought out.
  if (record->Count() <= 0 || boughtOut) {
    if (record->Count() <= 0) record->SetCount(1);
    record->SetTimerEnd(-1);
  }
  // Completes a pending upgrade: level 3 with target 5 becomes 5. A target of 0 or one already
  // reached changes nothing.
  if (record->TargetLevel() > 0 && record->Level() < record->TargetLevel()) {
    record->SetLevel(record->TargetLevel());
    record->SetTimerEnd(-1);
  }
  // Must follow the level change, because the variant is recomputed from the record's final state.
  record->RecomputeVariant(PlayerLevel());
  if (boughtOut) MadePermanent.Invoke(record);
  RequestSave();
}

void Inventory::CollectPerkSlots(const std::string& perkId, std::set<std::string>& slots) const {
  for (const auto& record : items_) {
    if (!record->Equipped() || !record->Definition() || !record->HasPerk(perkId)) continue;
    const ShopItem& def = *record->Definition();
    bool equipment = false;
    for (const char* category : inventory_names::kEquipmentCategories) equipment = equipment || def.Category == category;
    if (equipment) {
      // Equipment reports its category, the one special category its subcategory, and other items
      // nothing. The set merges repeats.
      slots.insert(def.Category);
    } else if (def.Category == inventory_names::kSlotCategory && def.SubCategory == inventory_names::kSlotSubCategory) {
      slots.insert(def.SubCategory);
    }
  }
}

bool Inventory::NotifyPerkChange(const std::string& oldPerk, bool reportOld, const std::string& newPerk,
                                 bool reportNew) {
  if (oldPerk.empty() && newPerk.empty()) return true;
  GameServices& services = GameServices::Current();
  if (!oldPerk.empty() && reportOld && oldPerk != newPerk) {
    services.SetScriptSlot(kPerkSlot, oldPerk);
    // The pending scripts run before the slot is reused below; otherwise they would read the new
    // perk's id instead of the old one.
    if (services.FireTrigger(kTriggerPerkOff)) services.RunPendingScripts();
  }
  // With no new perk the answer is true; with one that is not to be reported it is false.
  if (newPerk.empty() || !reportNew) return newPerk.empty();
  services.SetScriptSlot(kPerkSlot, newPerk);
  if (services.FireTrigger(kTriggerPerkOn)) {
    services.RunPendingScripts();
    return true;
  }
  return false;
}

std::vector<std::shared_ptr<ItemDefinition>> Inventory::GetItemList(const ShopItem* item) const {
  if (!item) return {};
  // A held record decides even when its count is 0; the catalogue's perks serve only when there is
  // no record.
  if (const ItemRecordPtr record = FindById(item)) return record->Perks();
  return item->Perks;
}

std::shared_ptr<ItemDefinition> Inventory::FirstSetPerk(const ShopItem* item) const {
  for (const std::shared_ptr<ItemDefinition>& perk : GetItemList(item)) {
    // Plain perks are passed over, so the first remaining entry in list order stands for the set.
    if (perk && !perk->plainPerk) return perk;
  }
  return nullptr;
}

bool Inventory::CheckSetPerk(const ShopItem* item) const {
  const std::shared_ptr<ItemDefinition> perk = FirstSetPerk(item);
  return perk && ItemSetList::PassesSetPerkTest(*perk);
}

void Inventory::RequestSave() {
  if (save_owner_) save_owner_->RequestSave(false);
}

void Inventory::AddItem(const ShopItemPtr& product, bool notify) {
  const ItemRecordPtr record = product ? FindItem(product->Id) : nullptr;
  if (!record || record->Count() <= 0 || !notify) return;
  // The record may not be linked yet, in which case the purchased product supplies the category.
  const ShopItemPtr definition = record->Definition() ? record->Definition() : product;
  const bool worn = std::none_of(std::begin(GameData::kNeverEquippedKinds), std::end(GameData::kNeverEquippedKinds),
                                 [&](const char* kind) { return definition->Category == kind; });
  // Equip runs only when the record really ended up worn; it then updates the loadout and reports
  // the perk change.
  if (worn && GameData::SetEquipped(record, true, true) && record->Equipped()) Equip(definition, true);
  RequestSave();
}

int32_t Inventory::PlayerLevel() { return RuleHooks::Current().GetLevel(); }

void Inventory::TrackTimer(const ItemRecordPtr& record) {
  if (!record || record->TimerEnd() <= 0) return;
  // CheckTimers visits each entry, so a second copy would be examined twice in one pass.
  if (std::find(timed_.begin(), timed_.end(), record) == timed_.end()) timed_.push_back(record);
}

}  // namespace riposte
