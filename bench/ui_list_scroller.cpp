// The list scroller's cost over 200 items: a full rebuild (count, sizes, kept cells) and a
// scroll across the whole list in 100 steps; beside each, a bare vertical layout group of 200
// children laid out again, and its content moved the same 100 steps with every row's world
// place read (what culling a list that keeps every row as an object reads).
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "platform/engine/application.h"
#include "platform/engine/game_object.h"
#include "platform/engine/player_loop.h"
#include "platform/engine/prefabs.h"
#include "platform/engine/resources.h"
#include "platform/engine/screen.h"
#include "platform/ui/canvas.h"
#include "platform/ui/layout_group.h"
#include "platform/ui/rect_transform.h"
#include "ui/lists/scroller_view.h"

namespace {

using namespace engine;

// Both sides share this count, so the scroller and the layout group cover the same content: 200
// rows of 80 are 16,000 units, seen through a view 480 high.
constexpr int kItems = 200;
// The scroll loops run from 0 through this value, so they visit 101 positions with 100 moves
// between them.
constexpr int kSteps = 100;

class Row : public riposte::ScrollerCell {};

// MakeScroller passes on this object's address, so each benchmark keeps it in a local declared
// before the view, alive past the last Reload or Update.
class Rows : public riposte::IScrollerDataSource {
 public:
  int GetItemCount(riposte::ScrollerView&) override { return kItems; }
  float GetCellSize(riposte::ScrollerView&, int) override { return 80.0f; }
  Ref<riposte::ScrollerCell> GetCellView(riposte::ScrollerView& view, int index) override {
    return view.GetCell<Row>(index);
  }
};

// The benchmark library may call a benchmark function several times to settle its iteration count,
// so the host is reset first and each call builds its scene afresh.
Ref<RectTransform> Stage() {
  EngineHost::ResetForTests();
  Application::set_isPlaying(true);
  Screen::SetResolution(1024, 768, true);
  auto canvas = GameObject::CreateWith<RectTransform>("Canvas");
  canvas->AddComponent<Canvas>();
  auto view = GameObject::CreateWith<RectTransform>("List", canvas->transform());
  auto rect = RefCast<RectTransform>(view->transform());
  // At 80 a row, a height of 480 has room for six whole rows out of the 200.
  rect->set_sizeDelta({300.0f, 480.0f});
  return rect;
}

Ref<riposte::ScrollerView> MakeScroller(Rows& rows) {
  auto rect = Stage();
  // The registration has to come before the load below, which asks for the prefab by the same
  // path.
  Prefabs::Register("bench/row", "row", [](GameObject& row) {
    row.AddComponent<RectTransform>();
    row.AddComponent<Row>();
  });
  auto view = rect->gameObject()->AddComponent<riposte::ScrollerView>();
  view->SetCellPrefab(Resources::Load<GameObject>("bench/row"));
  view->Setup(&rows, nullptr);
  return view;
}

Ref<RectTransform> MakeGroup() {
  auto rect = Stage();
  auto content = GameObject::CreateWith<RectTransform>("Content", rect);
  auto box = RefCast<RectTransform>(content->transform());
  auto group = content->AddComponent<VerticalLayoutGroup>();
  // Height is left to the rows, so each keeps the 80 set on it below, the same size that
  // GetCellSize reports to the scroller.
  group->set_childControlHeight(false);
  group->set_childForceExpandHeight(false);
  for (int i = 0; i < kItems; ++i) {
    auto row = GameObject::CreateWith<RectTransform>("row", box);
    RefCast<RectTransform>(row->transform())->set_sizeDelta({300.0f, 80.0f});
  }
  return box;
}

void BM_ScrollerRebuild200(benchmark::State& state) {
  Rows rows;
  auto view = MakeScroller(rows);
  for (auto _ : state) {
    view->Reload();
    benchmark::DoNotOptimize(view->KeptRange().length);
  }
  EngineHost::ResetForTests();
}
BENCHMARK(BM_ScrollerRebuild200)->Unit(benchmark::kMicrosecond);

void BM_LayoutGroupRebuild200(benchmark::State& state) {
  auto box = MakeGroup();
  for (auto _ : state) {
    // No frame runs inside the loop, so the layout is forced here instead of waiting for one.
    LayoutRebuilder::ForceRebuildLayoutImmediate(box);
    benchmark::DoNotOptimize(box->GetChild(kItems - 1));
  }
  EngineHost::ResetForTests();
}
BENCHMARK(BM_LayoutGroupRebuild200)->Unit(benchmark::kMicrosecond);

void BM_ScrollerScroll200(benchmark::State& state) {
  Rows rows;
  auto view = MakeScroller(rows);
  // The ends of the sweep are asked of the view, not computed from the row size; step 50 then
  // lands halfway between them.
  const float first = view->GetPositionOfIndex(0);
  const float last = view->GetPositionOfIndex(kItems - 1);
  for (auto _ : state) {
    for (int i = 0; i <= kSteps; ++i) {
      view->SetPosition(first + (last - first) * static_cast<float>(i) / kSteps);
      // Nothing else drives the component here, so each new position is followed by an update made
      // by hand.
      view->Update();
    }
    // Going back to the start gives every iteration the same sweep; this jump is timed too, but is
    // not among the items counted.
    view->SetPosition(first);
    view->Update();
  }
  state.SetItemsProcessed(state.iterations() * kSteps);
  EngineHost::ResetForTests();
}
BENCHMARK(BM_ScrollerScroll200)->Unit(benchmark::kMicrosecond);

void BM_LayoutGroupScroll200(benchmark::State& state) {
  auto box = MakeGroup();
  // Laid out once before the timing, so the rows have their places and the loop pays only for
  // moving the content and reading positions.
  LayoutRebuilder::ForceRebuildLayoutImmediate(box);
  const float length = 80.0f * kItems;
  for (auto _ : state) {
    for (int i = 0; i <= kSteps; ++i) {
      // Each step moves the content by 16,000 / 100 = 160 units, two rows.
      box->set_anchoredPosition({0.0f, length * static_cast<float>(i) / kSteps});
      // What culling a list of live rows reads: every row's place in the world.
      float sum = 0.0f;
      // The sum gives the reads a result that is used, so the compiler cannot drop them.
      for (int r = 0; r < kItems; ++r) sum += box->GetChild(r)->position().y;
      benchmark::DoNotOptimize(sum);
    }
  }
  state.SetItemsProcessed(state.iterations() * kSteps);
  EngineHost::ResetForTests();
}
BENCHMARK(BM_LayoutGroupScroll200)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
