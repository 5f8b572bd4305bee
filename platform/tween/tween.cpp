/*
 * Turns elapsed time into loop positions, and these into written values and callbacks. Advance
 * serves the delay and hands the rest of the frame's time to MoveTo, which starts the tween on its
 * first move, splits the step at loop borders and calls ApplyLoop for the pieces. A Tweener's
 * ApplyLoop writes one eased value; a Sequence's drives its children through their own MoveTo.
 * Callbacks, getters and setters may kill the tween in the middle of a step, so active_ is tested
 * again after them. DoKill just marks the tween dead; Release drops what it holds.
 */
#include "platform/tween/tween.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>

#include "platform/engine/debug.h"
#include "platform/tween/dotween.h"

namespace engine::tween {

namespace {
constexpr double kInfinity = std::numeric_limits<double>::infinity();
// More loops than this crossed in one step are counted without being played one by one.
constexpr int kMaxLoopsPerStep = 1000;
}  // namespace

// The kit's defaults are read once, here, so changing them later affects new tweens and not
// existing ones. A sequence starts linear, as another ease would bend the time of its children on
// top of their own eases.
Tween::Tween(bool is_sequence) : is_sequence_(is_sequence) {
  ease_ = is_sequence ? Ease::Linear : DOTween::defaultEaseType();
  overshoot_ = DOTween::defaultEaseOvershootOrAmplitude();
  period_ = DOTween::defaultEasePeriod();
  auto_kill_ = DOTween::defaultAutoKill();
  loop_type_ = DOTween::defaultLoopType();
}

Tween::~Tween() = default;

// A tween without a target has no liveness record and never counts as dead.
bool Tween::TargetDead() const {
  return target_life_ && target_life_->target == nullptr;
}

void Tween::Fire(const TweenCallback& callback) {
  if (!callback) return;
  // A copy: the callback may kill the tween or replace its own slot.
  TweenCallback run = callback;
  try {
    run();
  } catch (const std::exception& e) {
    Debug::LogException(e);
  } catch (...) {
    Debug::LogException(std::current_exception());
  }
}

double Tween::FullDuration() const {
  // An endless tween of zero length answers 0, not infinity, so MoveTo can still finish it in one
  // step.
  if (loops_ < 0) return duration_ > 0.0 ? kInfinity : 0.0;
  return duration_ * loops_;
}

// A position on a border belongs to the loop that begins there, except the very end, which belongs
// to the last loop. With 3 loops of 2 seconds, 2.0 is in loop 1 and 6.0 in loop 2. The index is
// capped before the cast, because converting a double too large for int is undefined.
int Tween::LoopIndex(double position) const {
  if (duration_ <= 0.0) return 0;
  if (loops_ > 0 && position >= FullDuration()) return loops_ - 1;
  const double k = position / duration_;
  if (k >= static_cast<double>(std::numeric_limits<int>::max() - 1)) {
    return std::numeric_limits<int>::max() - 1;
  }
  return static_cast<int>(k);
}

void Tween::MoveTo(double to, bool callbacks) {
  if (!active_) return;
  if (!started_) {
    // Set before Startup, so the start value is captured once in the tween's life; Rewind and
    // Restart reuse it.
    started_ = true;
    if (!Startup()) {
      DoKill(true);
      return;
    }
    if (callbacks) Fire(on_start_);
    if (!active_) return;
  }
  const double full = FullDuration();
  if (to > full) to = full;
  if (to < 0.0) to = 0.0;
  const double d = duration_;
  const bool reaches_end = to >= full;
  // Sequence::Drive reads this, as ApplyLoop has no parameter to tell it whether callbacks may
  // run.
  firing_ = callbacks;

  // Without a length there are no loop positions to divide by: one ApplyLoop writes the value and
  // all loops count as done at once.
  if (d <= 0.0) {
    ApplyLoop(0, 0.0, 0.0);
    if (!active_) return;
    position_ = 0.0;
    if (callbacks) Fire(on_update_);
    if (!active_) return;
    if (!complete_) {
      completed_loops_ = loops_ < 0 ? 1 : loops_;
      if (callbacks) Fire(on_step_complete_);
      if (active_) Finish(callbacks);
    }
    return;
  }

  const double from = position_;
  if (to >= from) {
    int kf = LoopIndex(from);
    const int kt = LoopIndex(to);
    if (kt - kf > kMaxLoopsPerStep) {
      // Just the last two loops are played; the skipped ones are counted but raise no
      // OnStepComplete. A step from loop 0 to loop 5000 plays 4999 and 5000.
      kf = kt - 1;
      completed_loops_ = kf;
      OnLoopStart(kf);
      position_ = kf * d;
    }
    bool last_loop_ended = false;
    // Plays each loop the step touches from a to b. With loops of 2 seconds, a step from 1.5 to
    // 4.5 plays 1.5 to 2 in loop 0, 0 to 2 in loop 1 and 0 to 0.5 in loop 2. The clamps absorb
    // rounding, so b is never below a.
    for (int k = kf; k <= kt; ++k) {
      const double base = k * d;
      double a = k == kf ? position_ - base : 0.0;
      double b = k == kt ? (reaches_end ? d : to - base) : d;
      a = std::clamp(a, 0.0, d);
      b = std::clamp(b, a, d);
      if (k != kf) OnLoopStart(k);
      if (!active_) return;
      ApplyLoop(k, a, b);
      if (!active_) return;
      position_ = k == kt ? to : base + d;
      const bool ended = b >= d;
      // The counter keeps a loop from raising OnStepComplete twice.
      if (ended && completed_loops_ < k + 1) {
        completed_loops_ = k + 1;
        if (k < kt) {
          if (callbacks) Fire(on_step_complete_);
          if (!active_) return;
        } else {
          // Held back until OnUpdate has run, which keeps the documented callback order for the
          // final loop.
          last_loop_ended = true;
        }
      }
    }
    if (callbacks) Fire(on_update_);
    if (!active_) return;
    if (last_loop_ended && callbacks) Fire(on_step_complete_);
    if (!active_) return;
    if (reaches_end && !complete_) Finish(callbacks);
    return;
  }

  // Backwards (a yoyo sequence driving its children, Goto): no completion callbacks.
  const int kf = LoopIndex(from);
  const int kt = LoopIndex(to);
  // Walks the loops down. With 3 loops of 2 seconds, going from 5 to 1 plays 1 to 0 in loop 2, 2
  // to 0 in loop 1 and 2 to 1 in loop 0.
  for (int k = kf; k >= kt; --k) {
    const double base = k * d;
    double a = k == kf ? (from >= full ? d : from - base) : d;
    double b = k == kt ? to - base : 0.0;
    a = std::clamp(a, 0.0, d);
    b = std::clamp(b, 0.0, a);
    ApplyLoop(k, a, b);
    if (!active_) return;
  }
  position_ = to;
  // Cleared so that a child driven forward again can complete again.
  complete_ = false;
  completed_loops_ = kt;
  if (callbacks) Fire(on_update_);
}

// A nested tween is neither stopped nor killed here, since its sequence may play it again in a
// later loop. A silent move to the end, as by Goto, completes the tween but leaves it alive even
// with auto-kill on.
void Tween::Finish(bool callbacks) {
  complete_ = true;
  if (!parent_) playing_ = false;
  if (callbacks) Fire(on_complete_);
  if (active_ && !parent_ && auto_kill_ && callbacks) DoKill(true);
}

void Tween::Advance(double dt) {
  if (!active_ || !playing_ || parent_) return;
  if (delay_elapsed_ < delay_) {
    delay_elapsed_ += dt;
    if (delay_elapsed_ < delay_) return;
    // Time left over after the delay goes into the first step. With a delay of 0.5, 0.4 already
    // waited and a frame of 0.2, the tween moves by 0.1.
    dt = delay_elapsed_ - delay_;
  }
  MoveTo(position_ + dt, true);
}

void Tween::DoKill(bool fire_on_kill) {
  if (!active_) return;
  // Cleared before OnKill runs, so a Kill from inside that callback returns at once and OnKill is
  // raised a single time.
  active_ = false;
  playing_ = false;
  if (fire_on_kill) Fire(on_kill_);
}

// A new tween is already playing, so OnPlay comes only when a paused one is resumed. A completed
// tween needs Rewind or Restart first.
void Tween::Play() {
  if (!active_ || parent_ || playing_ || complete_) return;
  playing_ = true;
  Fire(on_play_);
}

void Tween::Pause() {
  if (!active_ || parent_ || !playing_) return;
  playing_ = false;
  Fire(on_pause_);
}

void Tween::TogglePause() {
  if (playing_) {
    Pause();
  } else {
    Play();
  }
}

void Tween::Rewind(bool includeDelay) {
  if (!active_ || parent_) return;
  if (started_) ResetToStart();
  position_ = 0.0;
  complete_ = false;
  completed_loops_ = 0;
  // Without includeDelay the delay counts as already served.
  delay_elapsed_ = includeDelay ? 0.0 : delay_;
  playing_ = false;
}

void Tween::Restart(bool includeDelay) {
  if (!active_ || parent_) return;
  Rewind(includeDelay);
  // Set directly, so a restart raises no OnPlay.
  playing_ = true;
}

void Tween::Complete() {
  if (!active_ || parent_ || complete_) return;
  delay_elapsed_ = delay_;
  if (loops_ < 0 && duration_ > 0.0) {
    // Endless: the end of the loop it is in.
    const int k = LoopIndex(position_);
    const double end = (k + 1) * duration_;
    // An endless tween has no finite end to move to. Stopping just short of the border keeps
    // LoopIndex from opening the next loop; ApplyLoop then writes the exact end of this one. At
    // position 5 with loops of 2 seconds, k is 2 and the end is 6.
    MoveTo(std::nextafter(end, 0.0), true);
    if (!active_) return;
    ApplyLoop(k, position_ - k * duration_, duration_);
    if (!active_) return;
    position_ = end;
    completed_loops_ = k + 1;
    Fire(on_step_complete_);
    if (active_) Finish(true);
    return;
  }
  MoveTo(FullDuration(), true);
}

void Tween::Kill(bool complete) {
  if (!active_ || parent_) return;
  if (complete) Complete();
  // If Complete already killed the tween through auto-kill, this does nothing.
  DoKill(true);
}

void Tween::Goto(float position, bool andPlay) {
  if (!active_ || parent_) return;
  double to = position < 0.0f ? 0.0 : position;
  // Going back means resetting and then playing forward from 0, so a sequence's children pass
  // through the same states as on a first run.
  if (to < position_ && started_) {
    ResetToStart();
    position_ = 0.0;
    complete_ = false;
    completed_loops_ = 0;
  }
  delay_elapsed_ = delay_;
  MoveTo(to, false);
  if (!active_) return;
  playing_ = andPlay && !complete_;
}

float Tween::Elapsed(bool includeLoops) const {
  if (includeLoops || duration_ <= 0.0) return static_cast<float>(position_);
  if (complete_) return static_cast<float>(duration_);
  // At 5 seconds with loops of 2, the answer is 1. A completed tween was answered above, as its
  // full loop.
  const int k = LoopIndex(position_);
  return static_cast<float>(position_ - k * duration_);
}

float Tween::Duration(bool includeLoops) const {
  return static_cast<float>(includeLoops ? FullDuration() : duration_);
}

// --- Tweener ---

namespace detail {
TweenValue::~TweenValue() = default;
}  // namespace detail

Tweener::Tweener(std::unique_ptr<detail::TweenValue> value, float duration)
    : Tween(false), value_(std::move(value)) {
  // Negative and NaN durations fail the comparison and become 0, so the tween jumps to its end on
  // its first step.
  duration_ = duration > 0.0f ? duration : 0.0;
}

// False makes MoveTo kill the tween. The target test must come first, since a shortcut's getter
// dereferences the target unchecked.
bool Tweener::Startup() {
  if (TargetDead() || !value_) return false;
  try {
    value_->Capture(relative_);
  } catch (const std::exception& e) {
    Debug::LogException(e);
    return false;
  } catch (...) {
    Debug::LogException(std::current_exception());
    return false;
  }
  return true;
}

// The value depends on where the step ends, not where it began, so the second parameter goes
// unnamed.
void Tweener::ApplyLoop(int loop, double, double to) {
  if (TargetDead() || !value_) {
    // Nested tweens cannot be killed alone: the dead one just stops writing.
    if (!parent_) DoKill(true);
    return;
  }
  const bool backwards = loop_type_ == LoopType::Yoyo && loop % 2 == 1;
  // In a backward loop the time is mirrored: with a duration of 2, 0.5 into loop 1 evaluates the
  // ease at 1.5, so t is 0.75. The loop ends at t 0, the start value.
  const double local = backwards ? duration_ - to : to;
  const float t = duration_ > 0.0 ? static_cast<float>(local / duration_) : 1.0f;
  const float eased = EaseEvaluate(ease_, t, overshoot_, period_);
  // In loop 2 an incremental tween adds two whole changes to the eased one.
  const int increments = loop_type_ == LoopType::Incremental ? loop : 0;
  try {
    value_->Apply(eased, increments);
  } catch (const std::exception& e) {
    Debug::LogException(e);
    if (parent_) {
      // A nested tween goes inactive without OnKill, and Drive skips it from then on.
      active_ = false;
    } else {
      DoKill(true);
    }
  } catch (...) {
    Debug::LogException(std::current_exception());
    if (parent_) {
      active_ = false;
    } else {
      DoKill(true);
    }
  }
}

// Writes the value alone; the callers reset position_, complete_ and the loop count.
void Tweener::ResetToStart() {
  if (!started_ || TargetDead() || !value_) return;
  try {
    value_->Apply(0.0f, 0);
  } catch (...) {
    Debug::LogException(std::current_exception());
  }
}

// Dropping the functions also breaks cycles, such as a callback that captured a handle to its own
// tween and would keep it alive.
void Tweener::Release() {
  value_.reset();
  on_start_ = on_play_ = on_pause_ = on_update_ = on_step_complete_ = on_complete_ = on_kill_ =
      nullptr;
}

// --- Sequence ---

Sequence::Sequence() : Tween(true) {}

// Answers true when the call must be dropped, so callers place the tween on false. The sequence's
// own state is tested before the tween's, and a null tween is reported last.
bool Sequence::Refuse(const std::shared_ptr<Tween>& tween, const char* what) {
  const char* reason = nullptr;
  if (!active_) {
    reason = "the sequence was killed";
  } else if (locked_ || started_) {
    reason = "the sequence already started";
  } else if (tween && tween.get() == this) {
    reason = "a sequence cannot hold itself";
  } else if (tween && !tween->active_) {
    reason = "the tween was killed";
  } else if (tween && tween->parent_) {
    reason = "the tween is already in a sequence";
  } else if (tween && tween->started_) {
    reason = "the tween already started";
  }
  if (!tween && !reason) reason = "no tween";
  if (!reason) return false;
  Debug::LogWarning(std::string("Tween kit: ") + what + " refused: " + reason);
  return true;
}

// The delay becomes part of the item's start and is zeroed, because children are driven through
// MoveTo and never wait in Advance. At start 2, with a delay of 0.5 and a length of 1, the item
// begins at 2.5 and the sequence lasts at least 3.5. last_start_ leaves the delay out, so a joined
// tween begins at 2.
void Sequence::Place(double start, const std::shared_ptr<Tween>& tween) {
  Tween& child = *tween;
  child.parent_ = this;
  child.playing_ = false;
  // An endless child would make the sequence's own duration infinite.
  if (child.loops_ < 0) child.loops_ = 1;
  const double at = start + child.delay_;
  child.delay_ = 0.0f;
  child.delay_elapsed_ = 0.0;
  items_.push_back(Item{at, tween, nullptr, next_order_++});
  last_start_ = start;
  duration_ = std::max(duration_, at + child.FullDuration());
}

void Sequence::Shift(double by) {
  for (Item& item : items_) item.start += by;
  duration_ += by;
}

std::shared_ptr<Sequence> Sequence::Append(const std::shared_ptr<Tween>& tween) {
  if (!Refuse(tween, "Append")) Place(duration_, tween);
  return std::static_pointer_cast<Sequence>(shared_from_this());
}

std::shared_ptr<Sequence> Sequence::Join(const std::shared_ptr<Tween>& tween) {
  if (!Refuse(tween, "Join")) Place(last_start_, tween);
  return std::static_pointer_cast<Sequence>(shared_from_this());
}

std::shared_ptr<Sequence> Sequence::Insert(float atPosition, const std::shared_ptr<Tween>& tween) {
  if (!Refuse(tween, "Insert")) Place(atPosition > 0.0f ? atPosition : 0.0, tween);
  return std::static_pointer_cast<Sequence>(shared_from_this());
}

std::shared_ptr<Sequence> Sequence::Prepend(const std::shared_ptr<Tween>& tween) {
  if (!Refuse(tween, "Prepend")) {
    // The length is taken before Place clears the delay and the endless loop count, and the shift
    // comes first so that the new item is not moved itself.
    Shift(tween->delay_ + (tween->loops_ < 0 ? tween->duration_ : tween->FullDuration()));
    Place(0.0, tween);
  }
  return std::static_pointer_cast<Sequence>(shared_from_this());
}

std::shared_ptr<Sequence> Sequence::AppendInterval(float interval) {
  // An interval adds no item, just length. Zero or negative ones are ignored.
  if (active_ && !locked_ && !started_ && interval > 0.0f) duration_ += interval;
  return std::static_pointer_cast<Sequence>(shared_from_this());
}

std::shared_ptr<Sequence> Sequence::PrependInterval(float interval) {
  if (active_ && !locked_ && !started_ && interval > 0.0f) Shift(interval);
  return std::static_pointer_cast<Sequence>(shared_from_this());
}

std::shared_ptr<Sequence> Sequence::AppendCallback(TweenCallback callback) {
  return InsertCallback(static_cast<float>(duration_), std::move(callback));
}

std::shared_ptr<Sequence> Sequence::InsertCallback(float atPosition, TweenCallback callback) {
  if (!active_ || locked_ || started_) {
    Debug::LogWarning("Tween kit: callback refused: the sequence already started or was killed");
  } else if (callback) {
    const double at = atPosition > 0.0f ? atPosition : 0.0;
    items_.push_back(Item{at, nullptr, std::move(callback), next_order_++});
    // A callback placed past the end lengthens the sequence, so the playhead still reaches it.
    duration_ = std::max(duration_, at);
  }
  return std::static_pointer_cast<Sequence>(shared_from_this());
}

std::shared_ptr<Sequence> Sequence::PrependCallback(TweenCallback callback) {
  return InsertCallback(0.0f, std::move(callback));
}

bool Sequence::Startup() {
  locked_ = true;
  // Drive walks the items in time order; those with equal starts run in the order they were added.
  std::stable_sort(items_.begin(), items_.end(), [](const Item& a, const Item& b) {
    return a.start < b.start || (a.start == b.start && a.order < b.order);
  });
  pass_start_ = true;
  return true;
}

void Sequence::OnLoopStart(int) {
  // A yoyo's backward loop has already driven the children back, so no reset is needed there.
  // Incremental loops reset like Restart ones.
  if (loop_type_ != LoopType::Yoyo) {
    ResetToStart();
  }
}

void Sequence::ApplyLoop(int loop, double from, double to) {
  if (TargetDead()) {
    if (!parent_) DoKill(true);
    return;
  }
  const bool backwards = loop_type_ == LoopType::Yoyo && loop % 2 == 1;
  double a = backwards ? duration_ - from : from;
  double b = backwards ? duration_ - to : to;
  if (ease_ != Ease::Linear && duration_ > 0.0) {
    // The ease bends the sequence's time, not a value. Where a curve runs back on itself, b can
    // fall below a, and Drive then plays the children backwards inside a forward loop.
    a = duration_ * EaseEvaluate(ease_, static_cast<float>(a / duration_), overshoot_, period_);
    b = duration_ * EaseEvaluate(ease_, static_cast<float>(b / duration_), overshoot_, period_);
  }
  Drive(a, b);
}

void Sequence::Drive(double from, double to) {
  const bool callbacks = firing_;
  if (to >= from) {
    for (size_t i = 0; i < items_.size() && active_; ++i) {
      const Item& item = items_[i];
      if (!item.tween) {
        const double c = item.start;
        // The range leaves out its start and includes its end, so a callback at 1 fires in the
        // step 0 to 1 and not again in 1 to 2. pass_start_ makes the exception that lets a
        // callback at 0 fire on the first step.
        if ((c > from || (c == from && pass_start_)) && c <= to && callbacks) Fire(item.callback);
        continue;
      }
      Tween& child = *item.tween;
      if (!child.active_ || to < item.start) continue;
      double ct = to - item.start;
      const double full = child.FullDuration();
      if (ct > full) ct = full;
      // A finished child stops writing; otherwise it would keep overwriting a later tween of the
      // same property.
      if (child.started_ && child.complete_ && ct >= full) continue;
      // Holds the child: a callback above may clear the sequence.
      const std::shared_ptr<Tween> hold = item.tween;
      child.MoveTo(ct, callbacks);
    }
    pass_start_ = false;
    return;
  }
  // The reverse order undoes the latest tween first, so where several share a property the
  // earliest one writes last.
  for (size_t n = items_.size(); n > 0 && active_; --n) {
    const Item& item = items_[n - 1];
    if (!item.tween) {
      const double c = item.start;
      if (c >= to && c < from && callbacks) Fire(item.callback);
      continue;
    }
    Tween& child = *item.tween;
    if (!child.active_ || !child.started_ || from < item.start) continue;
    const double ct = std::max(to - item.start, 0.0);
    // Skips children that the playhead has not come back into yet: one of length 1 starting at 2
    // stays at its end while the sequence moves from 5 to 4.
    if (ct >= child.position_) continue;
    const std::shared_ptr<Tween> hold = item.tween;
    child.MoveTo(ct, callbacks);
  }
}

void Sequence::ResetToStart() {
  // Goes backwards so that the earliest tween of a shared property has the final word and restores
  // the original value. The children stay started and keep their captured start values.
  for (size_t n = items_.size(); n > 0; --n) {
    const std::shared_ptr<Tween> child = items_[n - 1].tween;
    if (!child || !child->started_) continue;
    child->ResetToStart();
    child->position_ = 0.0;
    child->complete_ = false;
    child->completed_loops_ = 0;
  }
  pass_start_ = true;
}

void Sequence::Release() {
  std::vector<Item> items;
  // items_ is emptied before the children are released, so code run by their destruction finds no
  // half-released list. The children are marked dead directly and raise no OnKill.
  items.swap(items_);
  for (Item& item : items) {
    if (!item.tween) continue;
    item.tween->active_ = false;
    item.tween->playing_ = false;
    item.tween->Release();
  }
  on_start_ = on_play_ = on_pause_ = on_update_ = on_step_complete_ = on_complete_ = on_kill_ =
      nullptr;
}

}  // namespace engine::tween
