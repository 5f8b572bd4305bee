#include "rules/fight_result_host.h"

#include "fight/controller/fight_controller.h"
#include "rules/game_rules.h"

namespace riposte {

void GameFightResultHost::ApplyFightResult(const FightResultHandOver& handOver) {
  // The hand-over names the set-up; the running controller holds it shared.
  FightSetupPtr setup;
  if (FightController* controller = FightController::Current(); controller && handOver.setup) {
    if (controller->GetSetupPtr().get() == handOver.setup) setup = controller->GetSetupPtr();
  }
  LoadoutPtr player;
  LoadoutPtr opponent;
  for (const LoadoutPtr& loadout : {handOver.winner, handOver.loser}) {
    if (!loadout) continue;
    if (loadout->isPlayer && !player) {
      player = loadout;
    } else if (!opponent) {
      opponent = loadout;
    }
  }
  GameRules::ApplyFightResult(std::dynamic_pointer_cast<SideRewardBreakdown>(handOver.playerRecord), setup, player,
                              opponent, handOver.outcome,
                              std::dynamic_pointer_cast<SideRewardBreakdown>(handOver.opponentRecord),
                              handOver.consumablesSpent, handOver.modelResult, handOver.fightDuration,
                              handOver.durationSeconds);
}

void GameFightResultHost::RecordRound(int32_t, Fighter* player, Fighter* opponent, int32_t, int32_t,
                                      SideStatisticsPtr side0, SideStatisticsPtr side1) {
  // The round number and the clock are the fight's own; the rules keep only the values.
  GameRules::StoreRoundValues(player, opponent, side0.get(), side1.get());
}

}  // namespace riposte
