#pragma once
// The scene-loading sequence of a fight, in the order the fight screen relies on: the game
// rules prepare the fight, the sequence waits until its loading step is done and the fight
// scene exists, creates the controller once, waits for the scene transition, then begins the
// first round. The steps come from the layers that own them.
#include <functional>

#include "platform/engine/routine.h"

namespace riposte {

struct FightSceneSteps {
  std::function<void()> prepare;          // the rules prepare the loadouts
  std::function<bool()> sceneReady;       // the loading step is done and the scene exists
  std::function<void()> createController;  // once
  std::function<bool()> transitionDone;
  std::function<void()> begin;
};

class FightSceneLoader {
 public:
  // Runs the sequence on the job runner; answers the running routine (empty without a runner).
  static engine::Routine Start(FightSceneSteps steps);
  // The sequence as a routine, one check per frame.
  static engine::Routine Sequence(FightSceneSteps steps);
};

}  // namespace riposte
