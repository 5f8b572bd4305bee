/*
 * Reads and writes the profile's counters by text id: each call looks the id up in the counter
 * definitions, and writes are clamped before they reach the profile.
 */
#include "profile/internal/definition_counters.h"

#include <algorithm>

#include "content/config/counter_table.h"
#include "profile/player_profile.h"

namespace riposte {

namespace {
// A maximum of 0 or less sets no limit of its own. With a maximum of 10, 12 becomes 10 and -3
// becomes 0.
int32_t InRange(const CounterDef& definition, int64_t value) {
  const int64_t low = std::max<int64_t>(0, value);
  return static_cast<int32_t>(definition.maximum > 0 ? std::min<int64_t>(low, definition.maximum)
                                                     : std::min<int64_t>(low, INT32_MAX));
}
}  // namespace

int32_t DefinitionCounters::Get(const std::string& id) const {
  const CounterDef* definition = CounterDefList::Instance().FindByName(id);
  return definition ? profile_.GetCounterOf(*definition) : 0;
}

bool DefinitionCounters::Set(const std::string& id, int32_t value) {
  const CounterDef* definition = CounterDefList::Instance().FindByName(id);
  if (!definition) return false;
  profile_.SetCounter(*definition, InRange(*definition, value));
  return true;
}

bool DefinitionCounters::AddById(const std::string& id, int32_t delta) {
  const CounterDef* definition = CounterDefList::Instance().FindByName(id);
  if (!definition) return false;
  // Summed in 64 bits, so two large values reach the clamp instead of overflowing int32_t.
  profile_.SetCounter(*definition, InRange(*definition, int64_t{profile_.GetCounterOf(*definition)} + delta));
  return true;
}

}  // namespace riposte
