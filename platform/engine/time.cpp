/*
 * Keeps the process's one set of frame values and derives them from whichever FrameClock is
 * installed. BeginFrame reads the clock once and stores the frame's deltas and sums, which the
 * getters then return unchanged until the next frame. Only the realtime getters go back to the
 * clock, under clock_mutex.
 */
#include "platform/engine/time.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "platform/engine/debug.h"

namespace engine {

FrameClock::~FrameClock() = default;

double RealClock::NowSeconds() {
  using namespace std::chrono;
  // The epoch of steady_clock is unspecified, so a single reading means nothing; callers work with
  // differences.
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

double ManualClock::NowSeconds() {
  std::lock_guard lock(mutex_);
  return now_;
}

void ManualClock::Advance(double seconds) {
  std::lock_guard lock(mutex_);
  now_ += seconds;
}

void ManualClock::Set(double seconds) {
  std::lock_guard lock(mutex_);
  now_ = seconds;
}

namespace {

struct TimeState {
  // Guards the clock and its origin; realtimeSinceStartup may be read from any thread.
  std::mutex clock_mutex;
  std::shared_ptr<FrameClock> clock = std::make_shared<RealClock>();
  // Must stay declared after clock: members are initialised in declaration order, and this one
  // reads the clock.
  double origin = clock->NowSeconds();

  // Frame values: written by BeginFrame on the main thread.
  bool have_last_frame = false;
  double last_frame_stamp = 0.0;
  float delta = 0.0f;
  float smooth_delta = 0.0f;
  bool have_smooth = false;
  float unscaled_delta = 0.0f;
  double time = 0.0;
  double unscaled_time = 0.0;
  int frame_count = 0;
  float time_scale = 1.0f;
  float maximum_delta = Time::kDefaultMaximumDeltaTime;
  float fixed_delta = Time::kDefaultFixedDeltaTime;
};

// Built at first use, so until SetClock is called realtime counts from the first access to this
// state.
TimeState& SharedTimeState() {
  static TimeState state;
  return state;
}

}  // namespace

float Time::deltaTime() {
  return SharedTimeState().delta;
}
float Time::smoothDeltaTime() {
  return SharedTimeState().smooth_delta;
}
float Time::unscaledDeltaTime() {
  return SharedTimeState().unscaled_delta;
}
float Time::time() {
  return static_cast<float>(SharedTimeState().time);
}
float Time::unscaledTime() {
  return static_cast<float>(SharedTimeState().unscaled_time);
}
float Time::realtimeSinceStartup() {
  return static_cast<float>(realtimeSinceStartupAsDouble());
}

double Time::realtimeSinceStartupAsDouble() {
  auto& s = SharedTimeState();
  std::lock_guard lock(s.clock_mutex);
  // Clock and origin are read under one lock, or a SetClock in between would subtract one clock's
  // origin from another's reading. NowSeconds runs with clock_mutex held, so a FrameClock must not
  // call back into the realtime getters, clock() or SetClock.
  return s.clock->NowSeconds() - s.origin;
}

float Time::timeScale() {
  return SharedTimeState().time_scale;
}

void Time::set_timeScale(float scale) {
  // Written as a negated range because comparisons with NaN are false, which sends NaN down the
  // refusal path. The old scale stays in force.
  if (!(scale >= 0.0f && scale <= 100.0f)) {
    Debug::LogError("Time.timeScale is out of range. Needs to be between 0 and 100.");
    return;
  }
  SharedTimeState().time_scale = scale;
}

int Time::frameCount() {
  return SharedTimeState().frame_count;
}
float Time::maximumDeltaTime() {
  return SharedTimeState().maximum_delta;
}
void Time::set_maximumDeltaTime(float seconds) {
  SharedTimeState().maximum_delta = seconds;
}
float Time::fixedDeltaTime() {
  return SharedTimeState().fixed_delta;
}
void Time::set_fixedDeltaTime(float seconds) {
  SharedTimeState().fixed_delta = seconds;
}

// Null installs a new RealClock, so the stored clock is never null. The time sums, the frame count
// and the smoothed delta carry on across the switch.
void Time::SetClock(std::shared_ptr<FrameClock> clock) {
  if (!clock) clock = std::make_shared<RealClock>();
  auto& s = SharedTimeState();
  std::lock_guard lock(s.clock_mutex);
  s.clock = std::move(clock);
  s.origin = s.clock->NowSeconds();
  s.have_last_frame = false;
}

std::shared_ptr<FrameClock> Time::clock() {
  auto& s = SharedTimeState();
  std::lock_guard lock(s.clock_mutex);
  return s.clock;
}

void Time::BeginFrame() {
  auto& s = SharedTimeState();
  double now;
  {
    std::lock_guard lock(s.clock_mutex);
    now = s.clock->NowSeconds();
  }
  float real_delta = kFirstFrameDelta;
  if (s.have_last_frame) {
    // A clock set backwards gives an empty frame, never a negative one.
    real_delta = static_cast<float>(std::max(0.0, now - s.last_frame_stamp));
  }
  s.have_last_frame = true;
  s.last_frame_stamp = now;
  // With the default maximum of 1/3 s, a 2 s stall counts as about 0.333 s; at a time scale of 0.5
  // the scaled delta is then about 0.167 s.
  s.unscaled_delta = std::min(real_delta, s.maximum_delta);
  s.delta = s.time_scale == 0.0f ? 0.0f : s.unscaled_delta * s.time_scale;
  // From 0.02, a frame of 0.07 moves the smoothed value by a fifth of the gap, to 0.03.
  s.smooth_delta = s.have_smooth ? s.smooth_delta + 0.2f * (s.delta - s.smooth_delta) : s.delta;
  s.have_smooth = true;
  s.unscaled_time += s.unscaled_delta;
  s.time += s.delta;
  ++s.frame_count;
}

std::shared_ptr<ManualClock> Time::ResetForTests() {
  auto clock = std::make_shared<ManualClock>();
  auto& s = SharedTimeState();
  // SetClock takes clock_mutex itself, so the lock must not be held here. It also clears
  // have_last_frame, which makes the next frame use kFirstFrameDelta even if the returned clock
  // has not been advanced.
  SetClock(clock);
  s.delta = 0.0f;
  s.smooth_delta = 0.0f;
  s.have_smooth = false;
  s.unscaled_delta = 0.0f;
  s.time = 0.0;
  s.unscaled_time = 0.0;
  s.frame_count = 0;
  s.time_scale = 1.0f;
  s.maximum_delta = kDefaultMaximumDeltaTime;
  s.fixed_delta = kDefaultFixedDeltaTime;
  return clock;
}

}  // namespace engine
