// One batch of the clan leaderboard: 1,024 pooled row views bound to their entries (place and
// clan name into the row's label, the row shown and placed) by the list's first step, and the
// engine frame that follows it, beside the reference of the same binding in a plain loop and its
// frame. Goal: the batch and its frame fit in one frame at 60 Hz (16.7 ms) and cost at most a
// little more than the plain loop. Between fillings the rows are hidden and a frame passes, as
// in the game.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "online/lists/clan_leaderboard_list.h"
#include "platform/engine/game_object.h"
#include "platform/engine/player_loop.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "protocol/clan_messages.h"
#include "rules/ui_tuning.h"

namespace {

using namespace riposte;

constexpr int kRows = 1024;

// Pooled row views, made once: the panel keeps its pool between fillings.
class PooledRows : public ClanLeaderboardList::View {
 public:
  PooledRows() {
    container = engine::GameObject::CreateWith<engine::RectTransform>("rows");
    container->AddComponent<engine::Canvas>();
    for (int i = 0; i < kRows; ++i) {
      auto row = engine::GameObject::CreateWith<engine::RectTransform>("row", container->transform());
      auto label = engine::GameObject::CreateWith<engine::RectTransform>("label", row->transform());
      labels.push_back(label->AddComponent<engine::Text>());
      rows.push_back(row);
      row->SetActive(false);
    }
  }
  bool IsClosing() const override { return false; }
  void PrepareRows(std::int32_t) override {}
  void SpawnRow(std::int32_t index, const ClanLeaderboardList::Entry& entry) override { Bind(index, entry); }
  void RestoreScroll(float) override {}

  void Bind(std::int32_t index, const ClanLeaderboardList::Entry& entry) {
    const auto i = static_cast<std::size_t>(index);
    text.assign(std::to_string(entry.place)).append(". ").append(entry.clan->get_name().value_or(std::string()));
    labels[i]->set_text(text);
    rows[i]->SetActive(true);
    engine::RefCast<engine::RectTransform>(rows[i]->transform())->set_anchoredPosition({0.0f, -64.0f * static_cast<float>(index)});
  }
  void HideAll() {
    for (auto& row : rows) row->SetActive(false);
  }

  engine::Ref<engine::GameObject> container;
  std::vector<engine::Ref<engine::GameObject>> rows;
  std::vector<engine::Ref<engine::Text>> labels;
  std::string text;
};

// Two boards of other names, so that every filling sets new texts.
std::vector<ClanLeaderboardList::Entry> Entries(int board) {
  std::vector<ClanLeaderboardList::Entry> entries;
  for (int i = 0; i < kRows; ++i) {
    auto clan = std::make_shared<protocol::ShortClan>();
    clan->set_name((board == 0 ? "Clan of the " : "Guild of the ") + std::to_string(i) + "th blade");
    entries.push_back({i + 1, clan});
  }
  return entries;
}

void BM_ClanLeaderboard_Batch1024(benchmark::State& state) {
  engine::EngineHost::ResetForTests();
  UiTuning::SetRowsPerFrame(kRows);
  auto view = std::make_shared<PooledRows>();
  ClanLeaderboardList list(view);
  const std::vector<ClanLeaderboardList::Entry> boards[2] = {Entries(0), Entries(1)};
  int board = 0;
  for (auto _ : state) {
    state.PauseTiming();
    list.entries = boards[board ^= 1];
    state.ResumeTiming();
    engine::Routine run = list.SpawnRows();
    benchmark::DoNotOptimize(run.MoveNext());
    engine::EngineHost::Step();
    state.PauseTiming();
    view->HideAll();
    engine::EngineHost::Step();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * kRows);
  list.StopSpawning();
  engine::EngineHost::ResetForTests();
}
BENCHMARK(BM_ClanLeaderboard_Batch1024)->Unit(benchmark::kMillisecond);

void BM_ClanLeaderboard_PlainBind1024Reference(benchmark::State& state) {
  engine::EngineHost::ResetForTests();
  PooledRows view;
  const std::vector<ClanLeaderboardList::Entry> boards[2] = {Entries(0), Entries(1)};
  int board = 0;
  for (auto _ : state) {
    const std::vector<ClanLeaderboardList::Entry>& entries = boards[board ^= 1];
    for (int i = 0; i < kRows; ++i) view.Bind(i, entries[static_cast<std::size_t>(i)]);
    engine::EngineHost::Step();
    state.PauseTiming();
    view.HideAll();
    engine::EngineHost::Step();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * kRows);
  engine::EngineHost::ResetForTests();
}
BENCHMARK(BM_ClanLeaderboard_PlainBind1024Reference)->Unit(benchmark::kMillisecond);

}  // namespace

