#pragma once
// The game rules as the fight controller reaches them: the statistic set a fight counts and its
// difficulty ratio at the start, a round's end GameRules::StoreRoundValues, and at the end the
// hand-over becomes GameRules::ApplyFightResult and the counts written back into the definitions
// go into the profile's amount records. The runner installs it with FightHosts.
#include "fight/controller/fight_hosts.h"

namespace riposte {

class GameFightResultHost : public FightRulesHost {
 public:
  void ApplyFightResult(const FightResultHandOver& handOver) override;
  void AfterFight() override;
  // The live hub's toggle button, then its full refresh (currencies among it).
  void RefreshHubs() override;
  // The rules' set for the set-up (FightStatisticSets::GetForFight).
  StatisticDefinitions GetStatisticDefinitions(FightSetup& setup) override;
  // The profile's loadout against the set-up's opponents (GameRules::PredictFight).
  float GetDifficultyRatio(FightSetup& setup) override;

  // round values: the side records take over their fighters' named values.
  void RecordRound(int32_t roundNumber, Fighter* player, Fighter* opponent, int32_t secondsLeft,
                   int32_t roundSeconds, SideStatisticsPtr side0, SideStatisticsPtr side1) override;
};

}  // namespace riposte
