#pragma once
// The tuning the loot summaries read: the attribute its entries keep their value in (the
// configuration's common value attribute) and the entries, empty until the configuration
// loader fills them; the game rules hold it.
#include <string>
#include <utility>
#include <vector>

#include "content/config/section_names.h"

namespace riposte {

struct LootSummaryTuning {
  std::string valueAttribute = names::sections::ValueAttribute;
  std::vector<std::pair<std::string, float>> entries;
};

}  // namespace riposte
