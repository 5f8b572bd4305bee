// Screen 3, the shop and equipment screen, with the shipped catalogue: its panels built on a
// bare screen object (the first tab filled) and all eight tabs switched through, then a frame;
// beside the reference in the same run, the hub's frame drawn (screen 2's stage with the
// fighter under the hub's canvas, one frame run and rendered). The report's ratio of the two
// medians says how many hub frames opening the shop and leafing through its tabs costs.
#include <benchmark/benchmark.h>

#include <memory>
#include <pugixml.hpp>

#include "bench_assets.h"
#include "content/items/shop_catalog.h"
#include "platform/engine/application.h"
#include "platform/engine/game_object.h"
#include "platform/engine/player_loop.h"
#include "platform/engine/screen.h"
#include "platform/render/screen_capture.h"
#include "scene_frames.h"
#include "screens/hub/hub_builder.h"
#include "screens/hub/hub_fighter_view.h"
#include "screens/inventory_screen.h"
#include "ui/popup_base.h"

namespace riposte {
namespace {

using bench::Frame;

std::shared_ptr<engine::ManualClock> Start() {
  engine::EngineHost::ResetForTests();
  engine::Application::set_isPlaying(true);
  engine::Screen::SetResolution(1280, 720, true);
  auto clock = bench::StartClock();
  pugi::xml_document products;
  products.load_file((bench::AssetsDir() / "data" / "products.xml").c_str());
  ShopCatalog::Instance().Load(products.child("products"), {"power", "defence", "guard", "luck"});
  return clock;
}

void Finish() {
  ShopCatalog::Instance().Clear();
  PopupBase::ClearForTests();
  engine::EngineHost::ResetForTests();
}

void BM_ShopOpenedAndEveryTabShown(benchmark::State& state) {
  auto clock = Start();
  auto hub = HubBuilder::BuildCanvas();
  Frame(*clock);
  for (auto _ : state) {
    auto go = engine::GameObject::Create("InventoryScreen");
    auto screen = go->AddComponent<InventoryScreen>();
    screen->EnsurePanels();
    for (int tab = 1; tab <= InventoryScreen::kTabCount; ++tab) screen->ShowTabIndex(tab % InventoryScreen::kTabCount);
    Frame(*clock);
    benchmark::DoNotOptimize(screen->itemList.get());
    state.PauseTiming();
    engine::Object::DestroyImmediate(go);
    Frame(*clock);
    state.ResumeTiming();
  }
  engine::Object::DestroyImmediate(hub->transform()->parent()->gameObject());
  Finish();
}
BENCHMARK(BM_ShopOpenedAndEveryTabShown)->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);

void BM_HubFrameDrawnReference(benchmark::State& state) {
  auto clock = Start();
  auto hub = HubBuilder::BuildCanvas();
  auto stageRoot = engine::GameObject::Create("MainMenuScreen");
  auto stage = HubFighterView::Build(stageRoot->transform());
  Frame(*clock);
  engine::render::RgbaImage picture;
  for (auto _ : state) {
    Frame(*clock);
    engine::ScreenCapture::RenderFrame(picture);
    benchmark::DoNotOptimize(picture.pixels.data());
  }
  engine::Object::DestroyImmediate(stageRoot);
  engine::Object::DestroyImmediate(hub->transform()->parent()->gameObject());
  Finish();
}
BENCHMARK(BM_HubFrameDrawnReference)->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace riposte

BENCHMARK_MAIN();
