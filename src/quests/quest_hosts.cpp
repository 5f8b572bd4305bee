#include "quests/quest_hosts.h"

#include <utility>

#include "foundation/host_registry.h"

namespace riposte {
namespace {

QuestHosts WithDefaults(QuestHosts hosts) {
  if (!hosts.featureHints) hosts.featureHints = std::make_shared<FeatureHints::Hooks>();
  return hosts;
}

// Kept past the statics' destruction: what ends last may still ask.
QuestHosts& Installed() {
  static auto* hosts = new QuestHosts(WithDefaults({}));
  return *hosts;
}

// Known to the host registry as soon as this file is linked in.
RegisteredHost& HostRegistration() {
  static RegisteredHost host("QuestHosts", [] {
    QuestHosts::Install({});
    HostRegistration().MarkInstalled(false);
  });
  return host;
}
[[maybe_unused]] const bool kHostRegistered = (HostRegistration(), true);

}  // namespace

const QuestHosts& QuestHosts::Current() {
  return Installed();
}

void QuestHosts::Install(QuestHosts hosts) {
  Installed() = WithDefaults(std::move(hosts));
  HostRegistration().MarkInstalled(true);
}

}  // namespace riposte
