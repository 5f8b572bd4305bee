#pragma once
// The object registry: level ranges that give a number for a level, and recipes that transform
// an inventory item of the player's profile. Loaded once by the configuration loader.
#include <climits>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "content/journal_values.h"

namespace riposte {

struct LevelRangeValue {
  LevelRangeValue() = default;
  explicit LevelRangeValue(pugi::xml_node element) { Load(element); }
  int lower = 0;
  int upper = INT_MAX;
  int value = 0;
  void Load(pugi::xml_node element);
  bool Holds(int n) const { return lower <= n && n <= upper; }
};
using RangeValueEntry = LevelRangeValue;

class ItemDefinition;
class PerkReference;
class PerkScheme;
class ShopItem;
class PendingApplication;

// An inventory item as the registry and the perk schemes see it (the profile's item records
// implement it). Every answer defaults to "nothing".
class RegistryItem {
 public:
  virtual ~RegistryItem() = default;
  virtual std::string GetId() const = 0;
  // The item's child records, as texts, for the journal.
  virtual std::vector<std::string> GetChildren() const = 0;
  virtual void ApplyResults(const std::vector<std::string>& results, int mode) = 0;
  // The recipe name of the item's pending application; empty without one.
  virtual std::string GetPendingRecipe() const;
  // The item's pending application (its running item process), or null.
  virtual const PendingApplication* GetPending() const { return nullptr; }

  // The catalogue item of the record, and its variant for the player's level.
  virtual std::shared_ptr<ShopItem> GetShopItem() const { return nullptr; }
  virtual std::shared_ptr<ShopItem> GetEffectiveItem() const { return GetShopItem(); }
  // The perk definitions the item carries.
  virtual std::vector<std::shared_ptr<ItemDefinition>> GetPerkList() const { return {}; }
  // Some carried perk has the id.
  bool CarriesPerk(const std::string& perkId) const;
  virtual std::string GetItemState() const { return std::string(); }
  // Puts the references (already resolved) in place of the item's perks; false when the item
  // cannot take them (nothing changes).
  virtual bool ReplacePerks(const std::vector<PerkReference>& references, int mode) {
    (void)references;
    (void)mode;
    return false;
  }
};

// A running application of a recipe to an item (the profile's item process).
class PendingApplication {
 public:
  virtual ~PendingApplication() = default;
  virtual PerkScheme* GetRecipe() const = 0;
  virtual RegistryItem* GetRegistryItem() const = 0;
  // The level the rules test, and the player's level at the start.
  virtual int32_t GetItemPlayerLevel() const = 0;
  virtual int32_t GetStartPlayerLevel() const = 0;
};

// A recipe: its name and element; the perk scheme builds on it.
struct Recipe {
  std::string name;
  pugi::xml_node element;
  // Set by a script for the rest of the run: a disabled recipe is offered for no item.
  bool disabled = false;
  virtual ~Recipe() = default;
};
using RegistryEntry = Recipe;

// Calls above content (`ContentHosts::objectRegistry`). An empty test or result list makes the
// registry ask the perk scheme itself; findItem defaults to nothing found.
struct ObjectRegistryHooks {
  std::function<bool(const Recipe&, const RegistryItem&)> accepts;
  std::function<bool(const Recipe&, const RegistryItem&, int)> canApply;
  std::function<std::vector<std::string>(const Recipe&, const RegistryItem&, int)> results;
  std::function<bool(const Recipe&, const std::string&)> refersTo;
  std::function<RegistryItem*(const std::string& id)> findItem;
  std::function<void()> requestSave;
  // The upgraded item and the event's values (its id, the recipe, its child records before and
  // after as entry lists).
  std::function<void(int event, RegistryItem& item, JournalValues values)> journal;
};

class ObjectRegistry {
 public:
  // The registry document is outside input: at most this many ranges and recipes are read.
  static constexpr std::size_t kMaxRanges = 1024;
  static constexpr std::size_t kMaxRecipes = 1024;

  static ObjectRegistry& Instance();

  // Clears both lists, then reads the document; a missing document logs and leaves them empty.
  void Load(const pugi::xml_document* document);
  const LevelRangeValue* FindById(int n) const;
  int GetValueById(int n) const;
  // The value plus the base; 0 when no range holds n.
  int GetValueWithBase(int n) const;
  int GetBase() const { return base_; }
  const std::vector<std::shared_ptr<PerkScheme>>& GetRecipes() const { return recipes_; }
  const std::vector<LevelRangeValue>& GetRanges() const { return ranges_; }
  PerkScheme* FindRecipe(const std::string& name) const;
  std::shared_ptr<PerkScheme> FindScheme(const std::string& name) const;
  std::vector<PerkScheme*> RecipesFor(const RegistryItem& item) const;
  bool HasRecipeUsing(const std::string& value) const;
  // "item id|recipe name": the item's pending application when its recipe has that name (the
  // empty name without a bar); null when the item, its application or its recipe is missing.
  const PendingApplication* FindPending(const std::string& text) const;
  bool CanApply(const RegistryItem& item, const Recipe& recipe, int number) const;
  // False for a missing item or recipe or an empty result list (nothing changes); otherwise the
  // results applied, the profile saved, journal event 12 and the applied event.
  bool Apply(RegistryItem* item, const Recipe* recipe, int number, int mode);
  // Apply with the application's item, recipe and its two levels.
  bool ApplyPending(const PendingApplication& pending);

  using AppliedHandler = std::function<void(RegistryItem&)>;
  static int AddApplied(AppliedHandler handler);
  static void RemoveApplied(int id);
  void Clear();

 private:
  std::vector<LevelRangeValue> ranges_;
  std::vector<std::shared_ptr<PerkScheme>> recipes_;
  int base_ = 30;
  std::shared_ptr<pugi::xml_document> document_;
};

}  // namespace riposte
