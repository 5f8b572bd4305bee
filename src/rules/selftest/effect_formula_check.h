#pragma once
// The developer's check of the effects' formula conditions: the formula of every formula
// condition of every item definition's effects is rendered once, outside any fight, and the
// failures are reported. The formulas are kept only in debug mode: outside it the check stops
// at the first formula condition with an error. Main thread.
#include <cstdint>
#include <string>
#include <vector>

#include "content/items/item_definition.h"

namespace riposte {

class EffectFormulaCheck {
 public:
  struct Counts {
    int32_t effects = 0;
    int32_t conditions = 0;
    int32_t checked = 0;
    int32_t failedLines = 0;
    int32_t missing = 0;
  };

  // Over the base list of the item definitions; the summary.
  static std::string Run();
  static std::string Run(const std::vector<ItemDefinitionPtr>& items, std::string* report,
                         Counts* counts);
};

}  // namespace riposte
