#pragma once
// The configuration's value groups (a value and the names it applies to) and the look-up over a
// list of them; kept apart so that the rules' state reads them without the whole master settings.
#include <string>
#include <string_view>
#include <vector>

#include <pugixml.hpp>

namespace riposte {

// A value and the names it applies to (the configuration's value groups).
struct NamedValueGroup {
  float factor = 0.0f;
  std::vector<std::string> names;
  // The factor from the value attribute (default 0), the names split at every '|', empty
  // parts kept (a missing attribute gives one empty name).
  static void Load(NamedValueGroup& record, pugi::xml_node element);
  void Load(pugi::xml_node element) { Load(*this, element); }
  bool Contains(std::string_view name) const;
};
using NamedFactor = NamedValueGroup;
using KeyedValueEntry = NamedValueGroup;

// Look-up over a list of value groups.
struct KeyedValueTable {
  // The value of the first group that names it, else the first group's value, else 0.
  static float GetValue(const std::vector<NamedValueGroup>& groups, std::string_view name);
};

}  // namespace riposte
