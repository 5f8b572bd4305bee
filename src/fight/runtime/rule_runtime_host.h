#pragma once
// The rule-runtime side of the rule actions' host: what a runner asks of the runtime (context,
// the end event, the registry, perk uses, immediate activation) answered by one RuleRuntime.
// The fight's host derives from it and adds the fight's own answers.
#include <memory>
#include <string>
#include <vector>

#include "fight/rules/rule_action_host.h"
#include "fight/runtime/rule_runtime.h"

namespace riposte {

class RuleRuntimeHost : public RuleActionHost {
 public:
  explicit RuleRuntimeHost(RuleRuntime* runtime = nullptr) : runtime_(runtime) {}
  void SetRuntime(RuleRuntime* runtime) { runtime_ = runtime; }
  RuleRuntime* GetRuntime() const { return runtime_; }

  RuleValues* Context() override { return runtime_ ? &runtime_->GetContext() : nullptr; }
  void FireActionEnded(const RuleSubject* target) override {
    if (runtime_) runtime_->Fire(target, rule_kind::kActionEnded, true);
  }
  void AddEnded(const std::shared_ptr<ActionInstance>& instance) override {
    if (runtime_) runtime_->AddEnded(instance);
  }
  void RegisterActive(const std::string& /*key*/,
                      const std::shared_ptr<ActionInstance>& instance) override {
    RuleRuntime::RegisterActive(instance);
  }
  void UnregisterActive(const std::string& /*key*/, const ActionInstance* instance) override {
    if (instance) RuleRuntime::UnregisterActive(*instance);
  }
  std::vector<std::shared_ptr<ActionInstance>> FindActiveByKey(const std::string& key) override {
    const auto* list = RuleRuntime::FindActiveByKey(key);
    return list ? *list : std::vector<std::shared_ptr<ActionInstance>>{};
  }
  // The perk key of an owner definition is its name.
  void ConsumeUse(const RuleOwner* owner) override {
    if (owner) RuleRuntime::ConsumeUse(owner->OwnerName());
  }
  void ActivateNow(const RuleSubject* target, const RuleDef& rule) override {
    if (runtime_) runtime_->ActivateFor(target, rule, true);
  }

 private:
  RuleRuntime* runtime_;
};

}  // namespace riposte
