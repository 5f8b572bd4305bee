#include "content/rules/rule_hooks.h"

namespace riposte {
namespace {

std::shared_ptr<RuleHooks>& Installed() {
  static std::shared_ptr<RuleHooks> hooks = std::make_shared<RuleHooks>();
  return hooks;
}

}  // namespace

const RuleHooks& RuleHooks::Current() { return *Installed(); }

void RuleHooks::Install(std::shared_ptr<RuleHooks> hooks) {
  Installed() = hooks ? std::move(hooks) : std::make_shared<RuleHooks>();
}

}  // namespace riposte
