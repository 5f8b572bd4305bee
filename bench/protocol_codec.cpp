// Encode and decode of a logged-in player and of a raid round report: our codec beside the code
// protoc generates from the same schema files, in the same run.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "game.pb.h"
#include "protocol/messages.h"
#include "protocol/protocol_serializer.h"

namespace {

using namespace riposte::protocol;

std::shared_ptr<CountableItem> Item(std::string name, int value) {
  auto item = std::make_shared<CountableItem>();
  item->set_name(std::move(name));
  item->set_value(value);
  return item;
}

std::shared_ptr<Timestamp> Time(std::int64_t ms) {
  auto t = std::make_shared<Timestamp>();
  t->set_value(ms);
  return t;
}

std::shared_ptr<Player> MakePlayer(int seed) {
  auto player = std::make_shared<Player>();
  auto pub = std::make_shared<PublicPlayer>();
  auto shorty = std::make_shared<ShortPlayer>();
  shorty->set_player_id(1000000 + seed);
  shorty->set_nickname("fighter#" + std::to_string(seed));
  shorty->set_display_name("Fighter " + std::to_string(seed));
  shorty->set_dan(12);
  shorty->set_status(PlayerStatus::ONLINE);
  shorty->set_clan_id(77);
  pub->set_short_player(shorty);
  pub->set_client_profile(Bytes(2048, 0x5A));
  pub->set_season_rating(1500);
  player->set_public_player(pub);
  player->set_last_battle_id(std::make_shared<RaidBattleId>());
  player->get_last_battle_id()->set_value(99);
  player->set_gems(350);
  for (int i = 0; i < 40; ++i)
    player->get_currencies().push_back(Item("currency_" + std::to_string(i), i * 10));
  for (int i = 0; i < 40; ++i)
    player->get_consumables().push_back(Item("potion_" + std::to_string(i), i));
  player->set_permissions(1);
  player->set_current_league_id(5);
  player->set_tutorial(50);
  auto quests = std::make_shared<DailyQuests>();
  quests->set_season_id(3);
  for (int i = 0; i < 10; ++i) {
    auto q = std::make_shared<DailyQuest>();
    q->set_id(i);
    q->set_start_time(Time(1700000000000LL + i));
    q->set_cur_progress(i);
    q->set_max_progress(10);
    auto loot = std::make_shared<Loot>();
    loot->set_loot_container_name("chest");
    loot->get_currencies().push_back(Item("gold", 100));
    loot->set_gems(5);
    q->set_loot(loot);
    quests->get_quests().push_back(q);
  }
  player->set_quests(quests);
  for (int i = 0; i < 20; ++i) player->get_received_gifts().push_back("gift_" + std::to_string(i));
  auto mute = std::make_shared<PlayerMute>();
  mute->set_type(ChatMessageType::COMMON);
  mute->set_millis(60000);
  player->get_mute_info().push_back(mute);
  return player;
}

ExtendedPlayer MakeExtendedPlayer() {
  ExtendedPlayer e;
  e.set_primary_player(MakePlayer(1));
  e.set_secondary_player(MakePlayer(2));
  e.set_primary_account(std::make_shared<Account>());
  e.get_primary_account()->set_login("device-login");
  e.get_primary_account()->set_authType(AuthType::DEVICE);
  auto league = std::make_shared<League>();
  league->set_current_season(std::make_shared<Season>());
  league->get_current_season()->set_season_id(4);
  league->get_current_season()->set_finish_time(Time(1700000000000LL));
  league->set_league_id(5);
  for (int i = 0; i < 100; ++i) {
    auto p = std::make_shared<LeaguePlayer>();
    p->set_player_id(2000000 + i);
    p->set_place(i + 1);
    p->set_rating(5000 - i * 7);
    p->set_prev_day_place(i % 7);
    league->get_players().push_back(p);
  }
  e.set_league(league);
  e.set_timestamp(Time(1700000000000LL));
  e.set_config_sign(Bytes(256, 0x11));
  e.set_prev_season_id(3);
  return e;
}

RaidBattleFinishRoundRequest MakeRoundReport() {
  RaidBattleFinishRoundRequest r;
  r.set_base_damage(12345);
  r.get_spent_consumables().push_back(Item("potion_heal", 1));
  r.set_missile_damage(301);
  for (int i = 0; i < 400; ++i) {
    auto hit = std::make_shared<Hit>();
    hit->set_frame(i * 9);
    hit->set_attack_interval_id(i % 37);
    hit->set_head(i % 3 == 0);
    hit->set_critical(i % 11 == 0);
    hit->set_last(i == 399);
    hit->set_damage(12.5f + static_cast<float>(i % 13));
    hit->get_perk_ids() = {i % 5, 100 + i % 9};
    hit->set_combo(i % 6);
    r.get_hits().push_back(hit);
  }
  for (int i = 0; i < 30; ++i) {
    auto perk = std::make_shared<Perk>();
    perk->set_perk_id(i);
    perk->set_start_frame(i * 100);
    r.get_triggered_perks().push_back(perk);
  }
  r.set_player_survived(true);
  r.set_style(3);
  return r;
}

template <class Ours>
void EncodeOurs(benchmark::State& state, const Ours& record) {
  std::size_t bytes = 0;
  for (auto _ : state) {
    Bytes out = ProtocolSerializer::Serialize(record);
    bytes = out.size();
    benchmark::DoNotOptimize(out.data());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
}

template <class Ours>
void DecodeOurs(benchmark::State& state, const Ours& record) {
  const Bytes in = ProtocolSerializer::Serialize(record);
  for (auto _ : state) {
    auto back = ProtocolSerializer::Deserialize<Ours>(in);
    benchmark::DoNotOptimize(back.get());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * in.size()));
}

template <class Ref, class Ours>
Ref ToReference(const Ours& record) {
  const Bytes in = ProtocolSerializer::Serialize(record);
  Ref ref;
  ref.ParsePartialFromArray(in.data(), static_cast<int>(in.size()));
  return ref;
}

template <class Ref>
void EncodeReference(benchmark::State& state, const Ref& ref) {
  std::size_t bytes = 0;
  for (auto _ : state) {
    std::string out = ref.SerializePartialAsString();
    bytes = out.size();
    benchmark::DoNotOptimize(out.data());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
}

template <class Ref>
void DecodeReference(benchmark::State& state, const Ref& ref) {
  const std::string in = ref.SerializePartialAsString();
  for (auto _ : state) {
    Ref back;
    back.ParsePartialFromString(in);
    benchmark::DoNotOptimize(&back);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * in.size()));
}

const ExtendedPlayer& Player() {
  static const ExtendedPlayer p = MakeExtendedPlayer();
  return p;
}
const RaidBattleFinishRoundRequest& Round() {
  static const RaidBattleFinishRoundRequest r = MakeRoundReport();
  return r;
}

void BM_ExtendedPlayer_Encode_Ours(benchmark::State& s) {
  EncodeOurs(s, Player());
}
void BM_ExtendedPlayer_Encode_Reference(benchmark::State& s) {
  EncodeReference(s, ToReference<wire::game::ExtendedPlayer>(Player()));
}
void BM_ExtendedPlayer_Decode_Ours(benchmark::State& s) {
  DecodeOurs(s, Player());
}
void BM_ExtendedPlayer_Decode_Reference(benchmark::State& s) {
  DecodeReference(s, ToReference<wire::game::ExtendedPlayer>(Player()));
}
void BM_RoundReport_Encode_Ours(benchmark::State& s) {
  EncodeOurs(s, Round());
}
void BM_RoundReport_Encode_Reference(benchmark::State& s) {
  EncodeReference(s, ToReference<wire::game::RaidBattleFinishRoundRequest>(Round()));
}
void BM_RoundReport_Decode_Ours(benchmark::State& s) {
  DecodeOurs(s, Round());
}
void BM_RoundReport_Decode_Reference(benchmark::State& s) {
  DecodeReference(s, ToReference<wire::game::RaidBattleFinishRoundRequest>(Round()));
}

BENCHMARK(BM_ExtendedPlayer_Encode_Ours);
BENCHMARK(BM_ExtendedPlayer_Encode_Reference);
BENCHMARK(BM_ExtendedPlayer_Decode_Ours);
BENCHMARK(BM_ExtendedPlayer_Decode_Reference);
BENCHMARK(BM_RoundReport_Encode_Ours);
BENCHMARK(BM_RoundReport_Encode_Reference);
BENCHMARK(BM_RoundReport_Decode_Ours);
BENCHMARK(BM_RoundReport_Decode_Reference);

}  // namespace
