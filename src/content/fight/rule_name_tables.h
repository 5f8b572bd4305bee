#pragma once
// The element-name tables of the definitions: behaviour-node codes, special-state words
// (table 0) and the five-valued words (table 1). Built at each definitions load, dropped by the
// fight data reset.
#include <string_view>

namespace riposte {

class RuleNameTables {
 public:
  static void Build();
  static void Clear();
  static bool IsBuilt();
  // Table 0 or 1: the code, 0 for a missing name; other tables log and give -1.
  static int Lookup(int table, std::string_view name);
  // The node table's code; 21 for a name not in it.
  static int NodeCode(std::string_view name);
};

}  // namespace riposte
