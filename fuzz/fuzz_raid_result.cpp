// What the raid result runners read of the server and build for it: a won battle's finish answer,
// decoded from any bytes, gives the player's place and reward (a place within the list whenever
// the player is in it), and the round's numbers, whatever they are, give requests that name a
// consumable only when one was spent. Nothing may crash or hang.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "fuzz_decode.h"
#include "online/online_hosts.h"
#include "online/online_services.h"
#include "online/raids/raid_battle_info_util.h"
#include "online/raids/raid_client.h"
#include "online/raids/raid_result_requests.h"
#include "protocol/raid_messages.h"
#include "rules/raid_round_report.h"

using namespace riposte;
using riposte::fuzzing::Check;
using riposte::fuzzing::Decode;

namespace {

std::int32_t Int(std::span<const std::uint8_t> bytes, std::size_t at) {
  std::uint32_t value = 0;
  for (std::size_t i = 0; i < 4 && at + i < bytes.size(); ++i) value |= std::uint32_t{bytes[at + i]} << (8 * i);
  return static_cast<std::int32_t>(value);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  OnlineServices::Current().raidBattleSources = {
      [] { return std::int64_t{0}; }, [] { return std::int64_t{60000}; },
      [](std::int32_t) { return 0.0f; }, [] { return std::int64_t{7}; }};
  std::span<const std::uint8_t> all(data, size);
  // The first 13 bytes are the round's numbers, the rest the finish answer's battle.
  RaidRoundReport report;
  report.baseDamage = Int(all, 0);
  report.missileDamage = Int(all, 4);
  report.consumableCount = Int(all, 8);
  report.consumableName = size > 12 ? std::string(1, static_cast<char>(data[12])) : std::string();
  report.survived = size > 12 && (data[12] & 1) != 0;
  const auto round = RaidResultRequests::RoundReport(report);
  Check(round->get_spent_consumables().size() == (report.consumableCount > 0 ? 1u : 0u));
  Check(round->get_base_damage() == report.baseDamage && round->get_missile_damage() == report.missileDamage);
  const auto finish = RaidResultRequests::PlayerFinish(report, report.survived);
  Check(finish->get_spent_consumables().size() == round->get_spent_consumables().size());

  // The answer's battle, as the finish runner takes it from the answer.
  const auto decoded = Decode<protocol::RaidBattleInfo>(size > 13 ? all.subspan(13) : all.subspan(size));
  const protocol::RaidBattleInfo* battle = decoded.get();
  const RaidResultRequests::WonFinish read = RaidResultRequests::ReadWonFinish(battle);
  Check(read.place >= 0);
  if (battle) Check(read.place <= static_cast<std::int32_t>(battle->get_players().size()));
  if (read.reward) Check(read.place >= 1);
  OnlineServices::Current().raidBattleSources = {};
  return 0;
}
