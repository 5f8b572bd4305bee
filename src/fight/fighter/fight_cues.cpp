/*
 * Passes a fighter's sound and side tween cues on, at once or after a wait. Delayed work holds the
 * fighter weakly, so it neither keeps a fighter alive nor acts on one that is gone.
 */
#include "fight/internal/fighter/fight_cues.h"

#include <stdexcept>

#include "fight/fighter/fighter.h"
#include "foundation/job_runner.h"

namespace riposte {

int ApplySoundCue(const FighterSoundCue& cue, Fighter& fighter) {
  return fighter.PlaySoundAction(cue);
}

namespace {

// Every parameter is taken by value because the routine outlives the call that made it and reads
// them after the wait.
engine::Routine RaiseLater(float delay, SideTweenRequest request, std::weak_ptr<Fighter> fighter) {
  co_yield engine::WaitForSeconds{delay};
  if (std::shared_ptr<Fighter> f = fighter.lock()) f->RaiseActionSignalC(request);
}

}  // namespace

void ApplySideTween(const SideTweenRequest& request, Fighter& fighter) {
  // A delay of 0.005 is raised inside this call; 0.5 goes through the job runner.
  if (GetDelay(request) < 0.01f) {
    // The record is shared data: raise a copy so its owner field stays clear.
    SideTweenRequest raised = request;
    fighter.RaiseActionSignalC(raised);
    return;
  }
  engine::Ref<JobRunner> runner = JobRunner::Instance();
  if (!runner) return;
  runner->Add(RaiseLater(GetDelay(request), request, fighter.weak_from_this()));
}

bool DelayedReleaseWait::MoveNext() {
  const int state = state_;
  // Counts as finished unless the first step, state 0, sets it to 1 for one more call.
  state_ = -1;
  if (state == 0) {
    current_ = engine::WaitForSeconds{seconds_};
    if (!disposing_) state_ = 1;
    return true;
  }
  if (state == 1) {
    if (std::shared_ptr<Fighter> f = fighter_.lock()) f->SetRootFlag(true);
    return false;
  }
  return false;
}

void DelayedReleaseWait::Dispose() {
  disposing_ = true;
  state_ = -1;
}

void DelayedReleaseWait::Reset() { throw std::logic_error("DelayedReleaseWait cannot be reset"); }

}  // namespace riposte
