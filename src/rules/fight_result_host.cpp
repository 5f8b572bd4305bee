#include "rules/fight_result_host.h"

#include "fight/controller/fight_controller.h"
#include "profile/game_data.h"
#include "profile/player_profile.h"
#include "profile/profile_record_lists.h"
#include "rules/fight_statistic_sets.h"
#include "rules/game_rules.h"
#include "rules/rules_services.h"

namespace riposte {
namespace {

// The counts a fight wrote back go into the profile once; merging again finds nothing left.
void MergeFightCounts() {
  if (const auto& profile = GameData::Profile()) profile->GetRecordLists().MergePendingAmounts();
}

FightSetupPtr RunningSetup(const FightSetup* setup) {
  FightController* controller = FightController::Current();
  if (!controller || !setup || controller->GetSetupPtr().get() != setup) return nullptr;
  return controller->GetSetupPtr();
}

}  // namespace

void GameFightResultHost::ApplyFightResult(const FightResultHandOver& handOver) {
  // The hand-over names the set-up; the running controller holds it shared.
  FightSetupPtr setup = RunningSetup(handOver.setup);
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
  // A fight given up writes its counts before the hand-over; a finished one only after it.
  MergeFightCounts();
}

void GameFightResultHost::AfterFight() { MergeFightCounts(); }

void GameFightResultHost::RefreshHubs() {
  RulesServices& services = RulesServices::Current();
  services.RefreshHubFirstPanel();
  services.RefreshHub();
}

StatisticDefinitions GameFightResultHost::GetStatisticDefinitions(FightSetup& setup) {
  return FightStatisticSets::Instance().GetForFight(setup);
}

float GameFightResultHost::GetDifficultyRatio(FightSetup& setup) {
  // Asked while the controller is being made: the set-up is only lent for the call.
  const FightSetupPtr lent(FightSetupPtr(), &setup);
  return static_cast<float>(GameRules::PredictFight(lent));
}

void GameFightResultHost::RecordRound(int32_t, Fighter* player, Fighter* opponent, int32_t, int32_t,
                                      SideStatisticsPtr side0, SideStatisticsPtr side1) {
  // The round number and the clock are the fight's own; the rules keep only the values.
  GameRules::StoreRoundValues(player, opponent, side0.get(), side1.get());
}

}  // namespace riposte

