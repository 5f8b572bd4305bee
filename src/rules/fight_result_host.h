#pragma once
// The game rules as the fight controller reaches them at a fight's end: the hand-over becomes
// GameRules::ApplyFightResult, a round's end GameRules::StoreRoundValues. The runner installs it
// with FightHosts.
#include "fight/controller/fight_hosts.h"

namespace riposte {

class GameFightResultHost : public FightRulesHost {
 public:
  void ApplyFightResult(const FightResultHandOver& handOver) override;

  // round values: the side records take over their fighters' named values.
  void RecordRound(int32_t roundNumber, Fighter* player, Fighter* opponent, int32_t secondsLeft,
                   int32_t roundSeconds, SideStatisticsPtr side0, SideStatisticsPtr side1) override;
};

}  // namespace riposte
