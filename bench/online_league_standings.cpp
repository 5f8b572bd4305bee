// The league window's standings of 10,000 players rebuilt from the League message (rows in
// rating order with the own row first among its equals, dense places, the zones), beside the
// reference: sorting the same ratings alone.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <map>
#include <memory>
#include <random>
#include <vector>

#include "online/seasons/league_standings.h"

namespace riposte {
namespace {

namespace p = protocol;

constexpr int kPlayers = 10000;

// The input of both benchmarks: ratings repeats, in the same order, the ratings given to the
// league's players, so the reference sorts exactly the values that the rebuild has to order.
struct Fixture {
  p::League league;
  std::map<std::int64_t, std::shared_ptr<const p::ShortPlayer>> records;
  std::vector<std::int32_t> ratings;
  LeagueDef dan;

  Fixture() {
    // The fixed seed gives the same ratings on every run of a build. With 10,000 players on 3,001
    // possible ratings, ties are certain, so the handling of equals is exercised too.
    std::mt19937 random(7);
    std::uniform_int_distribution<int> rating(0, 3000);
    for (int i = 1; i <= kPlayers; ++i) {
      auto entry = std::make_shared<p::LeaguePlayer>();
      entry->set_player_id(i);
      entry->set_rating(rating(random));
      entry->set_prev_day_place(i % 97);
      ratings.push_back(entry->get_rating());
      league.get_players().push_back(entry);
      auto record = std::make_shared<p::ShortPlayer>();
      record->set_player_id(i);
      record->set_display_name(std::string("Player"));
      records[i] = record;
    }
    dan.promotionBound = 1;
    // Three zones, with bounds 3, 10 and 20; the last field is true for the first one only.
    for (int bound : {3, 10, 20}) dan.rewards[bound] = LeagueZone{bound, "zone", bound == 3};
  }
};

// Built on first use and const, so neither benchmark can alter what the other measures.
const Fixture& Shared() {
  static const Fixture fixture;
  return fixture;
}

void BM_LeagueStandingsRebuild(benchmark::State& state) {
  const Fixture& f = Shared();
  const auto find = [&f](std::int64_t id) -> std::shared_ptr<const p::ShortPlayer> {
    const auto it = f.records.find(id);
    return it == f.records.end() ? nullptr : it->second;
  };
  for (auto _ : state) {
    // The own player is id 5000, which is among the ids 1 to 10,000 made above.
    auto rows = LeagueStandings::BuildRows(f.league, find, kPlayers / 2, true);
    auto zones = LeagueStandings::BuildZones(rows, &f.dan);
    benchmark::DoNotOptimize(rows.data());
    benchmark::DoNotOptimize(zones.data());
  }
}
BENCHMARK(BM_LeagueStandingsRebuild)->Unit(benchmark::kMillisecond);

void BM_SortRatingsReference(benchmark::State& state) {
  const Fixture& f = Shared();
  for (auto _ : state) {
    // Copied anew in each pass, since sorting in place would leave later passes an already sorted
    // list. The copy counts in the time.
    std::vector<std::int32_t> ratings = f.ratings;
    std::stable_sort(ratings.begin(), ratings.end(), std::greater<>());
    benchmark::DoNotOptimize(ratings.data());
  }
}
BENCHMARK(BM_SortRatingsReference)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace riposte
