#pragma once
// Frames on a manual clock, and a scene's load timed to the first frame its objects run: the
// load request, the frame that loads it and the next; then the blank scene, untimed, so that no
// iteration pays for the last one's unload.
#include <benchmark/benchmark.h>

#include <memory>

#include "platform/engine/player_loop.h"
#include "platform/engine/scene_manager.h"
#include "platform/engine/time.h"
#include "ui/popup_base.h"

namespace riposte::bench {

inline void Frame(engine::ManualClock& clock) {
  clock.Advance(1.0 / 60.0);
  engine::EngineHost::RunUntilQuit(1, false);
}

inline void TimeSceneLoads(benchmark::State& state, engine::ManualClock& clock, const char* scene, const char* blank) {
  for (auto _ : state) {
    engine::SceneManager::LoadScene(scene);
    Frame(clock);
    Frame(clock);
    state.PauseTiming();
    engine::SceneManager::LoadScene(blank);
    Frame(clock);
    PopupBase::ClearForTests();
    state.ResumeTiming();
  }
}

// The same on a clock of its own, set for the run and dropped with the engine after it.
inline void SceneLoadToFirstFrame(benchmark::State& state, const char* scene, const char* blank) {
  auto clock = std::make_shared<engine::ManualClock>();
  engine::Time::SetClock(clock);
  TimeSceneLoads(state, *clock, scene, blank);
  engine::EngineHost::ResetForTests();
}

}  // namespace riposte::bench
