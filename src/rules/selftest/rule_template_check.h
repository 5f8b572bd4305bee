#pragma once
// The developer's check of the fight rules' templates: every duration template of every rule
// action and the extra template of the hit changes (kind 9) and named values (kind 17) is
// rendered once, outside any fight, and the failures are reported. Nothing in a fight calls
// it. Main thread.
#include <cstdint>
#include <string>
#include <vector>

#include "content/items/item_definition.h"

namespace riposte {

class RuleTemplateCheck {
 public:
  struct Counts {
    int32_t rules = 0;
    int32_t durationChecked = 0;
    int32_t kind9Actions = 0;
    int32_t kind17Actions = 0;
    int32_t durationFailed = 0;
    int32_t kind9Failed = 0;
    int32_t kind17Failed = 0;
    bool anyFailure = false;
  };

  // Over the game's item definitions; the one-line summary.
  static std::string Run();
  // Over the given list; the report and the counts go to the optional outputs.
  static std::string Run(const std::vector<ItemDefinitionPtr>& items, std::string* report,
                         Counts* counts);
};

}  // namespace riposte
