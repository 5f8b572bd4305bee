#include "fight/fighter/fighter.h"
#include "rules/game_rules.h"

namespace riposte {

namespace {

// A copy, not a merge: the fighter's ledger already holds every earlier round, so adding it
// again at each round end would count those rounds twice.
void TakeOver(const Fighter* fighter, SideRewardBreakdown* side) {
  if (fighter == nullptr || side == nullptr) return;
  side->NamedValues = fighter->GetNamedValues();
}

}  // namespace

void GameRules::StoreRoundValues(const Fighter* fighterA, const Fighter* fighterB, SideRewardBreakdown* sideA,
                                 SideRewardBreakdown* sideB) {
  TakeOver(fighterA, sideA);
  TakeOver(fighterB, sideB);
}

}  // namespace riposte
