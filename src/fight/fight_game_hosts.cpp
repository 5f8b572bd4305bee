#include "fight/fight_game_hosts.h"

#include "fight/controller/fight_tweens.h"
#include "fight/hits/fight_rules_source.h"
#include "foundation/host_registry.h"

namespace riposte {
namespace {

// Kept past the statics' destruction: what ends last may still ask.
FightGameHosts& Installed() {
  static auto* hosts = new FightGameHosts{.loadout = LoadoutSources::WithDefaults({})};
  return *hosts;
}

// Known to the host registry as soon as this file is linked in.
RegisteredHost& HostRegistration() {
  static RegisteredHost host("FightGameHosts", [] {
    FightGameHosts::Install({});
    HostRegistration().MarkInstalled(false);
  });
  return host;
}
[[maybe_unused]] const bool kHostRegistered = (HostRegistration(), true);

}  // namespace

const FightGameHosts& FightGameHosts::Current() {
  return Installed();
}

void FightGameHosts::Install(FightGameHosts hosts) {
  hosts.loadout = LoadoutSources::WithDefaults(std::move(hosts.loadout));
  Installed() = std::move(hosts);
  HostRegistration().MarkInstalled(true);
}

}  // namespace riposte
