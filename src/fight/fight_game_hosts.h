#pragma once
// What the fight calls above it that stays the same from fight to fight (a fight's own
// presenter, view and rules host are `FightHosts`): the game rules' knockdown, meter, critical
// and damage rules (`FightRulesSource`), the item definitions' owner parts for the rule
// actions, the statistics filters' fight kinds and named values, the camera tweens and what the
// loadouts read of the profile, catalogue, online player and rules (`LoadoutSources`). The
// runner installs them all at once at start-up (app/host_install.cpp); a default-made part
// takes the absent path, as each did before: the built-in rules, no owner parts, every name
// kind 0 and no named values, tweens that leave the values, loadouts as without a profile, and
// the rule runtime, body physics and move history as their parts say. A fight's moves and
// reactions are its controller's (`FightController`'s `MoveBuilder` argument).
#include <functional>
#include <memory>

#include "fight/fighter/move_builder.h"
#include "fight/loadout/loadout_sources.h"
#include "fight/rules/fight_rule_action_host.h"
#include "fight/runtime/fighter_history_owner.h"
#include "fight/runtime/meter_names.h"
#include "fight/runtime/move_history.h"
#include "fight/runtime/rule_runtime.h"
#include "fight/setup/fight_setup.h"
#include "fight/tracking/fight_statistics.h"

namespace riposte {

class FightRulesSource;
class FightTweens;

struct FightGameHosts {
  // Null: the built-in rules.
  std::shared_ptr<FightRulesSource> rules;
  FightStatisticsHooks statistics;
  // Null: tweens that do nothing.
  std::shared_ptr<FightTweens> tweens;
  // Empty members: their defaults (filled in at install).
  LoadoutSources loadout;
  // The rule runtime's owner parts (runner factory, effect and rules sources, owner binder, perk
  // counts, durations); each empty part takes its absent path.
  RuleRuntime::Hooks ruleRuntime;
  // What a set-up asks of the game state and the rules.
  SetupHooks setup;
  // The gauges' kinds and durations; each empty part at its default.
  MeterHooks meter;
  // The developer console's raid round without a fight; none: the console cannot play one.
  std::function<void()> raidRoundSimulator;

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
