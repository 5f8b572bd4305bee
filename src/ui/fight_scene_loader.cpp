/*
 * Runs the opening steps of a fight as one coroutine, checking once per resume whether the scene,
 * and later the transition, is ready. An unset step or condition is skipped.
 */
#include "ui/internal/fight_scene_loader.h"

#include "foundation/job_runner.h"

namespace riposte {

engine::Routine FightSceneLoader::Sequence(FightSceneSteps steps) {
  if (steps.prepare) steps.prepare();
  while (steps.sceneReady && !steps.sceneReady()) co_yield nullptr;
  if (steps.createController) steps.createController();
  while (steps.transitionDone && !steps.transitionDone()) co_yield nullptr;
  if (steps.begin) steps.begin();
}

engine::Routine FightSceneLoader::Start(FightSceneSteps steps) {
  auto runner = JobRunner::Instance();
  // Without a runner no step runs and the returned routine is empty.
  if (!runner) return {};
  return runner->Add(Sequence(std::move(steps)), false);
}

}  // namespace riposte
