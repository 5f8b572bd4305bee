#include "content/content_hosts.h"

#include "content/fight/behaviour_nodes.h"
#include "content/internal/fight/effect_package.h"
#include "content/rules/rule_hooks.h"
#include "foundation/host_registry.h"

namespace riposte {
namespace {

// Never destroyed: what ends last may still ask. Known to the host registry as soon as this file is
// linked in.
PartsHostSlot<ContentHosts>& Slot() {
  static auto* slot = new PartsHostSlot<ContentHosts>("ContentHosts");
  return *slot;
}
[[maybe_unused]] const bool kHostRegistered = (Slot(), true);

}  // namespace

const ContentHosts& ContentHosts::Current() { return Slot().Current(); }

void ContentHosts::Install(ContentHosts hosts) { Slot().Install(std::move(hosts)); }

}  // namespace riposte
