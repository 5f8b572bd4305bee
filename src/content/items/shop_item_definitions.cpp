// The definition lists of a catalogue item: references to base definitions, read from the
// catalogue, from the save tree and from scripted steps.
#include <algorithm>
#include <memory>

#include "content/config/object_registry.h"
#include "content/items/item_definition.h"
#include "content/items/item_names.h"
#include "content/items/record_list.h"
#include "content/items/shop_catalog.h"
#include "content/items/shop_item.h"
#include "data/xml_utils.h"
#include "foundation/log.h"
#include "platform/engine/number_format.h"

namespace riposte {

namespace {

namespace cn_catalog = catalog_names;
namespace nm_items = names::items;

// A missing attribute reads as an empty string in pugixml, not as null, so the lookup then runs
// with an empty id.
ItemDefinitionPtr FindBase(pugi::xml_node element) {
  const std::string id = element.attribute(cn_catalog::kReferenceId).value();
  return RecordList::Instance().FindById(id);
}

// Writes only to a derived definition. Both creators return a plain reference before reaching this
// call, so a name given on such an element has no effect.
void ApplyName(pugi::xml_node element, ItemDefinition& derived) {
  const char* name = element.attribute(cn_catalog::kReferenceName).value();
  if (*name != '\0') derived.text2 = name;
}

// Appends the definition of every element child, at most the bound.
template <typename Create>
void ReadReferences(pugi::xml_node node, std::vector<ItemDefinitionPtr>& into, const std::string& owner,
                    Create create) {
  // Counts elements tried, not definitions stored: a reference whose base is unknown still uses up
  // one place of the bound.
  size_t read = 0;
  for (pugi::xml_node child : node.children()) {
    if (child.type() != pugi::node_element) continue;
    if (++read > ShopItem::kMaxReferences) {
      Log::ErrorFormat("item {0}: more than {1} definition references, the rest is ignored", owner,
                       ShopItem::kMaxReferences);
      return;
    }
    if (ItemDefinitionPtr definition = create(child)) into.push_back(std::move(definition));
  }
}

}  // namespace

ItemDefinitionPtr ShopItem::CreateDefinition(pugi::xml_node element) {
  ItemDefinitionPtr base = FindBase(element);
  if (!base) return nullptr;
  pugi::xml_node variables = element.child(nm_items::VariablesElement);
  pugi::xml_node entries = element.child(nm_items::EntryListElement);
  // Without variables or entries the base pointer itself is handed out, so items naming the same
  // base share one object.
  if (!variables && !entries) return base;
  ItemDefinitionPtr derived = base->ApplyTemplate(variables, entries);
  ApplyName(element, *derived);
  return derived;
}

// Unlike CreateDefinition, passes on one variable at most, the capped one, and drops the element's
// other variables. With a limit of 30 a value of 50 becomes "30", while 20 stays "20".
ItemDefinitionPtr ShopItem::CreateDefinitionCapped(pugi::xml_node element, int32_t level) {
  ItemDefinitionPtr base = FindBase(element);
  if (!base) return nullptr;
  pugi::xml_node variables = element.child(nm_items::VariablesElement);
  pugi::xml_node entries = element.child(nm_items::EntryListElement);
  if (!variables && !entries) return base;
  std::vector<std::pair<std::string, std::string>> pairs;
  // With entries alone, variables is a null node; its attribute is empty too, so pairs stays
  // empty.
  if (pugi::xml_attribute capped = variables.attribute(cn_catalog::kCappedVariable)) {
    const int32_t limit = ObjectRegistry::Instance().GetValueWithBase(level);
    const int32_t value = std::min(XmlUtils::GetInt(capped, 0), limit);
    pairs.emplace_back(cn_catalog::kCappedVariable, engine::FormatInt(value));
  }
  ItemDefinitionPtr derived = base->ApplyTemplateValues(pairs, entries);
  ApplyName(element, *derived);
  return derived;
}

void ShopItem::LoadDefinitions(pugi::xml_node node) {
  // This also drops what LoadFightValues and AddPerks appended to the same list, so those must run
  // afterwards.
  FightDefinitions.clear();
  ReadReferences(node, FightDefinitions, Id, [](pugi::xml_node child) { return CreateDefinition(child); });
}

void ShopItem::LoadPerks(pugi::xml_node node) {
  Perks.clear();
  ReadReferences(node, Perks, Id, [](pugi::xml_node child) { return CreateDefinition(child); });
}

void ShopItem::LoadPerkRecords(pugi::xml_node node) {
  ClearPerkRecords();
  for (pugi::xml_node child : node.children()) {
    if (child.type() != pugi::node_element) continue;
    if (PerkRecords.size() >= kMaxReferences) {
      Log::ErrorFormat("item {0}: more than {1} perk records, the rest is ignored", Id, kMaxReferences);
      return;
    }
    PerkRecords.emplace_back(child);
  }
}

void ShopItem::AddPerks(pugi::xml_node node) {
  // Removing the previous set first makes a repeated call replace it instead of stacking, and lets
  // a null node serve as plain removal.
  RemoveAddedPerks();
  if (!node) return;
  ReadReferences(node, AddedPerks, Id, [](pugi::xml_node child) { return CreateDefinition(child); });
  FightDefinitions.insert(FightDefinitions.end(), AddedPerks.begin(), AddedPerks.end());
}

void ShopItem::RemoveAddedPerks() {
  // Must run before the clear, since AddedPerks is the only record of which entries of
  // FightDefinitions came from AddPerks.
  for (const ItemDefinitionPtr& added : AddedPerks) RemoveDefinition(added);
  AddedPerks.clear();
}

// Compares pointers, not contents, and erases the first match only: removing A from {A, B, A}
// leaves {B, A}.
void ShopItem::RemoveDefinition(const ItemDefinitionPtr& definition) {
  auto it = std::find(FightDefinitions.begin(), FightDefinitions.end(), definition);
  if (it != FightDefinitions.end()) FightDefinitions.erase(it);
}

}  // namespace riposte
