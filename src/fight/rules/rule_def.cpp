/*
 * Loads a rule from its XML element and tests it against events and fighters; one passing filter
 * is enough, but every condition must hold.
 */
#include "fight/rules/rule_def.h"

#include "content/fight/definition_names.h"

namespace riposte {
namespace n = fight_names;

void RuleDef::Load(pugi::xml_node element) {
  id = element.attribute(n::kId).value();
  // Owner and item are read here, so both must be set before Load.
  filters = RuleFilter::ReadList(element.child(n::kRuleTriggers), owner, item);
  conditions = RuleCondition::ReadList(element.child(n::kRuleConditions), owner);
  actions = NamedDefRecord::ParseList(element.child(n::kRuleActions), owner, this);
}

bool RuleDef::MatchesEvent(const RuleEvent& event) const {
  for (const auto& filter : filters) {
    // A negated filter passes on a mismatch: Matches false, negate true.
    if (filter->Matches(event) != filter->GetNegate()) return true;
  }
  return false;
}

bool RuleDef::ConditionsHold(const RuleSubject* fighter,
                             const std::vector<std::string>& activeNames) const {
  for (const auto& condition : conditions) {
    if (condition->Check(fighter, &activeNames) == condition->invert) return false;
  }
  // No conditions means the rule holds, whereas no filters means it never matches.
  return true;
}

bool RuleDef::ListensTo(int kind) const {
  for (const auto& filter : filters) {
    if (filter->eventKind == kind) return true;
  }
  return false;
}

}  // namespace riposte
