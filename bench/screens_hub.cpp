// The hub: building it by code and running its first frame (its Start sets up every panel)
// beside a bare canvas through the same frame (the reference in the same run); screen 2's scene
// (the hub over the main menu screen, with the art set) from its load to its first frame beside
// an empty scene loaded the same way; the budget of both is one 60 Hz frame. The hub's full
// refresh, which profile changes and fights ask for. And the paged dialog's once-a-second step
// with 20 live values beside the twenty numbers written straight into twenty texts.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "bench_assets.h"
#include "device/resources.h"
#include "foundation/event_hub.h"
#include "platform/engine/engine_settings.h"
#include "platform/engine/game_object.h"
#include "platform/engine/number_format.h"
#include "platform/engine/player_loop.h"
#include "platform/engine/scene_manager.h"
#include "platform/engine/time.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "scene_frames.h"
#include "screens/hub/hub_builder.h"
#include "screens/main_menu_screen.h"
#include "screens/windows/dialog_windows.h"
#include "ui/popup_base.h"
#include "ui/text/localization.h"
#include "ui/ui_hosts.h"
#include "ui/windows/attached_text_entry.h"
#include "ui/windows/display_item.h"
#include "ui/windows/ui_root.h"
#include "ui/windows/window_helpers.h"

namespace riposte {
namespace {

using bench::Frame;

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

// Scenes of their own, built as the runner builds screen 2's: the hub's canvas, then the screen.
constexpr const char* kScreenTwoScene = "BenchScreen2";
constexpr const char* kEmptyScene = "BenchEmpty";
constexpr const char* kBlankScene = "BenchBlank";

void RegisterBenchScenes() {
  engine::EngineSettings::Current().data_path = bench::AssetsDir().string();
  if (engine::SceneManager::IsRegistered(kScreenTwoScene)) return;
  engine::SceneManager::RegisterScene(kScreenTwoScene, 90, [](engine::Scene) {
    HubBuilder::BuildCanvas();
    engine::GameObject::Create("MainMenuScreen")->AddComponent<MainMenuScreen>();
  });
  engine::SceneManager::RegisterScene(kEmptyScene, 91, [](engine::Scene) { engine::GameObject::Create("Empty"); });
  engine::SceneManager::RegisterScene(kBlankScene, 92, [](engine::Scene) {});
}

void SceneLoadToFirstFrame(benchmark::State& state, const char* scene) {
  RegisterBenchScenes();
  bench::SceneLoadToFirstFrame(state, scene, kBlankScene);
}

void BM_ScreenTwoSceneLoadToFirstFrame(benchmark::State& state) { SceneLoadToFirstFrame(state, kScreenTwoScene); }
BENCHMARK(BM_ScreenTwoSceneLoadToFirstFrame)->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);

void BM_EmptySceneLoadToFirstFrameReference(benchmark::State& state) { SceneLoadToFirstFrame(state, kEmptyScene); }
BENCHMARK(BM_EmptySceneLoadToFirstFrameReference)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMicrosecond);

// The paged dialog open with `live` live values (rows of a list), each recomputed every second;
// the clock tick is what the dialog listens to.
void PagedDialogPerSecond(benchmark::State& state, int live) {
  auto clock = std::make_shared<engine::ManualClock>();
  engine::Time::SetClock(clock);
  engine::EngineSettings::Current().data_path = bench::AssetsDir().string();
  Localization::ResetForTests();
  Localization::Init();
  UiRoot::ClearRegisteredPrefabs();
  UiHosts::Modify([](UiHosts& hosts) { hosts.windows = UiRoot::MakeWindowHost(); });
  EventHub::Instance();
  RegisterDialogWindows();
  std::int64_t seconds = 1000000;
  std::vector<DisplayItem> entries;
  for (int i = 0; i < 20; ++i) {
    DisplayItem entry("live_row", "");
    entry.number = 0;
    if (i < live) {
      entry.extra = std::make_shared<AttachedTextEntry>([&seconds, i](AttachedValueHolder& h) { h.SetValue(seconds + i); });
    }
    entries.push_back(entry);
  }
  auto window = WindowHelpers::ShowPagedDialog("", "t", entries, [](const WindowResult&) {}, "", false, "ok", 1, 0,
                                               false, true);
  Frame(*clock);
  Frame(*clock);
  for (auto _ : state) {
    --seconds;
    EventHub::Instance()->Dispatch(EventHub::kTickKey);
  }
  benchmark::DoNotOptimize(window.get());
  UiRoot::ResetForTests();
  UiRoot::ClearRegisteredPrefabs();
  Localization::ResetForTests();
  engine::EngineHost::ResetForTests();
}

void BM_PagedDialogPerSecondTwentyLiveValues(benchmark::State& state) { PagedDialogPerSecond(state, 20); }
BENCHMARK(BM_PagedDialogPerSecondTwentyLiveValues)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMicrosecond);

// The reference: the twenty numbers written straight into twenty texts of the same font.
void BM_TwentyTextsWrittenReference(benchmark::State& state) {
  auto clock = std::make_shared<engine::ManualClock>();
  engine::Time::SetClock(clock);
  engine::EngineSettings::Current().data_path = bench::AssetsDir().string();
  auto canvas = engine::GameObject::CreateWith<engine::RectTransform>("Canvas");
  canvas->AddComponent<engine::Canvas>();
  std::vector<engine::Ref<engine::Text>> texts;
  for (int i = 0; i < 20; ++i) {
    auto go = engine::GameObject::CreateWith<engine::RectTransform>("Text", canvas->transform());
    auto text = go->AddComponent<engine::Text>();
    text->set_font(device::Resources::Load<engine::Font>("fonts/Ui"));
    text->set_fontSize(103);
    texts.push_back(text);
  }
  Frame(*clock);
  std::int64_t seconds = 1000000;
  for (auto _ : state) {
    --seconds;
    for (int i = 0; i < 20; ++i) texts[static_cast<std::size_t>(i)]->set_text(engine::FormatInt(seconds + i));
  }
  engine::Object::DestroyImmediate(canvas);
  engine::EngineHost::ResetForTests();
}
BENCHMARK(BM_TwentyTextsWrittenReference)->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace riposte

BENCHMARK_MAIN();
