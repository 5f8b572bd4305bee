#pragma once
// One rule of an owner definition: filters, conditions and actions, as the rule runtime tests
// and runs them.
#include <memory>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "content/fight/rule_records.h"
#include "fight/rules/rule_filters.h"
#include "fight/runtime/rule_runtime.h"

namespace riposte {

class RuleDef : public RuntimeRule, public RuleContext {
 public:
  // Reads the id and the three child lists; a missing list reads as empty.
  void Load(pugi::xml_node element);

  RuleItem* GetItem() const override { return item; }
  // At least one filter passes (its result differs from its negate flag).
  bool MatchesEvent(const RuleEvent& event) const override;
  // Every condition passes, in order, stopping at the first that fails.
  bool ConditionsHold(const RuleSubject* fighter,
                      const std::vector<std::string>& activeNames) const override;
  const std::vector<std::shared_ptr<ActionDef>>& GetActions() const override { return actions; }

  const std::string& GetId() const { return id; }
  const std::string& GetName() const { return id; }
  const RuleOwner* GetOwner() const { return owner; }
  void SetOwner(const RuleOwner* o) { owner = o; }
  void SetItem(RuleItem* i) { item = i; }
  const std::vector<std::shared_ptr<RuleFilter>>& GetFilters() const { return filters; }
  const std::vector<std::shared_ptr<RuleFilter>>& GetTriggers() const { return filters; }
  const std::vector<std::shared_ptr<RuleCondition>>& GetConditions() const { return conditions; }
  // True when a filter reacts to the event kind (the item's kind lists are built from it).
  bool ListensTo(int kind) const;

  std::string id;
  const RuleOwner* owner = nullptr;  // binds the templates
  RuleItem* item = nullptr;          // the definition the runtime knows
  std::vector<std::shared_ptr<RuleFilter>> filters;
  std::vector<std::shared_ptr<RuleCondition>> conditions;
  std::vector<std::shared_ptr<ActionDef>> actions;
};

}  // namespace riposte
