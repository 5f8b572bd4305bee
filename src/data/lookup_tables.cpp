#include "data/lookup_tables.h"

#include <array>

#include "data/xml_ext.h"
#include "data/xml_first_match.h"
#include "data/xml_names.h"
#include "foundation/text/string_utils.h"
#include "platform/engine/number_format.h"

namespace riposte {

namespace {

// An entry's attributes, found in one walk.
enum EntryAttribute : std::size_t { kLow, kHigh, kValues, kFactor, kExtra, kEntryAttributeCount };
constexpr xml_first_match::Names<kEntryAttributeCount> kEntryAttributeNames(
    std::array<const char*, kEntryAttributeCount>{
        LookupTableNames::kEntryLowAttribute, LookupTableNames::kEntryHighAttribute,
        LookupTableNames::kEntryValuesAttribute, LookupTableNames::kEntryFactorAttribute,
        LookupTableNames::kEntryExtraAttribute});

}  // namespace

void LookupTableEntry::ReadList(const pugi::xml_node& element,
                                std::vector<LookupTableEntry>& list) {
  if (!element) return;
  for (const pugi::xml_node& child : element.children()) {
    if (child.type() != pugi::node_element) continue;
    const auto attribute = xml_first_match::Attributes(child, kEntryAttributeNames);
    LookupTableEntry entry;
    entry.low = XmlExt::GetInt(attribute[kLow], -1);
    entry.high = XmlExt::GetInt(attribute[kHigh], -1);
    // The parts between bars, read where they stand (no list of part strings is made).
    StringUtils::ForEachPart(attribute[kValues].value(), '|', [&](std::string_view part) {
      std::int32_t value = 0;
      if (engine::TryParseInt32(part, engine::NumberStyles::Integer, value)) {
        entry.values.push_back(value);
      }
    });
    entry.factor = XmlExt::GetFloat(attribute[kFactor], -1.0f);
    entry.extra = XmlExt::GetInt(attribute[kExtra], -1);
    list.push_back(std::move(entry));
  }
}

void LookupTableList::Load(const pugi::xml_node& section) {
  using N = LookupTableNames;
  tables_.clear();
  for (const pugi::xml_node& child : section.children()) {
    if (child.type() != pugi::node_element) continue;
    LookupTable table;
    LookupTableEntry::ReadList(XmlExt::SelectChild(child, N::kFirstEntriesElement),
                               table.firstEntries);
    LookupTableEntry::ReadList(XmlExt::SelectChild(child, N::kSecondEntriesElement),
                               table.secondEntries);
    table.name = XmlExt::GetNullableString(child.attribute(XmlNames::kIdAttribute));
    table.floatA = XmlExt::GetFloat(child, N::kFloatAAttribute, 0.0f);
    table.floatB = XmlExt::GetFloat(child, N::kFloatBAttribute, 0.0f);
    table.intSetting = XmlExt::GetInt(child, N::kIntSettingAttribute, 0);
    tables_.push_back(std::move(table));
  }
}

const LookupTable* LookupTableList::FindByName(std::string_view name) const {
  for (const LookupTable& table : tables_) {
    if (table.name && *table.name == name) return &table;
  }
  return nullptr;
}

}  // namespace riposte
