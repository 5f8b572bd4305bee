#pragma once
// What the fight calls above it that stays the same from fight to fight (a fight's own
// presenter, view and rules host are `FightHosts`): the game rules' knockdown, meter, critical
// and damage rules (`FightRulesSource`), the item definitions' owner parts for the rule
// actions, the statistics filters' fight kinds and named values, the camera tweens and what the
// loadouts read of the profile, catalogue, online player and rules (`LoadoutSources`). The
// runner installs them all at once at start-up (app/host_install.cpp); a default-made part
// takes the absent path, as each did before: the built-in rules, no owner parts, every name
// kind 0 and no named values, tweens that leave the values, loadouts as without a profile.
#include <functional>
#include <memory>

#include "fight/loadout/loadout_sources.h"
#include "fight/rules/fight_rule_action_host.h"
#include "fight/tracking/fight_statistics.h"

namespace riposte {

class FightRulesSource;
class FightTweens;

struct FightGameHosts {
  // Null: the built-in rules.
  std::shared_ptr<FightRulesSource> rules;
  FightRuleActionHost::OwnerHooks owners;
  FightStatisticsHooks statistics;
  // Null: tweens that do nothing.
  std::shared_ptr<FightTweens> tweens;
  // Empty members: their defaults (filled in at install).
  LoadoutSources loadout;

  static const FightGameHosts& Current();
  // Replaces every part; `FightGameHosts{}` puts the defaults back.
  static void Install(FightGameHosts hosts);
  // Replaces the parts `change` sets, keeping the others (owners and tests that install one).
  template <class Change>
  static void Modify(Change&& change) {
    FightGameHosts hosts = Current();
    change(hosts);
    Install(std::move(hosts));
  }
};

}  // namespace riposte
