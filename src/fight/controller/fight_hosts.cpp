/*
 * Keeps one process-wide set of hosts and serves lookups from it, with a default wherever the set
 * has none.
 */
#include "fight/controller/fight_hosts.h"

namespace riposte {
namespace {

FightHosts& Installed() {
  static FightHosts hosts;
  return hosts;
}

FightRulesHost& FallbackRules() {
  static FightRulesHost host;
  return host;
}

}  // namespace

void FightHosts::Install(FightHosts hosts) { Installed() = std::move(hosts); }

void FightHosts::ResetForTests() {
  Installed() = FightHosts{};
  // The fallback keeps the arena bounds and time divisor written to it, so clearing the installed
  // set alone would leave them.
  FallbackRules() = FightRulesHost{};
}

FightRulesHost& FightHosts::Rules() {
  auto& hosts = Installed();
  if (hosts.rules) return *hosts.rules;
  return FallbackRules();
}

std::shared_ptr<FightView> FightHosts::MakeView(const FightSetup& setup) {
  auto& hosts = Installed();
  if (hosts.makeView) {
    // A factory that returns null also ends in the empty view.
    if (auto view = hosts.makeView(setup)) return view;
  }
  return std::make_shared<FightView>();
}

}  // namespace riposte
