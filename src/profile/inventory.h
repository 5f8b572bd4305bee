#pragma once
// The player's owned items: one record per item owned or on its way, in load and insertion order
// (the search order of every look-up). Keeps one equipped record per category, runs the delivery
// and upgrade timers and tells the script runtime about expiries and set-perk changes. Main thread.
#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "platform/engine/event.h"
#include "profile/item_record.h"

namespace riposte {

class FighterLoadout;
class ItemDefinition;
class ItemProcess;
class StoredData;

class Inventory {
 public:
  // Trigger kinds reported to the script runtime.
  static constexpr int kTriggerItemExpired = 13;
  static constexpr int kTriggerPerkOn = 29;
  static constexpr int kTriggerPerkOff = 30;
  static constexpr const char* kPerkSlot = "perk";
  static constexpr const char* kItemSlot = "item";

  engine::Event<const std::vector<ItemRecordPtr>&> ItemsExpired;
  engine::Event<const ItemRecordPtr&> ItemExpired;
  // Items granted since a script loop last read them: plain ones and upgraded ones, kept until
  // the loop clears them (the latest kReceivedLimit of each); raised once per grant.
  static constexpr std::size_t kReceivedLimit = 256;
  engine::Event<const ItemRecordPtr&> ItemReceived;
  std::vector<ItemRecordPtr>& ReceivedItems() { return received_; }
  std::vector<ItemRecordPtr>& ReceivedLevelItems() { return received_level_; }
  void NoteReceived(const ItemRecordPtr& record);

  // The loadout that shows what is put on and the owner asked for deferred saves; either may be
  // absent (nothing is shown, nothing is saved).
  void SetLoadout(FighterLoadout* loadout) { loadout_ = loadout; }
  void SetSaveOwner(StoredData* owner) { save_owner_ = owner; }

  const std::vector<ItemRecordPtr>& GetItems() const { return items_; }
  std::vector<ItemRecordPtr>& GetExpiredItems() { return expired_; }
  std::vector<ItemRecordPtr>& GetExpiredMarkedItems() { return expired_marked_; }

  ItemRecordPtr FindItem(const std::string& id) const;
  ItemRecordPtr FindById(const ShopItem* item) const;
  bool HasItem(const ShopItem* item) const;
  std::vector<ItemRecordPtr> FindByCategory(const std::string& category, const std::string& sub,
                                            bool availableOnly) const;
  ItemRecordPtr PickRandomOfCategory(const std::string& category) const;
  std::vector<ItemRecordPtr> GetEquippedItems() const;
  std::vector<ItemRecordPtr> GetTimedItems() const;

  // One record per child element, appended in document order. Each record takes the player's
  // level, which caps the saved levels of its perks.
  void LoadItems(pugi::xml_node node, int32_t playerLevel);
  // With replace the record takes the place of the first of its id (or is appended).
  ItemRecordPtr AddRecord(ItemRecordPtr record, bool replace);
  // Every category's default item the catalogue knows is owned (one record of count 1 added to
  // the list, or a spent one given back) and worn where nothing of its category is: taking off
  // or selling what is worn always has something to put on. True when a record changed.
  bool OwnDefaultItems(pugi::xml_node list, int32_t playerLevel);
  // The category's default item id when the profile owns it, else empty: what goes on when the
  // worn item of the category comes off.
  std::string OwnedDefaultOf(const std::string& category) const;

  // Without commit only the loadout shows the item; with commit the owned record is the
  // category's equipped one and a save is asked for.
  void Equip(const ShopItemPtr& item, bool commit);
  // Puts the category's default item on in place of the item.
  void Unequip(const ShopItemPtr& item, bool commit);
  // Links the owned records to the catalogue's items when a user becomes current.
  void BindDefinitions(const std::vector<ShopItemPtr>& items);
  void RefreshVariants();

  // Moves a record's level onto one of its item's levels: the smallest above it, else the
  // highest. A level the item has stays; an item without levels keeps the record's level.
  void NormalizeLevel(ItemRecord& record);
  void NormalizeLevels();

  // Once a second: expires the records whose timer ran out; records without a timer leave the
  // timed list quietly.
  void CheckTimers();
  void ExpireItem(const ItemRecordPtr& record);
  // A rented record bought out: it leaves the timed list and settles as an expiry does (trigger
  // 13, count 1 when it had none), keeps no end time, raises MadePermanent; a deferred save.
  void MakePermanent(const ItemRecordPtr& record);
  engine::Event<const ItemRecordPtr&> MadePermanent;

  void CollectPerkSlots(const std::string& perkId, std::set<std::string>& slots) const;
  // True when nothing is to be reported or a started stage ran.
  bool NotifyPerkChange(const std::string& oldPerk, bool reportOld, const std::string& newPerk, bool reportNew);
  // The first set perk of the item's perk list passes the set-perk test; false without one.
  bool CheckSetPerk(const ShopItem* item) const;
  // The owned record's perks when the item is owned, else the item's own.
  std::vector<std::shared_ptr<ItemDefinition>> GetItemList(const ShopItem* item) const;
  std::shared_ptr<ItemDefinition> FirstSetPerk(const ShopItem* item) const;

  // The bookkeeping after a purchase made the product the player's (the shop has recorded the
  // item): with `notify`, a product bought for good of a kind that is worn is worn at once, one
  // of its kind (as a grant is), and the profile is saved. No owned record: nothing.
  void AddItem(const ShopItemPtr& product, bool notify);
 private:
  void Settle(const ItemRecordPtr& record, bool boughtOut);
  void RequestSave();
  static int32_t PlayerLevel();

  std::vector<ItemRecordPtr> items_;
  std::vector<ItemRecordPtr> timed_;
  std::vector<ItemRecordPtr> expired_;
  std::vector<ItemRecordPtr> received_;
  std::vector<ItemRecordPtr> received_level_;
  std::vector<ItemRecordPtr> expired_marked_;
  FighterLoadout* loadout_ = nullptr;
  StoredData* save_owner_ = nullptr;

 public:
  // processes: the running item processes and the ones completed during play
  std::vector<std::shared_ptr<ItemProcess>> GetRunningProcesses() const;
  // Raised first whenever a process completes (also a finished job). Each listener on its own:
  // one that throws is logged and the completion goes on.
  engine::Event<const std::shared_ptr<ItemProcess>&> ProcessCompleted;
  // Raises ProcessCompleted, then removes the process from its item (saved); with keep it joins
  // the completed list.
  void CompleteProcess(const std::shared_ptr<ItemProcess>& process, bool keep);
  std::vector<std::shared_ptr<ItemProcess>>& GetCompletedProcesses() { return completed_processes_; }
  // What the once-a-second timer check runs for due processes (the game rules', through
  // `ProfileHosts::processCompletion`; nothing by default).
  static void RunProcessCompletion();

 private:
  void RaiseProcessCompleted(const std::shared_ptr<ItemProcess>& process);
  std::vector<std::shared_ptr<ItemProcess>> completed_processes_;

 public:
  // purchases: a timer given to a record already held joins the once-a-second check (once).
  void TrackTimer(const ItemRecordPtr& record);

 public:
  // users: the catalogue binding a new current user's inventory gets (BindDefinitions).
  void BindCatalogProducts(const std::vector<ShopItemPtr>& products) { BindDefinitions(products); }
  // the once-a-second tick: the end handlers of an item's timer and of a job.
  // The record expires and leaves the timed list; a timer end the handlers left unchanged is
  // cleared.
  void OnTimerEnd(const ItemRecordPtr& record);
  // The job leaves its item when it still carries it; a finished job joins the completed list
  // (once) and fires ItemProcess::kTriggerCompleted with the process slot filled.
  void OnJobEnd(const std::shared_ptr<ItemProcess>& job, bool finished);
  std::vector<std::shared_ptr<ItemProcess>> GetJobs() const { return GetRunningProcesses(); }
  static constexpr const char* kProcessSlot = "process";

 public:
  // new items and finished processes (profile/inventory_marks.cpp)
  // A scripted step reads the completed processes, then empties the list.
  void ClearCompletedProcesses() { completed_processes_.clear(); }
  // Every available catalogue item of exactly this player level is flagged new, unless a sale is
  // in force for it or its unlock key is neither empty nor known to the current profile.
  void MarkNewForLevel(int32_t level);

 private:
  // The owning profile's ApplyEquipped; nothing for an inventory outside a profile.
  void ApplyEquipped(const ItemRecordPtr& record);
};

}  // namespace riposte
