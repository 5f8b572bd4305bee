// Costs of the object model that every frame pays: the update pass, component lookups,
// finding by name, copying prefabs.
#include <benchmark/benchmark.h>

#include "platform/engine/behaviour.h"
#include "platform/engine/game_object.h"
#include "platform/engine/player_loop.h"
#include "platform/engine/prefabs.h"
#include "platform/engine/resources.h"
#include "platform/engine/time.h"

namespace {

using namespace engine;

// Measures engine operations on small scenes built from two trivial behaviours, one with an Update
// and one without. The engine's state is process-wide, so each benchmark resets it before building
// its scene and again at the end, leaving no objects for the next. Scene building stays outside
// the timed loops.
class Ticker : public MonoBehaviour {
 public:
  void Update() override { ++ticks; }
  int ticks = 0;
};

class Other : public MonoBehaviour {};

void BM_FrameWithBehaviours(benchmark::State& state) {
  EngineHost::ResetForTests();
  for (int i = 0; i < state.range(0); ++i) {
    GameObject::Create("ticker")->AddComponent<Ticker>();
  }
  auto clock = std::make_shared<ManualClock>();
  Time::SetClock(clock);
  for (auto _ : state) {
    // The clock moves before the frame runs, so each frame sees a step of 1/60 s rather than zero.
    clock->Advance(1.0 / 60.0);
    PlayerLoop::RunFrame();
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
  EngineHost::ResetForTests();
}
BENCHMARK(BM_FrameWithBehaviours)->Arg(100)->Arg(1000);

void BM_GetComponent(benchmark::State& state) {
  EngineHost::ResetForTests();
  auto go = GameObject::Create("host");
  for (int i = 0; i < 8; ++i) go->AddComponent<Other>();
  // Added last, behind eight components of another type, so a lookup that scans in order of adding
  // has to pass them all.
  go->AddComponent<Ticker>();
  for (auto _ : state) benchmark::DoNotOptimize(go->GetComponent<Ticker>());
  EngineHost::ResetForTests();
}
BENCHMARK(BM_GetComponent);

void BM_FindByPath(benchmark::State& state) {
  EngineHost::ResetForTests();
  // 200 unrelated roots, each with a child, are in the scene before the target path is made, so
  // the search has 400 other objects around it.
  for (int i = 0; i < 200; ++i) {
    auto root = GameObject::Create("root" + std::to_string(i));
    GameObject::Create("child", root->transform());
  }
  auto ui = GameObject::Create("UI");
  GameObject::Create("Button", GameObject::Create("Menu", ui->transform())->transform());
  for (auto _ : state) benchmark::DoNotOptimize(GameObject::Find("UI/Menu/Button"));
  EngineHost::ResetForTests();
}
BENCHMARK(BM_FindByPath);

void BM_InstantiatePrefab(benchmark::State& state) {
  EngineHost::ResetForTests();
  Prefabs::Register("bench/item", "Item", [](GameObject& root) {
    root.AddComponent<Ticker>();
    for (int i = 0; i < 4; ++i) GameObject::Create("part", root.transform())->AddComponent<Other>();
  });
  // The template is loaded once, outside the loop; each iteration then copies the root, its four
  // parts and their five behaviours.
  auto templ = Resources::Load<GameObject>("bench/item");
  for (auto _ : state) {
    auto copy = Object::Instantiate(templ);
    Object::DestroyImmediate(copy);
    // This frame is inside the timed loop, so the result is the cost of copy, destroy and one
    // frame together.
    PlayerLoop::RunFrame();  // frees what was destroyed
  }
  EngineHost::ResetForTests();
}
BENCHMARK(BM_InstantiatePrefab);

}  // namespace
