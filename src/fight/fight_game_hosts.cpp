#include "fight/fight_game_hosts.h"

#include "fight/controller/fight_tweens.h"
#include "fight/hits/fight_rules_source.h"
#include "foundation/host_registry.h"

namespace riposte {
namespace {

FightGameHosts WithDefaults(FightGameHosts hosts) {
  hosts.loadout = LoadoutSources::WithDefaults(std::move(hosts.loadout));
  hosts.meter = MeterHooks::WithDefaults(std::move(hosts.meter));
  return hosts;
}

// Never destroyed: what ends last may still ask. Known to the host registry as soon as this file is
// linked in.
PartsHostSlot<FightGameHosts>& Slot() {
  static auto* slot = new PartsHostSlot<FightGameHosts>("FightGameHosts", WithDefaults);
  return *slot;
}
[[maybe_unused]] const bool kHostRegistered = (Slot(), true);

}  // namespace

const FightGameHosts& FightGameHosts::Current() { return Slot().Current(); }

void FightGameHosts::Install(FightGameHosts hosts) { Slot().Install(std::move(hosts)); }

}  // namespace riposte
