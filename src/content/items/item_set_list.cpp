/*
 * Builds item sets from XML and answers which are owned, worn or backing an active set perk. Sets
 * and their entries stay in insertion order, and lookups scan from the front, so the first of two
 * duplicates wins. Ownership and wearing are not cached here; they are asked of
 * RuleHooks::Current() on every query. Returned set and entry pointers point into the vectors, so
 * a later Load, Add or Clear can leave them dangling.
 */
#include "content/items/item_set_list.h"

#include <algorithm>

#include "content/config/object_registry.h"
#include "content/items/item_definition.h"
#include "content/items/shop_catalog.h"
#include "content/items/shop_item.h"
#include "content/rules/rule_hooks.h"
#include "data/xml_utils.h"
#include "foundation/log.h"

namespace riposte {

namespace sn_item_set = item_set_names;

namespace {

// The first set perk of the record's perk list.
std::shared_ptr<ItemDefinition> FirstSetPerk(const RegistryItem& record) {
  for (const std::shared_ptr<ItemDefinition>& perk : record.GetPerkList()) {
    if (perk && !perk->plainPerk) return perk;
  }
  return nullptr;
}

}  // namespace

ItemSet::ItemSet(pugi::xml_node element, const ShopCatalog* catalog)
    : name_(XmlUtils::GetString(element.attribute(sn_item_set::kSetName), "")) {
  for (pugi::xml_node child : element.children()) {
    if (child.type() != pugi::node_element) continue;
    // Comments and text nodes were skipped above and do not use up the limit. With 64 entries
    // stored, the 65th element logs once and ends the loop.
    if (entries_.size() >= kMaxEntries) {
      Log::ErrorFormat("item set {0}: more than {1} items, the rest is ignored", name_, kMaxEntries);
      break;
    }
    Entry entry;
    entry.itemId = XmlUtils::GetString(child.attribute(sn_item_set::kEntryId), "");
    // Resolved once, at construction. An unknown id still becomes an entry, and its null item
    // keeps IsOwned false for the whole set.
    entry.item = (catalog ? *catalog : ShopCatalog::Instance()).FindById(entry.itemId);
    entries_.push_back(std::move(entry));
  }
}

ItemSet::ItemSet(std::string name, std::vector<Entry> entries) : name_(std::move(name)), entries_(std::move(entries)) {}

const ItemSet::Entry* ItemSet::FindEntry(const std::string& itemId) const {
  for (const Entry& entry : entries_) {
    if (entry.itemId == itemId) return &entry;
  }
  return nullptr;
}

bool ItemSet::IsOwned() const {
  const RuleHooks& hooks = RuleHooks::Current();
  return std::all_of(entries_.begin(), entries_.end(),
                     [&](const Entry& entry) { return entry.item && hooks.FindOwnedItem(entry.item->Id); });
}

bool ItemSet::IsEquipped() const {
  const RuleHooks& hooks = RuleHooks::Current();
  return std::all_of(entries_.begin(), entries_.end(), [&](const Entry& entry) {
    // Asks with the id as written in the set, so entry.item plays no part here, unlike in IsOwned.
    return hooks.FindOwnedItem(entry.itemId) != nullptr && hooks.IsItemEquipped(entry.itemId);
  });
}

const std::vector<std::string>& ItemSetList::EquipmentCategories() {
  static const std::vector<std::string> categories = {"weapon", "armor", "helmet", "charm", "ring"};
  return categories;
}

void ItemSetList::Load(pugi::xml_node node, const ShopCatalog* catalog) {
  for (pugi::xml_node child : node.children()) {
    if (child.type() != pugi::node_element) continue;
    // Counts the sets already held, so repeated loads share the limit: with 250 present, a further
    // Load takes at most 6. Add does not check it.
    if (sets_.size() >= kMaxSets) {
      Log::ErrorFormat("item sets: more than {0} sets, the rest is ignored", kMaxSets);
      break;
    }
    sets_.emplace_back(child, catalog);
  }
}

const ItemSet* ItemSetList::FindSetOf(const std::string& itemId) const {
  for (const ItemSet& set : sets_) {
    if (set.FindEntry(itemId)) return &set;
  }
  return nullptr;
}

const ItemSet* ItemSetList::FindByName(const std::string& name) const {
  // A set element without a name attribute is stored under an empty name; without this guard,
  // perks with no set name would be tied to it.
  if (name.empty()) return nullptr;
  for (const ItemSet& set : sets_) {
    if (set.GetName() == name) return &set;
  }
  return nullptr;
}

bool ItemSetList::IsPerkUnlocked(const ItemDefinition& perk) const {
  const ItemSet* set = FindByName(perk.setName.value_or(std::string()));
  return !set || set->IsOwned();
}

bool ItemSetList::IsSetEquipped(const std::string& name) const {
  const ItemSet* set = FindByName(name);
  return set && set->IsEquipped();
}

const ItemSet* ItemSetList::FindEquippedSet() const {
  for (const ItemSet& set : sets_) {
    if (set.IsEquipped()) return &set;
  }
  return nullptr;
}

bool ItemSetList::PassesSetPerkTest(const ItemDefinition& perk) {
  const auto& categories = EquipmentCategories();
  for (const std::shared_ptr<RegistryItem>& record : RuleHooks::Current().GetEquippedItems()) {
    const std::shared_ptr<ShopItem> shop = record ? record->GetShopItem() : nullptr;
    // Worn items outside the listed categories, or without a shop item, neither help nor block the
    // perk.
    if (!shop || std::find(categories.begin(), categories.end(), shop->Category) == categories.end()) continue;
    if (!record->CarriesPerk(perk.GetId())) return false;
  }
  return true;
}

// Gathers candidates first, then tests them in the order of the worn items. Each item offers only
// its first set perk, whatever the item's category.
std::shared_ptr<ItemDefinition> ItemSetList::GetActiveSetPerk() const {
  std::vector<std::shared_ptr<ItemDefinition>> collected;
  for (const std::shared_ptr<RegistryItem>& record : RuleHooks::Current().GetEquippedItems()) {
    if (!record) continue;
    std::shared_ptr<ItemDefinition> perk = FirstSetPerk(*record);
    if (!perk) continue;
    // Compares ids rather than pointers, so separate instances of one perk are tested once.
    const bool seen = std::any_of(collected.begin(), collected.end(),
                                  [&](const auto& other) { return other->GetId() == perk->GetId(); });
    if (!seen) collected.push_back(std::move(perk));
  }
  for (const std::shared_ptr<ItemDefinition>& perk : collected) {
    if (PassesSetPerkTest(*perk)) return perk;
  }
  return nullptr;
}

}  // namespace riposte
