#pragma once
// Frames on a manual clock, and a scene's load timed to the first frame its objects run: the
// load request, the frame that loads it and the next; then the blank scene, untimed, so that no
// iteration pays for the last one's unload.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "bench_assets.h"
#include "device/resources.h"
#include "platform/engine/engine_settings.h"
#include "platform/engine/game_object.h"
#include "platform/engine/player_loop.h"
#include "platform/engine/scene_manager.h"
#include "platform/engine/time.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "ui/popup_base.h"

namespace riposte::bench {

// A manual clock for the run, and the data folder of the repository's assets.
inline std::shared_ptr<engine::ManualClock> StartClock() {
  auto clock = std::make_shared<engine::ManualClock>();
  engine::Time::SetClock(clock);
  engine::EngineSettings::Current().data_path = AssetsDir().string();
  return clock;
}

// A bare canvas at the root.
inline engine::Ref<engine::GameObject> NewCanvas() {
  auto canvas = engine::GameObject::CreateWith<engine::RectTransform>("Canvas");
  canvas->AddComponent<engine::Canvas>();
  return canvas;
}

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

// The reference of rows of icons with amounts: `count` objects of an icon and an amount text
// made under the parent at each iteration (the last ones taken away first), a frame after each.
inline void IconAmountObjectsEachFrame(benchmark::State& state, engine::ManualClock& clock,
                                       const engine::Ref<engine::Transform>& parent, int count) {
  auto font = device::Resources::Load<engine::Font>("fonts/Ui");
  Frame(clock);
  std::vector<engine::Ref<engine::GameObject>> made;
  for (auto _ : state) {
    for (auto& one : made) engine::Object::DestroyImmediate(one);
    made.clear();
    for (int i = 0; i < count; ++i) {
      auto entry = engine::GameObject::CreateWith<engine::RectTransform>("Entry", parent);
      auto icon = engine::GameObject::CreateWith<engine::RectTransform>("Icon", entry->transform());
      icon->AddComponent<engine::Image>();
      auto amount = engine::GameObject::CreateWith<engine::RectTransform>("Amount", entry->transform());
      auto text = amount->AddComponent<engine::Text>();
      text->set_font(font);
      text->set_text(std::to_string(100 + i));
      made.push_back(entry);
    }
    Frame(clock);
  }
}

}  // namespace riposte::bench
