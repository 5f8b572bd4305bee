// The online player state and the player cache, each beside its reference in the same run:
// applying a 50-currency player (the new-currency check against the held record and the three
// events, each with a handler) beside copying the record; the cache's Get of 1,000 ids of which
// half are cached (the cached records collected, the missing ids gathered for one request)
// beside 1,000 plain map lookups of the same ids. Goals: the apply within 25 times the copy (a
// copy shares the records; the apply reads every name), the Get within 4 times the lookups.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "online/online_services.h"
#include "online/online_players.h"
#include "online/player_state.h"

namespace {

using namespace riposte;
namespace p = protocol;

constexpr int kCurrencies = 50;
constexpr int kIds = 1000;

// A player with 50 currencies, every other one tracked; `round` changes the tracked amounts.
std::shared_ptr<p::Player> MakePlayer(int round) {
  auto shortPlayer = std::make_shared<p::ShortPlayer>();
  shortPlayer->set_player_id(1);
  shortPlayer->set_nickname(std::string("Bench#0001"));
  auto pub = std::make_shared<p::PublicPlayer>();
  pub->set_short_player(shortPlayer);
  auto player = std::make_shared<p::Player>();
  player->set_public_player(pub);
  player->set_gems(100);
  for (int i = 0; i < kCurrencies; ++i) {
    auto item = std::make_shared<p::CountableItem>();
    item->set_name((i % 2 ? std::string("event_currency_") : std::string("currency_")) +
                   std::to_string(i));
    item->set_value((i + round) % 3);
    player->get_currencies().push_back(std::move(item));
  }
  for (int i = 0; i < 3; ++i) {
    auto item = std::make_shared<p::CountableItem>();
    item->set_name("potion_" + std::to_string(i));
    item->set_value(i);
    player->get_consumables().push_back(std::move(item));
  }
  return player;
}

void BM_PlayerRecord_Copy(benchmark::State& state) {
  const auto records = std::vector{MakePlayer(0), MakePlayer(1)};
  std::size_t next = 0;
  for (auto _ : state) {
    auto copy = std::make_shared<p::Player>(*records[next++ & 1]);
    benchmark::DoNotOptimize(copy);
  }
}

void BM_PlayerState_Apply(benchmark::State& state) {
  auto playerState = std::make_shared<PlayerState>(
      [](std::string_view, const p::Message&, ResultHandler, std::any) { return -1; });
  OnlineServices::ResetForTests();
  OnlineServices::Current().makers.player = [playerState] { return playerState; };
  std::int64_t events = 0;
  PlayerState::CurrenciesChanged().Add(&events, [&events] { ++events; });
  PlayerState::ConsumablesChanged().Add(&events, [&events](const PlayerState::Items& items) {
    events += static_cast<std::int64_t>(items.size() > 0);
  });
  PlayerState::PlayerApplied().Add(&events, [&events] { ++events; });
  // Fresh records each time round, made outside the timing: the state keeps the one it is given.
  std::vector<std::shared_ptr<p::Player>> records;
  std::size_t next = 0;
  for (auto _ : state) {
    if (next == records.size()) {
      state.PauseTiming();
      records.clear();
      for (int i = 0; i < 256; ++i) records.push_back(MakePlayer(i));
      next = 0;
      state.ResumeTiming();
    }
    PlayerState::Apply(records[next++]);
  }
  PlayerState::CurrenciesChanged().RemoveAll(&events);
  PlayerState::ConsumablesChanged().RemoveAll(&events);
  PlayerState::PlayerApplied().RemoveAll(&events);
  if (events != 3 * static_cast<std::int64_t>(state.iterations()))
    state.SkipWithError("an event went missing");
  OnlineServices::ResetForTests();
}

// Ids 1 to 1000; the even ones are cached.
p::PlayerIds Ids() {
  p::PlayerIds ids;
  for (int i = 1; i <= kIds; ++i) ids.get_values().push_back(i);
  return ids;
}

void BM_PlainMap_Find1000HalfCached(benchmark::State& state) {
  std::map<std::int64_t, std::shared_ptr<const p::ShortPlayer>> players;
  for (int i = 2; i <= kIds; i += 2) players[i] = std::make_shared<p::ShortPlayer>();
  const p::PlayerIds ids = Ids();
  for (auto _ : state) {
    std::vector<std::shared_ptr<const p::ShortPlayer>> found;
    std::vector<std::int64_t> missing;
    for (const std::int64_t id : ids.get_values()) {
      const auto it = players.find(id);
      if (it == players.end()) {
        missing.push_back(id);
      } else {
        found.push_back(it->second);
      }
    }
    benchmark::DoNotOptimize(found);
    benchmark::DoNotOptimize(missing);
  }
}

void BM_OnlinePlayers_Get1000HalfCached(benchmark::State& state) {
  std::size_t sentIds = 0;
  // The request goes nowhere: the callback hears none at once, as offline.
  OnlinePlayers cache([&sentIds](const p::PlayerIds& ids, ResultHandler, std::any) {
    sentIds += ids.get_values().size();
    return -1;
  });
  for (int i = 2; i <= kIds; i += 2) {
    auto player = std::make_shared<p::ShortPlayer>();
    player->set_player_id(i);
    cache.Store(std::move(player));
  }
  const p::PlayerIds ids = Ids();
  std::int64_t heard = 0;
  const PlayersCallback callback(&heard,
                                 [&heard](std::shared_ptr<const p::ShortPlayers>) { ++heard; });
  for (auto _ : state) cache.Get(ids, callback);
  if (heard != static_cast<std::int64_t>(state.iterations()) || sentIds != heard * (kIds / 2)) {
    state.SkipWithError("a callback or an id went missing");
  }
}

BENCHMARK(BM_PlayerRecord_Copy);
BENCHMARK(BM_PlayerState_Apply);
BENCHMARK(BM_PlainMap_Find1000HalfCached);
BENCHMARK(BM_OnlinePlayers_Get1000HalfCached);

}  // namespace
