#pragma once
// The way into the local versus selection and out of it: the hub's menu opens the selection over
// the screen on a canvas of its own; once both players are ready and the dimming has ended, the
// two chosen fighters meet in the versus set-up's fight, entered through the rules like any
// other; the back key of a player who is not ready closes the selection. Main thread.
#include <string>

#include "platform/engine/game_object.h"
#include "screens/lists/versus_select.h"

namespace riposte {

class VersusEntry {
 public:
  static constexpr const char* kCanvas = "VersusCanvas";
  // Over the hub and the buttons marked on it, under the windows.
  static constexpr int kSortingOrder = 18;

  // Builds and shows the selection; the one already open stays and is answered.
  static engine::Ref<VersusFighterSelect> Open();
  // The open selection (null when none is).
  static engine::Ref<VersusFighterSelect> Current();
  static void Close();
  // The fighter a side chose; the random choice draws an available one.
  static std::string ChosenFighter(const VersusFighterSelect& select, int side);
  // Enters the fight of the two chosen fighters; false (logged) when the set-up could not be
  // made or the rules refused it. Once entered the selection takes no more keys.
  static bool StartFight(VersusFighterSelect& select);
};

}  // namespace riposte
