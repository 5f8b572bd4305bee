// 200 list cells taken from a keyed pool and given back, beside the reference of making and
// destroying the same 200 cells from their prefab.
#include <benchmark/benchmark.h>

#include <vector>

#include "platform/engine/behaviour.h"
#include "platform/engine/game_object.h"
#include "platform/engine/player_loop.h"
#include "platform/engine/prefabs.h"
#include "platform/engine/resources.h"
#include "ui/pool_manager.h"

namespace {

using namespace engine;

// Has no behaviour of its own; it gives the pool a component type to fetch cells by.
class Cell : public MonoBehaviour {};

constexpr int kCells = 200;

// Each cell is a root with one child, so making one creates two objects. Both benchmarks call this
// after resetting the host.
Ref<GameObject> CellPrefab() {
  Prefabs::Register("bench/cell", "cell", [](GameObject& root) {
    root.AddComponent<Cell>();
    GameObject::Create("label", root.transform());
  });
  return Resources::Load<GameObject>("bench/cell");
}

void BM_PoolGetRelease200(benchmark::State& state) {
  EngineHost::ResetForTests();
  auto prefab = CellPrefab();
  riposte::PoolManager pools(GameObject::Create("container")->transform());
  std::vector<Ref<Cell>> taken;
  // Room for all cells is reserved up front and clear keeps it, so the vector's growth is not
  // timed.
  taken.reserve(kCells);
  for (auto _ : state) {
    // All 200 are held at once before any goes back, so the pool cannot serve the pass by handing
    // out one cell repeatedly. Get and Release use the same key.
    for (int i = 0; i < kCells; ++i) taken.push_back(pools.Get<Cell>(prefab, "cells"));
    for (auto& cell : taken) pools.Release(cell, "cells");
    // Without this the next pass would release the earlier cells a second time.
    taken.clear();
  }
  state.SetItemsProcessed(state.iterations() * kCells);
  EngineHost::ResetForTests();
}
BENCHMARK(BM_PoolGetRelease200);

void BM_InstantiateDestroy200Reference(benchmark::State& state) {
  EngineHost::ResetForTests();
  auto prefab = CellPrefab();
  auto container = GameObject::Create("container")->transform();
  std::vector<Ref<GameObject>> made;
  made.reserve(kCells);
  for (auto _ : state) {
    for (int i = 0; i < kCells; ++i) made.push_back(Object::Instantiate(prefab, container, false));
    // Destroyed on the spot, so the cost falls inside the timed loop and cells do not pile up in
    // the container between passes.
    for (auto& cell : made) Object::DestroyImmediate(cell);
    made.clear();
  }
  state.SetItemsProcessed(state.iterations() * kCells);
  EngineHost::ResetForTests();
}
BENCHMARK(BM_InstantiateDestroy200Reference);

}  // namespace
