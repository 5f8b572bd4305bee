#pragma once
// Small records of the fight definitions that join the families of actions, move events,
// behaviour nodes and body anchors: stopping rules by name, a named stat from a formula, a hit
// effect's parameter block, a flag test, and an anchor whose position is computed once.
#include <memory>
#include <string>

#include <pugixml.hpp>

#include "content/fight/behaviour_nodes.h"
#include "content/fight/body_anchor.h"
#include "content/fight/move_events.h"
#include "content/fight/rule_records.h"

namespace riposte {

namespace fight_record_names {
inline constexpr const char* kRuleName = "name";
inline constexpr const char* kFormula = "value";
inline constexpr const char* kExpected = "value";
inline constexpr const char* kStartFrame = "start";
inline constexpr const char* kFrameCount = "frames";
inline constexpr const char* kParams[4] = {"a", "b", "c", "d"};
inline constexpr const char* kRecompute = "recompute";
}  // namespace fight_record_names

// Action kind 4: every active rule entry is marked finished when the name is empty, otherwise
// those whose rule has the name; the fight rules run it like the other named-target actions.
class StopRulesAction : public NamedTargetAction {
 public:
  StopRulesAction() : NamedTargetAction(static_cast<int>(ActionKind::CancelActions)) {}
  std::shared_ptr<NamedDefRecord> Copy() const override {
    return std::make_shared<StopRulesAction>(*this);
  }
  const std::string& RuleName() const { return name; }
  // Whether an active entry of that rule name is to be finished.
  bool Stops(const std::string& ruleName) const { return name.empty() || name == ruleName; }
};

// Action kind 17 (lasting): the formula is rendered and its number stored under the action's
// name in the target's named stats. An empty formula gives no template.
class StatFormulaAction : public ActionOf<StatFormulaAction> {
 public:
  StatFormulaAction() {
    SetNumber(static_cast<int>(ActionKind::SetNamedValue));
    lasting = true;
  }
  void Load(pugi::xml_node element) override;
  const std::shared_ptr<TextTemplate>& Formula() const { return valueTemplate; }
  const std::string& StatName() const { return id; }
};

struct HitEffectParameters {
  int startFrame = 0;
  int frameCount = 0;
  float values[4] = {0.0f, 0.0f, 0.0f, 0.0f};
};

// Move event kind 9: the parameter block the fight hands to its view when a hit resolves.
class HitEffectRecord : public MoveEvent {
 public:
  static constexpr int kKind = 9;
  HitEffectRecord() : MoveEvent(kKind) {}
  explicit HitEffectRecord(pugi::xml_node element);
  const HitEffectParameters& Parameters() const { return parameters_; }
  // Hands the record to the subject's hit-effect handler.
  void Run(EventTarget& subject) { subject.OnHitEffect(*this); }
  void Apply(EventTarget& fighter) override { Run(fighter); }

 private:
  HitEffectParameters parameters_;
};

// Behaviour node code 6 of the quest conditions (the rule condition of kind 15 already has the
// plain name): (the subject's flag == expected) XOR negate; expected is the integer
// attribute == 1 (default 1). The node's subject flag is the context's tested value being set.
class QuestFlagCondition : public MoveComponent {
 public:
  static constexpr int kCode = 6;
  explicit QuestFlagCondition(pugi::xml_node element);
  bool Expected() const { return expected_; }
  using MoveComponent::Evaluate;
  bool Evaluate(bool subjectFlag) const { return (subjectFlag == expected_) != GetNegate(); }
  bool Test(const AiContext& context) const override {
    return Evaluate(context.TestedValue() != 0);
  }

 private:
  bool expected_ = true;
};

// What a cached anchor reads of its target besides the position: the gating flag.
class CachedBonusTarget {
 public:
  virtual ~CachedBonusTarget() = default;
  virtual const AnchorSubject& Subject() const = 0;
  virtual bool GatingFlag() const = 0;
};

// A body anchor whose position is computed once and kept (the first position), or again on
// every read when the recompute flag is set.
class CachedBonusRecord : public BodyAnchor {
 public:
  CachedBonusRecord() = default;
  CachedBonusRecord(const CachedBonusRecord& other);
  CachedBonusRecord& operator=(const CachedBonusRecord& other);

  void Load(pugi::xml_node element) override;
  void Compute(const CachedBonusTarget& target);
  // The first value when the target's gating flag is set, else 0; computes in both cases.
  float GetFirst(const CachedBonusTarget& target);
  // The second value as an integer (toward zero) when the flag is set, else 0.
  int GetSecondAsInt(const CachedBonusTarget& target);
  Point3 GetAll() const { return cached_; }
  bool Recompute() const { return recompute_; }
  bool Computed() const { return computed_; }

 private:
  bool recompute_ = false;
  Point3 cached_{};
  bool computed_ = false;
};

}  // namespace riposte
