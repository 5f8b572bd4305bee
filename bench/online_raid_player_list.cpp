// The raid battle screen's player list of 100 participants reordered after a push that moves
// every damage (the whole frame that rebuilds it: sort, places, rewards, rows filled and laid
// out), beside the same frame with nothing changed. Goal: the reorder inside one 60 Hz frame
// (16.7 ms).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <map>
#include <string>

#include "online/online_hosts.h"
#include "online/raids/raid_player_list.h"
#include "platform/engine/game_object.h"
#include "platform/ui/rect_transform.h"
#include "scene_frames.h"
#include "ui/popup_base.h"
#include "ui/text/localization.h"

namespace riposte {
namespace {

// Player ids run from 1000 to 1099, so the own id the scene answers with, 1050, belongs to index
// 50 of a push.
constexpr int kPlayers = 100;

struct ListScene {
  engine::Ref<engine::GameObject> root;
  engine::Ref<RaidPlayerListPanel> list;
  ListScene() {
    Localization::ResetForTests();
    Localization::Init();
    // Set before the panel is added and initialised below, so these answers are in place from its
    // first read. The lambdas capture nothing, so they hold no pointer into the scene.
    OnlineHosts::Modify([](OnlineHosts& hosts) {
      hosts.raidBattle.ownPlayerId = [] { return std::int64_t{1050}; };
      hosts.raidBattle.qualifyingDamage = [](std::int32_t) { return 100.0f; };
      hosts.raidBattle.placeRewards = [](std::int32_t) {
        std::map<std::int32_t, RaidPlaceReward> table;
        for (const int bound : {1, 2, 3, 10, 50}) table[bound] = RaidPlaceReward{bound, 0.0f, bound, ""};
        return table;
      };
    });
    root = bench::NewCanvas();
    auto go = engine::GameObject::CreateWith<engine::RectTransform>("List", root->transform());
    go->GetComponent<engine::RectTransform>()->set_sizeDelta({400.0f, 500.0f});
    list = go->AddComponent<RaidPlayerListPanel>();
    list->Init();
  }
  // The panel goes first, while its hosts and the localization are still in place; the engine host
  // is reset last.
  ~ListScene() {
    engine::Object::DestroyImmediate(root);
    OnlineHosts::Modify([](OnlineHosts& hosts) { hosts.raidBattle = {}; });
    PopupBase::ClearForTests();
    Localization::ResetForTests();
    engine::EngineHost::ResetForTests();
  }
  // Ids, names and statuses repeat in each round; only the damage moves. 37 shares no factor with
  // 1000, so the 100 damages of one round all differ and lie from 1 to 1000. Index 27 has 27 * 37
  // = 999, so 1000 in round 0, the top; in round 1 it has 1036 % 1000 + 1 = 37.
  void Push(int round) {
    for (int i = 0; i < kPlayers; ++i) {
      protocol::RaidBattlePlayer entry;
      entry.set_player_id(1000 + i);
      // Every round turns the order round: the last becomes the first.
      entry.set_damage_done(((i + round) * 37) % (kPlayers * 10) + 1);
      protocol::ShortPlayer player;
      player.set_player_id(1000 + i);
      player.set_display_name("Fighter " + std::to_string(i));
      player.set_status(protocol::PlayerStatus::ONLINE);
      list->SetPlayer(entry, player);
    }
  }
};

void ListFrame(benchmark::State& state, bool changed) {
  auto clock = bench::StartClock();
  ListScene scene;
  scene.Push(0);
  // Takes the first frame after the initial push before timing starts, so neither variant is
  // charged for it.
  bench::Frame(*clock);
  int round = 1;
  double worst = 0.0;
  for (auto _ : state) {
    // Both variants pause, so both carry the same timer overhead. The push itself is not timed,
    // only the frame that follows it.
    state.PauseTiming();
    if (changed) scene.Push(round++);
    state.ResumeTiming();
    const auto start = std::chrono::steady_clock::now();
    bench::Frame(*clock);
    const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
    // The benchmark's own time is an average over the iterations, which can hide one slow frame.
    worst = std::max(worst, took.count());
    benchmark::DoNotOptimize(scene.list->OwnPlace());
  }
  state.counters["worst_frame_ms"] = worst;
  state.counters["rows"] = static_cast<double>(scene.list->Count());
}

void BM_RaidPlayerList100ReorderedAfterAPush(benchmark::State& state) { ListFrame(state, true); }
BENCHMARK(BM_RaidPlayerList100ReorderedAfterAPush)->Repetitions(3)->ReportAggregatesOnly(true)->Unit(benchmark::kMillisecond);

void BM_RaidPlayerList100UnchangedFrameReference(benchmark::State& state) { ListFrame(state, false); }
BENCHMARK(BM_RaidPlayerList100UnchangedFrameReference)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace riposte

BENCHMARK_MAIN();
