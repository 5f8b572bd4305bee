#pragma once
// A step's finish after a pause: the routine waits the game's round-step delay (seconds of game
// time, read when the wait starts), then finishes the step. Disposing the routine before then
// ends the wait and the step stays unfinished. The step must outlive the routine: its owner
// disposes the routine when the step goes. Main thread.
#include "platform/engine/routine.h"

namespace riposte {

class ScriptedStep;

class DelayedStepFinish {
 public:
  static constexpr float kDefaultDelaySeconds = 1.0f;
  static float GetDelaySeconds();
  static void SetDelaySeconds(float seconds);
  static void ResetForTests() { SetDelaySeconds(kDefaultDelaySeconds); }

  static engine::Routine Run(ScriptedStep* step);
};

}  // namespace riposte
