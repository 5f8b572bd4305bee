/*
 * Runs routines as jobs: Add files a RunnerJob in one shared map, keyed by the routine, and starts
 * a Drive routine that steps it. Drive advances the caller's routine through Step and yields on
 * what it yielded, so the engine performs the wait. A job leaves the map through Stop when its
 * routine ends, throws or is removed, or with the others in OnDestroy. CallLater and Repeat build
 * small routines and hand them to Add.
 */
#include "foundation/job_runner.h"

#include <stdexcept>
#include <string>

#include "foundation/log.h"
#include "platform/engine/game_object.h"

namespace riposte {

namespace {

engine::Routine JobRunnerWaitThenCall(std::function<void()> action, float seconds) {
  co_yield engine::WaitForSecondsRealtime{seconds};
  action();
}

engine::Routine WaitFirstRepeat(std::function<void()> action, float interval) {
  while (true) {
    co_yield engine::WaitForSecondsRealtime{interval};
    action();
  }
}

engine::Routine CallFirstRepeat(std::function<void()> action, float interval) {
  while (true) {
    action();
    co_yield engine::WaitForSecondsRealtime{interval};
  }
}

}  // namespace

RunnerJob::Map& RunnerJob::Jobs() {
  static Map jobs;
  return jobs;
}

std::shared_ptr<RunnerJob> RunnerJob::Find(const engine::Routine& routine) {
  auto it = Jobs().find(routine);
  return it == Jobs().end() ? nullptr : it->second;
}

size_t RunnerJob::RunningCount() {
  return Jobs().size();
}

void RunnerJob::Stop() {
  // A second call must not reach the erase: the same routine may have been added again since, and
  // its new job would be dropped.
  if (!running_) return;
  running_ = false;
  Jobs().erase(routine_);
}

bool RunnerJob::Step() {
  if (!routine_) {
    Stop();
    return false;
  }
  bool more = false;
  try {
    more = routine_.MoveNext();
  } catch (...) {
    Stop();  // otherwise it would stay marked running and could never be added again
    throw;
  }
  if (!more) Stop();
  return more;
}

engine::Ref<JobRunner> JobRunner::Instance() {
  if (!instance_) {
    auto host = engine::GameObject::Create(kHostName);
    instance_ = host->AddComponent<JobRunner>();
    engine::Object::DontDestroyOnLoad(host);
  }
  return instance_;
}

void JobRunner::OnDestroy() {
  if (instance_ && instance_ != this) return;  // not the runner the jobs run on
  RunnerJob::Map jobs;
  // Emptied into a local first, so code run by the routines' destruction meets an empty shared map
  // instead of one being cleared.
  jobs.swap(RunnerJob::Jobs());
  for (auto& [routine, job] : jobs) job->running_ = false;
}

engine::Routine JobRunner::Add(engine::Routine routine, bool waitFirstFrame) {
  if (!routine) return {};
  if (RunnerJob::Jobs().count(routine) != 0) {
    throw std::invalid_argument("JobRunner::Add: the routine already runs as a job");
  }
  auto job = std::make_shared<RunnerJob>(routine, waitFirstFrame);
  // Filed before the start, because without the first-frame wait the routine may end inside
  // StartCoroutine; its Stop must find the entry to erase.
  RunnerJob::Jobs().emplace(routine, job);
  StartCoroutine(Drive(job));
  // An inactive runner refuses to start routines: the job would never run nor leave the map.
  if (!gameObject()->activeInHierarchy()) job->Stop();
  return routine;
}

void JobRunner::Remove(const engine::Routine& handle) {
  if (!handle) return;
  if (auto job = RunnerJob::Find(handle)) job->Stop();
  // Names the caller's routine, not the driving one: a wait already yielded runs out.
  StopCoroutine(handle);
}

engine::Routine JobRunner::Drive(std::shared_ptr<RunnerJob> job) {
  const engine::Ref<JobRunner> self(this);
  if (job->waitFirstFrame()) co_yield nullptr;
  while (job->running()) {
    if (!self) co_return;
    // A pause does not stop a wait already yielded: that runs out in the engine, and the job is
    // then held here, frame by frame.
    if (self->paused_) {
      co_yield nullptr;
      continue;
    }
    if (!job->Step()) continue;  // ended: the loop test ends the driving routine now
    co_yield job->Current();
  }
}

engine::Routine JobRunner::CallLater(std::function<void()> action, float seconds) {
  return Add(JobRunnerWaitThenCall(std::move(action), seconds), true);
}

engine::Routine JobRunner::Repeat(std::function<void()> action, int mode, float interval) {
  switch (mode) {
    case 0:
      return Add(WaitFirstRepeat(std::move(action), interval), true);
    case 1:
      return Add(CallFirstRepeat(std::move(action), interval), true);
    default:
      Log::Error("JobRunner.Repeat: mode " + std::to_string(mode) +
                 " is neither 0 (wait first) nor 1 (call first)");
      return {};
  }
}

}  // namespace riposte
