#pragma once
// The coroutine scheduler: runs routines started on engine objects, one step at a time.
//
// Rules (the player loop calls ResumeAfterUpdate after Update and ResumeEndOfFrame after
// LateUpdate, once per frame each):
// - Start runs the first step inside the call. If the routine ends there, the returned
//   Coroutine is empty.
// - A frame is one value of the clock's frame counter (Time::frameCount). A routine that
//   yields in frame N resumes at the earliest in the after-update pass of frame N+1, so a wait
//   that is already satisfied still takes one frame, and every routine makes at most one
//   step per after-update pass. The one exception is WaitForEndOfFrame, which resumes in the
//   end-of-frame pass of the frame it was yielded in (the next frame's when it was yielded
//   inside that pass), as the engine does.
// - ResumeAfterUpdate resumes, in start order: next-frame waits (nullptr), WaitForSeconds
//   once Time::time has reached the yield time plus the seconds (0 or less: one frame),
//   WaitForSecondsRealtime the same on Time::realtimeSinceStartup, async operations that are
//   done, custom waits whose keepWaiting() is false (asked once per frame, from the frame
//   after the yield), nested routines and waited coroutines that ended in an earlier frame.
//   ResumeEndOfFrame resumes WaitForEndOfFrame waiters. Routines started during a pass are
//   not resumed in that pass.
// - Yielding a nested Routine starts it as a child coroutine of the same owner; its first
//   step runs at once. The parent resumes in the after-update pass of the frame after the
//   child ended (or was stopped). An empty routine, a null operation or wait, or an empty
//   Coroutine handle waits one frame.
// - Stop and StopAll: a stopped routine runs nothing more, even if its wait ends later.
//   Stopping a parent stops its child; stopping a child lets the parent go on as if the child
//   had ended. A handle this owner did not start is a no-op. Stopping a routine from inside
//   its own step is safe: the step finishes and nothing more runs. A stopped routine is not
//   disposed; its frame is destroyed when the last Routine handle goes.
// - An exception from a step (or from keepWaiting) ends that routine and its child, is logged
//   (Debug::LogException) with the owner as context, and every other routine goes on. Start
//   never throws for a failing first step.
// - The scheduler keeps a Ref to the owner: routines of a dead owner are dropped (without
//   running) at the next pass. A null owner is allowed and never dies.
// - Main thread only; nothing is locked.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/engine/object.h"
#include "platform/engine/routine.h"

namespace engine {

// Handle of a started coroutine. Empty when the routine ended inside its first step.
class Coroutine {
 public:
  Coroutine() = default;
  explicit operator bool() const { return task_ != nullptr; }
  // True once the coroutine ended or was stopped (and for an empty handle).
  bool done() const;
  friend bool operator==(const Coroutine& a, const Coroutine& b) { return a.task_ == b.task_; }
  size_t hash() const { return std::hash<const void*>()(task_.get()); }

 private:
  friend class CoroutineScheduler;
  friend class Yield;
  explicit Coroutine(std::shared_ptr<detail::CoroutineTask> task) : task_(std::move(task)) {}
  std::shared_ptr<detail::CoroutineTask> task_;
};

// The time bases the scheduler reads: by default Time::time, Time::realtimeSinceStartup and
// Time::frameCount. Tests may drive their own.
class SchedulerClock {
 public:
  virtual ~SchedulerClock() = default;
  virtual double time() = 0;      // scaled game time, seconds
  virtual double realtime() = 0;  // real time since start, seconds
  virtual int64_t frame() = 0;    // frame counter, advanced once per frame
};

class CoroutineScheduler {
 public:
  CoroutineScheduler();
  ~CoroutineScheduler();
  CoroutineScheduler(const CoroutineScheduler&) = delete;
  CoroutineScheduler& operator=(const CoroutineScheduler&) = delete;

  // The scheduler the player loop drives.
  static CoroutineScheduler& Main();

  Coroutine Start(Object* owner, Routine routine);
  void Stop(Object* owner, const Coroutine& coroutine);
  // Stops every coroutine of `owner` running this routine (started or nested).
  void Stop(Object* owner, const Routine& routine);
  void StopAll(Object* owner);

  void ResumeAfterUpdate();
  void ResumeEndOfFrame();

  // Live coroutines of `owner`, nested ones included.
  size_t RunningCount(Object* owner) const;
  size_t RunningCount() const;

  // Null goes back to Time.
  void SetClock(std::shared_ptr<SchedulerClock> clock);
  // Drops every routine without running it (tests, engine shutdown).
  void Clear();

 private:
  using Task = detail::CoroutineTask;
  using TaskPtr = std::shared_ptr<Task>;

  TaskPtr NewTask(const void* owner_id, Ref<Object> owner, Routine routine);
  void Step(const TaskPtr& task);
  void ApplyYield(const TaskPtr& task, const Yield& yield);
  void Finish(const TaskPtr& task);
  void Compact();
  bool OwnerDead(const Task& task) const;
  double Time() const;
  double Realtime() const;
  int64_t Frame() const;

  std::vector<TaskPtr> tasks_;  // start order
  uint64_t next_seq_ = 1;
  int pass_depth_ = 0;
  std::shared_ptr<SchedulerClock> clock_;
};

}  // namespace engine

template <>
struct std::hash<engine::Coroutine> {
  size_t operator()(const engine::Coroutine& c) const noexcept { return c.hash(); }
};
