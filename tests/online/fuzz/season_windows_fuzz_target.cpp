// Season leaderboard rows, short clans and season finish events as the server may send them,
// decoded from any bytes, go to the clan leaderboard list (placed over the clans given so far)
// and to window 28. Nothing may crash or hang; over rows in rating order places never fall among
// the placed clans, a clan without a positive rating shows none, at most one row is marked, and
// window 28's steps only move forward and close it once.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <span>
#include <vector>

#include "fuzz/fuzz_decode.h"
#include "fuzz/season_windows_checks.h"
#include "online/lists/clan_leaderboard_list.h"
#include "online/online_services.h"
#include "online/seasons/season_windows.h"
#include "platform/engine/game_object.h"
#include "platform/ui/rect_transform.h"
#include "protocol/clan_messages.h"
#include "protocol/player_messages.h"
#include "protocol/protocol_serializer.h"
#include "protocol/store_messages.h"

namespace riposte::testing {
namespace {

using fuzzing::Check;
using fuzzing::Decode;

class QuietRows : public ClanLeaderboardList::View {
 public:
  bool IsClosing() const override { return false; }
  void PrepareRows(std::int32_t) override {}
  void SpawnRow(std::int32_t, const ClanLeaderboardList::Entry&) override {}
  void RestoreScroll(float) override {}
};

}  // namespace

int FuzzSeasonWindows(const std::uint8_t* data, std::size_t size) {
  std::map<std::int64_t, std::shared_ptr<protocol::ShortClan>> clans;
  ClanLeaderboardList::ClanLookup lookup = [&clans](std::int64_t id) {
    const auto found = clans.find(id);
    return found == clans.end() ? nullptr : found->second;
  };
  ClanLeaderboardList list(std::make_shared<QuietRows>(), (size & 1) != 0);
  list.SetSources(lookup, [](const std::vector<std::int64_t>&, std::function<void()> done) { done(); });

  auto root = engine::GameObject::CreateWith<engine::RectTransform>("SeasonFinishWindow");
  auto window = root->AddComponent<SeasonFinishWindow>();
  int closes = 0;
  window->AddHandler(WindowBase::kResultEvent, WindowBase::Callback([&closes](WindowResult) { ++closes; }));

  std::span<const std::uint8_t> rest(data, size);
  for (int step = 0; step < 48 && rest.size() >= 2; ++step) {
    const std::uint8_t kind = rest[0];
    const std::size_t length = std::min<std::size_t>(rest[1], rest.size() - 2);
    const auto bytes = rest.subspan(2, length);
    rest = rest.subspan(2 + length);
    switch (kind % 4) {
      case 0: {
        auto rows = Decode<protocol::SeasonLeaderboardRows>(bytes);
        if (!rows || rows->get_items().size() > 4096) break;
        fuzzing::CheckClanEntries(*rows, lookup, kind);
        list.SetRows(rows, nullptr);
        Check(list.marked.size() <= 1);
        break;
      }
      case 1: {
        auto answer = Decode<protocol::ShortClans>(bytes);
        if (!answer) break;
        for (const auto& clan : answer->get_values()) {
          if (clan && clans.size() < 4096) clans[clan->get_clan_id()] = clan;
        }
        list.Build();
        break;
      }
      case 2: {
        auto event = Decode<protocol::SeasonFinishEvent>(bytes);
        if (!event) break;
        const int before = closes;
        window->SetData(event);
        // Finish every page shown (the standings page waits for its button), bounded.
        int last = window->Step();
        for (int page = 0; page < 10 && window->ShownPage(); ++page) {
          if (window->Step() == 1) {
            window->ShownPage()->OnFirstButton();
          } else {
            window->ShownPage()->Finish();
          }
          Check(window->Step() >= last);
          last = window->Step();
        }
        Check(window->ShownPage() == nullptr);
        Check(closes - before <= 1);
        engine::Object::DestroyImmediate(window->gameObject().get());
        root = engine::GameObject::CreateWith<engine::RectTransform>("SeasonFinishWindow");
        window = root->AddComponent<SeasonFinishWindow>();
        window->AddHandler(WindowBase::kResultEvent, WindowBase::Callback([&closes](WindowResult) { ++closes; }));
        break;
      }
      default:
        list.SetRows(list.LastRows(), nullptr);
        break;
    }
  }
  list.StopFill();
  engine::Object::DestroyImmediate(window->gameObject().get());
  return 0;
}

}  // namespace riposte::testing

#ifdef RIPOSTE_FUZZ_SEASON_WINDOWS
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // A fuzz program has no runner: each input owns the online services it reaches.
  riposte::OnlineServicesOwner online;
  return riposte::testing::FuzzSeasonWindows(data, size);
}
#endif
