// The clan window's lists: the member list of a 50-member clan from its rebuild to the first
// frame that shows its rows, beside the same list of no member; and a 500-clan search answer
// filled into the clan list by its job, its worst frame reported (the goal: inside one 60 Hz
// frame, 16.7 ms), at the shipped step of rows (which the list caps at its own frame budget) and
// at a step of 64, beside an empty answer filled the same way.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>

#include "online/clans/clan_list_panels.h"
#include "online/clans/clan_member_list.h"
#include "platform/engine/game_object.h"
#include "platform/ui/layout_group.h"
#include "platform/ui/rect_transform.h"
#include "rules/ui_tuning.h"
#include "scene_frames.h"
#include "ui/prefab_kit.h"
#include "ui/popup_base.h"
#include "ui/text/localization.h"

namespace riposte {
namespace {

using bench::Frame;
using bench::StartClock;

engine::Ref<LayoutContainer> NewLayout(const engine::Ref<engine::GameObject>& canvas) {
  auto view = prefab_kit::Child(canvas->transform(), "List", {800.0f, 600.0f}, {0.0f, 0.0f});
  auto content = prefab_kit::Child(view->transform(), "Content", {800.0f, 0.0f}, {0.0f, 300.0f}, {0.5f, 1.0f});
  content->GetComponent<engine::RectTransform>()->set_pivot({0.5f, 1.0f});
  auto group = content->AddComponent<engine::VerticalLayoutGroup>();
  group->set_childControlWidth(false);
  group->set_childControlHeight(false);
  auto layout = view->AddComponent<LayoutContainer>();
  layout->set_content(content->GetComponent<engine::RectTransform>());
  layout->set_viewport(view->GetComponent<engine::RectTransform>());
  layout->set_horizontal(false);
  layout->set_vertical(true);
  return layout;
}

std::shared_ptr<protocol::Clan> ClanOf(int members) {
  auto clan = std::make_shared<protocol::Clan>();
  clan->set_clan_id(3);
  for (int i = 0; i < members; ++i) {
    auto member = std::make_shared<protocol::ClanMember>();
    member->set_player_id(1000 + i);
    member->set_display_name("Fighter " + std::to_string(i));
    member->set_role(i == 0 ? protocol::ClanRole::LEADER : protocol::ClanRole::NOVICE);
    member->set_rating((i * 7919) % 3000);
    clan->get_members().push_back(member);
  }
  return clan;
}

std::shared_ptr<protocol::ShortClans> ClansOf(int count) {
  auto clans = std::make_shared<protocol::ShortClans>();
  for (int i = 0; i < count; ++i) {
    auto clan = std::make_shared<protocol::ShortClan>();
    clan->set_clan_id(100 + i);
    clan->set_name("CLAN " + std::to_string(i));
    clan->set_icon(std::to_string(i % 10) + "," + std::to_string(i % 6) + "," + std::to_string(i % 24));
    clan->set_level(1 + i % 3);
    clan->set_member_count(i % 20);
    clan->set_rating(i * 13);
    clans->get_values().push_back(clan);
  }
  return clans;
}

struct Canvas {
  engine::Ref<engine::GameObject> root;
  Canvas() {
    Localization::ResetForTests();
    Localization::Init();
    root = bench::NewCanvas();
  }
  ~Canvas() {
    engine::Object::DestroyImmediate(root);
    PopupBase::ClearForTests();
    Localization::ResetForTests();
    engine::EngineHost::ResetForTests();
  }
};

void MemberListRebuildToFirstFrame(benchmark::State& state, int members) {
  auto clock = StartClock();
  Canvas canvas;
  auto layout = NewLayout(canvas.root);
  auto panel = layout->gameObject()->AddComponent<ClanMemberListPanel>();
  panel->sources.tiers = [] { return std::vector<std::pair<std::int32_t, float>>{{3, 1.0f}, {10, 0.5f}, {50, 0.25f}}; };
  panel->sources.players = [](const protocol::PlayerIds&, std::function<void()> done) { done(); };
  panel->sources.find = [](std::int64_t) { return std::shared_ptr<const protocol::ShortPlayer>(); };
  panel->Init(layout, nullptr, nullptr);
  const auto clan = ClanOf(members);
  for (auto _ : state) {
    panel->SetClan(clan);
    panel->SetKickFlags(true, 1);
    panel->SetRoleFlags(true, 1);
    panel->Rebuild();
    // The job makes the rows in the next frame; the one after lays them out and shows them.
    Frame(*clock);
    Frame(*clock);
    benchmark::DoNotOptimize(layout->ChildCount());
  }
  state.counters["rows"] = static_cast<double>(layout->ChildCount());
}

void BM_ClanMemberList50RebuildToFirstFrame(benchmark::State& state) { MemberListRebuildToFirstFrame(state, 50); }
BENCHMARK(BM_ClanMemberList50RebuildToFirstFrame)->Repetitions(3)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);

void BM_ClanMemberListEmptyRebuildToFirstFrameReference(benchmark::State& state) { MemberListRebuildToFirstFrame(state, 0); }
BENCHMARK(BM_ClanMemberListEmptyRebuildToFirstFrameReference)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMicrosecond);

void SearchListFilled(benchmark::State& state, int count, int step) {
  UiTuning::SetRowsPerFrame(step);
  auto clock = StartClock();
  Canvas canvas;
  auto layout = NewLayout(canvas.root);
  auto list = layout->gameObject()->AddComponent<ClanListPanel>();
  list->Init(layout, ClanRowView::Prefab());
  const auto clans = ClansOf(count);
  double worst = 0.0;
  for (auto _ : state) {
    list->SetData(clans);
    // Frames until the job is done and the rows are laid out, each timed on its own.
    for (int frame = 0; frame < 3 || list->IsBuilding(); ++frame) {
      const auto start = std::chrono::steady_clock::now();
      Frame(*clock);
      const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
      worst = std::max(worst, took.count());
    }
    benchmark::DoNotOptimize(layout->ChildCount());
  }
  state.counters["worst_frame_ms"] = worst;
  state.counters["rows"] = static_cast<double>(layout->ChildCount());
  UiTuning::ResetForTests();
}

void BM_ClanSearchList500FilledByItsJob(benchmark::State& state) {
  SearchListFilled(state, 500, UiTuning::kDefaultRowsPerFrame);
}
BENCHMARK(BM_ClanSearchList500FilledByItsJob)->Repetitions(3)->ReportAggregatesOnly(true)->Unit(benchmark::kMillisecond);

void BM_ClanSearchList500FilledBySteps64(benchmark::State& state) { SearchListFilled(state, 500, 64); }
BENCHMARK(BM_ClanSearchList500FilledBySteps64)->Repetitions(3)->ReportAggregatesOnly(true)->Unit(benchmark::kMillisecond);

void BM_ClanSearchListEmptyFilledReference(benchmark::State& state) {
  SearchListFilled(state, 0, UiTuning::kDefaultRowsPerFrame);
}
BENCHMARK(BM_ClanSearchListEmptyFilledReference)->Repetitions(3)->ReportAggregatesOnly(true)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace riposte

BENCHMARK_MAIN();
