/*
 * Fills and searches three lists of shared definitions, each load building on an earlier one.
 * LoadActive looks its ids up in Definitions, and LoadOverrides looks its ids up in Active, so the
 * order is definitions, active entries, then patches. An id that finds nothing is dropped without
 * a log line. The lists hold shared pointers, so one definition object can stand in more than one
 * of them, and a change made through one list shows in the other.
 */
#include "content/items/record_list.h"

#include <algorithm>

#include "content/items/item_names.h"
#include "data/config_sections.h"
#include "data/xml_utils.h"

namespace riposte {
namespace {

namespace nm_items = names::items;

std::string RecordListText(pugi::xml_node element, const char* attribute) {
  return XmlUtils::GetString(element.attribute(attribute), "");
}

// The index is not checked; callers pass 0 or 1. An absent section comes back as an empty node,
// which tests false.
pugi::xml_node Section(pugi::xml_node element, int index) {
  return element.child(nm_items::OverrideSections[index]);
}

bool HasOverrideSection(pugi::xml_node element) {
  return Section(element, 0) || Section(element, 1);
}

}  // namespace

RecordList& RecordList::Instance() {
  static RecordList list;
  return list;
}

// Only the base list is replaced. Active entries keep the old definitions alive through their own
// pointers until LoadActive runs again.
void RecordList::LoadDefinitions(pugi::xml_node section) {
  Definitions.clear();
  // Comments and text between the definitions are no definitions.
  for (pugi::xml_node child : section.children()) {
    if (child.type() != pugi::node_element) continue;
    auto definition = std::make_shared<ItemDefinition>();
    definition->Load(child);
    definition->derived = false;
    Definitions.push_back(std::move(definition));
  }
}

// Writes into the definition it is given, then lists it. For an entry without child nodes that is
// the base definition itself, so FindById returns the new values too. An empty text2 keeps the old
// text, while an empty text5 overwrites it.
void RecordList::AddActive(const ItemDefinitionPtr& definition, int32_t amount,
                           const std::string& text2, const std::string& text5) {
  if (!text2.empty()) definition->text2 = text2;
  definition->amount = amount;
  definition->text5 = text5;
  definition->flag = false;
  Active.push_back(definition);
}

void RecordList::LoadActive(pugi::xml_node section) {
  Active.clear();
  for (pugi::xml_node entry : section.children()) {
    if (entry.type() != pugi::node_element) continue;
    const std::string id = RecordListText(entry, nm_items::IdAttribute);
    if (id.empty()) continue;
    const int32_t amount = XmlUtils::GetInt(entry.attribute(nm_items::AmountAttribute), 0);
    const std::string text2 = RecordListText(entry, nm_items::Text2Attribute);
    const std::string text5 = RecordListText(entry, nm_items::Text5Attribute);
    ItemDefinitionPtr base = FindById(id);
    if (!base) continue;
    // Any child node, a comment too, makes the entry one with variants.
    if (!entry.first_child()) {
      AddActive(base, amount, text2, text5);
      continue;
    }
    // The entry's own sections and its variants add up: an entry with one section and two variant
    // children adds three active definitions. One whose children are neither adds nothing.
    if (HasOverrideSection(entry)) {
      AddActive(base->ApplyTemplate(Section(entry, 0), Section(entry, 1)), amount, text2, text5);
    }
    // Each variant is templated from the base definition, so the entry's own sections do not carry
    // into it.
    for (pugi::xml_node child : entry.children(nm_items::VariantElement)) {
      ItemDefinitionPtr variant = base->ApplyTemplate(Section(child, 0), Section(child, 1));
      const std::string childText2 = RecordListText(child, nm_items::Text2Attribute);
      if (!childText2.empty()) variant->text2 = childText2;
      variant->variant = XmlUtils::GetInt(child.attribute(nm_items::VariantAttribute), 0);
      AddActive(variant, amount, text2, text5);
    }
  }
}

void RecordList::LoadOverrides(pugi::xml_node section, bool clearFirst, bool replaceSameId) {
  if (clearFirst) Overrides.clear();
  for (pugi::xml_node child : section.children()) {
    if (child.type() != pugi::node_element || !HasOverrideSection(child)) continue;
    const std::string id = RecordListText(child, nm_items::IdAttribute);
    // One override is made per active entry of the id, so an id with three variants gives three.
    // FindAllActive returns its own vector of pointers.
    for (const ItemDefinitionPtr& entry : FindAllActive(id)) {
      ItemDefinitionPtr made = entry->ApplyTemplate(Section(child, 0), Section(child, 1));
      // The removal must precede the push: afterwards, with no older override of that id, it would
      // erase the new one. Of several made under one id here, the later replaces the earlier.
      if (replaceSameId) RemoveOverride(made->GetId());
      Overrides.push_back(std::move(made));
    }
  }
}

ItemDefinitionPtr RecordList::FindById(const std::string& id) const {
  for (const ItemDefinitionPtr& definition : Definitions) {
    if (definition->GetId() == id) return definition;
  }
  return nullptr;
}

std::vector<ItemDefinitionPtr> RecordList::FindAllActive(const std::string& id) const {
  std::vector<ItemDefinitionPtr> found;
  for (const ItemDefinitionPtr& definition : Active) {
    if (definition->GetId() == id) found.push_back(definition);
  }
  return found;
}

// Zero is a real variant number, not a wildcard: 0 matches only entries numbered 0, while -1 takes
// the first entry of the id.
ItemDefinitionPtr RecordList::FindActive(const std::string& id, int variant) const {
  for (const ItemDefinitionPtr& definition : Active) {
    if (definition->GetId() == id && (variant < 0 || definition->variant == variant)) {
      return definition;
    }
  }
  return nullptr;
}

ItemDefinitionPtr RecordList::FindOverride(const std::string& id) const {
  for (const ItemDefinitionPtr& definition : Overrides) {
    if (definition->GetId() == id) return definition;
  }
  return nullptr;
}

// Erases the first match only; a later override of the same id then becomes the one FindOverride
// returns.
bool RecordList::RemoveOverride(const std::string& id) {
  auto it = std::find_if(Overrides.begin(), Overrides.end(),
                         [&](const ItemDefinitionPtr& d) { return d->GetId() == id; });
  if (it == Overrides.end()) return false;
  Overrides.erase(it);
  return true;
}

bool RecordList::RemoveNamed(const std::string& name) { return RemoveOverride(name); }

ItemDefinitionPtr RecordList::FindProduct(const std::string& id) const {
  if (ItemDefinitionPtr found = FindOverride(id)) return found;
  if (ItemDefinitionPtr found = FindActive(id, -1)) return found;
  return FindById(id);
}

void RecordList::InstallSections() {
  ConfigSections::Register(ConfigSection::ItemRecords,
                           [](pugi::xml_node section) { Instance().LoadDefinitions(section); });
  ConfigSections::Register(ConfigSection::ItemEntries, [](pugi::xml_node section) {
    // A reload of the catalogue drops the patches read over the old one.
    Instance().Overrides.clear();
    Instance().LoadActive(section);
  });
}

void RecordList::Clear() {
  Definitions.clear();
  Active.clear();
  Overrides.clear();
}

}  // namespace riposte
