#pragma once
// One item the player owns or is waiting for, bound to its element of the save tree: every setter
// of a persistent record writes its attribute at once (saving is the caller's business). The
// definition is the catalogue item of the same id, or none for an id the catalogue does not have;
// the record also resolves the variant of its grade and of the next grade on offer, holds the
// definitions attached to it (its child records) and the timed job that may run on it. Main thread.
#include <climits>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "content/config/object_registry.h"
#include "content/items/shop_item.h"

namespace riposte {

class ItemDefinition;
class ItemProcess;
class PerkReference;

class ItemRecord : public RegistryItem, public std::enable_shared_from_this<ItemRecord> {
 public:
  using ItemJobPtr = std::shared_ptr<ItemProcess>;
  using ChildList = std::vector<std::shared_ptr<ItemDefinition>>;

  // The element new items get; the plain kind value is the element's own name.
  static constexpr const char* kElementName = "Item";
  static constexpr const char* kKindAttribute = "kind";
  static constexpr const char* kUpgradedKind = "upgraded";
  // Older saves marked an upgrade with this boolean; it is read once and dropped.
  static constexpr const char* kLegacyUpgradedAttribute = "upgraded";
  // A record read without a player level keeps its children's saved values uncapped.
  static constexpr int32_t kNoLoadLevel = INT32_MIN;

  // The record of an existing item element: values read with their defaults, then (the record
  // being persistent) written back, so the element carries the full attribute set.
  explicit ItemRecord(pugi::xml_node element, int32_t playerLevel = kNoLoadLevel);
  // A new item element appended to the parent and initialised with these values.
  ItemRecord(int32_t playerLevel, pugi::xml_node parent, const std::string& id, bool equipped, int32_t count,
             int32_t grade, int64_t timerEnd, int32_t targetGrade, bool persistent, const std::string& kindText);
  // The same under the current profile's inventory element, with the product's id (a record
  // without an element when there is no profile).
  ItemRecord(int32_t playerLevel, const ShopItemPtr& product, bool equipped, int32_t count, int32_t grade,
             int64_t timerEnd, int32_t targetGrade, bool persistent, const std::string& kindText);

  // Binds the element and writes every value in a fixed order; the definition is looked up by
  // id, the saved child list and job are read back.
  void Init(pugi::xml_node element, const std::string& id, bool equipped, int32_t count, int32_t grade,
            int64_t timerEnd, int32_t targetGrade, bool persistent, const std::string& kindText);

  std::string GetId() const override { return id_; }
  const ShopItemPtr& GetDefinition() const { return definition_; }
  bool IsEquipped() const { return equipped_; }
  int32_t GetCount() const { return count_; }
  bool HasCount() const { return count_ > 0; }
  int64_t GetTimerEnd() const { return timer_end_; }
  int32_t GetTargetGrade() const { return target_grade_; }
  int32_t GetGrade() const { return grade_; }
  pugi::xml_node GetElement() const { return element_; }
  bool IsPersistent() const { return persistent_; }
  const std::string& GetKindText() const { return kind_; }
  const std::string& GetPlainKind() const { return plain_kind_; }
  int32_t GetLoadLevel() const { return load_level_; }

  void SetId(const std::string& value);
  void SetEquipped(bool value);
  void SetCount(int32_t value);
  void SetGrade(int32_t value);
  void SetTimerEnd(int64_t value);
  void SetTargetGrade(int32_t value);
  void SetKindText(const std::string& value);
  // The upgraded value when set, the plain one otherwise.
  void SetUpgraded(bool upgraded);
  bool IsUpgraded() const;

  // Links the product: a non-consumable one is marked owned, and the record keeps its grade, or
  // takes the product's while it has none.
  void SetDefinition(ShopItemPtr product);

  // The variants of the current grade and of the next one the level allows. A grade or
  // definition change since the last refresh is caught up at that refresh's level when read.
  void RefreshVariants(int32_t playerLevel);
  ShopItemPtr GetCurrentVariant() const;
  ShopItemPtr GetNextVariant() const;
  bool HasGradeSteps() const;
  bool HasCurrentVariant() const;
  bool IsAtLastGrade() const;
  bool HasNextVariant() const;
  // The current variant, else the definition.
  ShopItemPtr GetDisplayDefinition() const;
  // With useNext, the next variant of an owned graded item; else the current variant of an
  // upgraded one; else the definition.
  ShopItemPtr GetEffectiveDefinition(bool useNext) const;
  // The target grade's variant while one is set (a running upgrade leads there), else the
  // effective definition with the profile's show-upgrades choice.
  ShopItemPtr GetShownDefinition() const;

  // The timed job: read from the saved element the first time it is asked for.
  ItemJobPtr GetJob() const;
  // Replaces the job and its saved element; nothing on a record that is not persistent.
  void StartJob(ItemJobPtr job);
  void ClearJob();
  bool IsJobRunning() const;
  int64_t GetJobTimeLeft() const;

  // Child records: the definitions attached to the item, of two kinds (a set perk is kind 0, at
  // most one is kept; ordinary perks are kind 1).
  static int ChildKind(const ItemDefinition& definition);
  const ChildList& GetChildRecords() const { return children_; }
  std::shared_ptr<ItemDefinition> FirstKindZeroChild() const;
  bool HasChild(const ItemDefinition& definition) const;
  bool HasChild(const std::string& id) const;
  // Rebuilds the list from a saved child list element: kind-1 children when all are allowed for
  // the product (else the first the registry's recipes for the item offer), then the first
  // kind-0 child. The save tree is not touched.
  void LoadChildRecords(pugi::xml_node childList);
  // Every definition the element's children give, without the selection rules.
  void LoadChildRecordsPlain(pugi::xml_node childList);
  // Each kind present among the entries replaces the children of that kind; the entries are
  // written under the child list and built with the profile's level pinned to playerLevel. False
  // (nothing changes) on a record that is not persistent.
  bool AddChildRecords(const std::vector<PerkReference>& entries, int32_t playerLevel);
  // The product's default entries at the profile's level.
  void AddDefaultChildRecords();
  void ReplaceChildRecords(const std::vector<PerkReference>& entries, int32_t playerLevel);
  // The first child and the first saved entry of each entry's id.
  void RemoveChildEntries(const std::vector<PerkReference>& entries);
  // All children, or those of non-zero kind; from the save tree too when asked.
  void RemoveChildRecords(bool all, bool alsoInSaveTree);
  void RemoveChildrenOfKindOne();
  void RemoveChildrenOfKindZero();
  // The in-memory list emptied, then the product's defaults added.
  void ResetChildRecords();

  static constexpr const char* kPerkListElement = "perks";
  static constexpr const char* kPerkElement = "perk";
  static constexpr const char* kPerkParameters = "values";
  static constexpr const char* kPerkIdAttribute = "id";
  // Saved child lists are outside input: at most this many entries are read or kept.
  static constexpr std::size_t kMaxSavedPerks = 32;

  // RegistryItem: the record as the registry and the perk schemes see it.
  std::vector<std::string> GetChildren() const override;
  // Each text a perk id without parameters; mode is the player level.
  void ApplyResults(const std::vector<std::string>& results, int mode) override;
  const PendingApplication* GetPending() const override;
  std::shared_ptr<ShopItem> GetShopItem() const override { return definition_; }
  std::shared_ptr<ShopItem> GetEffectiveItem() const override { return GetEffectiveDefinition(false); }
  std::vector<std::shared_ptr<ItemDefinition>> GetPerkList() const override { return children_; }
  std::string GetItemState() const override { return state_text_; }
  // AddChildRecords with the mode as the player level.
  bool ReplacePerks(const std::vector<PerkReference>& references, int mode) override;

  // The inventory's marker text, kept in its own attribute (not the kind).
  const std::string& StateText() const { return state_text_; }
  void SetStateText(const std::string& value);

  // Older names the inventory, the shop and the item processes use.
  const std::string& Id() const { return id_; }
  const ShopItemPtr& Definition() const { return definition_; }
  bool Equipped() const { return equipped_; }
  int32_t Count() const { return count_; }
  int64_t TimerEnd() const { return timer_end_; }
  int32_t TargetLevel() const { return target_grade_; }
  void SetTargetLevel(int32_t value) { SetTargetGrade(value); }
  int32_t Level() const { return grade_; }
  void SetLevel(int32_t value) { SetGrade(value); }
  pugi::xml_node Element() const { return element_; }
  ChildList& Perks() { return children_; }
  bool HasPerk(const std::string& perkId) const { return HasChild(perkId); }
  ShopItemPtr Variant() const { return GetEffectiveDefinition(false); }
  void RecomputeVariant(int32_t playerLevel) { RefreshVariants(playerLevel); }
  void LoadPerks() { LoadChildRecords(element_.child(kPerkListElement)); }
  ItemJobPtr GetProcess() const { return GetJob(); }
  // Null clears the job.
  void SetProcess(ItemJobPtr process);

 private:
  struct Variants {
    ShopItemPtr current;
    ShopItemPtr next;
    bool hasGradeSteps = false;
    bool hasCurrent = false;
    bool atLastGrade = false;
    bool hasNext = false;
  };
  void Write(const char* attribute, const std::string& text);
  const Variants& CurrentVariants() const;
  void MarkVariantsStale() { variants_stale_ = true; }
  std::shared_ptr<ItemDefinition> BuildChild(pugi::xml_node saved, bool capped) const;
  pugi::xml_node ChildListElement(bool create);
  void RemoveSavedEntry(const std::string& id);
  void RemoveChildrenWhere(bool kindZero);
  std::vector<std::string> AllowedChildIds() const;
  std::vector<std::string> OfferedChildIds() const;

  pugi::xml_node element_;
  std::string id_;
  ShopItemPtr definition_;
  bool equipped_ = false;
  int32_t count_ = 0;
  int64_t timer_end_ = 0;
  int32_t target_grade_ = -1;
  int32_t grade_ = -1;
  bool persistent_ = false;
  std::string kind_;
  std::string plain_kind_ = kElementName;
  std::string state_text_;
  ChildList children_;
  int32_t load_level_ = kNoLoadLevel;

  mutable Variants variants_;
  mutable bool variants_stale_ = true;
  mutable int32_t variants_level_ = INT32_MAX;
  mutable bool variants_level_known_ = false;
  mutable ItemJobPtr job_;
  mutable bool job_read_ = false;
};

using ItemRecordPtr = std::shared_ptr<ItemRecord>;

}  // namespace riposte
