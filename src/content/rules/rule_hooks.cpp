/*
 * Answers rule queries through the host's installed hooks, or shared default answers until then.
 */
#include "content/rules/rule_hooks.h"

#include "content/content_hosts.h"

namespace riposte {

const RuleHooks& RuleHooks::Current() {
  static const RuleHooks absent;
  const auto& installed = ContentHosts::Current().rules;
  return installed ? *installed : absent;
}

}  // namespace riposte
