#pragma once
// The named tiers of the main configuration, each a name (also the alias its badge shows) and
// a lower threshold, in file order, neither sorted nor checked. The list object lives for the
// process; a load empties and refills it, so readers that keep it see the new tiers.
#include <string>
#include <vector>

#include <pugixml.hpp>

namespace riposte {

struct TierEntry {
  std::string name;
  float threshold = 0.0f;
};

class TierTable {
 public:
  static constexpr const char* kNameAttribute = "name";
  static constexpr const char* kThresholdAttribute = "threshold";

  static const std::vector<TierEntry>& Entries();
  // Every child element is one tier, whatever its own name; other nodes are skipped. A missing
  // name is empty, a missing or malformed threshold 0.
  static void Load(pugi::xml_node section);
  // The entry a badge shows for a value: the largest threshold strictly below it (the first of
  // equal ones), entry 0 when none is below; -1 for an empty table.
  static int IndexFor(float value);
};

}  // namespace riposte
