#pragma once
// One item the player owns or is waiting for, bound to its element of the save tree: every setter
// writes the attribute at once (saving is the caller's business). The definition is the catalogue
// item of the same id, or none for an id the catalogue does not have. Main thread.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "content/config/object_registry.h"
#include "content/items/shop_item.h"

namespace riposte {

class ItemProcess;
class PerkReference;

class ItemRecord : public RegistryItem, public std::enable_shared_from_this<ItemRecord> {
 public:
  // Reads the record's values from its element; a missing value takes its default.
  explicit ItemRecord(pugi::xml_node element);

  const std::string& Id() const { return id_; }
  const ShopItemPtr& Definition() const { return definition_; }
  // Links the item: it becomes available unless it is consumable, and the record's level is the
  // stored one, or the item's own level when none was stored.
  void SetDefinition(ShopItemPtr item);

  bool Equipped() const { return equipped_; }
  void SetEquipped(bool value);
  int32_t Count() const { return count_; }
  void SetCount(int32_t value);
  int64_t TimerEnd() const { return timer_end_; }
  void SetTimerEnd(int64_t value);
  int32_t TargetLevel() const { return target_level_; }
  void SetTargetLevel(int32_t value);
  int32_t Level() const { return level_; }
  void SetLevel(int32_t value);
  const std::string& StateText() const { return state_text_; }
  void SetStateText(const std::string& value);

  std::vector<std::shared_ptr<ItemDefinition>>& Perks() { return perks_; }
  bool HasPerk(const std::string& perkId) const;
  // The item variant for the player's level; the item itself while it has no variants.
  const ShopItemPtr& Variant() const { return variant_; }
  void RecomputeVariant(int32_t playerLevel);

  pugi::xml_node Element() const { return element_; }

 public:
  // grades and kind: what the owned-item queries read
  static constexpr const char* kKindAttribute = "kind";
  static constexpr const char* kUpgradedKind = "upgraded";
  // The kind is the plain value (the element's own name) or the upgraded one.
  bool IsUpgraded() const;
  void SetUpgraded(bool upgraded);
  // The item's levels are its grade steps; the last is reached when none lies above the
  // record's level.
  bool HasGradeSteps() const;
  bool IsAtLastGrade() const;

 private:
  pugi::xml_node element_;
  std::string id_;
  ShopItemPtr definition_;
  ShopItemPtr variant_;
  bool equipped_ = false;
  int32_t count_ = 0;
  int64_t timer_end_ = 0;
  int32_t target_level_ = -1;
  int32_t level_ = -1;
  int32_t stored_level_ = -1;
  std::string state_text_;
  std::vector<std::shared_ptr<ItemDefinition>> perks_;

 public:
  // perks and processes: the record as the perk schemes and item processes see it
  std::string GetId() const override { return id_; }
  // The ids of the carried perks, for the journal.
  std::vector<std::string> GetChildren() const override;
  // Each text a perk id without parameters.
  void ApplyResults(const std::vector<std::string>& results, int mode) override;
  const PendingApplication* GetPending() const override;
  std::shared_ptr<ShopItem> GetShopItem() const override { return definition_; }
  std::shared_ptr<ShopItem> GetEffectiveItem() const override { return variant_; }
  std::vector<std::shared_ptr<ItemDefinition>> GetPerkList() const override { return perks_; }
  std::string GetItemState() const override { return state_text_; }
  // Writes one element per reference under the perk list element (replacing the old ones) and
  // builds the perks from them; a reference naming no perk definition is skipped (logged).
  bool ReplacePerks(const std::vector<PerkReference>& references, int mode) override;
  // Builds the perks from the saved perk list element (after the record is read).
  void LoadPerks();
  static constexpr const char* kPerkListElement = "perks";
  static constexpr const char* kPerkElement = "perk";
  static constexpr const char* kPerkParameters = "values";
  static constexpr const char* kPerkIdAttribute = "id";
  static constexpr std::size_t kMaxSavedPerks = 32;

  // The running process: read from the saved child the first time it is asked for.
  std::shared_ptr<ItemProcess> GetProcess() const;
  // Stores the process in the record and its save tree; null removes it.
  void SetProcess(std::shared_ptr<ItemProcess> process);
  void StartJob(std::shared_ptr<ItemProcess> process) { SetProcess(std::move(process)); }

 private:
  mutable std::shared_ptr<ItemProcess> process_;
  mutable bool process_read_ = false;
};

using ItemRecordPtr = std::shared_ptr<ItemRecord>;

}  // namespace riposte
