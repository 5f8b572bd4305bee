// The hub: building it by code and running its first frame (its Start sets up every panel)
// beside a bare canvas through the same frame (the reference in the same run); the budget is
// one 60 Hz frame. And the hub's full refresh, which profile changes and fights ask for.
#include <benchmark/benchmark.h>

#include <memory>

#include "platform/engine/game_object.h"
#include "platform/engine/player_loop.h"
#include "platform/engine/time.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "screens/hub/hub_builder.h"
#include "ui/popup_base.h"

namespace riposte {
namespace {

void Frame(engine::ManualClock& clock) {
  clock.Advance(1.0 / 60.0);
  engine::EngineHost::RunUntilQuit(1, false);
}

void BM_HubBuiltToFirstFrame(benchmark::State& state) {
  auto clock = std::make_shared<engine::ManualClock>();
  engine::Time::SetClock(clock);
  for (auto _ : state) {
    auto hub = HubBuilder::BuildCanvas();
    Frame(*clock);
    benchmark::DoNotOptimize(hub.get());
    state.PauseTiming();
    engine::Object::DestroyImmediate(hub->transform()->parent()->gameObject());
    PopupBase::ClearForTests();
    state.ResumeTiming();
  }
  engine::EngineHost::ResetForTests();
}
BENCHMARK(BM_HubBuiltToFirstFrame)->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);

void BM_EmptyCanvasToFirstFrameReference(benchmark::State& state) {
  auto clock = std::make_shared<engine::ManualClock>();
  engine::Time::SetClock(clock);
  for (auto _ : state) {
    auto canvas = engine::GameObject::CreateWith<engine::RectTransform>("Canvas");
    canvas->AddComponent<engine::Canvas>();
    Frame(*clock);
    benchmark::DoNotOptimize(canvas.get());
    state.PauseTiming();
    engine::Object::DestroyImmediate(canvas);
    state.ResumeTiming();
  }
  engine::EngineHost::ResetForTests();
}
BENCHMARK(BM_EmptyCanvasToFirstFrameReference)->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);

void BM_HubRefreshAll(benchmark::State& state) {
  auto clock = std::make_shared<engine::ManualClock>();
  engine::Time::SetClock(clock);
  auto hub = HubBuilder::BuildCanvas();
  Frame(*clock);
  for (auto _ : state) hub->RefreshAll();
  engine::Object::DestroyImmediate(hub->transform()->parent()->gameObject());
  PopupBase::ClearForTests();
  engine::EngineHost::ResetForTests();
}
BENCHMARK(BM_HubRefreshAll)->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace riposte

BENCHMARK_MAIN();
