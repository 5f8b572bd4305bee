// The controller's item-driven steps: raid charges at fighter creation and the level milestone
// at the fight's end.
#include "content/items/shop_item.h"
#include "fight/tracking/fight_statistics.h"
#include "fight/controller/fight_controller.h"
#include "fight/controller/fighter_ops.h"
#include "fight/loadout/player_loadout.h"

namespace riposte {

// Raid fights whose playerLoadout is a RaidLoadout with an item chosen get their charges from the
// consumable count of that item's id. MakeFighters calls this once playerFighter exists and before
// ConnectPresenter, whose IsRaidChargeIndicatorOn reads the charges set here.
void FightController::ApplyRaidCharges() {
  if (!IsRaidFight() || !setup || !setup->IsRaidSetup() || !playerFighter) return;
  const auto* raidLoadout = dynamic_cast<const RaidLoadout*>(playerLoadout.get());
  if (raidLoadout == nullptr || !raidLoadout->HasRaidItem()) return;
  FightStateHost& state = GetStateHost();
  fighter_ops::SetRaidCharges(*playerFighter, state.GetConsumable(raidLoadout->GetRaidItem()->Id));
  // A factor missing from the raid table leaves the fighter's own value as it was.
  if (auto f = state.RaidTableValue(controller_names::kRaidDamageFactor)) {
    fighter_ops::SetDamageFactor(*playerFighter, static_cast<float>(*f));
  }
  if (auto f = state.RaidTableValue(controller_names::kRaidSecondFactor)) {
    fighter_ops::SetSecondFactor(*playerFighter, static_cast<float>(*f));
  }
}

// The progress sum includes the gain of this fight: progress 80 with a gain of 25 meets a
// threshold of 100.
void FightController::CheckLevelMilestone(bool won) {
  if (!setup) return;
  const FightRulesHost& rulesHost = FightHosts::Rules();
  const std::optional<int64_t> threshold = rulesHost.GetProgressThreshold();
  const std::optional<int32_t> lastRow = rulesHost.GetLastLevelRow();
  if (!threshold || !lastRow) return;
  const int64_t reached = rulesHost.GetProgressValue() + rulesHost.GetFightGain(*setup, won);
  // The next level must also be the last row: with lastRow 10 a profile at level 9 counts, one at
  // level 8 does not, however high its progress.
  if (reached >= *threshold && *lastRow == rulesHost.GetProfileLevel() + 1) {
    if (statistics) statistics->CountLevelMilestone();
  }
}

}  // namespace riposte
