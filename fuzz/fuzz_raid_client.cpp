// Raid pushes and answers as the server may send them, decoded from any bytes, go to the raid
// client in any order: battle started, player changed, round finished, battle finished, the
// battle information answer and a round report's answer. Nothing may crash or hang, the held
// battle never lists a player twice, and places stay within the list.
#include <cstddef>
#include <cstdint>
#include <exception>
#include <memory>
#include <optional>
#include <set>
#include <span>
#include <string>

#include "fuzz_decode.h"
#include "fuzz_results.h"
#include "online/online_hosts.h"
#include "online/online_services.h"
#include "online/raids/raid_battle_info_util.h"
#include "online/raids/raid_client.h"
#include "online/raids/server_time_scheduler.h"
#include "protocol/command_table.h"
#include "protocol/raid_messages.h"

using namespace riposte;
using riposte::fuzzing::Check;
using riposte::fuzzing::Decode;
using riposte::fuzzing::Result;

namespace {

// Runs after each step, so a broken rule shows at the step that caused it. Holding no battle is a
// valid state and ends the check early. The queries whose results are dropped are called only to
// see that they cope with whatever battle was accepted.
void CheckBattle(const RaidClient& client) {
  const auto& battle = client.Battle();
  if (!battle) return;
  std::set<std::int64_t> ids;
  for (const auto& player : battle->get_players()) {
    Check(player != nullptr);
    // insert gives false in second when the id is already in the set, so a repeated player fails
    // here.
    Check(ids.insert(player->get_player_id()).second);
    // Places count from 1, and the id comes from the list itself, so with three players the answer
    // must be 1, 2 or 3.
    const std::int32_t place = RaidClient::GetPlace(battle->get_players(), player->get_player_id());
    Check(place >= 1 && place <= static_cast<std::int32_t>(battle->get_players().size()));
  }
  (void)RaidBattleInfoUtil::IsOver(battle.get());
  (void)RaidBattleInfoUtil::HasWon(battle.get());
  (void)RaidBattleInfoUtil::IsInLastRound(*battle);
  (void)RaidBattleInfoUtil::GetRoundTimeLeftMs(*battle);
  (void)client.IsInRaid();
  (void)client.CanJoinMatcher();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::int64_t now = 0;
  // Declared before the client, so it is destroyed after it and the pointer handed out through the
  // sources stays valid for the client's whole life.
  ServerTimeScheduler scheduler([&now] { return now; });
  // These sources are global and the clock captures the local now by reference. The third gives
  // 150 for even boss ids and 0 for odd ones, so both a positive and a zero value are reached.
  OnlineServices::Current().raidBattleSources = {
      [&now] { return now; }, [] { return std::int64_t{60000}; },
      [](std::int32_t bossId) { return bossId % 2 == 0 ? 150.0f : 0.0f; },
      [] { return std::int64_t{7}; }};
  RaidClient client;
  RaidClient::Sources sources;
  int sent = 0;
  // Requests get the ids 1, 2, 3 and so on, and their handler is dropped: answers reach the client
  // only through the steps below.
  sources.send = [&sent](std::string_view, const protocol::Message&, ResultHandler) { return ++sent; };
  sources.scheduler = [&scheduler] { return &scheduler; };
  sources.currentScreen = [] { return 4; };
  sources.openBattleScreen = [] {};
  sources.fireTrigger = [](int) {};
  sources.showBattleOverDialog = [](const std::string&) {};
  sources.showToast = [](const std::string&, const std::string&) {};
  sources.fightRunning = [] { return false; };
  sources.bossFight = [](std::int32_t bossId) { return bossId != 13; };
  sources.bossFightKey = [](std::int32_t bossId) { return "raid|boss" + std::to_string(bossId); };
  std::int64_t lastLeft = 0;
  sources.lastLeftBattleId = [&lastLeft] { return lastLeft; };
  sources.setLastLeftBattleId = [&lastLeft](std::int64_t id) { lastLeft = id; };
  client.SetSources(sources);
  client.SetOnline(true);

  std::span<const std::uint8_t> rest(data, size);
  // Each step: a kind byte, a length byte, then the message's bytes.
  for (int step = 0; step < 32 && rest.size() >= 2; ++step) {
    const std::uint8_t kind = rest[0];
    // The loop guarantees two bytes, so the subtraction cannot wrap. A length byte of 200 with 10
    // bytes left gives 8.
    const std::size_t length = std::min<std::size_t>(rest[1], rest.size() - 2);
    const auto bytes = rest.subspan(2, length);
    rest = rest.subspan(2 + length);
    // The bits of kind serve several uses at once: 0x95 (149) gives code 1, state 1, a clock
    // advance of 149000 and case 5.
    const int code = (kind & 0x80) ? 1 : 0;
    client.SetState((kind >> 4) & 0x3);
    now += static_cast<std::int64_t>(kind) * 1000;
    switch (kind % 8) {
      case 0:
        client.OnBattleStarted(Result(protocol::Command::RaidBattleMatched, Decode<protocol::RaidBattleInfo>(bytes), code));
        break;
      case 1:
        client.OnPlayerChanged(Result(protocol::Command::RaidPlayerUpdated, Decode<protocol::RaidBattlePlayer>(bytes), code));
        break;
      case 2:
        client.OnFinishRoundEvent(
            Result(protocol::Command::RaidRoundFinished, Decode<protocol::RaidBattleFinishRoundEvent>(bytes), code));
        break;
      case 3:
        client.OnBattleFinished(Result(protocol::Command::RaidBattleUpdated, Decode<protocol::RaidBattleInfo>(bytes), code));
        break;
      case 4:
        client.OnBattleInfo(
            Result(protocol::Command::GetRaidBattleInfo, Decode<protocol::RaidBattleGetInfoResponse>(bytes), code));
        break;
      case 5:
        // The answer is dereferenced here, so a failed decode has to be skipped; the other cases
        // pass their payload on unchecked.
        if (const auto answer = Decode<protocol::RaidBattleFinishRoundResponse>(bytes)) {
          client.ApplyBattleInfo(answer->get_battle_info(), RaidClient::TimeOf(answer->get_cool_down_finish_time()));
        }
        break;
      case 6:
        client.LeaveBattle(code == 0);
        break;
      default:
        // The timer is set 0 to 255 past the current clock, so both a time already reached and one
        // still ahead are tried.
        client.SetCoolDownTimer(now + length);
        scheduler.Tick();
        break;
    }
    CheckBattle(client);
  }
  scheduler.Tick();
  client.ClearBattle();
  // Once the battle is cleared, nothing may remain scheduled, whatever the steps left pending.
  Check(scheduler.size() == 0);
  // The global outlives this call while now does not, so the lambdas must go before returning.
  OnlineServices::Current().raidBattleSources = {};
  return 0;
}
