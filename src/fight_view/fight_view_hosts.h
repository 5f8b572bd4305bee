#pragma once
// What the fight's views read of the game without owning it: the reward strip's icons and
// products. The runner installs them all at once at start-up (app/host_install.cpp). A null
// part takes the path it took before: the catalogue's and game data's answers. The panel
// before a fight and the result panels ask their hosts here too (a null part: a fresh default).
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "fight_view/arena_scene.h"
#include "fight_view/fight_end_host.h"
#include "fight_view/pre_fight_host.h"
#include "fight_view/reward_strip.h"
#include "fight_view/sprite_effect_player.h"

namespace riposte {

struct FightViewHosts {
  // Null: `RewardStrip::Source::Defaults()`.
  std::shared_ptr<const RewardStrip::Source> rewardStrip;
  // The panel before a fight: the online player's currencies, clan and connection.
  std::shared_ptr<PreFightHost> preFight;
  // The result panels: leaving the fight through the rules, the scripts and the catalogue.
  std::shared_ptr<FightEndHost> fightEnd;
  // The seed a fight on the fight screen starts its own generators from, whatever the loadouts
  // drew before it; none: the fight goes on from the shared generators' states.
  std::optional<int32_t> fightSeed;

  // The reward strip's source and the two panels' hosts are always set.
  static const FightViewHosts& Current();
  // Replaces every part; `FightViewHosts{}` puts the defaults back.
  static void Install(FightViewHosts hosts);
  // Replaces the parts `change` sets, keeping the others (owners and tests that install one).
  template <class Change>
  static void Modify(Change&& change) {
    FightViewHosts hosts = Current();
    change(hosts);
    Install(std::move(hosts));
  }
};

}  // namespace riposte
