// Live engine objects after fights on the fight screen, as `make run` plays them: the count after
// the first fight and after the tenth beside the count after the hundredth. Nothing a fight makes
// may outlive it, so every frame's walk over the live objects stays the same size however long the
// game runs (goal: the hundredth equals the tenth). Between the first and the tenth the count
// grows only by the pictures of a won fight, loaded on first use and kept as assets are.
#include <benchmark/benchmark.h>

#include <cstdio>

#include "bench/fight_frame.h"
#include "platform/engine/object.h"
#include "rules/game_rules.h"

namespace riposte::bench {
namespace {

constexpr int kFights = 100;

struct Counts {
  double afterFirst = 0.0;
  double afterTenth = 0.0;
  double afterLast = 0.0;
  double seconds = 0.0;
};

Counts& Measured() {
  static Counts counts;
  return counts;
}

int PlayFights() {
  return WithBootedRunner("riposte-bench-live-objects", [] { return true; }, [](app::RunnerBoot&) {
    const auto start = std::chrono::steady_clock::now();
    for (int i = 1; i <= kFights; ++i) {
      // Energy would run out long before the hundredth fight.
      GameRules::RefillEnergy();
      std::string error;
      if (!app::PlayRulesFight(app::FirstRulesFightKey(), i, error, nullptr, nullptr, 0, false, false)) {
        std::fprintf(stderr, "fight %d did not finish: %s\n", i, error.c_str());
        return 1;
      }
      const double live = static_cast<double>(engine::detail::LiveObjects().size());
      if (i == 1) Measured().afterFirst = live;
      if (i == 10) Measured().afterTenth = live;
      if (i == kFights) Measured().afterLast = live;
    }
    Measured().seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return 0;
  });
}

void BM_LiveObjectsAfterFights(benchmark::State& state) {
  for (auto _ : state) {
    double last = Measured().afterLast;
    benchmark::DoNotOptimize(last);
  }
  state.counters["live_after_1"] = Measured().afterFirst;
  state.counters["live_after_10"] = Measured().afterTenth;
  state.counters["live_after_100"] = Measured().afterLast;
  state.counters["grown_after_10"] = Measured().afterLast - Measured().afterTenth;
  state.counters["goal_met"] = Measured().afterLast == Measured().afterTenth ? 1.0 : 0.0;
  state.counters["seconds_per_fight"] = Measured().seconds / kFights;
}

}  // namespace
}  // namespace riposte::bench

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  const int code = riposte::bench::PlayFights();
  if (code == 0) {
    benchmark::RegisterBenchmark("BM_LiveObjectsAfterFights", riposte::bench::BM_LiveObjectsAfterFights)->Iterations(1);
    benchmark::RunSpecifiedBenchmarks();
  }
  benchmark::Shutdown();
  return code;
}
