#include "quests/quest_hosts.h"

#include <utility>

#include "foundation/host_registry.h"

namespace riposte {
namespace {

QuestHosts WithDefaults(QuestHosts hosts) {
  if (!hosts.featureHints) hosts.featureHints = std::make_shared<FeatureHints::Hooks>();
  if (!hosts.steps) hosts.steps = std::make_shared<StepHooks>();
  return hosts;
}

// Never destroyed: what ends last may still ask. Known to the host registry as soon as this file is
// linked in.
PartsHostSlot<QuestHosts>& Slot() {
  static auto* slot = new PartsHostSlot<QuestHosts>("QuestHosts", WithDefaults);
  return *slot;
}
[[maybe_unused]] const bool kHostRegistered = (Slot(), true);

}  // namespace

const QuestHosts& QuestHosts::Current() { return Slot().Current(); }

void QuestHosts::Install(QuestHosts hosts) { Slot().Install(std::move(hosts)); }

}  // namespace riposte
