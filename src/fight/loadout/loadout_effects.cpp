// The effect definition's side of the loadout's sums, and the rule runtime's view of a
// fighter's effects: the loadout's effect list, each definition with its rules.
#include "fight/loadout/loadout_effects.h"

#include <algorithm>

#include "content/fight/rule_records.h"
#include "content/items/item_definition.h"
#include "fight/fighter/fighter.h"
#include "fight/runtime/rule_runtime.h"
#include "foundation/text/parse_utils.h"

namespace riposte::loadout_effects {

namespace {

// The entries of a definition that carry a rating modifier are of this kind.
constexpr const char* kEntryKind = "kind";
constexpr const char* kModifierEntry = "rating";
constexpr const char* kModifierTag = "tag";
constexpr const char* kModifierRule = "rule";
constexpr const char* kModifierTerm = "term";
constexpr const char* kModifierFactor = "factor";
constexpr const char* kModifierStat = "stat";
// The variable that marks a definition as active whatever its slot.
constexpr const char* kAlwaysActiveVariable = "always";

// A missing attribute and an empty one both come back as an empty string. For the rule and term
// names, ApplyModifiers takes that as a match for every rule or term.
std::string Text(const DefinitionEntry& entry, const char* attribute) {
  const std::string* value = entry.Find(attribute);
  return value ? *value : std::string();
}

}  // namespace

// The pointer goes into the definition itself, so it must not be kept longer than the definition
// lives.
const StatTable* StatsOf(const ItemDefinition& effect) { return &effect.stats; }

// The match is exact and covers the lineage list alone, so the definition's own id is found only
// if that list contains it.
bool HasName(const ItemDefinition& effect, const std::string& name) {
  return std::find(effect.lineage.begin(), effect.lineage.end(), name) != effect.lineage.end();
}

bool IsAlwaysActive(const ItemDefinition& effect) {
  const auto& vars = effect.GetVariables();
  auto it = vars.find(kAlwaysActiveVariable);
  // Only the exact texts "1" and "true" count; "True", "yes" or an empty value leave the
  // definition inactive by this test.
  return it != vars.end() && (it->second == "1" || it->second == "true");
}

bool IsSpecial(const ItemDefinition& effect) { return effect.GetFromSpecialCategory(); }
void SetSpecial(ItemDefinition& effect, bool special) { effect.SetFromSpecialCategory(special); }
bool IsActive(const ItemDefinition& effect) { return effect.GetLoadoutFlag(); }
// The flag is written into the definition, which loadouts hold by shared pointer, so every holder
// of the same definition sees the change.
void SetActive(ItemDefinition& effect, bool active) { effect.SetLoadoutFlag(active); }

std::vector<RatingModifier> RatingModifiersOf(const ItemDefinition& effect) {
  std::vector<RatingModifier> list;
  for (const DefinitionEntry& entry : effect.entries) {
    const std::string* kind = entry.Find(kEntryKind);
    if (kind == nullptr || *kind != kModifierEntry) continue;
    RatingModifier m;
    m.tag = Text(entry, kModifierTag);
    m.ruleName = Text(entry, kModifierRule);
    m.termName = Text(entry, kModifierTerm);
    m.statKey = Text(entry, kModifierStat);
    float factor = 1.0f;
    // The number is parsed into a local first, so a missing or malformed factor leaves m.factor at
    // 1. ApplyModifiers then gets a multiplier of 1 and the rating does not change.
    if (const std::string* f = entry.Find(kModifierFactor); f && ParseUtils::TryParseFloat(*f, factor)) m.factor = factor;
    list.push_back(std::move(m));
  }
  return list;
}

std::optional<std::string> NamedValue(const ItemDefinition& effect, const std::string& key) {
  const auto& vars = effect.GetVariables();
  auto it = vars.find(key);
  // An absent variable gives nullopt while an empty one gives an empty string, so callers can tell
  // the two apart.
  if (it == vars.end()) return std::nullopt;
  return it->second;
}

std::vector<const RuleOwner*> EffectOwners(const FighterLoadout& loadout) {
  std::vector<const RuleOwner*> owners;
  for (const EffectPtr& effect : loadout.effectsA) {
    // Nulls are skipped and repeats dropped by address, which keeps the order of first appearance.
    // The raw pointers own nothing and rely on the definitions staying alive.
    if (effect && std::find(owners.begin(), owners.end(), effect.get()) == owners.end()) owners.push_back(effect.get());
  }
  return owners;
}

std::vector<const RuleDef*> RulesOf(const RuleOwner* owner) {
  std::vector<const RuleDef*> rules;
  // The cast gives null for a null owner as well as for another kind of owner, so both end with an
  // empty rule list.
  const auto* definition = dynamic_cast<const ItemDefinition*>(owner);
  if (definition == nullptr) return rules;
  for (const auto& rule : definition->GetRules()) {
    if (rule) rules.push_back(rule.get());
  }
  return rules;
}

void FillRuleSources(RuleRuntime::Hooks& hooks) {
  // The lambda captures nothing and looks up the fighter's loadout on each call, so later changes
  // to effectsA are seen without installing the hooks again.
  hooks.effectSource = [](const RuleSubject* subject) {
    const Fighter* fighter = Fighter::FromSubject(subject);
    if (fighter == nullptr || !fighter->loadout) return std::vector<const RuleOwner*>{};
    return EffectOwners(*fighter->loadout);
  };
  hooks.rulesSource = &RulesOf;
}

}  // namespace riposte::loadout_effects
