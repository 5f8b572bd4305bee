#pragma once
// The game rules as the fight controller reaches them at a fight's end: the hand-over becomes
// GameRules::ApplyFightResult. The runner installs it with FightHosts.
#include "fight/controller/fight_hosts.h"

namespace riposte {

class GameFightResultHost : public FightRulesHost {
 public:
  void ApplyFightResult(const FightResultHandOver& handOver) override;
};

}  // namespace riposte
