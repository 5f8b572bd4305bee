// A fight whose arena cannot be shown is left before its first round: an abandoned result
// reaches the rules once and the fight never ticks.
#include "fight/controller/fight_controller.h"
#include "foundation/log.h"

namespace riposte {

bool FightController::LeaveIfArenaMissing() {
  if (!arenaMissing_) return false;
  if (leftWithoutArena_) return true;
  leftWithoutArena_ = true;
  Log::ErrorFormat("FightController: no arena can be shown for the set-up '{0}' (arena '{1}'); the fight is left",
                   setup->keyText, setup->arenaTextA);
  leaving = true;
  simulationEnabled = false;
  viewEnabled = false;
  LeaveFight();
  return true;
}

}  // namespace riposte
