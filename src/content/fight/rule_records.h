#pragma once
// The rule record and the action records whose fields the fight's rule actions read.
#include <memory>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "content/fight/rule_actions.h"
#include "content/fight/rule_filters.h"

namespace riposte {

// The action kinds by number; there is no kind 2.
enum class ActionKind : int {
  ShowIndicator = 1,
  ChangeStats = 3,
  CancelActions = 4,
  Marker = 5,
  RemoveMoveComponents = 6,
  AddMeterCharges = 7,
  AddMeterFill = 8,
  ModifyHit = 9,
  RestartActions = 10,
  UpdateIndicator = 11,
  HealthPerTick = 12,
  RunRules = 13,
  HealthFromHit = 14,
  HideFighterView = 15,
  SetAiProfile = 16,
  SetNamedValue = 17,
  SetNamedValueClamped = 18,
  SetStatusCounter = 19,
  ScalePush = 20,
  SetDamageMultiplier = 21,
  SetDamageBonus = 22,
};

// Kinds 4, 7 and 10: an action that names other actions (or, for kind 7, a meter).
class NamedTargetAction : public ActionOf<NamedTargetAction> {
 public:
  explicit NamedTargetAction(int kind = 4) { SetNumber(kind); }
  void Load(pugi::xml_node element) override;
  std::string name;
};
using CancelActions = NamedTargetAction;
using AddMeterCharges = NamedTargetAction;
using RestartActions = NamedTargetAction;

// Kind 8: the value template is the common one.
class AddMeterFill : public ActionOf<AddMeterFill> {
 public:
  void Load(pugi::xml_node element) override;
};

// Kind 9: each integer -1 leaves the hit's flag as it is.
class ModifyHit : public ActionOf<ModifyHit> {
 public:
  void Load(pugi::xml_node element) override;
  int critical = -1;
  int block = -1;
  int knockdown = -1;
  int knockdownCountdown = -1;
  std::shared_ptr<TextTemplate> damage;
};

// Kind 14.
class HealthFromHit : public ActionOf<HealthFromHit> {
 public:
  void Load(pugi::xml_node element) override;
  float factor = 0.0f;
};

// Kind 21: 1.0 as built, 0 when loaded without the attribute.
class SetDamageMultiplier : public ActionOf<SetDamageMultiplier> {
 public:
  void Load(pugi::xml_node element) override;
  float multiplier = 1.0f;
};

// Kind 22, lasting: the bonus goes back to 0 when the action ends.
class SetDamageBonus : public ActionOf<SetDamageBonus> {
 public:
  SetDamageBonus() { lasting = true; }
  void Load(pugi::xml_node element) override;
  float bonus = 0.0f;
};

// Kind 18 keeps the value, minimum and maximum templates of the triple.
using SetNamedValueClamped = TripleTemplateAction;

// One rule of an owner definition.
class RuleDef : public RuleContext {
 public:
  void Load(pugi::xml_node element);
  // At least one filter passes (its result differs from its negate flag).
  bool MatchesEvent(const RuleEvent& event) const;
  // Every condition passes, in order, stopping at the first that fails.
  bool ConditionsHold(const RuleSubject* fighter, const ContextList* active_ids) const;

  const std::string& GetId() const { return id; }
  const std::string& GetName() const { return id; }
  const RuleOwner* GetOwner() const { return owner; }
  void SetOwner(const RuleOwner* o) { owner = o; }
  const std::vector<std::shared_ptr<RuleFilter>>& GetFilters() const { return filters; }
  const std::vector<std::shared_ptr<RuleFilter>>& GetTriggers() const { return filters; }
  const std::vector<std::shared_ptr<RuleCondition>>& GetConditions() const { return conditions; }
  const std::vector<std::shared_ptr<NamedDefRecord>>& GetActions() const { return actions; }

  std::string id;
  const RuleOwner* owner = nullptr;
  std::vector<std::shared_ptr<RuleFilter>> filters;
  std::vector<std::shared_ptr<RuleCondition>> conditions;
  std::vector<std::shared_ptr<NamedDefRecord>> actions;
};

}  // namespace riposte
