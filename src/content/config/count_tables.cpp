/*
 * Loads a table of named count ranges and a list of integer pairs from their sections. The count
 * table answers whether a name is known and draws a random count for the first range that matches
 * a caller's names. Both live as single instances that are refilled by Load.
 */
#include "content/config/count_tables.h"

#include <fmt/format.h>

#include "data/config_error.h"
#include "data/config_names.h"
#include "data/xml_utils.h"
#include "foundation/log.h"
#include "foundation/random/fight_random.h"

namespace riposte {
namespace {
namespace sn = names::master::sections;
}  // namespace

NamedCountTable& NamedCountTable::Instance() {
  static NamedCountTable table;
  return table;
}

void NamedCountTable::Load(pugi::xml_node section) {
  // Only the ranges are emptied; names_ is kept, so loading the same section twice holds each name
  // twice.
  ranges_.clear();
  for (pugi::xml_node child : RequireChild(section, sn::CountNamesElement).children()) {
    if (child.type() != pugi::node_element) continue;
    names_.push_back(XmlUtils::GetString(child.attribute(names::IdAttribute), ""));
  }
  for (pugi::xml_node child : RequireChild(section, sn::CountRangesElement).children()) {
    if (child.type() != pugi::node_element) continue;
    const auto bounds = XmlUtils::GetIntPair(child, 0, 0);
    ranges_.push_back(
        Range{XmlUtils::GetString(child.attribute(names::IdAttribute), ""), bounds.First,
              bounds.Second});
  }
  value_ = XmlUtils::GetFloat(
      RequireChild(section, sn::CountValueElement).attribute(names::ValueAttribute), 0.0f);
}

bool NamedCountTable::ContainsName(const std::string& name) const {
  for (const std::string& known : names_) {
    if (known == name) return true;
  }
  return false;
}

// The table's order decides, not the order of `names`: with ranges A, B and names B, A, range A is
// used. A range of 2 to 5 draws 3, 4 or 5.
int NamedCountTable::DrawCount(const std::vector<std::string>& names) const {
  for (const Range& range : ranges_) {
    for (const std::string& name : names) {
      if (range.name != name) continue;
      // An empty range has nothing to draw from: its lowest count stands in.
      if (range.maximum <= range.minimum) {
        Log::Error(fmt::format("Count table: range '{}' is empty ({} to {})", range.name,
                               range.minimum, range.maximum));
        // One above the minimum, as in a normal draw: a range of 4 to 4 gives 5.
        return range.minimum + 1;
      }
      return FightRandom::EngineRange(range.minimum, range.maximum) + 1;
    }
  }
  return 0;
}

IntPairListSection& IntPairListSection::Instance() {
  static IntPairListSection section;
  return section;
}

// Replaces the earlier pairs; document order and duplicates are kept.
void IntPairListSection::Load(pugi::xml_node section) {
  pairs_.clear();
  for (pugi::xml_node child : section.children()) {
    if (child.type() != pugi::node_element) continue;
    pairs_.emplace_back(XmlUtils::GetInt(child.attribute(sn::PairFirstAttribute), 0),
                        XmlUtils::GetUInt(child.attribute(sn::PairSecondAttribute), 0u));
  }
}

}  // namespace riposte
