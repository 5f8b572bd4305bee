#pragma once
// Timing a scene of the screens from its load to its first frame, on the manual clock: the load
// request, the frame that loads the scene and the first frame its objects run (their Start and
// first Update). A blank scene is loaded in between, untimed, so that no iteration pays for the
// last one's unload.
#include <benchmark/benchmark.h>

#include <memory>

#include "platform/engine/player_loop.h"
#include "platform/engine/scene_manager.h"
#include "platform/engine/time.h"
#include "ui/popup_base.h"

namespace riposte::bench {

inline void AdvanceFrame(engine::ManualClock& clock) {
  clock.Advance(1.0 / 60.0);
  engine::EngineHost::RunUntilQuit(1, false);
}

inline void SceneLoadToFirstFrame(benchmark::State& state, const char* scene, const char* blank) {
  auto clock = std::make_shared<engine::ManualClock>();
  engine::Time::SetClock(clock);
  for (auto _ : state) {
    engine::SceneManager::LoadScene(scene);
    AdvanceFrame(*clock);
    AdvanceFrame(*clock);
    state.PauseTiming();
    engine::SceneManager::LoadScene(blank);
    AdvanceFrame(*clock);
    PopupBase::ClearForTests();
    state.ResumeTiming();
  }
  engine::EngineHost::ResetForTests();
}

}  // namespace riposte::bench
