// The raid lobby's clan page from its opening to the first frame, with 100 clan lines in the
// feed: the drawer made from its prefab, the page and its rows built, the drawer opened and a
// frame; beside a frame of an empty scene, the reference. The budget of both is one 60 Hz frame.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "online/clans/clan_feed_service.h"
#include "online/lobby/lobby_page.h"
#include "online/lobby/raid_lobby.h"
#include "online/online_hosts.h"
#include "platform/engine/game_object.h"
#include "scene_frames.h"
#include "ui/text/localization.h"

namespace riposte {
namespace {

using bench::Frame;
using bench::StartClock;

constexpr double kFrameBudgetUs = 1'000'000.0 / 60.0;
constexpr int kLines = 100;

struct ClanFeed {
  std::shared_ptr<ClanFeedService> feed = std::make_shared<ClanFeedService>();
  ClanFeed() {
    Localization::ResetForTests();
    Localization::Init();
    ClanFeedService::Sources sources;
    sources.serverNow = [] { return int64_t{1'000'000}; };
    sources.mute = [](protocol::ChatMessageType) { return int64_t{0}; };
    feed->SetSources(sources);
    for (int i = 0; i < kLines; ++i) feed->AddSystemMessage("Clan line number " + std::to_string(i), 3, true);
    LobbyHosts hosts;
    hosts.feed = [this] { return feed.get(); };
    hosts.unread = [this](int c) { return feed->GetUnread(c); };
    hosts.resetUnread = [this](int c) { feed->ResetUnread(c); };
    hosts.muteMillis = [] { return int64_t{0}; };
    hosts.connected = [] { return true; };
    hosts.hasClan = [] { return true; };
    hosts.fireTrigger = [](int) { return false; };
    hosts.scriptCanRun = [](int) { return false; };
    hosts.watch = [](RaidLobby*, bool) {};
    OnlineHosts::Modify([&](OnlineHosts& h) { h.lobby = hosts; });
  }
  ~ClanFeed() {
    RaidLobby::ResetForTests();
    OnlineHosts::Modify([](OnlineHosts& h) { h.lobby = {}; });
    feed.reset();
    Localization::ResetForTests();
    engine::EngineHost::ResetForTests();
  }
};

void BM_LobbyClanPageOpenedToFirstFrame(benchmark::State& state) {
  auto clock = StartClock();
  ClanFeed world;
  Frame(*clock);
  for (auto _ : state) {
    RaidLobby* lobby = RaidLobby::Instance();
    lobby->AddPage(RaidLobby::kClanPage, true);
    lobby->Open();
    Frame(*clock);
    benchmark::DoNotOptimize(lobby->clanPage->PanelCount());
    state.PauseTiming();
    RaidLobby::ResetForTests();
    Frame(*clock);
    state.ResumeTiming();
  }
  state.counters["budget_us"] = kFrameBudgetUs;
}
BENCHMARK(BM_LobbyClanPageOpenedToFirstFrame)->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);

// The reference: a frame of the empty scene the lobby sits in.
void BM_LobbyEmptySceneFrameReference(benchmark::State& state) {
  auto clock = StartClock();
  ClanFeed world;
  Frame(*clock);
  for (auto _ : state) Frame(*clock);
  state.counters["budget_us"] = kFrameBudgetUs;
}
BENCHMARK(BM_LobbyEmptySceneFrameReference)->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace riposte

BENCHMARK_MAIN();
