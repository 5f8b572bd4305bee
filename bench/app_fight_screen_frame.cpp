// One fight-screen frame as `make run` plays it (the engine's frame plus the fight's tick, the
// first rules fight on the fight screen with both sides under the fight AI, headless, no
// picture), beside one tick of a headless running round (the reference in the same run). Each
// frame is timed from one tick's start to the next over the whole fight; counters: the median
// and 99th percentile of a frame, allocations per frame, and allocations per headless tick
// (the goal: none), the share of a steady round's frames that allocate (goal: at most 5 %), the raycasts of the pointer per frame and the walks over every live object per
// frame (both none while nothing moves). The frame's goal: a median of at most 50 microseconds.
#include <benchmark/benchmark.h>

#include "bench/allocation_count.h"
#include "bench/bench_fighters.h"
#include "bench/fight_frame.h"
#include "fight/controller/fight_controller.h"
#include "fight/controller/headless_presenter.h"
#include "foundation/random/random_utils.h"
#include "platform/engine/object.h"
#include "platform/ui/event_system.h"

namespace riposte::bench {
namespace {

struct FrameSample {
  double wall_us = 0.0;
  double cpu_us = 0.0;
  long allocations = 0;
  long raycasts = 0;
  long scans = 0;
};

long Raycasts() {
  auto events = engine::EventSystem::current();
  return events ? static_cast<long>(events->raycasts()) : 0;
}

std::vector<FrameSample>& Samples() {
  static std::vector<FrameSample> samples;
  return samples;
}

double Percentile(std::vector<double> v, double p) {
  if (v.empty()) return 0.0;
  std::sort(v.begin(), v.end());
  return v[std::min(v.size() - 1, static_cast<size_t>(p * static_cast<double>(v.size())))];
}

// Times the span between one tick's start and the next: that span is one frame of the fight screen.
class FrameTimer : public app::TickedControlHook {
 public:
  FrameTimer() { Samples().reserve(20000); }
  void RunControl(Fighter&, const std::function<void()>& own) override { own(); }
  void BeginTick(int32_t tick) override {
    const auto now = std::chrono::steady_clock::now();
    const double cpu = ThreadCpuMs();
    const long allocations = bench_support::allocations.load();
    if (tick > 0 && Samples().size() < Samples().capacity()) {
      Samples().push_back({std::chrono::duration<double, std::micro>(now - last_).count(),
                           (cpu - last_cpu_) * 1000.0, allocations - last_allocations_, Raycasts() - last_raycasts_,
                           static_cast<long>(engine::detail::ObjectScans()) - last_scans_});
    }
    last_raycasts_ = Raycasts();
    last_scans_ = static_cast<long>(engine::detail::ObjectScans());
    last_ = std::chrono::steady_clock::now();
    last_cpu_ = ThreadCpuMs();
    last_allocations_ = bench_support::allocations.load();
  }

 private:
  std::chrono::steady_clock::time_point last_;
  double last_cpu_ = 0.0;
  long last_allocations_ = 0;
  long last_raycasts_ = 0;
  long last_scans_ = 0;
};

// Plays the first rules fight on the fight screen as the runner does, timing its frames.
int PlayTimedFight() {
  return WithBootedRunner("riposte-bench-screen-frame", [] { return true; }, [](app::RunnerBoot&) {
    FrameTimer timer;
    std::string error;
    if (!app::PlayRulesFight(app::FirstRulesFightKey(), 1, error, &timer, nullptr, 0, false, false)) {
      std::fprintf(stderr, "the fight did not finish: %s\n", error.c_str());
      return 1;
    }
    return 0;
  });
}

// The frames of the fight, one per iteration, each iteration's time the frame's.
void BM_FightScreenFrame(benchmark::State& state) {
  const std::vector<FrameSample>& samples = Samples();
  size_t i = 0;
  for (auto _ : state) state.SetIterationTime(samples[i++ % samples.size()].wall_us / 1e6);
  std::vector<double> wall, cpu, allocations;
  double raycasts = 0.0, scans = 0.0, allocating_frames = 0.0;
  for (const FrameSample& s : samples) {
    wall.push_back(s.wall_us);
    cpu.push_back(s.cpu_us);
    allocations.push_back(static_cast<double>(s.allocations));
    raycasts += static_cast<double>(s.raycasts);
    scans += static_cast<double>(s.scans);
    allocating_frames += s.allocations > 0 ? 1.0 : 0.0;
  }
  const double n = samples.empty() ? 1.0 : static_cast<double>(samples.size());
  // A steady round's frames: all but the bursts that set a round or a screen up (a frame of 50
  // allocations or more) and the second after each. Goal: 95 % of them allocate nothing.
  constexpr long kBurst = 50;
  constexpr size_t kAfterBurst = 60;
  double steady = 0.0, steady_allocating = 0.0;
  size_t since_burst = kAfterBurst;
  for (const FrameSample& s : samples) {
    since_burst = s.allocations >= kBurst ? 0 : since_burst + 1;
    if (since_burst <= kAfterBurst) continue;
    steady += 1.0;
    steady_allocating += s.allocations > 0 ? 1.0 : 0.0;
  }
  state.counters["steady_frames"] = steady;
  state.counters["steady_frames_allocating_share"] = steady > 0 ? steady_allocating / steady : 0.0;
  state.counters["raycasts_per_frame"] = raycasts / n;
  state.counters["object_scans_per_frame"] = scans / n;
  state.counters["frames_allocating_share"] = allocating_frames / n;
  state.counters["p99_cpu_us"] = Percentile(cpu, 0.99);
  state.counters["frames"] = static_cast<double>(samples.size());
  state.counters["median_us"] = Percentile(wall, 0.5);
  state.counters["median_cpu_us"] = Percentile(cpu, 0.5);
  state.counters["p99_us"] = Percentile(wall, 0.99);
  state.counters["allocs_per_frame_median"] = Percentile(allocations, 0.5);
  double total = 0.0;
  for (double a : allocations) total += a;
  state.counters["allocs_per_frame_mean"] = allocations.empty() ? 0.0 : total / static_cast<double>(allocations.size());
  state.counters["goal_50us_met"] = Percentile(wall, 0.5) <= 50.0 ? 1.0 : 0.0;
}

// The reference: one tick of a headless running round, both fighters fighting.
void BM_HeadlessTickReference(benchmark::State& state) {
  RandomUtils::SetSeed(7);
  auto presenter = std::make_shared<HeadlessPresenter>();
  FightController controller{TwoRoundSetup(100000), PlainLoadout(true, 100.0f), {PlainLoadout(false, 100.0f)},
                             presenter};
  controller.SetupRound();
  for (int i = 0; i < 400 && !controller.IsFighting(); ++i) controller.Update();
  for (int i = 0; i < 600; ++i) controller.Update();  // past the first allocations of a round
  const long before = bench_support::allocations.load();
  for (auto _ : state) controller.Update();
  const long made = bench_support::allocations.load() - before;
  state.counters["allocs_per_tick"] = static_cast<double>(made) / static_cast<double>(state.iterations());
  state.counters["tick_us"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  controller.ExitFight();
}

}  // namespace
}  // namespace riposte::bench

BENCHMARK(riposte::bench::BM_HeadlessTickReference)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  const int code = riposte::bench::PlayTimedFight();
  if (code == 0 && !riposte::bench::Samples().empty()) {
    // One iteration per frame the fight played.
    benchmark::RegisterBenchmark("BM_FightScreenFrame", riposte::bench::BM_FightScreenFrame)
        ->UseManualTime()
        ->Unit(benchmark::kMicrosecond)
        ->Iterations(static_cast<benchmark::IterationCount>(riposte::bench::Samples().size()));
    benchmark::RunSpecifiedBenchmarks();
  }
  benchmark::Shutdown();
  return code;
}
