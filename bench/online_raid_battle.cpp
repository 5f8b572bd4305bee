// A 100-player raid battle info applied to the raid client with every player's place read,
// beside decoding the same battle from its wire bytes, in the same run. The apply merges into
// a held battle of the same id (the usual case: a round's answer), then reads the places of all
// 100 players. Goal: apply with places within 3 times the decode.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "online/online_services.h"
#include "online/online_players.h"
#include "online/raids/raid_battle_info_util.h"
#include "online/raids/raid_client.h"
#include "online/raids/server_time_scheduler.h"
#include "protocol/protocol_serializer.h"
#include "protocol/raid_messages.h"

namespace {

using namespace riposte;
namespace p = protocol;

constexpr int kPlayers = 100;

std::shared_ptr<p::RaidBattleInfo> MakeBattle(int round) {
  auto info = std::make_shared<p::RaidBattleInfo>();
  info->set_battle_id(42);
  auto boss = std::make_shared<p::RaidBoss>();
  boss->set_boss_id(3);
  boss->set_cur_hp(50000 - round);
  boss->set_max_hp(100000);
  info->set_boss(boss);
  auto start = std::make_shared<p::Timestamp>();
  start->set_value(0);
  info->set_start_time(start);
  info->set_max_duration_ms(3600000);
  for (int i = 0; i < kPlayers; ++i) {
    auto player = std::make_shared<p::RaidBattlePlayer>();
    player->set_player_id(1000 + i);
    // Groups of equal damage, so places are shared.
    player->set_damage_done((i / 3) * 10 + round);
    player->set_status(p::RaidPlayerStatus::IN_RAID);
    player->set_started(true);
    info->get_players().push_back(std::move(player));
  }
  return info;
}

std::vector<std::uint8_t> Bytes(const p::RaidBattleInfo& info) { return p::ProtocolSerializer::Serialize(info); }

void BM_RaidBattle_Decode(benchmark::State& state) {
  const std::vector<std::uint8_t> bytes = Bytes(*MakeBattle(1));
  for (auto _ : state) {
    auto info = p::ProtocolSerializer::Deserialize<p::RaidBattleInfo>(bytes);
    benchmark::DoNotOptimize(info);
  }
}

void BM_RaidBattle_ApplyWithPlaces(benchmark::State& state) {
  std::int64_t now = 1000;
  ServerTimeScheduler scheduler([&now] { return now; });
  OnlineServices::Current().raidBattleSources = {
      [&now] { return now; }, [] { return std::int64_t{60000}; }, [](std::int32_t) { return 0.0f; },
      [] { return std::int64_t{1000}; }};
  // No player cache: the names it would load are not what is measured.
  OnlineServices::ResetForTests();
  OnlineServices::Current().makers.players = [] { return std::shared_ptr<OnlinePlayers>(); };
  RaidClient client;
  RaidClient::Sources sources;
  sources.scheduler = [&scheduler] { return &scheduler; };
  client.SetSources(sources);
  client.ApplyBattleInfo(MakeBattle(0), std::nullopt);
  const std::vector<std::shared_ptr<p::RaidBattleInfo>> answers = {MakeBattle(1), MakeBattle(2)};
  std::size_t next = 0;
  std::int64_t places = 0;
  for (auto _ : state) {
    client.ApplyBattleInfo(answers[next++ & 1], std::nullopt);
    for (std::int32_t place : RaidClient::GetPlaces(client.Battle()->get_players())) places += place;
  }
  benchmark::DoNotOptimize(places);
  OnlineServices::Current().raidBattleSources = {};
}

BENCHMARK(BM_RaidBattle_Decode);
BENCHMARK(BM_RaidBattle_ApplyWithPlaces);

}  // namespace

BENCHMARK_MAIN();
