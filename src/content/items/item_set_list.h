#pragma once
// Named item sets of the catalogue. A set is owned when the player owns every item of it and
// equipped when every item is owned and worn. A set perk (a perk definition that is not plain)
// belongs to a set: it is unlocked only while its set is owned and active only while every
// worn equipment item carries it. Ownership and wearing are asked of the game state through
// the rule hooks. Main thread.
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include <pugixml.hpp>

namespace riposte {

class ItemDefinition;
class RegistryItem;
class ShopCatalog;
class ShopItem;

class ItemSet {
 public:
  struct Entry {
    std::string itemId;
    // The catalogue's item of the id; null when the catalogue has none.
    std::shared_ptr<ShopItem> item;
  };
  static constexpr std::size_t kMaxEntries = 64;

  // The name and one entry per child element, resolved against the catalogue (the shop
  // catalogue when null).
  explicit ItemSet(pugi::xml_node element, const ShopCatalog* catalog = nullptr);
  ItemSet(std::string name, std::vector<Entry> entries);

  const std::string& GetName() const { return name_; }
  const std::vector<Entry>& GetEntries() const { return entries_; }
  const Entry* FindEntry(const std::string& itemId) const;
  // Every entry's item is in the catalogue and owned (an empty set is owned).
  bool IsOwned() const;
  // Every entry's item is owned and worn (an empty set is equipped).
  bool IsEquipped() const;

 private:
  std::string name_;
  std::vector<Entry> entries_;
};

class ItemSetList {
 public:
  static constexpr std::size_t kMaxSets = 256;
  // The equipment categories whose worn items count for set perks.
  static const std::vector<std::string>& EquipmentCategories();

  // Appends one set per child element, in document order.
  void Load(pugi::xml_node node, const ShopCatalog* catalog = nullptr);
  void Clear() { sets_.clear(); }
  void Add(ItemSet set) { sets_.push_back(std::move(set)); }
  const std::vector<ItemSet>& GetSets() const { return sets_; }

  const ItemSet* FindSetOf(const std::string& itemId) const;
  // None for an empty name.
  const ItemSet* FindByName(const std::string& name) const;
  // True for a perk without set name, one naming no set, or one whose set is owned.
  bool IsPerkUnlocked(const ItemDefinition& perk) const;
  bool IsSetEquipped(const std::string& name) const;
  const ItemSet* FindEquippedSet() const;
  // The first set perk of a worn item that every worn equipment item carries; none without.
  std::shared_ptr<ItemDefinition> GetActiveSetPerk() const;
  // Every worn equipment item carries the perk (true when none is worn).
  static bool PassesSetPerkTest(const ItemDefinition& perk);

 private:
  std::vector<ItemSet> sets_;
};

namespace item_set_names {
inline constexpr const char* kSets = "itemSets";
inline constexpr const char* kSet = "set";
inline constexpr const char* kSetName = "name";
inline constexpr const char* kEntry = "item";
inline constexpr const char* kEntryId = "id";
}  // namespace item_set_names

}  // namespace riposte
