// Screen 4: its scene (the hub over the list of maps, the row, the switch pair and the currency
// display, as the runner builds it) from its load to its first frame beside an empty scene loaded
// the same way; a currency rebuild with ten currencies beside ten plain icon-and-text objects
// made and taken away; and the row's blink over twenty lit buttons beside twenty graphics'
// alpha written straight.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "bench_assets.h"
#include "scene_frames.h"
#include "content/config/tier_values.h"
#include "content/items/currency_entry.h"
#include "device/resources.h"
#include "online/lists/currency_display.h"
#include "online/lists/item_row_view.h"
#include "online/lists/list_prefabs.h"
#include "online/lists/list_screen_builder.h"
#include "online/lists/node_map_panel.h"
#include "online/online_session.h"
#include "platform/engine/engine_settings.h"
#include "platform/engine/game_object.h"
#include "platform/engine/player_loop.h"
#include "platform/engine/scene_manager.h"
#include "platform/engine/time.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "profile/entry_group.h"
#include "profile/map_node.h"
#include "screens/hub/hub_builder.h"
#include "ui/popup_base.h"
#include "ui/text/localization.h"

namespace riposte {
namespace {

using bench::Frame;

using bench::NewCanvas;
using bench::StartClock;

void TenCurrencies() {
  CurrencyDefinition::Table().clear();
  PlayerState::ClearCurrencies();
  for (int i = 0; i < 10; ++i) {
    const std::string name = "currency" + std::to_string(i);
    CurrencyDefinition::Table().push_back({name, "ui/hub/gems_icon", name});
    PlayerState::SetCurrency(name, 100 + i);
  }
}

// --- screen 4's scene ---

constexpr const char* kListScene = "BenchScreen4";
constexpr const char* kEmptyScene = "BenchEmpty4";
constexpr const char* kBlankScene = "BenchBlank4";

void RegisterBenchScenes() {
  if (engine::SceneManager::IsRegistered(kListScene)) return;
  engine::SceneManager::RegisterScene(kListScene, 93, [](engine::Scene) {
    HubBuilder::BuildCanvas();
    ListScreenBuilder::Build();
  });
  engine::SceneManager::RegisterScene(kEmptyScene, 94, [](engine::Scene) { engine::GameObject::Create("Empty"); });
  engine::SceneManager::RegisterScene(kBlankScene, 95, [](engine::Scene) {});
}

void SceneLoadToFirstFrame(benchmark::State& state, const char* scene) {
  auto clock = StartClock();
  Localization::ResetForTests();
  Localization::Init();
  TenCurrencies();
  RegisterBenchScenes();
  bench::TimeSceneLoads(state, *clock, scene, kBlankScene);
  PlayerState::ClearCurrencies();
  Localization::ResetForTests();
  engine::EngineHost::ResetForTests();
}

void BM_ScreenFourSceneLoadToFirstFrame(benchmark::State& state) { SceneLoadToFirstFrame(state, kListScene); }
BENCHMARK(BM_ScreenFourSceneLoadToFirstFrame)->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);

void BM_EmptySceneLoadToFirstFrameReference(benchmark::State& state) { SceneLoadToFirstFrame(state, kEmptyScene); }
BENCHMARK(BM_EmptySceneLoadToFirstFrameReference)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMicrosecond);

// --- the currency rebuild ---

void BM_CurrencyRebuildTenCurrencies(benchmark::State& state) {
  auto clock = StartClock();
  TenCurrencies();
  auto canvas = NewCanvas();
  auto display = ListScreenBuilder::BuildCurrencyDisplay(canvas->transform());
  display->gameObject()->SetActive(true);
  Frame(*clock);
  // A frame after each rebuild, as in the game: the old cards go at its end (with the frame
  // of the reference beside it).
  for (auto _ : state) {
    display->Refresh();
    benchmark::DoNotOptimize(display->Current().get());
    Frame(*clock);
  }
  engine::Object::DestroyImmediate(canvas);
  PlayerState::ClearCurrencies();
  CurrencyDefinition::Table().clear();
  engine::EngineHost::ResetForTests();
}
BENCHMARK(BM_CurrencyRebuildTenCurrencies)->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);

// Rebuilds with no frame between (many currency changes in one frame): the old cards wait for the
// frame's end under the rows, so each rebuild walks all of them again.
void BM_CurrencyRebuildsWithinOneFrame(benchmark::State& state) {
  auto clock = StartClock();
  TenCurrencies();
  auto canvas = NewCanvas();
  auto display = ListScreenBuilder::BuildCurrencyDisplay(canvas->transform());
  display->gameObject()->SetActive(true);
  Frame(*clock);
  for (auto _ : state) {
    display->Refresh();
    benchmark::DoNotOptimize(display->Current().get());
  }
  engine::Object::DestroyImmediate(canvas);
  PlayerState::ClearCurrencies();
  CurrencyDefinition::Table().clear();
  engine::EngineHost::ResetForTests();
}
BENCHMARK(BM_CurrencyRebuildsWithinOneFrame)->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);

// The reference: ten objects of an icon and an amount text made under a row and taken away,
// and a frame.
void BM_TenIconTextObjectsReference(benchmark::State& state) {
  auto clock = StartClock();
  auto canvas = NewCanvas();
  bench::IconAmountObjectsEachFrame(state, *clock, canvas->transform(), 10);
  engine::Object::DestroyImmediate(canvas);
  engine::EngineHost::ResetForTests();
}
BENCHMARK(BM_TenIconTextObjectsReference)->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);

// --- the row's blink ---

class ReadyNode : public MapNode {
 public:
  explicit ReadyNode(const std::string& id)
      : MapNode("tower", id, "node", "", "", 0, 0, 0.0f, 0.0f, id, "", "", "", "", "") {}
  int32_t GetState() override { return 2; }
};

void BM_RowBlinkTwentyButtons(benchmark::State& state) {
  auto clock = StartClock();
  PresentationTuning::Reset();
  // Both groups keep fading (threshold 60), five steps a fade, no pause: every frame writes.
  PresentationTuning::GetGroup1() = {60, 5, 0, {"ready"}};
  auto canvas = NewCanvas();
  auto root = engine::GameObject::CreateWith<engine::RectTransform>("Row", canvas->transform());
  auto row = root->AddComponent<ItemRowView>();
  row->buttonPrefab = ListPrefabs::RowButton();
  row->glowPrefab = ListPrefabs::RowGlow();
  row->buttonParent = root->transform();
  row->glowParent = root->transform();
  row->marker = engine::GameObject::CreateWith<engine::RectTransform>("Marker", root->transform())->transform();
  row->Init();
  std::vector<engine::Ref<NodeMapPanel>> views;
  std::vector<EntryGroupPtr> maps;
  for (int i = 0; i < 20; ++i) {
    auto map = std::make_shared<EntryGroup>("map" + std::to_string(i), "t", 0, EntryGroup::kOpen, 0, 0, 0);
    auto node = std::make_shared<ReadyNode>("ready");
    node->SetGroup(map.get(), map->GetName());
    node->SetUnlocked(true);
    map->Entries.push_back(node);
    maps.push_back(map);
    auto view = engine::GameObject::CreateWith<engine::RectTransform>("View")->AddComponent<NodeMapPanel>();
    view->SetMap(map);
    views.push_back(view);
  }
  row->LayoutItems(20);
  row->Filter(views);
  if (row->LitButtons().size() != 20u) state.SkipWithError("the row lit fewer than twenty buttons");
  for (auto _ : state) {
    row->Step();
    benchmark::DoNotOptimize(row->AlphaA());
  }
  engine::Object::DestroyImmediate(canvas);
  for (auto& view : views) engine::Object::DestroyImmediate(view->gameObject());
  PresentationTuning::Reset();
  engine::EngineHost::ResetForTests();
}
BENCHMARK(BM_RowBlinkTwentyButtons)->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kNanosecond);

// The reference: twenty graphics whose alpha is written straight, once each.
void BM_TwentyAlphasWrittenReference(benchmark::State& state) {
  auto clock = StartClock();
  auto canvas = NewCanvas();
  std::vector<engine::Ref<engine::Image>> images;
  for (int i = 0; i < 20; ++i) {
    images.push_back(engine::GameObject::CreateWith<engine::RectTransform>("Glow", canvas->transform())
                         ->AddComponent<engine::Image>());
  }
  int alpha = 0;
  for (auto _ : state) {
    alpha = (alpha + 51) % 256;
    for (auto& image : images) {
      auto c = image->color();
      c.a = static_cast<float>(alpha) / 255.0f;
      image->set_color(c);
    }
  }
  engine::Object::DestroyImmediate(canvas);
  engine::EngineHost::ResetForTests();
}
BENCHMARK(BM_TwentyAlphasWrittenReference)->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kNanosecond);

}  // namespace
}  // namespace riposte
