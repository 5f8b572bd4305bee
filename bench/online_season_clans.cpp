// The clans leaderboard of window 27 over 5,000 clans: its rows filled in batches into a layout's
// pooled clan rows (one batch per frame step, each followed by the engine frame), beside building
// the same rows' records (places, ties and the mark over the cached clans). Goal: the worst frame
// of the fill inside one 60 Hz frame (16.7 ms), on the first opening (the pool filled as the rows
// come, first_open_worst_frame_ms) and on a warm one (the pool held from before, worst_frame_ms).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "online/lists/clan_leaderboard_list.h"
#include "online/seasons/clan_leaderboard_row.h"
#include "online/seasons/leaderboard_list_view.h"
#include "online/seasons/season_parts.h"
#include "platform/engine/game_object.h"
#include "platform/engine/player_loop.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "protocol/clan_messages.h"
#include "protocol/player_messages.h"
#include "rules/ui_tuning.h"
#include "ui/lists/layout_container.h"
#include "ui/widgets/emblem_view.h"

namespace {

using namespace riposte;

constexpr int kClans = 5000;

struct Board {
  Board() {
    rows = std::make_shared<protocol::SeasonLeaderboardRows>();
    for (int i = 0; i < kClans; ++i) {
      auto row = std::make_shared<protocol::SeasonLeaderboardRow>();
      row->set_id(i + 1);
      row->set_rating(60000 - i * 10 + (i % 4 == 1 ? 10 : 0));  // every fourth ties the one above
      rows->get_items().push_back(row);
      auto clan = std::make_shared<protocol::ShortClan>();
      clan->set_clan_id(i + 1);
      clan->set_name("Clan of the " + std::to_string(i) + "th blade");
      clan->set_icon(std::to_string(i % 5) + "," + std::to_string(i % 3) + ",1");
      clan->set_level(1 + i % 5);
      clan->set_member_count(10 + i % 20);
      clans[i + 1] = clan;
    }
  }
  ClanLeaderboardList::ClanLookup Lookup() const {
    return [this](std::int64_t id) {
      const auto found = clans.find(id);
      return found == clans.end() ? nullptr : found->second;
    };
  }
  std::shared_ptr<protocol::SeasonLeaderboardRows> rows;
  std::map<std::int64_t, std::shared_ptr<protocol::ShortClan>> clans;
};

void BM_ClanLeaderboard_Fill5000InBatches(benchmark::State& state) {
  engine::EngineHost::ResetForTests();
  UiTuning::SetRowsPerFrame(UiTuning::kDefaultRowsPerFrame);
  EmblemView::EnsurePrefab();
  const Board board;
  auto root = engine::GameObject::CreateWith<engine::RectTransform>("Window");
  root->AddComponent<engine::Canvas>();
  auto layout = season_parts::List("List", *root, {880.0f, 480.0f}, {0.0f, 0.0f});
  auto owner = root->AddComponent<LeaderboardListView>();
  auto rowTemplate = ClanLeaderboardRow::MakeTemplate(*root);
  ClanLeaderboardList list(std::make_shared<LayoutClanRows>(owner, layout, rowTemplate), true);
  std::vector<std::int32_t> marked;
  ClanLeaderboardList::MakeEntries(*board.rows, board.Lookup(), true, 10, list.entries, marked);
  list.marked = marked;
  auto fill = [&](double* worst, int* frames) {
    list.ClearRows();
    engine::Routine run = list.SpawnRows();
    for (bool more = true; more;) {
      const auto start = std::chrono::steady_clock::now();
      more = run.MoveNext();
      engine::EngineHost::Step();
      const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
      if (worst) *worst = std::max(*worst, ms);
      if (frames) ++*frames;
    }
  };
  // The first opening fills the pool as it goes: timed on its own.
  double first_worst = 0.0;
  int first_frames = 0;
  fill(&first_worst, &first_frames);
  double worst = 0.0;
  int frames = 0;
  for (auto _ : state) fill(&worst, &frames);
  state.counters["first_open_worst_frame_ms"] = first_worst;
  state.counters["first_open_frames"] = first_frames;
  state.counters["worst_frame_ms"] = worst;
  state.counters["goal_16_7ms_met"] = std::max(first_worst, worst) <= 1000.0 / 60.0 ? 1.0 : 0.0;
  state.counters["frames_per_fill"] = static_cast<double>(frames) / static_cast<double>(state.iterations());
  state.SetItemsProcessed(state.iterations() * kClans);
  engine::Object::DestroyImmediate(root.get());
  engine::EngineHost::ResetForTests();
}
BENCHMARK(BM_ClanLeaderboard_Fill5000InBatches)->Unit(benchmark::kMillisecond);

void BM_ClanLeaderboard_Records5000Reference(benchmark::State& state) {
  const Board board;
  const auto lookup = board.Lookup();
  std::vector<ClanLeaderboardList::Entry> entries;
  std::vector<std::int32_t> marked;
  for (auto _ : state) {
    ClanLeaderboardList::MakeEntries(*board.rows, lookup, true, 10, entries, marked);
    benchmark::DoNotOptimize(entries.data());
  }
  state.SetItemsProcessed(state.iterations() * kClans);
}
BENCHMARK(BM_ClanLeaderboard_Records5000Reference)->Unit(benchmark::kMillisecond);

}  // namespace
