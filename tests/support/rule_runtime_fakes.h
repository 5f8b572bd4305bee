#pragma once
// Recording stand-ins for the rule runtime's partners: a fighter, items with rules, and a
// runner that runs the lasting-action life cycle (copy, keep, tick, end with event 11) and
// records every start and undo in one shared log.
#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "content/fight/rule_actions.h"
#include "fight/fight_game_hosts.h"
#include "fight/runtime/rule_runtime.h"
#include "support/rule_subject_fake.h"

namespace riposte::testing {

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

// One rule of a fake item: the real rule record, with a filter per kind and one condition
// that record what they are asked.
struct FakeRule {
  std::string name;
  RuleDef def;
  std::vector<RuleEvent> seen;  // one entry per event of one of its kinds
  ContextList namesSeen;
  std::function<bool(const RuleSubject*, const ContextList&)> condition;
  std::vector<std::string>* log = nullptr;
};

class ProbeFilter : public RuleFilter {
 public:
  explicit ProbeFilter(FakeRule* rule, int kind) : rule_(rule) { eventKind = kind; }
  bool Matches(const RuleEvent& event) const override {
    if (event.kind != eventKind) return false;
    rule_->seen.push_back(event);
    return true;
  }

 private:
  FakeRule* rule_;
};

class ProbeCondition : public RuleCondition {
 public:
  explicit ProbeCondition(FakeRule* rule) : rule_(rule) { invert = false; }
  bool Check(const RuleSubject* fighter, const ContextList* names) const override {
    if (rule_->log) rule_->log->push_back("test " + rule_->name);
    rule_->namesSeen = names ? *names : ContextList{};
    return rule_->condition ? rule_->condition(fighter, rule_->namesSeen) : true;
  }

 private:
  FakeRule* rule_;
};

class FakeRuleItem : public RuleOwner {
 public:
  void BindResolvers(TextTemplate&) const override {}

  FakeRule& AddRule(std::string name, std::vector<int> kinds,
                    std::vector<std::shared_ptr<ActionDef>> actions = {}) {
    auto rule = std::make_unique<FakeRule>();
    FakeRule* r = rule.get();
    r->name = name;
    r->log = log;
    r->def.id = std::move(name);
    r->def.owner = this;
    for (int k : kinds) r->def.filters.push_back(std::make_shared<ProbeFilter>(r, k));
    r->def.conditions.push_back(std::make_shared<ProbeCondition>(r));
    r->def.actions = std::move(actions);
    rules.push_back(std::move(rule));
    return *r;
  }
  std::vector<const RuleDef*> Rules() const {
    std::vector<const RuleDef*> list;
    for (const auto& r : rules) list.push_back(&r->def);
    return list;
  }

  std::vector<std::unique_ptr<FakeRule>> rules;
  mutable const RuleSubject* boundFighter = nullptr;
  std::vector<std::string>* log = nullptr;
};

// Installs the item hooks of the runtime for fake items.
inline void InstallFakeItemHooks() {
  FightGameHosts::Modify([&](FightGameHosts& hosts) { hosts.ruleRuntime.rulesSource = [](const RuleOwner* item) {
    const auto* fake = dynamic_cast<const FakeRuleItem*>(item);
    return fake ? fake->Rules() : std::vector<const RuleDef*>{};
  }; });
  FightGameHosts::Modify([&](FightGameHosts& hosts) { hosts.ruleRuntime.ownerBinder = [](const RuleOwner* item, const RuleSubject* fighter) {
    if (const auto* fake = dynamic_cast<const FakeRuleItem*>(item)) fake->boundFighter = fighter;
  }; });
}

// The life cycle of a runner without action kinds: "start <name>" when an instance is
// applied, "undo <name>" when it ends.
class RecordingRunner : public FightRules {
 public:
  RecordingRunner(RuleRuntime& runtime, std::vector<std::string>* log)
      : runtime_(&runtime), log_(log) {}

  void Dispatch(Instances& list) override {
    Instances batch;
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
        End(instance);
        continue;
      }
      ++instance->ticks;
      ++i;
    }
  }

  void ExpireAll(bool force) override {
    const auto running = active;
    for (const auto& instance : running)
      if (force || instance->expireRequested) End(instance);
  }

  void ClearEndedNames() override {
    endedNames.clear();
    runtime_->GetContext().Set(rule_keys::kEndedAction, RuleValues::None{});
  }

  void End(const std::shared_ptr<ActionInstance>& instance) {
    auto it = std::find(active.begin(), active.end(), instance);
    if (it == active.end()) return;
    active.erase(it);
    const ActionDef& def = *instance->definition;
    auto name = std::find(activeNames.begin(), activeNames.end(), def.GetName());
    if (name != activeNames.end()) activeNames.erase(name);
    Record("undo " + def.GetName());
    RuleRuntime::UnregisterActive(*instance);
    RuleValues& context = runtime_->GetContext();
    endedNames.push_back(context.GetText(rule_keys::kEndedAction));
    context.Set(rule_keys::kEndedAction, def.GetName());
    context.Set(rule_keys::kActionKey, def.GetKey());
    context.Set(rule_keys::kActionItem, owner);
    runtime_->Fire(instance->target, rule_kind::kActionEnded, true);
    runtime_->AddEnded(instance);
  }

  std::function<void(ActionInstance&)> onStart;

 private:
  void Record(std::string line) {
    if (log_) log_->push_back(std::move(line));
  }
  RuleRuntime* runtime_;
  std::vector<std::string>* log_;
};

}  // namespace riposte::testing
