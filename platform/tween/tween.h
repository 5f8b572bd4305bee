#pragma once
// Tweens: a value moved from where it is to an end value over time (Tweener), and timelines
// of tweens, intervals and callbacks (Sequence). Made through DOTween (dotween.h) and the
// shortcuts (shortcuts.h); DOTween advances them once per frame, after LateUpdate.
//
// Handles are shared pointers. A killed tween stays a valid object: IsActive() answers false
// and every control call on it does nothing. The kit drops its own reference when the tween
// is killed, which happens on completion unless SetAutoKill(false).
//
// Rules (docs/engine.md, Tween kit):
//   - A new tween plays at once; its first step comes with the next kit update. After its
//     delay it reads its start value (the getter) and raises OnStart, so tweens queued in a
//     sequence start from where the previous ones left the value.
//   - Each update moves the tween by the frame's delta: Time::deltaTime, or
//     Time::unscaledDeltaTime after SetUpdate(true). The step that reaches the end sets
//     exactly the end value (or, for a yoyo with an even loop count, exactly the start).
//   - Callback order in one update: OnStart (first step), the value, OnUpdate, OnStepComplete
//     for each loop ended, OnComplete, and OnKill when the completion kills it. An exception
//     from a callback is logged and the tween goes on; one from a getter or setter kills it.
//   - A tween whose target (SetTarget, or the object of a shortcut) is destroyed is killed at
//     its next step, without OnComplete.
//   - Loops: 1 by default, -1 for ever; Restart starts each loop from the start value, Yoyo
//     plays every second loop backwards, Incremental adds the change once per loop.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "platform/engine/object.h"
#include "platform/tween/ease.h"

namespace engine::tween {

enum class LoopType : int { Restart = 0, Yoyo = 1, Incremental = 2 };

using TweenCallback = std::function<void()>;
// No id, an int id or a text id.
using TweenId = std::variant<std::monostate, int, std::string>;

class Sequence;
class Tween;
class DOTween;

namespace detail {
struct TweenAccess;
}

template <class Self>
class TweenSettings;

class Tween : public std::enable_shared_from_this<Tween> {
 public:
  virtual ~Tween();
  Tween(const Tween&) = delete;
  Tween& operator=(const Tween&) = delete;

  // --- control ---
  void Play();
  void Pause();
  void TogglePause();
  // Back to the start values (the delay waits again when includeDelay) and playing.
  void Restart(bool includeDelay = true);
  // Back to the start values, paused.
  void Rewind(bool includeDelay = true);
  // Jumps to the end (for endless loops: the end of the current loop) with OnComplete; the
  // tween is then killed unless auto-kill is off.
  void Complete();
  // Kill(true) completes first (value at its end, OnComplete); Kill() leaves the value where
  // it is and raises only OnKill.
  void Kill(bool complete = false);
  // Moves to a position in seconds (loops included) without callbacks.
  void Goto(float position, bool andPlay = false);

  // --- state ---
  bool IsActive() const { return active_; }
  bool IsPlaying() const { return active_ && playing_; }
  bool IsComplete() const { return complete_; }
  bool IsInitialized() const { return started_; }
  // Nested in a sequence, which drives it; it cannot be controlled on its own.
  bool IsNested() const { return parent_ != nullptr; }
  // Seconds played, without the delay; of the current loop only when !includeLoops.
  float Elapsed(bool includeLoops = true) const;
  // One loop, or all loops (infinite for endless loops) when includeLoops.
  float Duration(bool includeLoops = true) const;
  float Delay() const { return delay_; }
  int Loops() const { return loops_; }
  int CompletedLoops() const { return completed_loops_; }
  LoopType loopType() const { return loop_type_; }
  Ease ease() const { return ease_; }
  bool isIndependentUpdate() const { return independent_; }
  bool isRelative() const { return relative_; }
  bool autoKill() const { return auto_kill_; }
  const TweenId& id() const { return id_; }
  // Identity of the target (the Ref's identity); null without one.
  const void* target() const { return target_identity_; }

 protected:
  explicit Tween(bool is_sequence);

  // Reads start values. False when the tween cannot run (the getter failed).
  virtual bool Startup() = 0;
  // Moves inside loop `loop` from loop time `from` to `to` (seconds, 0..duration).
  virtual void ApplyLoop(int loop, double from, double to) = 0;
  // Every value back to its start (children in reverse order).
  virtual void ResetToStart() = 0;
  // Called when a later loop begins, before its first step.
  virtual void OnLoopStart(int loop) { (void)loop; }
  // Drops what the tween holds (children, functions) once it is killed and out of every
  // callback.
  virtual void Release() {}

  bool TargetDead() const;
  // Runs a callback behind the kit's exception boundary.
  void Fire(const TweenCallback& callback);

  // The timeline: moves to `to` (0..full) forward or backward, loop by loop.
  void MoveTo(double to, bool callbacks);
  void Advance(double dt);
  void Finish(bool callbacks);
  void DoKill(bool fire_on_kill);
  double FullDuration() const;
  int LoopIndex(double position) const;

  friend class Sequence;
  friend class DOTween;
  friend struct detail::TweenAccess;
  template <class Self>
  friend class TweenSettings;

  // settings
  double duration_ = 0.0;
  float delay_ = 0.0f;
  int loops_ = 1;
  LoopType loop_type_ = LoopType::Restart;
  Ease ease_ = Ease::OutQuad;
  float overshoot_ = kDefaultOvershoot;
  float period_ = 0.0f;
  bool independent_ = false;
  bool relative_ = false;
  bool auto_kill_ = true;
  bool is_sequence_ = false;
  TweenId id_;
  const void* target_identity_ = nullptr;
  std::shared_ptr<engine::detail::Liveness> target_life_;
  TweenCallback on_start_, on_play_, on_pause_, on_update_, on_step_complete_, on_complete_,
      on_kill_;

  // state
  bool active_ = true;
  bool playing_ = true;
  bool started_ = false;
  bool complete_ = false;
  bool locked_ = false;  // a sequence takes no more items once it ran
  bool firing_ = true;   // callbacks of the step in progress
  double position_ = 0.0;
  double delay_elapsed_ = 0.0;
  int completed_loops_ = 0;
  Sequence* parent_ = nullptr;
  uint64_t order_ = 0;
};

// The fluent setters, answering the tween itself with its own type.
template <class Self>
class TweenSettings {
 public:
  std::shared_ptr<Self> SetEase(Ease ease) {
    t().ease_ = ease;
    return self();
  }
  std::shared_ptr<Self> SetEase(Ease ease, float overshoot) {
    t().ease_ = ease;
    t().overshoot_ = overshoot;
    return self();
  }
  std::shared_ptr<Self> SetEase(Ease ease, float amplitude, float period) {
    t().ease_ = ease;
    t().overshoot_ = amplitude;
    t().period_ = period;
    return self();
  }
  // 0 counts as 1; below -1 as -1 (for ever). Ignored once nested or started.
  std::shared_ptr<Self> SetLoops(int loops) { return SetLoops(loops, t().loop_type_); }
  std::shared_ptr<Self> SetLoops(int loops, LoopType type) {
    if (!t().started_ && !t().parent_) {
      t().loops_ = loops == 0 ? 1 : (loops < -1 ? -1 : loops);
      t().loop_type_ = type;
    }
    return self();
  }
  // Seconds before the first step; negative counts as 0. Ignored once nested or started.
  std::shared_ptr<Self> SetDelay(float seconds) {
    if (!t().started_ && !t().parent_) t().delay_ = seconds > 0.0f ? seconds : 0.0f;
    return self();
  }
  // true: unscaled time (runs at time scale 0); false: scaled time.
  std::shared_ptr<Self> SetUpdate(bool isIndependentUpdate) {
    t().independent_ = isIndependentUpdate;
    return self();
  }
  // The end value counts from the start value. Ignored once started.
  std::shared_ptr<Self> SetRelative(bool relative = true) {
    if (!t().started_) t().relative_ = relative;
    return self();
  }
  std::shared_ptr<Self> SetAutoKill(bool autoKill = true) {
    t().auto_kill_ = autoKill;
    return self();
  }
  template <class T>
  std::shared_ptr<Self> SetTarget(const Ref<T>& target) {
    return SetTargetObject(static_cast<const Object*>(target.get()));
  }
  std::shared_ptr<Self> SetTargetObject(const Object* target) {
    if (target) {
      t().target_life_ = target->liveness();
      t().target_identity_ = target->liveness().get();
    } else {
      t().target_life_.reset();
      t().target_identity_ = nullptr;
    }
    return self();
  }
  std::shared_ptr<Self> SetId(int id) {
    t().id_ = id;
    return self();
  }
  std::shared_ptr<Self> SetId(std::string id) {
    t().id_ = std::move(id);
    return self();
  }
  std::shared_ptr<Self> OnStart(TweenCallback cb) { return Set(t().on_start_, std::move(cb)); }
  std::shared_ptr<Self> OnPlay(TweenCallback cb) { return Set(t().on_play_, std::move(cb)); }
  std::shared_ptr<Self> OnPause(TweenCallback cb) { return Set(t().on_pause_, std::move(cb)); }
  std::shared_ptr<Self> OnUpdate(TweenCallback cb) { return Set(t().on_update_, std::move(cb)); }
  std::shared_ptr<Self> OnStepComplete(TweenCallback cb) {
    return Set(t().on_step_complete_, std::move(cb));
  }
  std::shared_ptr<Self> OnComplete(TweenCallback cb) {
    return Set(t().on_complete_, std::move(cb));
  }
  std::shared_ptr<Self> OnKill(TweenCallback cb) { return Set(t().on_kill_, std::move(cb)); }

 private:
  Tween& t() { return *static_cast<Self*>(this); }
  std::shared_ptr<Self> self() {
    return std::static_pointer_cast<Self>(static_cast<Self*>(this)->shared_from_this());
  }
  std::shared_ptr<Self> Set(TweenCallback& slot, TweenCallback cb) {
    slot = std::move(cb);
    return self();
  }
};

namespace detail {
// The value a tweener moves: reads the start, writes the value at an eased progress.
class TweenValue {
 public:
  virtual ~TweenValue();
  virtual void Capture(bool relative) = 0;
  // `eased` in progress units; `increments` whole changes added (incremental loops).
  virtual void Apply(float eased, int increments) = 0;
};
}  // namespace detail

class Tweener final : public Tween, public TweenSettings<Tweener> {
 public:
  using TweenSettings<Tweener>::SetEase;
  Tweener(std::unique_ptr<detail::TweenValue> value, float duration);

 protected:
  bool Startup() override;
  void ApplyLoop(int loop, double from, double to) override;
  void ResetToStart() override;
  void Release() override;

 private:
  std::unique_ptr<detail::TweenValue> value_;
};

class Sequence final : public Tween, public TweenSettings<Sequence> {
 public:
  Sequence();

  // Each answers the sequence. A tween that is null, killed, already nested, this sequence,
  // or a sequence that already ran refuses the call with a warning. A nested tween's delay
  // is added before it; endless loops count as one loop.
  std::shared_ptr<Sequence> Append(const std::shared_ptr<Tween>& tween);
  // At the start of the item appended, joined or inserted last.
  std::shared_ptr<Sequence> Join(const std::shared_ptr<Tween>& tween);
  std::shared_ptr<Sequence> Insert(float atPosition, const std::shared_ptr<Tween>& tween);
  // Moves everything later by the tween's length and puts it at 0.
  std::shared_ptr<Sequence> Prepend(const std::shared_ptr<Tween>& tween);
  std::shared_ptr<Sequence> AppendInterval(float interval);
  std::shared_ptr<Sequence> PrependInterval(float interval);
  std::shared_ptr<Sequence> AppendCallback(TweenCallback callback);
  std::shared_ptr<Sequence> InsertCallback(float atPosition, TweenCallback callback);
  std::shared_ptr<Sequence> PrependCallback(TweenCallback callback);

 protected:
  bool Startup() override;
  void ApplyLoop(int loop, double from, double to) override;
  void ResetToStart() override;
  void OnLoopStart(int loop) override;
  void Release() override;

 private:
  struct Item {
    double start = 0.0;
    std::shared_ptr<Tween> tween;  // null for a callback
    TweenCallback callback;
    uint64_t order = 0;
  };
  bool Refuse(const std::shared_ptr<Tween>& tween, const char* what);
  void Place(double start, const std::shared_ptr<Tween>& tween);
  void Shift(double by);
  void Drive(double from, double to);

  std::vector<Item> items_;
  double last_start_ = 0.0;
  uint64_t next_order_ = 0;
  bool pass_start_ = true;  // callbacks at the pass's first time still due
};

}  // namespace engine::tween
