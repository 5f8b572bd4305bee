// A rating push in a 50-member clan through the clan manager (the member found, the weighted
// rating recalculated over the members ordered by rating, the clan-changed notification raised
// to a listener), beside decoding the same push from its wire bytes, in the same run. Goal: the
// push handled within 20 times its decode.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "core/services/game_content.h"
#include "online/online_services.h"
#include "data/content_service.h"
#include "data/content_tables.h"
#include "online/clans/clan_manager.h"
#include "online/session/push_registry.h"
#include "protocol/clan_messages.h"
#include "protocol/command_table.h"
#include "protocol/protocol_serializer.h"

namespace {

using namespace riposte;
namespace p = protocol;

constexpr int kMembers = 50;

std::shared_ptr<p::Clan> MakeClan() {
  auto clan = std::make_shared<p::Clan>();
  clan->set_clan_id(40);
  clan->set_name("Wolves");
  for (int i = 0; i < kMembers; ++i) {
    auto member = std::make_shared<p::ClanMember>();
    member->set_player_id(1000 + i);
    member->set_role(p::ClanRole::NOVICE);
    member->set_rating((i * 37) % 500);
    member->set_display_name("Member" + std::to_string(i));
    clan->get_members().push_back(std::move(member));
  }
  return clan;
}

std::vector<std::uint8_t> PushBytes(std::int32_t rating) {
  p::ClanMemberRatingEvent push;
  push.set_member_id(1000 + kMembers / 2);
  push.set_new_rating(rating);
  return p::ProtocolSerializer::Serialize(push);
}

void BM_ClanRating_Decode(benchmark::State& state) {
  const std::vector<std::uint8_t> bytes = PushBytes(321);
  for (auto _ : state) {
    auto push = p::ProtocolSerializer::Deserialize<p::ClanMemberRatingEvent>(bytes);
    benchmark::DoNotOptimize(push);
  }
}

void BM_ClanRating_PushRecalculated(benchmark::State& state) {
  p::CommandTypeRegistry::RegisterAll();
  OnlineServices::ResetForTests();
  auto settings = std::make_shared<ClanSettings>();
  settings->coefficients = {{1, {1, 1.0f}}, {2, {2, 0.5f}}, {3, {3, 0.25f}}};
  GameContent::Service()->SetClanSettings(settings);
  ClanManager::Sources sources;
  sources.fetchPlayers = [](const p::PlayerIds&, std::function<void()> then) { then(); };
  ClanManager clans(sources);
  PushRegistry pushes;
  clans.RegisterPushes(pushes);
  clans.SetOwnClan(MakeClan());
  std::int64_t heard = 0;
  clans.OwnClanChanged.Add(&heard, [&heard](std::shared_ptr<p::Clan> clan) { heard += clan->get_clan_rating(); });
  // Two ratings in turn, so every push changes the order.
  const std::vector<std::shared_ptr<p::Message>> payloads = {
      p::ProtocolSerializer::Deserialize<p::ClanMemberRatingEvent>(PushBytes(5)),
      p::ProtocolSerializer::Deserialize<p::ClanMemberRatingEvent>(PushBytes(480))};
  std::size_t next = 0;
  for (auto _ : state) {
    pushes.Dispatch(p::Command::ClanMemberRatingChanged,
                    RequestResult(std::string(p::Command::ClanMemberRatingChanged), payloads[next++ & 1], 0,
                                  std::nullopt, 0, {}));
  }
  benchmark::DoNotOptimize(heard);
  OnlineServices::ResetForTests();
}

BENCHMARK(BM_ClanRating_Decode);
BENCHMARK(BM_ClanRating_PushRecalculated);

}  // namespace

BENCHMARK_MAIN();
