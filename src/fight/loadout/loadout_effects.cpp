// The effect definition's side of the loadout's sums. The effect definition is a record of the
// item data; until its members are at hand here an effect has no names, stats or modifiers and
// its flags are kept nowhere.
#include "fight/loadout/loadout_effects.h"

namespace riposte::loadout_effects {

const StatTable* StatsOf(const ItemDefinition&) { return nullptr; }
bool HasName(const ItemDefinition&, const std::string&) { return false; }
bool IsAlwaysActive(const ItemDefinition&) { return false; }
bool IsSpecial(const ItemDefinition&) { return false; }
void SetSpecial(ItemDefinition&, bool) {}
bool IsActive(const ItemDefinition&) { return true; }
void SetActive(ItemDefinition&, bool) {}
std::vector<RatingModifier> RatingModifiersOf(const ItemDefinition&) { return {}; }
std::optional<std::string> NamedValue(const ItemDefinition&, const std::string&) { return std::nullopt; }

}  // namespace riposte::loadout_effects
