// The fight tick: one tick of a running round (both fighters fighting, the clock running), and
// a whole headless fight of two 60-second rounds on a seeded input script, beside the per-tick
// state checksum the runner computes every tick (the reference in the same run). The
// per-tick median is the aggregate of the repetitions; the goal is at most 10 microseconds.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "fight/controller/fight_controller.h"
#include "fight/controller/headless_fight.h"
#include "fight/controller/headless_presenter.h"
#include "fight/fight_checksum.h"
#include "fight/fighter/fighter.h"
#include "foundation/random/random_utils.h"

namespace riposte {
namespace {

LoadoutPtr Loadout(bool isPlayer) {
  auto loadout = std::make_shared<FighterLoadout>();
  loadout->isPlayer = isPlayer;
  loadout->autoControl = !isPlayer;
  loadout->maxHealth = 100.0f;
  loadout->ResetHealth();
  return loadout;
}

FightSetupPtr Setup(int roundSeconds) {
  auto setup = std::make_shared<FightSetup>();
  setup->SetKind(1);
  setup->roundCount = 2;
  setup->roundSeconds = roundSeconds;
  return setup;
}

// A controller in a running round: a round long enough never to end while measured.
struct RunningRound {
  std::shared_ptr<HeadlessPresenter> presenter = std::make_shared<HeadlessPresenter>();
  FightController controller{Setup(100000), Loadout(true), {Loadout(false)}, presenter};
  RunningRound() {
    controller.SetupRound();
    for (int i = 0; i < 400 && !controller.IsFighting(); ++i) controller.Update();
  }
  ~RunningRound() { controller.ExitFight(); }
};

void Script(FightController& c, int32_t tick) {
  Fighter* f = c.GetPlayerFighter();
  if (f == nullptr) return;
  if (tick % 7 == 0) f->PressControl(1 + (tick / 7) % 8);
  if (tick % 7 == 3) f->ReleaseControl(1 + (tick / 7) % 8);
}

void BM_FightTick(benchmark::State& state) {
  RandomUtils::SetSeed(7);
  RunningRound round;
  int32_t tick = 0;
  for (auto _ : state) {
    Script(round.controller, tick++);
    round.controller.Update();
  }
  state.counters["tick_us"] = benchmark::Counter(static_cast<double>(state.iterations()),
                                                 benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FightTick)->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);

// Reference: the state checksum of the same running round.
void BM_StateChecksum(benchmark::State& state) {
  RunningRound round;
  for (auto _ : state) benchmark::DoNotOptimize(FightStateChecksum(round.controller));
}
BENCHMARK(BM_StateChecksum)->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);

void BM_WholeHeadlessFight(benchmark::State& state) {
  int64_t ticks = 0;
  for (auto _ : state) {
    HeadlessFightOptions options;
    options.seed = 42;
    options.keepChecksums = false;
    options.input = Script;
    HeadlessFightResult result = RunHeadlessFight(Setup(60), Loadout(true), {Loadout(false)}, options);
    ticks += result.ticks;
    benchmark::DoNotOptimize(result.ticks);
  }
  state.counters["ticks"] = benchmark::Counter(static_cast<double>(ticks), benchmark::Counter::kAvgIterations);
  state.counters["tick_us"] =
      benchmark::Counter(static_cast<double>(ticks), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_WholeHeadlessFight)->Repetitions(3)->ReportAggregatesOnly(true)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace riposte
