#pragma once
// The persistent component on which the game runs its step routines as jobs. A job is the
// caller's routine wrapped in a driving routine of the runner, so that it can be removed from
// outside, held while the runner is paused, and held back one frame before its first step.
// The caller's routine is the job's handle and key (by identity).
//
// After Remove the caller's routine is never advanced again; a wait it had yielded may still
// run out before the driving routine ends. Delayed and repeating calls wait in real time, so
// they also run while the game's time scale is 0.
#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>

#include "platform/engine/behaviour.h"
#include "platform/engine/routine.h"

namespace riposte {

// What the rest of the game sees of the runner.
class IJobRunner {
 public:
  virtual ~IJobRunner() = default;
  virtual engine::Routine Add(engine::Routine routine, bool waitFirstFrame = true) = 0;
  virtual void Remove(const engine::Routine& handle) = 0;
  virtual bool IsPaused() const = 0;
};

// The record of one job; in the job map exactly while it runs.
class RunnerJob {
 public:
  RunnerJob(engine::Routine routine, bool waitFirstFrame)
      : routine_(std::move(routine)), waitFirstFrame_(waitFirstFrame) {}

  static std::shared_ptr<RunnerJob> Find(const engine::Routine& routine);
  static size_t RunningCount();

  const engine::Routine& routine() const { return routine_; }
  void set_routine(engine::Routine routine) { routine_ = std::move(routine); }
  bool running() const { return running_; }
  void set_running(bool running) { running_ = running; }
  bool waitFirstFrame() const { return waitFirstFrame_; }

  // Marks the job stopped and takes it out of the map (once).
  void Stop();
  // Advances the routine: true while it goes on; false (and stopped) once it has ended. A
  // routine that throws is stopped too, then the exception goes on to the engine, which logs it.
  bool Step();
  // What the routine yielded at its last step.
  const engine::Yield& Current() const { return routine_.Current(); }

 private:
  friend class JobRunner;
  using Map = std::unordered_map<engine::Routine, std::shared_ptr<RunnerJob>>;
  static Map& Jobs();

  engine::Routine routine_;
  bool running_ = true;
  bool waitFirstFrame_ = true;
};

class JobRunner : public engine::MonoBehaviour, public IJobRunner {
 public:
  static constexpr const char* kHostName = "JobRunner";

  // The live runner, created on a named host object that survives scene loads when missing
  // or destroyed.
  static engine::Ref<JobRunner> Instance();

  // Starts the routine as a job and returns it as the handle; an empty routine gives an empty
  // handle. With waitFirstFrame false the routine's first step runs inside the call. A routine
  // that already runs as a job is refused (std::invalid_argument) and the first job goes on.
  engine::Routine Add(engine::Routine routine, bool waitFirstFrame = true) override;
  // Stops the job of the handle; empty, ended or unknown handles are ignored.
  void Remove(const engine::Routine& handle) override;
  bool IsPaused() const override { return paused_; }
  // While paused every job is held where it is.
  void SetPaused(bool paused) { paused_ = paused; }

  // Invokes the action once, one frame plus `seconds` of real time from now.
  engine::Routine CallLater(std::function<void()> action, float seconds);
  // Invokes the action every `interval` seconds of real time until removed: mode 0 waits
  // first, mode 1 invokes first. Another mode is refused with an error line (empty handle).
  engine::Routine Repeat(std::function<void()> action, int mode, float interval);

  // Aliases under which other code knows these operations.
  engine::Routine Start(engine::Routine routine, bool waitFirstFrame = true) {
    return Add(std::move(routine), waitFirstFrame);
  }
  void Stop(const engine::Routine& handle) { Remove(handle); }

  // The engine drops the driving routines with the runner; their jobs end with them.
  void OnDestroy() override;

 private:
  engine::Routine Drive(std::shared_ptr<RunnerJob> job);

  static inline engine::Ref<JobRunner> instance_;
  bool paused_ = false;
};

}  // namespace riposte
