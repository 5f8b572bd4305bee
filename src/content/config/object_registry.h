#pragma once
// The object registry: level ranges that give a number for a level, and recipes that transform
// an inventory item of the player's profile. Loaded once by the configuration loader.
#include <climits>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <pugixml.hpp>

namespace riposte {

struct LevelRangeValue {
  int lower = 0;
  int upper = INT_MAX;
  int value = 0;
  void Load(pugi::xml_node element);
  bool Holds(int n) const { return lower <= n && n <= upper; }
};
using RangeValueEntry = LevelRangeValue;

// An inventory item as the registry sees it (the profile's items implement it).
class RegistryItem {
 public:
  virtual ~RegistryItem() = default;
  virtual std::string GetId() const = 0;
  // The item's child records, as texts, for the journal.
  virtual std::vector<std::string> GetChildren() const = 0;
  virtual void ApplyResults(const std::vector<std::string>& results, int mode) = 0;
  // The recipe name of the item's pending application; empty without one.
  virtual std::string GetPendingRecipe() const = 0;
};

// A recipe: its name and element; what it accepts and yields is the game rules'.
struct Recipe {
  std::string name;
  pugi::xml_node element;
};
using RegistryEntry = Recipe;
using PerkScheme = Recipe;

// Calls above content, installed by their owners. Defaults: nothing accepted, nothing found.
struct ObjectRegistryHooks {
  std::function<bool(const Recipe&, const RegistryItem&)> accepts;
  std::function<bool(const Recipe&, const RegistryItem&, int)> canApply;
  std::function<std::vector<std::string>(const Recipe&, const RegistryItem&, int)> results;
  std::function<bool(const Recipe&, const std::string&)> refersTo;
  std::function<RegistryItem*(const std::string& id)> findItem;
  std::function<void()> requestSave;
  std::function<void(int event, const std::vector<std::pair<std::string, std::string>>&)> journal;
};

class ObjectRegistry {
 public:
  static ObjectRegistry& Instance();
  static void SetHooks(ObjectRegistryHooks hooks);

  // Clears both lists, then reads the document; a missing document logs and leaves them empty.
  void Load(const pugi::xml_document* document);
  const LevelRangeValue* FindById(int n) const;
  int GetValueById(int n) const;
  // The value plus the base; 0 when no range holds n.
  int GetValueWithBase(int n) const;
  int GetBase() const { return base_; }
  const std::vector<Recipe>& GetRecipes() const { return recipes_; }
  const std::vector<LevelRangeValue>& GetRanges() const { return ranges_; }
  const Recipe* FindRecipe(const std::string& name) const;
  std::vector<const Recipe*> RecipesFor(const RegistryItem& item) const;
  bool HasRecipeUsing(const std::string& value) const;
  // "item id|recipe name": the item when its pending recipe has that name (the empty name
  // without a bar).
  RegistryItem* FindPending(const std::string& text) const;
  bool CanApply(const RegistryItem& item, const Recipe& recipe, int number) const;
  // False for a missing item or recipe or an empty result list (nothing changes); otherwise the
  // results applied, the profile saved, journal event 12 and the applied event.
  bool Apply(RegistryItem* item, const Recipe* recipe, int number, int mode);

  using AppliedHandler = std::function<void(RegistryItem&)>;
  static int AddApplied(AppliedHandler handler);
  static void RemoveApplied(int id);
  void Clear();

 private:
  std::vector<LevelRangeValue> ranges_;
  std::vector<Recipe> recipes_;
  int base_ = 30;
  std::shared_ptr<pugi::xml_document> document_;
};

}  // namespace riposte
