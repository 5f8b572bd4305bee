#pragma once
// Small records the fight keeps between ticks: the controller's delayed release of a fighter,
// the sound cue and the two-sided tween request that moves raise through a fighter.
#include <memory>

#include "content/fight/move_events.h"
#include "platform/engine/routine.h"

namespace riposte {

class Fighter;

// A fighter-event record of kind 2: the sound cue, matched against the loadout's tag text.
using FighterSoundCue = FilteredEvent;
// The sound plays when the cue has no filter or its filter is the fighter's tag text; the
// facade's result, or 0 when it does not match (-1 for a sound the facade does not know).
int ApplySoundCue(const FighterSoundCue& cue, Fighter& fighter);

// The two-sided tween request: own-side value, other-side value, duration and delay.
using SideTweenRequest = FourValueEvent;
inline float GetOwnValue(const SideTweenRequest& r) { return r.values[0]; }
inline float GetOtherValue(const SideTweenRequest& r) { return r.values[1]; }
inline float GetDuration(const SideTweenRequest& r) { return r.values[2]; }
inline float GetDelay(const SideTweenRequest& r) { return r.values[3]; }
// Raised through the fighter at once when the delay is below 0.01 s, else after the delay on
// the job runner; a fighter gone by then raises nothing.
void ApplySideTween(const SideTweenRequest& request, Fighter& fighter);

// The fight controller's wait before it gives a fighter's root its flag back.
class DelayedReleaseWait : public engine::Enumerator {
 public:
  DelayedReleaseWait(float seconds, std::weak_ptr<Fighter> fighter)
      : seconds_(seconds), fighter_(std::move(fighter)) {}

  // State 0: yields the wait and becomes 1 (unless disposed); state 1: sets the root flag of
  // the fighter (when it still exists) and ends.
  bool MoveNext() override;
  engine::Yield Current() const override { return current_; }
  void Dispose() override;
  // Not supported: throws std::logic_error.
  [[noreturn]] void Reset();
  int GetState() const { return state_; }

 private:
  float seconds_ = 0.0f;
  std::weak_ptr<Fighter> fighter_;
  engine::Yield current_;
  bool disposing_ = false;
  int state_ = 0;
};

}  // namespace riposte
