// The level power of an attack (20 stat entries, 5 level rules) and curved stat reads, each beside
// a plain loop of the same arithmetic as the reference; allocations per call are counted.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <map>
#include <new>
#include <string>
#include <vector>

#include "bench/allocation_count.h"
#include "content/rules/stat_table.h"
#include "rules/game_rules.h"

namespace {

using riposte::GameRules;
using riposte::LevelPowerSide;
using riposte::LevelRule;

// A side backed by a plain map, so a benchmark can set its stats and rules directly. A stat that
// was not set reads as 0, which is the case for every stat of the fixture's defender.
class Side : public LevelPowerSide {
 public:
  float StatValue(const std::string& stat) const override {
    auto it = stats.find(stat);
    return it == stats.end() ? 0.0f : it->second;
  }
  int GetLevel() const override { return 1; }
  const std::vector<LevelRule>& GetLevelRules() const override { return rules; }
  std::map<std::string, float, std::less<>> stats;
  std::vector<LevelRule> rules;
};

// Fills both the sides and the rules' shared tables. For stat7 the attacker holds 7, the base
// value is 7 % 3 = 1 and the entry's bonus is 3.5.
struct Fixture {
  Side attacker;
  Side defender;
  GameRules::StatEntries entries;
  Fixture() {
    GameRules::SetLevelScale(10.0f);
    for (int i = 0; i < 20; ++i) {
      const std::string name = "stat" + std::to_string(i);
      attacker.stats[name] = static_cast<float>(i);
      GameRules::StatBaseValues().Values.Set(name, i % 3, false);
      entries.emplace_back(name, 0.5f * static_cast<float>(i));
    }
    for (int i = 0; i < 5; ++i) defender.rules.push_back({0.2f * i, 1.0f * i, 1, 2});
  }
};

// Built on the first call and kept for the process, so the level power benchmark and its plain
// loop work on the same inputs whichever runs first.
Fixture& F() {
  static Fixture fixture;
  return fixture;
}

void BM_ComputeLevelPower(benchmark::State& state) {
  Fixture& f = F();
  // Read after the fixture exists, so its allocations are not counted. The difference is divided
  // by the iterations to give a figure per call.
  const long before = bench_support::allocations.load();
  for (auto _ : state) {
    benchmark::DoNotOptimize(
        GameRules::ComputeLevelPower(true, &f.attacker, &f.defender, f.entries, "stat0"));
  }
  state.counters["allocs/call"] = static_cast<double>(bench_support::allocations.load() - before) /
                                  static_cast<double>(state.iterations());
}
BENCHMARK(BM_ComputeLevelPower);

// Reference: the same terms over pre-looked-up arrays, no lookups and no rule filtering.
void BM_LevelPowerPlainLoop(benchmark::State& state) {
  Fixture& f = F();
  std::vector<float> t, w, v;
  for (const auto& [name, bonus] : f.entries) {
    t.push_back(f.attacker.StatValue(name));
    w.push_back(GameRules::GetStatBaseValue(name));
    v.push_back(bonus);
  }
  // Each stat takes its lowest term over the rules, and the highest of those is the result. For
  // stat19 the base is 1 and bonus plus stat is 28.5, so a rule of weight 0.8 and offset 4 gives
  // 0.8 + 5.7 - 4 = 2.5. If that were the best, the power would be 2 to the 0.25, about 1.19. The
  // divisor 10 is the level scale the fixture sets, and the two must change together.
  for (auto _ : state) {
    float best = -3.4e38f;
    for (size_t i = 0; i < t.size(); ++i) {
      // Starts near the top of the float range so that the first rule replaces it; best starts
      // near the bottom for the same reason.
      float d = 3.4e38f;
      for (const LevelRule& rule : f.defender.rules) {
        d = std::min(d, w[i] * rule.weight + (v[i] + t[i]) * (1.0f - rule.weight) - rule.offset);
      }
      best = std::max(best, d);
    }
    benchmark::DoNotOptimize(std::exp2(best / 10.0f));
  }
}
BENCHMARK(BM_LevelPowerPlainLoop);

void BM_StatTableApplyCurved(benchmark::State& state) {
  // These two settings are shared rule state, not part of the table, so they are set before the
  // timed reads and stay set afterwards.
  riposte::RuleState::SetStatDefinitions({{"focus", "power", 100.0f}});
  riposte::RuleState::GetStatCurveSettings() = {20.0f, 10};
  riposte::StatTable table;
  table.Set("focus", 90, false);
  table.Set("power", 7, false);
  // Thirty further names bring the table to 32 entries, the size of the map in the reference
  // lookup.
  for (int i = 0; i < 30; ++i) table.Set("s" + std::to_string(i), i, false);
  const long before = bench_support::allocations.load();
  for (auto _ : state) {
    // Declared inside the loop so that each pass starts from 0 and not from the result of the last
    // one.
    int32_t value = 0;
    benchmark::DoNotOptimize(table.Apply("focus", value, true, true));
    benchmark::DoNotOptimize(value);
  }
  state.counters["allocs/call"] = static_cast<double>(bench_support::allocations.load() - before) /
                                  static_cast<double>(state.iterations());
}
BENCHMARK(BM_StatTableApplyCurved);

// Reference: one lookup in a plain ordered map of the same size.
void BM_PlainMapLookup(benchmark::State& state) {
  std::map<std::string, int32_t, std::less<>> table{{"focus", 90}, {"power", 7}};
  for (int i = 0; i < 30; ++i) table["s" + std::to_string(i)] = i;
  for (auto _ : state) {
    // The map's std::less<> lets it search by string_view without building a std::string key. The
    // result is used unchecked because "focus" is put in when the map is made.
    auto it = table.find(std::string_view("focus"));
    benchmark::DoNotOptimize(it->second);
  }
}
BENCHMARK(BM_PlainMapLookup);

}  // namespace

BENCHMARK_MAIN();
