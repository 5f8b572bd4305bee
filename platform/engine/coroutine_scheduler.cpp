/*
 * Runs coroutines as tasks in a list kept in start order. Start steps a new task at once; a step
 * runs the routine to its next yield, and the yield is stored in the task as a wait that the two
 * resume passes test before stepping it again. Ending, stopping and failing all go through Finish,
 * which marks the task done but leaves it listed until no pass is running. Routine code can call
 * back into the scheduler during a step, so the passes loop by index and hold their own pointer to
 * each task.
 */
#include "platform/engine/coroutine_scheduler.h"

#include <algorithm>
#include <limits>

#include "platform/engine/debug.h"
#include "platform/engine/time.h"

namespace engine {
namespace detail {

enum class WaitKind { NextFrame, ScaledTime, RealTime, EndOfFrame, Async, Custom, Task };

// State of one started or nested routine. The wait field tells which of until, op, custom and
// waited is in use; until keeps its old value when another kind of wait follows.
struct CoroutineTask {
  const CoroutineScheduler* scheduler = nullptr;
  uint64_t seq = 0;
  const void* owner_id = nullptr;  // liveness identity of the owner; null when ownerless
  Ref<Object> owner;
  Routine routine;
  bool done = false;
  bool stepping = false;
  int64_t end_frame = 0;
  std::shared_ptr<CoroutineTask> child;  // the nested routine this one waits on

  WaitKind wait = WaitKind::NextFrame;
  int64_t yield_frame = 0;
  // Starts below every real frame number, so the first poll is not taken for a repeat.
  int64_t polled_frame = std::numeric_limits<int64_t>::min();
  double until = 0.0;
  std::shared_ptr<AsyncOperation> op;
  std::shared_ptr<CustomYieldInstruction> custom;
  std::shared_ptr<CoroutineTask> waited;
};

namespace {

class TimeClock : public SchedulerClock {
 public:
  double time() override { return engine::Time::time(); }
  double realtime() override { return engine::Time::realtimeSinceStartupAsDouble(); }
  int64_t frame() override { return engine::Time::frameCount(); }
};

const void* OwnerId(const Object* owner) {
  return owner ? owner->liveness().get() : nullptr;
}

}  // namespace
}  // namespace detail

bool Coroutine::done() const {
  return !task_ || task_->done;
}

Yield::Yield(const engine::Coroutine& coroutine)
    : kind_(Kind::Coroutine), payload_(coroutine.task_) {}

engine::Coroutine Yield::coroutine() const {
  auto* p = std::get_if<std::shared_ptr<detail::CoroutineTask>>(&payload_);
  return p ? engine::Coroutine(*p) : engine::Coroutine();
}

CoroutineScheduler::CoroutineScheduler() : clock_(std::make_shared<detail::TimeClock>()) {}

CoroutineScheduler::~CoroutineScheduler() {
  Clear();
}

CoroutineScheduler& CoroutineScheduler::Main() {
  // Never destroyed: routine frames may still reach it during static destruction.
  static CoroutineScheduler* main = new CoroutineScheduler();
  return *main;
}

double CoroutineScheduler::Time() const {
  return clock_->time();
}

double CoroutineScheduler::Realtime() const {
  return clock_->realtime();
}

int64_t CoroutineScheduler::Frame() const {
  return clock_->frame();
}

void CoroutineScheduler::SetClock(std::shared_ptr<SchedulerClock> clock) {
  clock_ = clock ? std::move(clock) : std::make_shared<detail::TimeClock>();
}

bool CoroutineScheduler::OwnerDead(const Task& task) const {
  // A null id means the task was started without an owner. An id whose Ref now tests false means
  // the owner has died.
  return task.owner_id != nullptr && !task.owner;
}

CoroutineScheduler::TaskPtr CoroutineScheduler::NewTask(const void* owner_id, Ref<Object> owner,
                                                        Routine routine) {
  auto task = std::make_shared<Task>();
  task->scheduler = this;
  task->seq = next_seq_++;
  task->owner_id = owner_id;
  task->owner = std::move(owner);
  task->routine = std::move(routine);
  tasks_.push_back(task);
  return task;
}

Coroutine CoroutineScheduler::Start(Object* owner, Routine routine) {
  if (!routine || routine.ended()) return Coroutine();
  if (owner && !owner->alive()) return Coroutine();
  TaskPtr task = NewTask(detail::OwnerId(owner), Ref<Object>(owner), std::move(routine));
  Step(task);
  // Also true when the routine stopped itself during its first step, so the caller gets an empty
  // handle then too.
  if (task->done) return Coroutine();
  return Coroutine(task);
}

void CoroutineScheduler::Step(const TaskPtr& task) {
  Routine routine = task->routine;  // the task may let go of it during the step
  task->stepping = true;
  bool more = false;
  try {
    more = routine.MoveNext();
  } catch (...) {
    // Cleared before Finish, which leaves the routine handle in the task for as long as stepping
    // is set.
    task->stepping = false;
    Finish(task);
    Debug::LogException(std::current_exception(), task->owner.get());
    return;
  }
  task->stepping = false;
  if (task->done) {  // stopped from inside its own step
    // Finish ran while stepping was set and kept the handle, so it is released here.
    task->routine = Routine();
    return;
  }
  if (!more) {
    Finish(task);
    return;
  }
  Yield yield = routine.Current();
  ApplyYield(task, yield);
}

void CoroutineScheduler::ApplyYield(const TaskPtr& task, const Yield& yield) {
  using detail::WaitKind;
  task->yield_frame = Frame();
  // The default wait, which stays in place when the yield carries a null operation, wait or
  // handle.
  task->wait = WaitKind::NextFrame;
  task->op.reset();
  task->custom.reset();
  task->waited.reset();
  switch (yield.kind()) {
    case Yield::Kind::NextFrame:
      break;
    case Yield::Kind::Seconds:
      task->wait = WaitKind::ScaledTime;
      // Yielding 2 seconds at time 10 sets until to 12, and the first later pass that reads 12 or
      // more resumes the routine.
      task->until = Time() + static_cast<double>(yield.seconds());
      break;
    case Yield::Kind::SecondsRealtime:
      task->wait = WaitKind::RealTime;
      task->until = Realtime() + static_cast<double>(yield.seconds());
      break;
    case Yield::Kind::EndOfFrame:
      task->wait = WaitKind::EndOfFrame;
      break;
    case Yield::Kind::AsyncOperation:
      if ((task->op = yield.asyncOperation())) task->wait = WaitKind::Async;
      break;
    case Yield::Kind::Custom:
      if ((task->custom = yield.custom())) task->wait = WaitKind::Custom;
      break;
    case Yield::Kind::Coroutine:
      if (auto waited = std::get<std::shared_ptr<Task>>(yield.payload_)) {
        task->wait = WaitKind::Task;
        task->waited = std::move(waited);
      }
      break;
    case Yield::Kind::Routine: {
      const Routine& nested = yield.routine();
      if (!nested) break;
      // The child gets the same owner id, so stopping everything of that owner reaches it as well.
      TaskPtr child = NewTask(task->owner_id, task->owner, nested);
      task->wait = WaitKind::Task;
      task->waited = child;
      task->child = child;
      // Runs only after the parent is linked to the child: if this first step stops the parent,
      // Finish can then find the child and end it too.
      Step(child);
      break;
    }
  }
}

void CoroutineScheduler::Finish(const TaskPtr& task) {
  if (task->done) return;
  // Set before anything is released, so a nested call for the same task returns at once.
  task->done = true;
  // Waiting tasks compare this with the current frame, so they go on in a later frame than the one
  // in which this task ended.
  task->end_frame = Frame();
  TaskPtr child = std::move(task->child);
  task->child.reset();
  task->op.reset();
  task->custom.reset();
  task->waited.reset();
  // Dropping the routine may destroy its frame, whose destructors may call back in here.
  if (!task->stepping) {
    Routine dropped = std::move(task->routine);
  }
  // The recursion ends a whole chain of nested routines, and a child that has already ended
  // returns at once.
  if (child) Finish(child);
}

void CoroutineScheduler::Compact() {
  // Erasing shifts the indices that a running pass relies on, so the passes call this only when
  // the outermost one ends.
  std::erase_if(tasks_, [](const TaskPtr& t) { return t->done; });
}

void CoroutineScheduler::ResumeAfterUpdate() {
  using detail::WaitKind;
  // Counts nested passes, since a step may itself run a pass.
  ++pass_depth_;
  const int64_t frame = Frame();
  const double now = Time();
  const double real = Realtime();
  const size_t count = tasks_.size();  // routines started in this pass wait for the next
  for (size_t i = 0; i < count; ++i) {
    // A copy, because a step may start routines and make the vector reallocate.
    TaskPtr task = tasks_[i];
    // A task in the middle of its own step must not be resumed again by a nested pass.
    if (task->done || task->stepping) continue;
    if (OwnerDead(*task)) {
      Finish(task);
      continue;
    }
    // A routine that yielded in frame 7 is skipped until the frame counter reads 8, even if this
    // pass runs twice in frame 7.
    if (task->yield_frame >= frame) continue;
    bool ready = false;
    switch (task->wait) {
      case WaitKind::NextFrame:
        ready = true;
        break;
      case WaitKind::ScaledTime:
        ready = now >= task->until;
        break;
      case WaitKind::RealTime:
        ready = real >= task->until;
        break;
      case WaitKind::EndOfFrame:
        // Left waiting here; ResumeEndOfFrame steps these tasks.
        break;
      case WaitKind::Async:
        ready = task->op->isDone();
        break;
      case WaitKind::Custom:
        // A second pass in the same frame does not ask keepWaiting again.
        if (task->polled_frame == frame) break;
        task->polled_frame = frame;
        try {
          ready = !task->custom->keepWaiting();
        } catch (...) {
          Finish(task);
          Debug::LogException(std::current_exception(), task->owner.get());
          continue;
        }
        break;
      case WaitKind::Task:
        // A child that ends in frame 7 releases its parent in frame 8, whatever their order in the
        // list.
        ready = task->waited->done && task->waited->end_frame < frame;
        break;
    }
    // The second check on done matters because keepWaiting may have stopped this very task.
    if (ready && !task->done) Step(task);
  }
  if (--pass_depth_ == 0) Compact();
}

void CoroutineScheduler::ResumeEndOfFrame() {
  ++pass_depth_;
  const size_t count = tasks_.size();
  for (size_t i = 0; i < count; ++i) {
    TaskPtr task = tasks_[i];
    if (task->done || task->stepping) continue;
    if (OwnerDead(*task)) {
      Finish(task);
      continue;
    }
    // There is no frame check, so a wait yielded earlier in this frame ends now. Each index is
    // visited once, so a routine that yields end of frame again waits for the next pass.
    if (task->wait == detail::WaitKind::EndOfFrame) Step(task);
  }
  if (--pass_depth_ == 0) Compact();
}

void CoroutineScheduler::Stop(Object* owner, const Coroutine& coroutine) {
  const TaskPtr& task = coroutine.task_;
  if (!task || task->scheduler != this || task->owner_id != detail::OwnerId(owner)) return;
  Finish(task);
}

void CoroutineScheduler::Stop(Object* owner, const Routine& routine) {
  if (!routine) return;
  const void* id = detail::OwnerId(owner);
  // By index: finishing may start routines (frame destructors) and grow the list.
  for (size_t i = 0; i < tasks_.size(); ++i) {
    TaskPtr task = tasks_[i];
    if (!task->done && task->owner_id == id && task->routine == routine) Finish(task);
  }
}

void CoroutineScheduler::StopAll(Object* owner) {
  // A null owner gives a null id, which matches just the ownerless tasks.
  const void* id = detail::OwnerId(owner);
  for (size_t i = 0; i < tasks_.size(); ++i) {
    TaskPtr task = tasks_[i];
    if (!task->done && task->owner_id == id) Finish(task);
  }
}

size_t CoroutineScheduler::RunningCount(Object* owner) const {
  const void* id = detail::OwnerId(owner);
  return std::count_if(tasks_.begin(), tasks_.end(), [&](const TaskPtr& t) {
    // Tasks of a dead owner stay listed until a pass drops them, so they are left out of the count
    // here.
    return !t->done && t->owner_id == id && !OwnerDead(*t);
  });
}

size_t CoroutineScheduler::RunningCount() const {
  return std::count_if(tasks_.begin(), tasks_.end(),
                       [&](const TaskPtr& t) { return !t->done && !OwnerDead(*t); });
}

void CoroutineScheduler::Clear() {
  for (size_t i = 0; i < tasks_.size(); ++i) Finish(tasks_[i]);
  // During a pass the finished tasks stay in the list, because the pass still indexes it, and the
  // outermost pass removes them when it ends.
  if (pass_depth_ == 0) tasks_.clear();
}

}  // namespace engine
