/*
 * Answers which value applies to a level, from ranges read out of the configuration. LevelTableSet
 * finds a table by id and asks it for the level that FightModifierHooks::ProgressValue() gives,
 * while LevelRangeList is one flat list whose caller passes the level. Both are shared instances
 * whose Load replaces the old content; before a load, lookups give 0.
 */
#include "content/internal/config/level_tables.h"

#include <cstring>

#include "content/config/fight_modifier.h"
#include "data/config_names.h"
#include "data/xml_ext.h"
#include "data/xml_utils.h"

namespace riposte {
namespace {

namespace sn = names::master::sections;

// Where ranges overlap, the earlier in document order wins, so a wide range placed first hides a
// narrower one after it.
const LevelRangeEntry* FirstCovering(const std::vector<LevelRangeEntry>& entries,
                                     std::int64_t level) {
  for (const LevelRangeEntry& entry : entries) {
    if (entry.Covers(level)) return &entry;
  }
  return nullptr;
}

bool Named(pugi::xml_node node, const char* name) {
  return node.type() == pugi::node_element && std::strcmp(node.name(), name) == 0;
}

}  // namespace

LevelRangeEntry::LevelRangeEntry(pugi::xml_node element) {
  const auto bounds = XmlUtils::GetIntPairUnsigned(element, 0u, 0xFFFFFFFFu);
  lower = bounds.First;
  upper = bounds.Second;
  value = XmlExt::GetLong(element.attribute(names::ValueAttribute), 0);
}

LevelTable::LevelTable(pugi::xml_node element) {
  id_ = XmlUtils::GetString(element.attribute(names::IdAttribute), "");
  for (pugi::xml_node child : element.children()) {
    if (Named(child, sn::LevelRangeElement)) entries_.emplace_back(child);
  }
}

float LevelTable::GetValue(std::int64_t level) const {
  const LevelRangeEntry* entry = FirstCovering(entries_, level);
  // The whole number becomes a float, which holds integers exactly up to 16777216.
  return entry ? static_cast<float>(entry->value) : 0.0f;
}

LevelTableSet& LevelTableSet::Instance() {
  static LevelTableSet set;
  return set;
}

void LevelTableSet::Load(pugi::xml_node section) {
  tables_.clear();
  for (pugi::xml_node child : section.children()) {
    if (Named(child, sn::LevelTableElement)) tables_.emplace_back(child);
  }
}

// A table without an id attribute is stored under the empty id. The pointer is good until the next
// Load.
const LevelTable* LevelTableSet::Find(const std::string& id) const {
  for (const LevelTable& table : tables_) {
    if (table.GetId() == id) return &table;
  }
  return nullptr;
}

float LevelTableSet::GetValue(const std::string& id) const {
  const LevelTable* table = Find(id);
  // An unknown table gives 0, the same answer as a level that no range covers.
  if (!table) return 0.0f;
  return table->GetValue(FightModifierHooks::ProgressValue());
}

LevelRangeList& LevelRangeList::Instance() {
  static LevelRangeList list;
  return list;
}

void LevelRangeList::Load(pugi::xml_node section) {
  entries_.clear();
  for (pugi::xml_node child : section.children()) {
    if (Named(child, sn::LevelRangeElement)) entries_.emplace_back(child);
  }
}

std::int64_t LevelRangeList::Find(std::int64_t level) const {
  const LevelRangeEntry* entry = FirstCovering(entries_, level);
  return entry ? entry->value : 0;
}

}  // namespace riposte
