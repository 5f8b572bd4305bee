// Window 40 listing a container of 500 entries (open and its first frame) beside
// parsing the content record those rows come from (the reference in the same run); screen 7's
// scene (the options screen built by code, with the art set) from its load to its first frame
// beside an empty scene loaded the same way.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include <pugixml.hpp>

#include "bench_assets.h"
#include "content/items/shop_item.h"
#include "core/services/game_content.h"
#include "data/content_names.h"
#include "data/content_service.h"
#include "data/content_tables.h"
#include "foundation/event_hub.h"
#include "platform/engine/engine_settings.h"
#include "platform/engine/game_object.h"
#include "platform/engine/number_format.h"
#include "platform/engine/player_loop.h"
#include "platform/engine/scene_manager.h"
#include "platform/engine/time.h"
#include "scene_frames.h"
#include "screens/options/options_prefab.h"
#include "screens/windows/shop_item_dialog.h"
#include "ui/text/localization.h"
#include "ui/ui_hosts.h"
#include "ui/windows/ui_root.h"
#include "ui/windows/window_helpers.h"
#include "ui/windows/window_manager.h"

namespace riposte {
namespace {

using bench::Frame;

constexpr int kLines = 500;

// The content record of a container of 500 entries, as the content tables hold it.
std::string ContainerXml() {
  std::string xml = std::string("<") + names::content::LootRoot + "><box id=\"large_box\">";
  for (int i = 0; i < kLines; ++i) {
    xml += "<item key=\"thing" + engine::FormatInt(i) + "\" value=\"" + engine::FormatInt(i + 1) + "\"/>";
  }
  return xml + "</box></" + names::content::LootRoot + ">";
}

void BM_ShopItemDialogFiveHundredLines(benchmark::State& state) {
  auto clock = std::make_shared<engine::ManualClock>();
  engine::Time::SetClock(clock);
  engine::EngineSettings::Current().data_path = bench::AssetsDir().string();
  Localization::ResetForTests();
  Localization::Init();
  UiRoot::ClearRegisteredPrefabs();
  UiHosts::Modify([](UiHosts& hosts) { hosts.windows = UiRoot::MakeWindowHost(); });
  EventHub::Instance();
  ShopItemDialog::RegisterPrefab();
  pugi::xml_document doc;
  doc.load_string(ContainerXml().c_str());
  GameContent::Service()->SetLootContainers(ContentTableParsers::ParseLootContainerTable(doc));
  auto product = std::make_shared<ShopItem>();
  product->Id = "large_box";
  product->Title = "reward_title";
  int lines = 0;
  std::size_t rows = 0;
  for (auto _ : state) {
    auto window = engine::RefCast<ShopItemDialog>(WindowHelpers::ShowShopItem(product, nullptr));
    Frame(*clock);
    lines = window ? window->LineCount() : 0;
    rows = window ? window->rows.size() : 0;
    state.PauseTiming();
    if (window) window->CloseWithResult(0);
    Frame(*clock);
    state.ResumeTiming();
  }
  // The list holds every line; only the rows in view are built.
  if (lines != kLines) state.SkipWithError("the window listed another number of lines");
  if (rows == 0 || rows > 5) state.SkipWithError("the window built rows beyond its view");
  GameContent::Service()->SetLootContainers(nullptr);
  WindowManager::ResetForTests();
  UiRoot::ResetForTests();
  UiRoot::ClearRegisteredPrefabs();
  Localization::ResetForTests();
  engine::EngineHost::ResetForTests();
}
BENCHMARK(BM_ShopItemDialogFiveHundredLines)->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);

void BM_ContainerRecordParseReference(benchmark::State& state) {
  const std::string xml = ContainerXml();
  for (auto _ : state) {
    pugi::xml_document doc;
    doc.load_string(xml.c_str());
    auto table = ContentTableParsers::ParseLootContainerTable(doc);
    benchmark::DoNotOptimize(table.get());
  }
}
BENCHMARK(BM_ContainerRecordParseReference)->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);

// Scenes of their own: screen 7 as the runner builds it, an empty one and the blank one between.
constexpr const char* kScreenSevenScene = "BenchScreen7";
constexpr const char* kEmptyScene = "BenchEmpty";
constexpr const char* kBlankScene = "BenchBlank";

void RegisterBenchScenes() {
  engine::EngineSettings::Current().data_path = bench::AssetsDir().string();
  if (!Localization::IsInitialised()) Localization::Init();
  if (engine::SceneManager::IsRegistered(kScreenSevenScene)) return;
  engine::SceneManager::RegisterScene(kScreenSevenScene, 90, [](engine::Scene) { OptionsPrefab::Build(); });
  engine::SceneManager::RegisterScene(kEmptyScene, 91, [](engine::Scene) { engine::GameObject::Create("Empty"); });
  engine::SceneManager::RegisterScene(kBlankScene, 92, [](engine::Scene) {});
}

void BM_ScreenSevenSceneLoadToFirstFrame(benchmark::State& state) {
  RegisterBenchScenes();
  bench::SceneLoadToFirstFrame(state, kScreenSevenScene, kBlankScene);
}
BENCHMARK(BM_ScreenSevenSceneLoadToFirstFrame)->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);

void BM_EmptySceneLoadToFirstFrameReference(benchmark::State& state) {
  RegisterBenchScenes();
  bench::SceneLoadToFirstFrame(state, kEmptyScene, kBlankScene);
}
BENCHMARK(BM_EmptySceneLoadToFirstFrameReference)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace riposte

BENCHMARK_MAIN();
