#pragma once
// Small steps the hub's parts share: an active state written only when it differs, and a job of
// the job runner cancelled and forgotten.
#include "foundation/job_runner.h"
#include "platform/engine/game_object.h"
#include "platform/engine/routine.h"

namespace riposte::hub_objects {

inline void SetActive(const engine::Ref<engine::GameObject>& object, bool on) {
  if (object && object->activeSelf() != on) object->SetActive(on);
}

inline void CancelJob(engine::Routine& job) {
  if (job) {
    if (auto runner = JobRunner::Instance()) runner->Remove(job);
  }
  job = {};
}

}  // namespace riposte::hub_objects
