#pragma once
// Recording stand-ins for the rule runtime's partners: a fighter, items with rules, and a
// runner that runs the lasting-action life cycle (copy, keep, tick, end with event 11) and
// records every start and undo in one shared log.
#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "content/fight/rule_actions.h"
#include "fight/runtime/rule_runtime.h"

namespace riposte::testing {

class FakeRuleFighter : public RuleSubject {
 public:
  explicit FakeRuleFighter(std::string n) : name(std::move(n)) {}
  RuleSubject* GetOpponent() const override { return opponent; }
  bool HasLoadout() const override { return true; }
  float GetHealth() const override { return 1.0f; }
  float GetMeter() const override { return 0.0f; }
  int GetTierIndex() const override { return 0; }
  int GetCategory() const override { return 0; }
  int GetRuleValue(int) const override { return 0; }
  int GetMeterCharges() const override { return 0; }
  int GetMeterCounter() const override { return 0; }
  float GetStagger() const override { return 0.0f; }
  bool GetRuleFlag() const override { return false; }
  const std::string* GetCurrentMove() const override { return nullptr; }
  int GetCurrentFrame() const override { return 0; }
  const std::vector<const AttackInterval*>* CurrentIntervals() const override { return nullptr; }
  std::vector<EquippedEntry> EquippedEntries() const override { return {}; }

  std::string name;
  RuleSubject* opponent = nullptr;
};

// An action definition: name, key, lasting flag, target side (1 self, 2 opponent).
inline std::shared_ptr<ActionDef> MakeActionDef(std::string name, bool lasting,
                                                std::string key = {}, int target = 1) {
  auto def = std::make_shared<PlainAction>(1);
  def->id = std::move(name);
  def->lasting = lasting;
  def->groupName = std::move(key);
  def->targetSide = target;
  return def;
}

class FakeRuleItem;

class FakeRule : public RuntimeRule {
 public:
  RuleItem* GetItem() const override { return item; }
  bool MatchesEvent(const RuleEvent& event) const override {
    seen.push_back(event);
    for (int k : triggerKinds)
      if (k == event.kind) return true;
    return false;
  }
  bool ConditionsHold(const RuleSubject* fighter,
                      const std::vector<std::string>& activeNames) const override {
    namesSeen = activeNames;
    if (log) log->push_back("test " + name);
    return condition ? condition(fighter, activeNames) : true;
  }
  const std::vector<std::shared_ptr<ActionDef>>& GetActions() const override { return actions; }

  std::string name;
  RuleItem* item = nullptr;
  std::vector<int> triggerKinds;
  std::vector<std::shared_ptr<ActionDef>> actions;
  std::function<bool(const RuleSubject*, const std::vector<std::string>&)> condition;
  std::vector<std::string>* log = nullptr;
  mutable std::vector<RuleEvent> seen;
  mutable std::vector<std::string> namesSeen;
};

class FakeRuleItem : public RuleItem {
 public:
  void CollectRulesForKind(int kind, std::vector<const RuntimeRule*>& list) const override {
    for (const auto& rule : rules) {
      const auto& kinds = rule->triggerKinds;
      if (std::find(kinds.begin(), kinds.end(), kind) != kinds.end()) list.push_back(rule.get());
    }
  }
  void SetOwner(const RuleSubject* fighter) override { owner = fighter; }

  FakeRule& AddRule(std::string name, std::vector<int> kinds,
                    std::vector<std::shared_ptr<ActionDef>> actions = {}) {
    auto rule = std::make_unique<FakeRule>();
    rule->name = std::move(name);
    rule->item = this;
    rule->triggerKinds = std::move(kinds);
    rule->actions = std::move(actions);
    rule->log = log;
    rules.push_back(std::move(rule));
    return *rules.back();
  }

  std::vector<std::unique_ptr<FakeRule>> rules;
  const RuleSubject* owner = nullptr;
  std::vector<std::string>* log = nullptr;
};

// The life cycle of a runner without action kinds: "start <name>" when an instance is
// applied, "undo <name>" when it ends.
class RecordingRunner : public RuleRunner {
 public:
  RecordingRunner(RuleRuntime& runtime, std::vector<std::string>* log)
      : RuleRunner(runtime), log_(log) {}

  void Dispatch(std::vector<std::shared_ptr<ActionInstance>>& list) override {
    std::vector<std::shared_ptr<ActionInstance>> batch;
    batch.swap(list);
    for (const auto& given : batch) {
      const ActionDef& def = *given->definition;
      auto instance = def.IsLasting() ? given->Copy() : given;
      Record("start " + def.GetName());
      if (onStart) onStart(*instance);
      if (def.IsLasting()) {
        active.push_back(instance);
        activeNames.push_back(def.GetName());
        if (!def.GetKey().empty()) RuleRuntime::RegisterActive(instance);
      }
    }
    ExpireAll(false);
  }

  void Tick() override {
    for (std::size_t i = 0; i < active.size();) {
      auto instance = active[i];
      const bool due = (instance->duration > 0 && instance->ticks >= instance->duration) ||
                       instance->expireRequested;
      if (due) {
        Expire(instance);
        continue;
      }
      ++instance->ticks;
      ++i;
    }
  }

  void ExpireAll(bool force) override {
    const auto running = active;
    for (const auto& instance : running)
      if (force || instance->expireRequested) Expire(instance);
  }

  void Expire(const std::shared_ptr<ActionInstance>& instance) {
    auto it = std::find(active.begin(), active.end(), instance);
    if (it == active.end()) return;
    active.erase(it);
    const ActionDef& def = *instance->definition;
    auto name = std::find(activeNames.begin(), activeNames.end(), def.GetName());
    if (name != activeNames.end()) activeNames.erase(name);
    Record("undo " + def.GetName());
    RuleRuntime::UnregisterActive(*instance);
    RuleContextMap& context = Runtime().GetContext();
    auto previous = context.find(rule_context::kEndedAction);
    endedNames.push_back(previous == context.end() ? RuleValue{} : previous->second);
    context[rule_context::kEndedAction] = def.GetName();
    context[rule_context::kActionKey] = def.GetKey();
    context[rule_context::kActionItem] = static_cast<const RuleItem*>(binding.item);
    Runtime().Fire(instance->target, rule_kind::kActionEnded, true);
    Runtime().AddEnded(instance);
  }

  std::function<void(ActionInstance&)> onStart;

 private:
  void Record(std::string line) {
    if (log_) log_->push_back(std::move(line));
  }
  std::vector<std::string>* log_;
};

}  // namespace riposte::testing
