/*
 * Fills rule and action records from their XML elements and tests rules against events and
 * fighters. Each action loader runs the base load first, then sets its kind number and reads its
 * own attributes. A rule hands its owner to its three child lists, so the owner must be set before
 * Load. Filters combine as an OR, conditions as an AND.
 */
#include "content/fight/rule_records.h"

#include "content/fight/definition_names.h"
#include "data/xml_ext.h"

namespace riposte {
namespace n = fight_names;

void NamedTargetAction::Load(pugi::xml_node element) {
  // One class serves several kinds, so the number given at construction is kept aside and set
  // again after the base load.
  const int kind = GetKind();
  NamedDefRecord::Load(element);
  SetNumber(kind);
  name = element.attribute(n::kName).value();
}

void AddMeterFill::Load(pugi::xml_node element) {
  NamedDefRecord::Load(element);
  SetNumber(8);
}

void ModifyHit::Load(pugi::xml_node element) {
  NamedDefRecord::Load(element);
  SetNumber(9);
  critical = XmlExt::GetInt(element, n::kHitCritical, -1);
  block = XmlExt::GetInt(element, n::kHitBlock, -1);
  knockdown = XmlExt::GetInt(element, n::kHitKnockdown, -1);
  knockdownCountdown = XmlExt::GetInt(element, n::kHitCountdown, -1);
  damage = TemplateOf(element, n::kDamage);
}

void HealthFromHit::Load(pugi::xml_node element) {
  NamedDefRecord::Load(element);
  SetNumber(14);
  factor = XmlExt::GetFloat(element, n::kFactor, 0.0f);
}

void SetDamageMultiplier::Load(pugi::xml_node element) {
  NamedDefRecord::Load(element);
  SetNumber(21);
  multiplier = XmlExt::GetFloat(element, n::kMultiplier, 0.0f);
}

void SetDamageBonus::Load(pugi::xml_node element) {
  NamedDefRecord::Load(element);
  SetNumber(22);
  bonus = XmlExt::GetFloat(element, n::kTemplateAttr, 0.0f);
}

void RuleDef::Load(pugi::xml_node element) {
  id = element.attribute(n::kId).value();
  // A missing child list reads as empty.
  filters = RuleFilter::ReadList(element.child(n::kRuleTriggers), owner);
  conditions = RuleCondition::ReadList(element.child(n::kRuleConditions), owner);
  actions = NamedDefRecord::ParseList(element.child(n::kRuleActions), owner, this);
}

bool RuleDef::MatchesEvent(const RuleEvent& event) const {
  // Without filters the rule matches no event. A negated filter that does not match is enough to
  // make the rule match.
  for (const auto& filter : filters) {
    if (filter->Matches(event) != filter->GetNegate()) return true;
  }
  return false;
}

bool RuleDef::ConditionsHold(const RuleSubject* fighter, const ContextList* active_ids) const {
  // Without conditions the rule holds. An inverted condition whose check gives true compares equal
  // to its flag and fails the rule.
  for (const auto& condition : conditions) {
    if (condition->Check(fighter, active_ids) == condition->invert) return false;
  }
  return true;
}

}  // namespace riposte
