#pragma once
// The filters of a fight rule: which rule events concern the rule.
#include <memory>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "content/fight/rule_conditions.h"
#include "content/fight/rule_event.h"

namespace riposte {

// The rule event kinds a filter reacts to.
enum class RuleEventKind : int {
  None = 0,
  FightState = 1,
  Tick = 2,
  SidePanel = 3,
  Combo = 4,
  HitBeforeCritical = 5,
  HitAfterCritical = 6,
  HitResolved = 7,
  MeterCharge = 8,
  MoveBegun = 9,
  MoveCompleted = 10,
  ActionEnded = 11,
  ZoneEntered = 12,
  ZoneLeft = 13,
};

class RuleFilter : public DefRecord {
 public:
  RuleFilter() = default;
  RuleFilter(const RuleFilter&) = default;
  ~RuleFilter() override = default;

  // One filter per child element of the list, in document order; filters whose element names no
  // event kind are dropped.
  static std::vector<std::shared_ptr<RuleFilter>> ReadList(pugi::xml_node list,
                                                           const RuleOwner* rule_owner);
  // The filter class of an element name (a plain filter for names without a class of their own).
  static std::shared_ptr<RuleFilter> CreateForElement(std::string_view element_name);
  // The event kind an element name stands for, 0 when none.
  static int KindOfElement(std::string_view element_name);

  virtual void Load(pugi::xml_node element);
  virtual bool Matches(const RuleEvent& event) const;
  virtual std::shared_ptr<RuleFilter> Copy() const { return std::make_shared<RuleFilter>(*this); }
  // A copy of the class that belongs to the event kind; an unknown kind logs and copies plainly.
  std::shared_ptr<RuleFilter> CloneByKind() const;

  int GetEventKind() const { return eventKind; }
  void SetEventKind(int kind) { eventKind = kind; }
  bool GetNegate() const { return invert; }
  int GetRole() const { return targetSide; }
  const RuleOwner* GetRuleOwner() const { return ruleOwner; }

  const RuleOwner* ruleOwner = nullptr;
  int eventKind = 0;

 protected:
  // The owner/subject relation of the role alone.
  bool RoleMatches(const RuleEvent& event) const;
  bool BaseMatches(const RuleEvent& event) const;
};
using RuleTrigger = RuleFilter;

class ActionEndedFilter : public RuleFilter {
 public:
  void Load(pugi::xml_node element) override;
  bool Matches(const RuleEvent& event) const override;
  std::shared_ptr<RuleFilter> Copy() const override {
    return std::make_shared<ActionEndedFilter>(*this);
  }
  std::string actionId;
  std::string excludedGroup;
};

class HitFilter : public RuleFilter {
 public:
  void Load(pugi::xml_node element) override;
  bool Matches(const RuleEvent& event) const override;
  std::shared_ptr<RuleFilter> Copy() const override { return std::make_shared<HitFilter>(*this); }
  std::string hitName;
  std::string moveName;
  int blockState = -1;
  int criticalState = -1;
  int knockdownState = -1;
  float minDamage = -1.0f;
  float maxDamage = -1.0f;
};

// The tick filter: passes when the fight's tick counter in the event's values is a multiple of
// the divisor (any tick for 0, or when the counter is missing); never without values.
class MultipleOfFilter : public RuleFilter {
 public:
  void Load(pugi::xml_node element) override;
  bool Matches(const RuleEvent& event) const override;
  std::shared_ptr<RuleFilter> Copy() const override { return std::make_shared<MultipleOfFilter>(*this); }
  int GetDivisor() const { return Divisor; }
  void SetDivisor(int divisor) { Divisor = divisor; }
  int Divisor = 0;
};

// Move-completed events of a named move: the id names the move (its own name or a child's);
// an empty name takes any. Needs the rule values of the event.
class MoveNameFilter : public RuleFilter {
 public:
  void Load(pugi::xml_node element) override;
  bool Matches(const RuleEvent& event) const override { return Check(event); }
  bool Check(const RuleEvent& event) const;
  void CopyFrom(const MoveNameFilter& other) { *this = other; }
  std::shared_ptr<RuleFilter> Copy() const override { return std::make_shared<MoveNameFilter>(*this); }
  const std::string& GetName() const { return name; }
  void SetName(std::string value) { name = std::move(value); }
  std::string name;
};

// The loadout condition of a rule: some slot item matches the three texts (an empty text matches
// anything).
using HasItemCondition = EquippedItemCondition;

}  // namespace riposte
