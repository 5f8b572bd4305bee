#pragma once
// What the game state asks of the folders above it (the script runtime for now), a part of the
// profile's hosts record (ProfileHosts::gameServices) that the runner installs with the record.
// The default stands for a game without scripts: no trigger queues a stage and running the
// queue does nothing. Main thread.
#include <cstdint>
#include <array>
#include <memory>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "content/items/shop_item.h"
#include "content/journal_values.h"
#include "core/util/stage_variables.h"

namespace riposte {

class CounterEntry;
class QuestStage;

class GameServices {
 public:
  virtual ~GameServices() = default;
  // True when a stage was queued for the trigger kind.
  virtual bool FireTrigger(int kind) {
    (void)kind;
    return false;
  }
  virtual void RunPendingScripts() {}
  // Fills a named slot of the script context (perk, item, process) before a trigger fires.
  virtual void SetScriptSlot(const std::string& slot, const std::string& value) {
    (void)slot, (void)value;
  }

  // Journal, rewards and screens the profile's values reach (a block of the profile's values).
  // One event of the journal with its values in order.
  virtual void AddJournalEvent(int kind, const std::vector<std::string>& values) {
    (void)kind, (void)values;
  }
  // The same with named, typed values (records shared with the journal). Default: the values'
  // text forms in order, as AddJournalEvent.
  virtual void AddJournalValues(int kind, JournalValues values) {
    std::vector<std::string> texts;
    texts.reserve(values.size());
    for (const auto& entry : values) texts.push_back(entry.second.ToText());
    AddJournalEvent(kind, texts);
  }
  // The catalogue item of an id, or none.
  virtual ShopItemPtr FindShopItem(const std::string& id) { (void)id; return nullptr; }
  // The inventory's and the hub's panels after a level-up or a handled item timer.
  virtual void RefreshAfterLevelUp(int level) { (void)level; }

  // script stages: the script runtime's queue. Defaults: no stage is known, nothing is queued.
  // True when a stage of the name was found and queued.
  virtual bool StartStage(const std::string& name, bool sortNow) {
    (void)name, (void)sortNow;
    return false;
  }
  // Drops the queued stages that are not running and carry one of the tags (all of them for
  // an empty list); answers how many left the queue.
  virtual int CancelStages(const std::vector<std::string>& tags) {
    (void)tags;
    return 0;
  }

  // script stages, loading and restore (the script runtime implements them).
  // A stage element of a loaded stage file.
  virtual void RegisterStage(const pugi::xml_node& stage, const std::string& file) {
    (void)stage, (void)file;
  }
  virtual QuestStage* FindStage(const std::string& name) {
    (void)name;
    return nullptr;
  }
  virtual bool EnqueueStage(QuestStage* stage, bool sortNow) {
    (void)stage, (void)sortNow;
    return false;
  }
  virtual bool RestoreStages(const std::vector<QuestStage*>& stages) {
    (void)stages;
    return false;
  }
  virtual void RestoreRunningStages() {}

  // job refunds: the list screen's selection and the refreshes after a refund.
  // Fills the cost list the rules charge for the second panel's selected job on the owned item
  // of the list screen's selected item; false (nothing filled) when the list screen, its
  // selection, the owned item or the selected job is missing. Default: no list screen.
  virtual bool GetSelectedJobCost(std::vector<CounterEntry>& cost);
  // The hub's second panel refreshes. Default: no hub panel.
  virtual void RefreshHubSecondPanel() {}
  // The list screen refreshes and its second panel's selection resets.
  virtual void RefreshAfterJobRefund() {}

  // data folder: after user files were moved in, the delivered local and remote notifications
  // are cleared and the scheduled local ones cancelled, when local notifications are enabled.
  // Default: no notification service.
  virtual void ClearNotifications() {}

  // script context and reload: the script runtime's context record (null: no runtime, the
  // callers then skip what they would write or swap); stopping the runtime (its running state
  // cleared, then the runtime destroyed); the platform service's pending-state query; the rules'
  // milestone synchronisation. Defaults: no runtime, nothing pending, nothing to synchronise.
  virtual StageVariablesPtr GetScriptContext() { return nullptr; }
  virtual void StopScripts() {}
  virtual bool PlatformPending() { return false; }
  virtual void SyncMilestones(std::int32_t argument) { (void)argument; }

  // The profile's hosts record's part.
  static GameServices& Current();

 public:
  // the once-a-second tick: the set-up kind of the fight being played; -1 when no fight runs
  // or its kind is not known (then no item timer ends during a fight). Default: not known.
  virtual int CurrentSetupKind() { return -1; }
  // the profile's content choices: the online player state's three chosen content ids (empty
  // for none), read when the profile stores them and handed over when a profile is built.
  // Default: no player state, no choices.
  virtual std::array<std::string, 3> GetContentChoices() { return {}; }
  virtual void SetContentChoices(const std::array<std::string, 3>& choices) { (void)choices; }
  // pending fight at game entry: the interface manager's start-up flag, which holds the resume
  // back while it is set. Default: no interface, not set.
  virtual bool UiStartupFlagSet() { return false; }
};

}  // namespace riposte
