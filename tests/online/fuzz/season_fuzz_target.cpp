// Season leaderboard answers as the server may send them, decoded from any bytes, go through
// the season service (current and previous, players and clans, good and failed) and through the
// players list's grouping, places and boundary. Nothing may crash or hang; places never fall
// along a list; a list holds at most its rows and two spacers and marks at most one boundary.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "fuzz/fuzz_decode.h"
#include "online/online_services.h"
#include "online/seasons/season_leaderboard.h"
#include "online/seasons/season_leaderboard_service.h"
#include "online/session/request_result.h"
#include "protocol/command_table.h"
#include "protocol/player_messages.h"
#include "protocol/protocol_serializer.h"

namespace riposte::testing {
namespace {

using fuzzing::Check;
using fuzzing::Decode;

void CheckList(const protocol::SeasonLeaderboardRows& rows, std::uint8_t salt) {
  const auto places = SeasonLeaderboardService::CompetitionPlaces(rows);
  Check(places.size() == rows.get_items().size());
  for (std::size_t i = 0; i < places.size(); ++i) {
    Check(places[i] >= 1 && places[i] <= static_cast<int>(i) + 1);
    if (i > 0) Check(places[i] >= places[i - 1]);
  }
  const auto groups = SeasonLeaderboard::GroupRows(rows);
  auto find = [salt](std::int64_t id) -> std::shared_ptr<const protocol::ShortPlayer> {
    if ((static_cast<std::uint64_t>(id) + salt) % 3 == 0) return nullptr;
    auto player = std::make_shared<protocol::ShortPlayer>();
    player->set_player_id(id);
    return player;
  };
  const bool spacers = (salt & 1) != 0;
  const int maximum = (salt & 2) != 0 ? salt % 7 : -1;
  const auto entries = SeasonLeaderboard::Rebuild(groups, find, salt, spacers, maximum);
  Check(entries.size() <= rows.get_items().size() + 2);
  if (maximum > 0) Check(static_cast<int>(entries.size()) <= maximum);
  int last = 0;
  for (const auto& entry : entries) {
    if (!entry) continue;
    Check(entry->rating >= 1);
    Check(entry->place >= last && entry->place >= 1);
    last = entry->place;
  }
  Check(SeasonLeaderboard::MarkRewardBoundary(entries, salt).size() <= 1);
}

}  // namespace

int FuzzSeasons(const std::uint8_t* data, std::size_t size) {
  protocol::CommandTypeRegistry::RegisterAll();
  int sent = 0;
  SeasonLeaderboardService service(nullptr, [&sent](const protocol::SeasonLeaderboardRequest&,
                                                    std::function<void(const RequestResult&)>) { return ++sent; });
  std::span<const std::uint8_t> all(data, size);
  std::size_t at = 0;
  // Each step: an operation byte, a length byte, then that many bytes of message.
  for (int steps = 0; at + 2 <= all.size() && steps < 64; ++steps) {
    const std::uint8_t op = all[at];
    const std::size_t length = std::min<std::size_t>(all[at + 1], all.size() - at - 2);
    const auto bytes = all.subspan(at + 2, length);
    at += 2 + length;
    auto rows = Decode<protocol::SeasonLeaderboardRows>(bytes);
    if (rows && rows->get_items().size() > 4096) rows = nullptr;
    const std::int32_t code = (op & 0x80) != 0 ? 10692 : 0;
    const RequestResult result(std::string(protocol::Command::GetSeasonLeaderboard), (op & 0x40) != 0 ? nullptr : rows,
                               code, std::nullopt, -1, {});
    switch (op % 6) {
      case 0: service.OnCurrentPlayersAnswer(result); break;
      case 1: service.OnCurrentClansAnswer(result); break;
      case 2: service.OnPrevPlayersAnswer(result); break;
      case 3: service.OnPrevClansAnswer(result); break;
      case 4: service.ClearRows(); break;
      default: service.ClearPrevRows(); break;
    }
    if (rows) {
      CheckList(*rows, op);
      for (const auto& row : rows->get_items()) {
        if (!row) continue;
        const int place = service.GetPrevPlace(row->get_id());
        Check(place >= 0 && place <= static_cast<int>(rows->get_items().size()));
        (void)service.GetPrevSeasonReward(row->get_id());
      }
    }
    (void)service.GetCurrentRows(op % 4);
    (void)service.GetPrevRows(op % 4);
  }
  service.CancelRefresh();
  return 0;
}

}  // namespace riposte::testing

#ifdef RIPOSTE_FUZZ_SEASONS
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // A fuzz program has no runner: each input owns the online services it reaches.
  riposte::OnlineServicesOwner online;
  return riposte::testing::FuzzSeasons(data, size);
}
#endif
