// Item processes: a perk scheme applied to an owned item, at once or after the scheme's wait.
#include <algorithm>
#include <climits>

#include "content/rules/response_curve.h"
#include "content/config/object_registry.h"
#include "content/items/item_definition.h"
#include "content/items/item_set_list.h"
#include "content/items/shop_catalog.h"
#include "fight/loadout/loadout_sources.h"
#include "foundation/log.h"
#include "platform/engine/text_format.h"
#include "profile/game_data.h"
#include "profile/game_services.h"
#include "profile/inventory.h"
#include "profile/item_process.h"
#include "profile/item_record.h"
#include "profile/player_profile.h"
#include "rules/game_rules.h"
#include "rules/internal/item_process_flow.h"
#include "rules/rules_services.h"

namespace riposte {

namespace {

// Carries an item process from its creation to its perks. StartItemProcess applies a scheme
// without a wait at once and otherwise stores the process in the item. A stored process ends
// through item_process_flow::Finish, on request or early, or through CompleteDueProcesses when its
// time is up; both take it off the item before applying the scheme. The process slot is filled
// before a trigger for a process fires, since the scripts read it. The hooks at the end give the
// object registry and the fight loadouts access to the player's items.
void ItemProcessesFireAndRun(int trigger) {
  if (GameData::FireTrigger(trigger)) GameData::RunPendingScripts();
}

// The running process of that text form in the owned item, else null.
std::shared_ptr<ItemProcess> StoredProcess(const ItemProcess& process) {
  // Compares ids, not pointers, so a separately built process with the same id leads to the one
  // the item holds. A missing item gives null.
  const std::shared_ptr<ItemRecord> item = process.GetItem();
  const std::shared_ptr<ItemProcess> stored = item ? item->GetProcess() : nullptr;
  return stored && stored->Id == process.Id ? stored : nullptr;
}

}  // namespace

std::shared_ptr<ItemProcess> GameRules::CreateItemProcess(const std::shared_ptr<ItemRecord>& item,
                                                          const std::string& schemeId) {
  std::shared_ptr<PerkScheme> scheme = ObjectRegistry::Instance().FindScheme(schemeId);
  if (!item || !scheme) return nullptr;
  // Read before the scheme is moved into the process, since the pointer is empty after the move.
  const PerkLevelEntry* entry = scheme->GetLevelEntry(item.get());
  return std::make_shared<ItemProcess>(std::move(scheme), item, entry);
}

// Pays everything or nothing: the summed needs are all checked before the first deduction. With 3
// and 4 of one resource asked for and 5 held, each entry alone would pass, but the sum 7 fails and
// the 5 stay. A null entry has no requirements and succeeds even without a profile.
bool GameRules::PayRequirements(const PerkLevelEntry* entry) {
  const auto& profile = GameData::Profile();
  if (!entry) return true;
  if (!profile) return false;
  const std::vector<Requirement> requirements = entry->GetRequirements();
  std::map<std::string, int64_t> sums;
  if (!SumRequirements(requirements, sums)) {
    Log::Info("a process asks for a negative count; nothing is paid");
    return false;
  }
  for (const auto& [resource, count] : sums) {
    if (profile->GetStoredCount(resource) < count) {
      Log::InfoFormat("a process asks for {0} {1}, which the player does not hold", count, resource);
      return false;
    }
  }
  // Takes the entries one by one, which adds up to the sums checked above.
  for (const Requirement& requirement : requirements) {
    profile->AddCounterByName(requirement.resource, -requirement.count);
  }
  return true;
}

// Returns 1 when the scheme was applied or the process now runs, and 0 otherwise. Payment belongs
// to this step; finishing later takes no requirements.
int GameRules::StartItemProcess(const std::shared_ptr<ItemProcess>& process) {
  const auto& profile = GameData::Profile();
  if (!process || !profile) return 0;
  const std::shared_ptr<ItemRecord> item = process->GetItem();
  const std::shared_ptr<PerkScheme>& scheme = process->GetScheme();
  int result = 0;
  if (item && scheme) {
    GameServices::Current().SetScriptSlot(kProcessSlot, process->Id);
    // An end time below 1 means there is no wait, so the scheme is applied directly and the item
    // never carries the process.
    if (process->GetEndTime() < 1) {
      // Requirements are checked before anything changes, so an application is never free.
      if (scheme->CanAfford(item.get()) &&
          ObjectRegistry::Instance().Apply(item.get(), scheme.get(), process->GetItemPlayerLevel(),
                                           process->GetPlayerLevel())) {
        // Comes after Apply, so a scheme that Apply turns down costs nothing.
        PayRequirements(process->GetLevelEntry());
        result = 1;
      }
    } else if (item->GetProcess()) {
      // An item carries one process at a time; a second one is refused before payment, and the
      // first goes on.
      Log::InfoFormat("item {0} already runs a process; {1} was not started", item->Id(), process->Id);
    } else if (scheme->HasMatchingRule(item.get(), process->GetItemPlayerLevel()) &&
               PayRequirements(process->GetLevelEntry())) {
      // The condition tests the rule before it pays, so a scheme that does not fit the item takes
      // no resources.
      item->SetProcess(process);
      result = 1;
    }
    if (result) profile->RequestSave(false);
  }
  ItemProcessesFireAndRun(ItemProcess::kTriggerStarted);
  // A scheme applied at once has nothing to wait for and gets no notice.
  if (result && process->GetEndTime() > 0) ScheduleItemProcessNotice(*process);
  return result;
}

// Does not take the price itself. ExecuteItemAction charges first and puts the gems back unless
// this returns 1.
int GameRules::FinishItemProcess(const std::shared_ptr<ItemProcess>& process) {
  return item_process_flow::Finish(process, true);
}

// A result of 0 does not mean that the process still runs: it may have left the item without its
// scheme giving perks. The steps work on the stored process, not on the one passed in.
int item_process_flow::Finish(const std::shared_ptr<ItemProcess>& process, bool early) {
  const auto& profile = GameData::Profile();
  if (!process || !profile) return 0;
  // Only the process the item still carries finishes; a stale copy does nothing.
  const std::shared_ptr<ItemProcess> stored = StoredProcess(*process);
  if (!stored) {
    Log::InfoFormat("process {0} is not running", process->Id);
    return 0;
  }
  if (!early && stored->IsRunning()) {
    Log::InfoFormat("process {0} still runs; finishing it early has a price", stored->Id);
    return 0;
  }
  GameServices::Current().SetScriptSlot(GameRules::kProcessSlot, stored->Id);
  // Fires while the item still carries the process, so the scripts find it in place.
  if (early) ItemProcessesFireAndRun(ItemProcess::kTriggerFinishedEarly);
  // The local pointer keeps the process alive after the item lets go of it, and the next two steps
  // still use it.
  profile->GetInventory().CompleteProcess(stored, false);
  const bool applied = ObjectRegistry::Instance().ApplyPending(*stored);
  GameRules::CancelItemProcessNotice(*stored);
  profile->RequestSave(false);
  return applied ? 1 : 0;
}

void GameRules::CompleteDueProcesses() {
  const auto& profile = GameData::Profile();
  if (!profile) return;
  // Read once, so all processes are judged by the same moment.
  const int64_t now = GetClock();
  Inventory& inventory = profile->GetInventory();
  for (const std::shared_ptr<ItemProcess>& process : inventory.GetRunningProcesses()) {
    // At clock 100 an end of 100 is due and 101 is not. An end of 0 or less marks no wait and is
    // passed over.
    if (process->GetEndTime() <= 0 || process->GetEndTime() > now) continue;
    inventory.CompleteProcess(process, true);
    if (!ObjectRegistry::Instance().ApplyPending(*process)) {
      Log::InfoFormat("process {0} ended without new perks", process->Id);
    }
    // Set anew for each process, so the scripts run by the next line see the one that has just
    // ended.
    GameServices::Current().SetScriptSlot(kProcessSlot, process->Id);
    ItemProcessesFireAndRun(ItemProcess::kTriggerCompleted);
    profile->RequestSave(false);
  }
}

// Nothing is scheduled once the wait is over. The text names the item, or the process id when
// there is no item definition to take a name from.
void GameRules::ScheduleItemProcessNotice(const ItemProcess& process) {
  const int64_t left = process.GetRemaining();
  if (left <= 0) return;
  const std::shared_ptr<ItemRecord> item = process.GetItem();
  RulesServices& services = RulesServices::Current();
  const std::string name =
      item && item->Definition() ? services.ItemName(item->Definition()->Id, item->Definition()->Title) : process.Id;
  services.ScheduleTextNotification(kNoticeItemProcess, left, services.Localize(kProcessNoticeText, {name}));
}

// The notice id is shared by all processes, so the process is not consulted.
void GameRules::CancelItemProcessNotice(const ItemProcess& process) {
  (void)process;
  RulesServices::Current().CancelNotification(kNoticeItemProcess);
}

// The hooks look up the profile at each call instead of holding it, so they follow a change of
// profile and cope with there being none.
ObjectRegistryHooks GameRules::ItemProcessRegistryHooks() {
  ObjectRegistryHooks hooks;
  // The pointer does not own the record and is valid only while something else, such as the
  // inventory, keeps it.
  hooks.findItem = [](const std::string& id) -> RegistryItem* {
    const auto& profile = GameData::Profile();
    return profile ? profile->GetInventory().FindItem(id).get() : nullptr;
  };
  hooks.requestSave = [] {
    if (const auto& profile = GameData::Profile()) profile->RequestSave(false);
  };
  // The journal keeps the owned item itself.
  hooks.journal = [](int event, RegistryItem& item, JournalValues values) {
    // Only an ItemRecord has its item value replaced by the record itself. The values of other
    // registry items are journalled unchanged.
    if (auto* owned = dynamic_cast<ItemRecord*>(&item)) {
      for (auto& [name, value] : values) {
        if (name == journal_names::kItem) value = JournalValue::Record<ItemRecord>(owned->shared_from_this());
      }
    }
    GameServices::Current().AddJournalValues(event, std::move(values));
  };
  return hooks;
}

// Supplies the fight loadouts with what the player owns, again looked up at each call.
LoadoutSources GameRules::ItemLoadoutSources() {
  LoadoutSources sources;
  sources.ownsItem = [](const ShopItem& item) {
    const auto& profile = GameData::Profile();
    const ItemRecordPtr record = profile ? profile->GetInventory().FindItem(item.Id) : nullptr;
    // A record whose count has dropped to 0 can remain in the inventory and does not count as
    // owned. The ownedItem source below does not look at the count.
    return record && record->Count() > 0;
  };
  // A set-up's item grants equip the owned record's definition, else the catalogue's.
  sources.ownedItem = [](const std::string& id) -> ShopItemPtr {
    const auto& profile = GameData::Profile();
    const ItemRecordPtr record = profile ? profile->GetInventory().FindItem(id) : nullptr;
    return record ? record->Definition() : nullptr;
  };
  sources.catalogItem = [](const std::string& id) { return ShopCatalog::Instance().FindById(id); };
  // The worn records' perks act in the player's fights; a set perk only while it is active.
  sources.ownedEffects = [](const ShopItem& item) {
    std::vector<std::shared_ptr<ItemDefinition>> effects;
    const auto& profile = GameData::Profile();
    const ItemRecordPtr record = profile ? profile->GetInventory().FindItem(item.Id) : nullptr;
    // An item without a record has no effects, so the list is empty rather than an error.
    if (!record) return effects;
    for (const std::shared_ptr<ItemDefinition>& perk : record->Perks()) {
      if (!perk) continue;
      if (!perk->plainPerk && !ItemSetList::PassesSetPerkTest(*perk)) continue;
      effects.push_back(perk);
    }
    return effects;
  };
  // The rating modifiers of effects answer through the rules' response curve.
  sources.responseCurve = &ResponseCurve;
  // A linked fighter is a copy of the definition its reference names.
  sources.linkedLoadout = [](const std::string& reference) -> std::shared_ptr<FighterLoadout> {
    // Null when there is no game data, no such definition or no record in it. The clone lets a
    // fight change its fighter without altering the shared definition.
    if (!GameData::Exists()) return nullptr;
    const DefinitionHolderPtr holder = GameData::Instance().FindDefinition(reference);
    return holder && holder->Record ? holder->Record->Clone() : nullptr;
  };
  return sources;
}

}  // namespace riposte
