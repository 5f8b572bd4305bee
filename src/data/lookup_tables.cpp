/*
 * Turns a configuration section into named tables, each holding two lists of entries, and answers
 * lookups by name. Load empties the stored tables, then for each child element finds the first
 * list element of either name and passes both to ReadList, which appends entries to the table's
 * vectors. Attributes are fetched in one walk and picked by enum position. FindByName returns a
 * pointer into the stored vector, so a result must not be kept across another Load.
 */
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
// The order must match EntryAttribute, because ReadList picks attributes by enum value. Swapping
// two names here would silently swap two fields.
constexpr xml_first_match::Names<kEntryAttributeCount> kEntryAttributeNames(
    std::array<const char*, kEntryAttributeCount>{
        LookupTableNames::kEntryLowAttribute, LookupTableNames::kEntryHighAttribute,
        LookupTableNames::kEntryValuesAttribute, LookupTableNames::kEntryFactorAttribute,
        LookupTableNames::kEntryExtraAttribute});

// A table's attributes, found in one walk.
enum TableAttribute : std::size_t { kName, kFloatA, kFloatB, kIntSetting, kTableAttributeCount };
// Same pairing as above, with TableAttribute as the index. The table's name comes from the shared
// id attribute.
constexpr xml_first_match::Names<kTableAttributeCount> kTableAttributeNames(
    std::array<const char*, kTableAttributeCount>{
        XmlNames::kIdAttribute, LookupTableNames::kFloatAAttribute,
        LookupTableNames::kFloatBAttribute, LookupTableNames::kIntSettingAttribute});

// The number of parts ForEachPart hands over (one more than the separators).
std::size_t PartCount(std::string_view text, char separator) {
  // Starts at one because n separators make n + 1 parts: "4|7|9" has two bars and counts 3. Empty
  // text would also count 1, so ReadList asks only for non-empty text.
  std::size_t count = 1;
  for (char c : text) count += c == separator ? 1 : 0;
  return count;
}

}  // namespace

void LookupTableEntry::ReadList(const pugi::xml_node& element,
                                std::vector<LookupTableEntry>& list) {
  if (!element) return;
  for (const pugi::xml_node& child : element.children()) {
    if (child.type() != pugi::node_element) continue;
    const auto attribute = xml_first_match::Attributes(child, kEntryAttributeNames);
    LookupTableEntry& entry = list.emplace_back();
    entry.low = XmlExt::GetInt(attribute[kLow], -1);
    entry.high = XmlExt::GetInt(attribute[kHigh], -1);
    // The parts between bars, read where they stand (no list of part strings is made), into a
    // list made once at the size of the parts.
    const std::string_view values = attribute[kValues].value();
    // The reservation is an upper bound: "5|x|7" reserves three places but stores 5 and 7.
    if (!values.empty()) entry.values.reserve(PartCount(values, '|'));
    StringUtils::ForEachPart(values, '|', [&](std::string_view part) {
      std::int32_t value = 0;
      // A part that fails to parse leaves no placeholder, so later values move up and an index in
      // values need not equal the part's place in the text.
      if (engine::TryParseInt32(part, engine::NumberStyles::Integer, value)) {
        entry.values.push_back(value);
      }
    });
    entry.factor = XmlExt::GetFloat(attribute[kFactor], -1.0f);
    entry.extra = XmlExt::GetInt(attribute[kExtra], -1);
  }
}

void LookupTableList::Load(const pugi::xml_node& section) {
  using N = LookupTableNames;
  // Emptied first, so an empty section node leaves no tables.
  tables_.clear();
  for (const pugi::xml_node& child : section.children()) {
    if (child.type() != pugi::node_element) continue;
    LookupTable& table = tables_.emplace_back();
    // The first element of each list name, found in one walk.
    pugi::xml_node first, second;
    for (pugi::xml_node c = child.first_child(); c; c = c.next_sibling()) {
      // Stops early once both lists are found; a repeated list element is ignored, not merged.
      if (first && second) break;
      if (c.type() != pugi::node_element) continue;
      const char* name = c.name();
      if (!first && xml_first_match::NameIs(name, N::kFirstEntriesElement)) {
        first = c;
      } else if (!second && xml_first_match::NameIs(name, N::kSecondEntriesElement)) {
        second = c;
      }
    }
    LookupTableEntry::ReadList(first, table.firstEntries);
    LookupTableEntry::ReadList(second, table.secondEntries);
    const auto attribute = xml_first_match::Attributes(child, kTableAttributeNames);
    // The name stays unset when the id is missing. Such a table is kept in tables() but can't be
    // found by name.
    table.name = XmlExt::GetNullableString(attribute[kName]);
    table.floatA = XmlExt::GetFloat(attribute[kFloatA], 0.0f);
    table.floatB = XmlExt::GetFloat(attribute[kFloatB], 0.0f);
    table.intSetting = XmlExt::GetInt(attribute[kIntSetting], 0);
  }
}

const LookupTable* LookupTableList::FindByName(std::string_view name) const {
  for (const LookupTable& table : tables_) {
    // With duplicate names the earliest table in the document wins.
    if (table.name && *table.name == name) return &table;
  }
  return nullptr;
}

}  // namespace riposte
