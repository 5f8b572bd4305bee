#pragma once
// The base of the game's hand-written step jobs (coroutines run by the engine's scheduler or
// by hand). One protocol for all of them: state 0 before the first resume, 1 while waiting,
// -1 finished; the last yielded value; a disposed flag. A resume sets the state to -1 before
// its step runs, so a step that throws, or one disposed from inside, ends the job.
#include <memory>
#include <stdexcept>

#include "platform/engine/routine.h"

namespace riposte {

// What Reset of a job raises: jobs cannot be rewound.
class NotSupportedException : public std::logic_error {
 public:
  NotSupportedException() : std::logic_error("Specified method is not supported.") {}
};

class JobBase : public engine::Enumerator {
 public:
  static constexpr int kBeforeStart = 0;
  static constexpr int kWaiting = 1;
  static constexpr int kFinished = -1;

  bool MoveNext() final;
  engine::Yield Current() const final { return current_; }
  void Dispose() override;
  [[noreturn]] void Reset() { throw NotSupportedException(); }

  int State() const { return state_; }
  bool Disposed() const { return disposed_; }

  // A routine handle over the job, for StartCoroutine or the job runner.
  static engine::Routine Start(std::shared_ptr<JobBase> job) {
    return engine::Routine::FromEnumerator(std::move(job));
  }

 protected:
  // Runs one step. `state` is the state before this resume (0 the first time, 1 after a
  // wait). Returns true after calling Wait, false when the job has ended.
  virtual bool Step(int state) = 0;
  // Stores the wait and (unless disposed) marks the job waiting; returns true for Step.
  bool Wait(engine::Yield value);

 private:
  int state_ = kBeforeStart;
  bool disposed_ = false;
  engine::Yield current_;
};

}  // namespace riposte
