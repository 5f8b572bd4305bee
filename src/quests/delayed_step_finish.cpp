/*
 * Finishes a scripted step after a delay shared by all runs.
 */
#include "quests/internal/delayed_step_finish.h"

#include "quests/scripted_step.h"

namespace riposte {
namespace {
float& Delay() {
  static float seconds = DelayedStepFinish::kDefaultDelaySeconds;
  return seconds;
}
}  // namespace

float DelayedStepFinish::GetDelaySeconds() { return Delay(); }
void DelayedStepFinish::SetDelaySeconds(float seconds) { Delay() = seconds; }

// The step must outlive the wait: the null test catches only a pointer passed as null.
engine::Routine DelayedStepFinish::Run(ScriptedStep* step) {
  co_yield engine::WaitForSeconds{GetDelaySeconds()};
  if (step) step->Finish();
}

}  // namespace riposte
