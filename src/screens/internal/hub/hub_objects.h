#pragma once
// Small steps the hub's parts share: an active state written only when it differs, a job of the
// job runner started later or cancelled and forgotten, and a graphic's endless pulse.
#include <functional>
#include <memory>
#include <utility>

#include "foundation/job_runner.h"
#include "platform/engine/game_object.h"
#include "platform/engine/routine.h"
#include "platform/tween/tween.h"
#include "platform/ui/graphic.h"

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

inline engine::Routine Later(std::function<void()> action, float seconds) {
  auto runner = JobRunner::Instance();
  return runner ? runner->CallLater(std::move(action), seconds) : engine::Routine{};
}

// Alpha to 0.4 over 1 s and back over 1 s, without end; a running pulse is killed first.
std::shared_ptr<engine::tween::Sequence> StartPulse(const engine::Ref<engine::Graphic>& graphic,
                                                    std::shared_ptr<engine::tween::Sequence> running);

}  // namespace riposte::hub_objects
