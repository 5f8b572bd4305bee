#pragma once
// The named lookup tables of one master-configuration section (kept by the game rules): each
// table has a name, two settings floats, one settings int and two entry lists. The list views
// ask for a table by name and pick one of its lists by a mode flag. Comments in the section are
// skipped. Main thread.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <pugixml.hpp>

namespace riposte {

struct LookupTableNames {
  static constexpr const char* kFirstEntriesElement = "primary";
  static constexpr const char* kSecondEntriesElement = "secondary";
  static constexpr const char* kIntSettingAttribute = "setting";
  static constexpr const char* kFloatAAttribute = "scaleA";
  static constexpr const char* kFloatBAttribute = "scaleB";
  // Entry attributes.
  static constexpr const char* kEntryLowAttribute = "low";
  static constexpr const char* kEntryHighAttribute = "high";
  static constexpr const char* kEntryValuesAttribute = "values";  // '|'-separated integers
  static constexpr const char* kEntryFactorAttribute = "factor";
  static constexpr const char* kEntryExtraAttribute = "extra";
};

// One entry of a lookup table (its lookups belong to the meta-game definitions).
struct LookupTableEntry {
  std::int32_t low = -1;
  std::int32_t high = -1;
  std::vector<std::int32_t> values;
  float factor = -1.0f;
  std::int32_t extra = -1;

  // One entry per child element of the element, appended in order; parts of the values text
  // that do not read as integers are skipped. A missing element adds nothing.
  static void ReadList(const pugi::xml_node& element, std::vector<LookupTableEntry>& list);
};

struct LookupTable {
  std::vector<LookupTableEntry> firstEntries;
  std::vector<LookupTableEntry> secondEntries;
  std::optional<std::string> name;
  std::int32_t intSetting = 0;
  float floatA = 0.0f;
  float floatB = 0.0f;
};

class LookupTableList {
 public:
  // Replaces the tables with one per child element of the section.
  void Load(const pugi::xml_node& section);
  // The first table with that name (ordinal), or null.
  const LookupTable* FindByName(std::string_view name) const;
  const std::vector<LookupTable>& tables() const { return tables_; }

 private:
  std::vector<LookupTable> tables_;
};

}  // namespace riposte
