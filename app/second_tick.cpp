#include "app/second_tick.h"

#include "core/startup/startup_state.h"
#include "foundation/event_hub.h"
#include "platform/engine/time.h"

namespace riposte::app {

SecondTick::SecondTick() {
  last_ = static_cast<double>(engine::Time::unscaledTime());
  phase_ = engine::FramePhases::Add(engine::FramePoint::BeforeUpdate, 0, "second tick", [this] { Step(); });
}

SecondTick::~SecondTick() {
  engine::FramePhases::Remove(phase_);
}

void SecondTick::Step() {
  // Nothing listens before the start-up is through, and a hub with a clock ticks by itself.
  if (!StartupState::ScriptsDone() || EventHub::IsTimeKnown()) return;
  const double now = static_cast<double>(engine::Time::unscaledTime());
  if (!(last_ + 1.0 < now)) return;
  last_ = now;
  ++ticks_;
  EventHub::Instance()->Dispatch(EventHub::kTickKey, EventHub::ClockNow());
}

}  // namespace riposte::app
