#pragma once
// One application of a perk scheme to one owned item: the player picks a scheme for an item,
// pays, and either the new perks are given at once or, when the scheme's level entry has a
// wait, the item carries the running process until its end time. The process is a shop item so
// that the shop's checks and purchase flow can sell it (its skip price finishes it early). It
// is saved inside the item's record and read back with it. Main thread.
#include <cstdint>
#include <memory>
#include <string>

#include <pugixml.hpp>

#include "content/config/object_registry.h"
#include "content/items/shop_item.h"
#include "content/rules/perk_scheme.h"

namespace riposte {

class ItemRecord;

class ItemProcess : public ShopItem, public PendingApplication {
 public:
  static constexpr const char* kCategory = "process";
  static constexpr const char* kElement = "process";
  static constexpr const char* kItemLevelAttribute = "itemLevel";
  static constexpr const char* kPlayerLevelAttribute = "playerLevel";
  // Script triggers of a process's life.
  static constexpr int kTriggerFinishedEarly = 10;
  static constexpr int kTriggerCompleted = 13;
  static constexpr int kTriggerStarted = 27;

  // The scheme's level entry for the item at the start (copied), the levels now, the end time
  // from the entry's positive duration; the id is "item id|scheme id".
  ItemProcess(std::shared_ptr<PerkScheme> scheme, const std::shared_ptr<ItemRecord>& item,
              const PerkLevelEntry* entry);
  // A saved process of the record: the scheme found again by id in the object registry (none
  // when it is gone), the three numbers with default 0.
  ItemProcess(pugi::xml_node element, const std::shared_ptr<ItemRecord>& item);

  const std::shared_ptr<PerkScheme>& GetScheme() const { return scheme_; }
  const PerkLevelEntry* GetLevelEntry() const { return has_entry_ ? &entry_ : nullptr; }
  std::shared_ptr<ItemRecord> GetItem() const { return item_.lock(); }
  int32_t GetItemPlayerLevel() const override { return item_player_level_; }
  int32_t GetPlayerLevel() const { return player_level_; }
  int64_t GetEndTime() const { return end_time_; }
  // End time minus now, never below 0.
  int64_t GetRemaining() const;
  bool IsRunning() const { return GetRemaining() > 0; }
  std::string Describe() const;
  // Writes the saved form under the item's element (replacing an earlier one).
  void WriteTo(pugi::xml_node itemElement) const;

  // PendingApplication
  PerkScheme* GetRecipe() const override { return scheme_.get(); }
  RegistryItem* GetRegistryItem() const override;
  int32_t GetStartPlayerLevel() const override { return player_level_; }

  std::shared_ptr<ShopItem> NewInstance() const override { return std::make_shared<ItemProcess>(*this); }

 private:
  std::shared_ptr<PerkScheme> scheme_;
  PerkLevelEntry entry_;
  bool has_entry_ = false;
  std::weak_ptr<ItemRecord> item_;
  int32_t item_player_level_ = 0;
  int32_t player_level_ = 0;
  int64_t end_time_ = 0;
};

using ItemJob = ItemProcess;
using ItemProcessPtr = std::shared_ptr<ItemProcess>;

}  // namespace riposte
