/*
 * Counts remaining_ down by the frame's delta time unless the job runner is paused; below 1e-7 the
 * wait ends.
 */
#include "foundation/internal/wait_unpaused.h"

#include "foundation/job_runner.h"
#include "platform/engine/time.h"

namespace riposte {

bool WaitUnpaused::keepWaiting() {
  const engine::Ref<JobRunner> runner = JobRunner::Instance();
  const IJobRunner& jobs = *runner;
  if (!jobs.IsPaused()) remaining_ -= engine::Time::deltaTime();
  return remaining_ >= 1e-7f;
}

}  // namespace riposte
