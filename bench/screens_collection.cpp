// Screen 6, the collection, beside its references in the same run: its scene (the hub's canvas
// and the screen built by code, with the art set) from the load to its first frame beside an
// empty scene loaded the same way; 200 pulsing cells through a frame beside 200 bare images and
// beside 200 buttons whose glow alpha is written straight each frame;
// a reload of the reward track over 5,000 rows beside a plain scroller of 5,000 rows; and an
// item added to the side grid that keeps the scroll position beside the scroller's own reload
// and placement of the same rows. Each reload runs its frame too, as it does in the game (the
// frame is where the canvas lets go of what the reload replaced).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "bench_assets.h"
#include "scene_frames.h"
#include "platform/engine/application.h"
#include "platform/engine/engine_settings.h"
#include "platform/engine/game_object.h"
#include "platform/engine/player_loop.h"
#include "platform/engine/prefabs.h"
#include "platform/engine/resources.h"
#include "platform/engine/scene_manager.h"
#include "platform/engine/screen.h"
#include "platform/engine/time.h"
#include "platform/ui/canvas.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "profile/profile_definition_list.h"
#include "screens/collection/collection_names.h"
#include "screens/collection/collection_prefab.h"
#include "screens/collection/collection_screen.h"
#include "screens/hub/hub_builder.h"
#include "ui/popup_base.h"

namespace riposte {
namespace {

namespace cn = collection_names;

using bench::Frame;

// Sets up small engine worlds in code and times loads, frames and reloads in them, pairing
// measured cases with plainer ones built alike. Each run begins with Start, then either loads a
// registered scene or hangs objects under a new canvas and passes the clock to Frame in the timed
// loop. The engine host, settings and prefab registry are shared by the whole process, so runs
// that build their own canvas end by resetting the host, and those that register prefabs reset
// these first. Prefabs are registered before they are loaded by name, and row data outlives the
// scroller that points at it.
std::shared_ptr<engine::ManualClock> Start() {
  // The reset comes before the settings below, so that they apply to the new state and not to what
  // the last benchmark left.
  engine::EngineHost::ResetForTests();
  engine::Application::set_isPlaying(true);
  engine::Screen::SetResolution(1280, 720, true);
  engine::EngineSettings::Current().data_path = bench::AssetsDir().string();
  auto clock = std::make_shared<engine::ManualClock>();
  // The engine and the caller share this one clock, so the clock a benchmark hands to Frame is the
  // one engine time reads.
  engine::Time::SetClock(clock);
  return clock;
}

// The object is created with a RectTransform from the start, which is what lets its transform be
// cast to one here.
engine::Ref<engine::RectTransform> Canvas() {
  auto canvas = engine::GameObject::CreateWith<engine::RectTransform>("Canvas");
  canvas->AddComponent<engine::Canvas>();
  return engine::RefCast<engine::RectTransform>(canvas->transform());
}

// ---- the scene

constexpr const char* kCollectionScene = "BenchCollection";
constexpr const char* kEmptyScene = "BenchCollectionEmpty";
// Builds nothing at all, while the empty scene holds one object. Both the collection and its
// reference hand it to the shared timing helper, so it weighs on them equally.
constexpr const char* kBlankScene = "BenchCollectionBlank";

void RegisterScenes() {
  // The library enters a benchmark function several times in one process, so registration has to
  // stand being repeated. The three scenes are registered together, so finding the first one
  // answers for all of them.
  if (engine::SceneManager::IsRegistered(kCollectionScene)) return;
  engine::SceneManager::RegisterScene(kCollectionScene, 96, [](engine::Scene) {
    HubBuilder::BuildCanvas();
    CollectionPrefab::Instantiate();
  });
  // The numbers 96 to 98 carry on from 90 to 92 in the hub benchmarks and 93 to 95 in the list
  // benchmarks, so no two of these scenes share one.
  engine::SceneManager::RegisterScene(kEmptyScene, 97, [](engine::Scene) { engine::GameObject::Create("Empty"); });
  engine::SceneManager::RegisterScene(kBlankScene, 98, [](engine::Scene) {});
}

void SceneLoadToFirstFrame(benchmark::State& state, const char* scene) {
  Start();
  // Registration follows the reset in Start and checks by name, so it works whether or not the
  // scenes outlived that reset.
  RegisterScenes();
  bench::SceneLoadToFirstFrame(state, scene, kBlankScene);
}

void BM_CollectionSceneLoadToFirstFrame(benchmark::State& state) { SceneLoadToFirstFrame(state, kCollectionScene); }
BENCHMARK(BM_CollectionSceneLoadToFirstFrame)->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);

void BM_CollectionEmptySceneLoadToFirstFrameReference(benchmark::State& state) {
  SceneLoadToFirstFrame(state, kEmptyScene);
}
BENCHMARK(BM_CollectionEmptySceneLoadToFirstFrameReference)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMicrosecond);

// ---- pulse cells

constexpr int kCells = 200;

void BM_PulseCells200PerFrame(benchmark::State& state) {
  auto clock = Start();
  auto canvas = Canvas();
  for (int i = 0; i < kCells; ++i) {
    auto go = engine::GameObject::CreateWith<engine::RectTransform>("Cell", canvas);
    auto cell = go->AddComponent<PulseCell>();
    cell->image = engine::GameObject::CreateWith<engine::RectTransform>("Image", go->transform())
                      ->AddComponent<ResolutionImage>();
    auto glow = engine::GameObject::CreateWith<engine::RectTransform>("Glow", go->transform());
    glow->AddComponent<engine::Image>();
    // The glow already has its Image when the alpha component joins it, and the cell has both its
    // image and its glow before SetupPulse runs.
    cell->glowFrame = glow->AddComponent<GraphicAlphaValue>();
    cell->SetupPulse();
    cell->SetPulsing(true);
  }
  // One frame runs untimed, so that the first-frame work of the new objects stays out of the
  // per-frame figure.
  Frame(*clock);
  for (auto _ : state) Frame(*clock);
  // Counts cells and not frames: 1,000 iterations report 200,000 items, which makes the rates of
  // the three 200-cell benchmarks comparable.
  state.SetItemsProcessed(state.iterations() * kCells);
  engine::EngineHost::ResetForTests();
}
BENCHMARK(BM_PulseCells200PerFrame)->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);

void BM_BareImages200PerFrameReference(benchmark::State& state) {
  auto clock = Start();
  auto canvas = Canvas();
  for (int i = 0; i < kCells; ++i) {
    auto go = engine::GameObject::CreateWith<engine::RectTransform>("Cell", canvas);
    // One object with one image per cell, against three objects (cell, image and glow) in the
    // pulse case, so the gap between the two includes the extra objects as well as the pulse.
    go->AddComponent<engine::Image>();
  }
  Frame(*clock);
  for (auto _ : state) Frame(*clock);
  state.SetItemsProcessed(state.iterations() * kCells);
  engine::EngineHost::ResetForTests();
}
BENCHMARK(BM_BareImages200PerFrameReference)->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);

// What the pulse changes, written straight: 200 cells of a button with an image and a glow
// image whose alpha is set every frame.
void BM_GlowAlpha200PerFrameReference(benchmark::State& state) {
  auto clock = Start();
  auto canvas = Canvas();
  std::vector<engine::Ref<engine::Image>> glows;
  for (int i = 0; i < kCells; ++i) {
    auto go = engine::GameObject::CreateWith<engine::RectTransform>("Cell", canvas);
    go->AddComponent<engine::Button>();
    engine::GameObject::CreateWith<engine::RectTransform>("Image", go->transform())->AddComponent<engine::Image>();
    // The glow images are kept in a list so that the timed loop writes to them directly, with no
    // component lookup in the figure.
    glows.push_back(engine::GameObject::CreateWith<engine::RectTransform>("Glow", go->transform())
                        ->AddComponent<engine::Image>());
  }
  Frame(*clock);
  float alpha = 0.0f;
  for (auto _ : state) {
    // Runs 0.2, 0.4, 0.6, 0.8, 1.0 and then back to 0, so each frame writes an alpha that differs
    // from the one before and no write repeats the current value.
    alpha = alpha >= 1.0f ? 0.0f : alpha + 0.2f;
    for (const auto& glow : glows) {
      // The colour is read back and only its alpha replaced, which keeps red, green and blue as
      // they were.
      engine::Color colour = glow->color();
      colour.a = alpha;
      glow->set_color(colour);
    }
    Frame(*clock);
  }
  state.SetItemsProcessed(state.iterations() * kCells);
  engine::EngineHost::ResetForTests();
}
BENCHMARK(BM_GlowAlpha200PerFrameReference)->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);

// ---- the track's reload

// Pictures of the art set, so that rows show what a player's do.
constexpr const char* kPictures[] = {"blade", "potion", "spear"};

constexpr int kTrackRows = 5000;

// Makes rows with levels 1 to 5,000, cycling through the three pictures. Row index 4, for example,
// has level 5, the picture "potion" (4 % 3 = 1) and two slots.
std::vector<ChoiceGroup> TrackRows() {
  std::vector<ChoiceGroup> rows;
  for (int i = 0; i < kTrackRows; ++i) {
    auto definition = std::make_shared<ItemDefinition>();
    definition->id = "item" + std::to_string(i);
    definition->text1 = kPictures[i % 3];
    ChoiceGroup group;
    group.level = i + 1;
    group.slots.push_back(std::make_shared<ChoiceSlot>(definition, i + 1, ChoiceSlot::kHidden, 0));
    // Even indexes get a second slot on the same shared definition, so the track mixes 2,500 rows
    // of two slots with 2,500 of one, 7,500 slots in all.
    if (i % 2 == 0) group.slots.push_back(std::make_shared<ChoiceSlot>(definition, i + 1, ChoiceSlot::kHidden, 0));
    rows.push_back(std::move(group));
  }
  return rows;
}

engine::Ref<engine::RectTransform> ListRect(const engine::Ref<engine::RectTransform>& canvas) {
  auto go = engine::GameObject::CreateWith<engine::RectTransform>("List", canvas);
  auto rect = engine::RefCast<engine::RectTransform>(go->transform());
  // The measured lists and the plain scroller take the same size, so they have the same area to
  // fill. At 400 high it holds fewer than three of the 150-high plain rows.
  rect->set_sizeDelta({440.0f, 400.0f});
  return rect;
}

void BM_RewardTrackReload5000Rows(benchmark::State& state) {
  auto clock = Start();
  CollectionPrefab::Register();
  const std::vector<ChoiceGroup> rows = TrackRows();
  auto rect = ListRect(Canvas());
  auto list = rect->gameObject()->AddComponent<RewardTrackList>();
  list->scroller = rect->gameObject()->AddComponent<ScrollerView>();
  list->cellPrefab = engine::Resources::Load<engine::GameObject>(cn::kTrackRowPrefab);
  list->scroller->SetCellPrefab(list->cellPrefab);
  // The list fills both roles here, whereas the plain scroller passes null for the second, so the
  // comparison also takes in what the list does in that role.
  list->scroller->Setup(list.get(), list.get());
  // Passes the address of a local vector, which has to stay alive and unchanged through the
  // reloads. It is declared before the list and is destroyed only after the resets at the end.
  list->UseRows(&rows);
  for (auto _ : state) {
    list->scroller->Reload();
    Frame(*clock);
    benchmark::DoNotOptimize(list->scroller->GetItemCount());
  }
  engine::Prefabs::ResetForTests();
  engine::EngineHost::ResetForTests();
}
BENCHMARK(BM_RewardTrackReload5000Rows)->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);

// Adds nothing to the base cell, so the reference pays for the scroller's own work and not for any
// row content.
class PlainRow : public ScrollerCell {};

class PlainRows : public IScrollerDataSource {
 public:
  explicit PlainRows(int count) : count_(count) {}
  int GetItemCount(ScrollerView&) override { return count_; }
  // Matches the height given to the row prefab in PlainScroller; change the two together.
  float GetCellSize(ScrollerView&, int) override { return 150.0f; }
  engine::Ref<ScrollerCell> GetCellView(ScrollerView& view, int index) override { return view.GetCell<PlainRow>(index); }
  // Changes only the number reported to the scroller; callers follow it with a Reload.
  void SetCount(int count) { count_ = count; }

 private:
  int count_;
};

// Registers and loads the row prefab under one path, then builds the scroller on its own canvas.
// The scroller is given the address of rows, so the caller must keep that object alive as long as
// the view is in use.
engine::Ref<ScrollerView> PlainScroller(PlainRows& rows) {
  engine::Prefabs::Register("bench/collection_plain_row", "row", [](engine::GameObject& row) {
    row.AddComponent<engine::RectTransform>()->set_sizeDelta({440.0f, 150.0f});
    row.AddComponent<PlainRow>();
  });
  auto rect = ListRect(Canvas());
  auto view = rect->gameObject()->AddComponent<ScrollerView>();
  view->SetCellPrefab(engine::Resources::Load<engine::GameObject>("bench/collection_plain_row"));
  view->Setup(&rows, nullptr);
  return view;
}

void BM_PlainScrollerReload5000RowsReference(benchmark::State& state) {
  auto clock = Start();
  PlainRows rows(kTrackRows);
  auto view = PlainScroller(rows);
  for (auto _ : state) {
    view->Reload();
    Frame(*clock);
    benchmark::DoNotOptimize(view->GetItemCount());
  }
  // PlainScroller registers its prefab on each call, so the registration is dropped here before
  // another run makes it again.
  engine::Prefabs::ResetForTests();
  engine::EngineHost::ResetForTests();
}
BENCHMARK(BM_PlainScrollerReload5000RowsReference)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMicrosecond);

// ---- the side grid's add

constexpr int kGridItems = 200;

ProfileDefinitionEntryPtr GridItem(int i) {
  // A default pugi node is a null handle with no data behind it, so the definition is made by hand
  // and attached below.
  auto entry = std::make_shared<ProfileDefinitionEntry>(pugi::xml_node());
  auto definition = std::make_shared<ItemDefinition>();
  definition->id = "grid" + std::to_string(i);
  definition->text1 = kPictures[i % 3];
  definition->text2 = "grid" + std::to_string(i);
  entry->SetDefinition(definition);
  return entry;
}

// 200 items (100 rows) scrolled half way; each timed step adds one item that opens a new row.
void BM_GridAddKeepsPosition(benchmark::State& state) {
  auto clock = Start();
  CollectionPrefab::Register();
  auto rect = ListRect(Canvas());
  auto grid = rect->gameObject()->AddComponent<ItemPairGrid>();
  grid->scroller = rect->gameObject()->AddComponent<ScrollerView>();
  grid->rowPrefab = engine::Resources::Load<engine::GameObject>(cn::kGridRowPrefab);
  grid->emptyState = engine::GameObject::Create("Empty", rect);
  grid->Setup();
  std::vector<ProfileDefinitionEntryPtr> items;
  // The bound is inclusive and makes 201 items: indexes 0 to 199 fill the grid, and the last,
  // "grid200", is kept for the timed add.
  for (int i = 0; i <= kGridItems; ++i) items.push_back(GridItem(i));
  for (auto _ : state) {
    state.PauseTiming();
    // Each pass starts again from 200 items. Without the clear the grid would grow, and every
    // second add would fill a half-empty row instead of opening one.
    grid->Clear();
    // The fill passes false and is followed by a single explicit reload; the timed add passes true
    // and has no reload call beside it.
    for (int i = 0; i < kGridItems; ++i) grid->AddItem(items[static_cast<size_t>(i)], false);
    grid->scroller->Reload();
    // The index counts rows, not items: 200 / 4 = 50, the middle of the 100 rows.
    grid->scroller->SetPosition(grid->scroller->GetPositionOfIndex(kGridItems / 4));
    // Runs untimed so that what the setup's reload replaced is let go here and not charged to the
    // timed add.
    Frame(*clock);
    state.ResumeTiming();
    grid->AddItem(items.back(), true);
    Frame(*clock);
    benchmark::DoNotOptimize(grid->RowCount());
  }
  engine::Prefabs::ResetForTests();
  engine::EngineHost::ResetForTests();
}
BENCHMARK(BM_GridAddKeepsPosition)->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);

// The same rows through the scroller's reload and the position put back: the least such an
// add can do.
void BM_GridReloadAndPlaceReference(benchmark::State& state) {
  auto clock = Start();
  // Counts rows directly: 200 / 2 = 100 pairs, as in the grid, and the timed step raises it to
  // 101.
  PlainRows rows(kGridItems / 2);
  auto view = PlainScroller(rows);
  view->Reload();
  for (auto _ : state) {
    state.PauseTiming();
    rows.SetCount(kGridItems / 2);
    view->Reload();
    view->SetPosition(view->GetPositionOfIndex(kGridItems / 4));
    Frame(*clock);
    state.ResumeTiming();
    rows.SetCount(kGridItems / 2 + 1);
    // Read before the reload, so that the value put back is the one from before the row was added,
    // whatever the reload does to the position.
    const float position = view->Position();
    view->Reload();
    view->SetPosition(position);
    Frame(*clock);
    benchmark::DoNotOptimize(view->GetItemCount());
  }
  engine::Prefabs::ResetForTests();
  engine::EngineHost::ResetForTests();
}
BENCHMARK(BM_GridReloadAndPlaceReference)->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace riposte
