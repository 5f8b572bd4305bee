#pragma once
// What a loadout reads and writes of an effect definition: its names, stats, always-active and
// activity flags, the special-slot flag, its rating modifiers and named values. Kept in one
// place so the loadout's sums do not depend on the definition's other members.
#include <optional>
#include <string>
#include <vector>

#include "fight/loadout/fighter_loadout.h"
#include "fight/runtime/rule_runtime.h"

namespace riposte {

class RuleDef;
class RuleOwner;

namespace loadout_effects {

// Null when the effect has no stats.
const StatTable* StatsOf(const ItemDefinition& effect);
// True when one of the effect's names (its id and lineage) equals name.
bool HasName(const ItemDefinition& effect, const std::string& name);
bool IsAlwaysActive(const ItemDefinition& effect);
bool IsSpecial(const ItemDefinition& effect);
void SetSpecial(ItemDefinition& effect, bool special);
bool IsActive(const ItemDefinition& effect);
void SetActive(ItemDefinition& effect, bool active);
std::vector<RatingModifier> RatingModifiersOf(const ItemDefinition& effect);
// The effect's named value; nullopt when it has none.
std::optional<std::string> NamedValue(const ItemDefinition& effect, const std::string& key);

// The loadout's effect list (effectsA, once each) as rule owners.
std::vector<const RuleOwner*> EffectOwners(const FighterLoadout& loadout);
// The rules of an item definition; none for any other owner.
std::vector<const RuleDef*> RulesOf(const RuleOwner* owner);
// The rule runtime's parts that read every registered fighter's effects from its loadout and
// each effect's rules from its item definition (the runner installs them with the hosts).
void FillRuleSources(RuleRuntime::Hooks& hooks);

}  // namespace loadout_effects

}  // namespace riposte
