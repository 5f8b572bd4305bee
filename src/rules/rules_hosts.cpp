#include "rules/rules_hosts.h"

#include "foundation/host_registry.h"

namespace riposte {
namespace {

RulesHosts WithDefaults(RulesHosts hosts) {
  if (!hosts.dailyQuestToasts) hosts.dailyQuestToasts = std::make_shared<DailyQuestToasts>();
  return hosts;
}

// Kept past the statics' destruction: what ends last may still ask.
RulesHosts& Installed() {
  static auto* hosts = new RulesHosts(WithDefaults({}));
  return *hosts;
}

// Known to the host registry as soon as this file is linked in.
RegisteredHost& HostRegistration() {
  static RegisteredHost host("RulesHosts", [] {
    RulesHosts::Install({});
    HostRegistration().MarkInstalled(false);
  });
  return host;
}
[[maybe_unused]] const bool kHostRegistered = (HostRegistration(), true);

}  // namespace

const RulesHosts& RulesHosts::Current() {
  return Installed();
}

void RulesHosts::Install(RulesHosts hosts) {
  Installed() = WithDefaults(std::move(hosts));
  HostRegistration().MarkInstalled(true);
}

}  // namespace riposte
