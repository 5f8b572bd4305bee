// The season players list over 10,000 rows: grouped by rating, placed over the cached players
// and its reward boundary marked, beside sorting the same ratings; and a batch of 1,024 season
// rows filled with their entries plus the engine frame after it, beside binding the same texts
// in a plain loop. Goals: the rebuild within 10 times the sort; the batch and its frame inside
// one 60 Hz frame (16.7 ms).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "online/seasons/season_leaderboard.h"
#include "online/seasons/season_windows.h"
#include "platform/engine/game_object.h"
#include "platform/engine/player_loop.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "protocol/player_messages.h"
#include "ui/text/label_alias.h"

namespace {

using namespace riposte;

constexpr int kRows = 10000;
constexpr int kBatch = 1024;

// Ids are 1 to 10000 in row order. Ratings fall in runs of three: 20000, 19999, 19998, then 19994,
// 19993, 19992, down to 2 in the last row. Both the rebuild and the reference sort therefore start
// from rows already in descending order.
std::shared_ptr<protocol::SeasonLeaderboardRows> MakeRows() {
  auto rows = std::make_shared<protocol::SeasonLeaderboardRows>();
  for (int i = 0; i < kRows; ++i) {
    auto row = std::make_shared<protocol::SeasonLeaderboardRow>();
    row->set_id(i + 1);
    row->set_rating(20000 - i * 2 + (i % 3));  // ties and small runs
    rows->get_items().push_back(row);
  }
  return rows;
}

// Indexed by player id: slot 0 stays null because ids start at 1, hence the extra element.
std::vector<std::shared_ptr<const protocol::ShortPlayer>> MakePlayers() {
  std::vector<std::shared_ptr<const protocol::ShortPlayer>> players(kRows + 1);
  for (int i = 1; i <= kRows; ++i) {
    auto player = std::make_shared<protocol::ShortPlayer>();
    player->set_player_id(i);
    player->set_display_name("Player" + std::to_string(i));
    player->set_dan(i % 6);
    players[static_cast<std::size_t>(i)] = player;
  }
  return players;
}

void BM_SeasonLeaderboard_Rebuild10000(benchmark::State& state) {
  const auto rows = MakeRows();
  const auto players = MakePlayers();
  // The range check comes before the indexing, so id 0 or 10001 gives null instead of a read
  // outside the vector. The lambda refers to the local players, which must outlive it.
  const SeasonLeaderboard::FindPlayer find = [&players](std::int64_t id) {
    return id > 0 && id <= kRows ? players[static_cast<std::size_t>(id)] : nullptr;
  };
  for (auto _ : state) {
    // Grouping is repeated in each iteration, so the time covers the whole way from raw rows
    // through groups and entries to the boundary.
    const auto groups = SeasonLeaderboard::GroupRows(*rows);
    const auto entries = SeasonLeaderboard::Rebuild(groups, find, 5000, true, 0);
    benchmark::DoNotOptimize(SeasonLeaderboard::MarkRewardBoundary(entries, 10));
  }
  state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_SeasonLeaderboard_Rebuild10000)->Unit(benchmark::kMillisecond);

void BM_SeasonLeaderboard_SortRatings10000Reference(benchmark::State& state) {
  const auto rows = MakeRows();
  for (auto _ : state) {
    // Filled anew each time because the sort works in place; the allocation and the copying of the
    // ratings are part of the reference time.
    std::vector<std::int32_t> ratings;
    ratings.reserve(rows->get_items().size());
    for (const auto& row : rows->get_items()) ratings.push_back(row->get_rating());
    std::stable_sort(ratings.begin(), ratings.end(), std::greater<>());
    benchmark::DoNotOptimize(ratings.data());
  }
  state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_SeasonLeaderboard_SortRatings10000Reference)->Unit(benchmark::kMillisecond);

// The scene shared by the batch and its reference: 1,024 copies of one row template under a
// canvas, and two sets of entries to fill them from. The entry vectors are complete once the
// constructor ends and must not grow later, since the batch hands out pointers to their elements.
struct Rows {
  Rows() {
    root = engine::GameObject::CreateWith<engine::RectTransform>("rows");
    root->AddComponent<engine::Canvas>();
    auto prototype = PlayerLeaderboardRow::MakeTemplate(*root);
    for (int i = 0; i < kBatch; ++i) {
      auto copy = engine::Object::Instantiate(prototype->gameObject(), root->transform(), false);
      rows.push_back(copy->GetComponent<PlayerLeaderboardRow>());
    }
    for (int board = 0; board < 2; ++board) {
      for (int i = 0; i < kBatch; ++i) {
        // The two boards differ only in the name, "Blade 7" against "Fist 7", so a row gets a
        // different text each time the boards alternate.
        boards[board].emplace_back(i + 1, i + 1, (board == 0 ? "Blade " : "Fist ") + std::to_string(i), 900 - i, i == 7,
                                   -1, i % 6);
      }
    }
  }
  // Hidden rows make the next iteration pay for activating all of them again, as when a list is
  // filled from its pool.
  void HideAll() {
    for (auto& row : rows) row->gameObject()->SetActive(false);
  }
  engine::Ref<engine::GameObject> root;
  std::vector<engine::Ref<PlayerLeaderboardRow>> rows;
  std::vector<LeaderboardEntry> boards[2];
};

void BM_SeasonLeaderboard_Batch1024(benchmark::State& state) {
  // The reset must come before the rows are built, since they live in the engine's scene.
  engine::EngineHost::ResetForTests();
  Rows rows;
  int board = 0;
  for (auto _ : state) {
    // The toggle runs before the index is used: the first iteration takes board 1, the next board
    // 0, and so on.
    const auto& entries = rows.boards[board ^= 1];
    for (int i = 0; i < kBatch; ++i) {
      auto& row = rows.rows[static_cast<std::size_t>(i)];
      row->gameObject()->SetActive(true);
      row->ResetRow();
      row->SetEntry(&entries[static_cast<std::size_t>(i)]);
      if (i == 9) row->ShowRewardBoundary(true);
    }
    // The frame is inside the timing, so work the rows leave for it counts too. The second step,
    // after hiding, runs while paused and keeps the cost of hiding out of the next batch.
    engine::EngineHost::Step();
    state.PauseTiming();
    rows.HideAll();
    engine::EngineHost::Step();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * kBatch);
  engine::EngineHost::ResetForTests();
}
BENCHMARK(BM_SeasonLeaderboard_Batch1024)->Unit(benchmark::kMillisecond);

// Activation, frame and hiding match the batch; only the name is bound, with no reset, entry or
// boundary. The difference between the two is what the full row fill adds.
void BM_SeasonLeaderboard_PlainBind1024Reference(benchmark::State& state) {
  engine::EngineHost::ResetForTests();
  Rows rows;
  int board = 0;
  for (auto _ : state) {
    const auto& entries = rows.boards[board ^= 1];
    for (int i = 0; i < kBatch; ++i) {
      auto& row = rows.rows[static_cast<std::size_t>(i)];
      row->gameObject()->SetActive(true);
      row->nameLabel->SetText(entries[static_cast<std::size_t>(i)].displayName);
    }
    engine::EngineHost::Step();
    state.PauseTiming();
    rows.HideAll();
    engine::EngineHost::Step();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * kBatch);
  engine::EngineHost::ResetForTests();
}
BENCHMARK(BM_SeasonLeaderboard_PlainBind1024Reference)->Unit(benchmark::kMillisecond);

}  // namespace
