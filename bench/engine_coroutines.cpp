// Cost of the per-frame coroutine passes with many routines alive, as in a busy screen.
#include <benchmark/benchmark.h>

#include <memory>

#include "platform/engine/coroutine_scheduler.h"

namespace {

// Drives the scheduler from a hand-set clock, so the timings cover its bookkeeping and not real
// waiting. EveryFrame routines are due on each frame, while Sleeper routines mostly stay parked;
// both loop forever, so the population stays constant during a run.
struct BenchClock : engine::SchedulerClock {
  double t = 0;
  int64_t f = 0;
  double time() override { return t; }
  double realtime() override { return t; }
  int64_t frame() override { return f; }
};

engine::Routine EveryFrame() {
  for (;;) co_yield nullptr;
}

engine::Routine Sleeper() {
  for (;;) co_yield engine::WaitForSeconds{3600.0f};
}

void BM_FramePass(benchmark::State& state) {
  const int stepping = static_cast<int>(state.range(0));
  const int sleeping = static_cast<int>(state.range(1));
  auto clock = std::make_shared<BenchClock>();
  engine::CoroutineScheduler scheduler;
  scheduler.SetClock(clock);
  for (int i = 0; i < stepping; ++i) scheduler.Start(nullptr, EveryFrame());
  for (int i = 0; i < sleeping; ++i) scheduler.Start(nullptr, Sleeper());
  for (auto _ : state) {
    ++clock->f;
    // At 1/60 s a frame, a 3600-second sleeper comes due after about 216000 iterations and then
    // waits again.
    clock->t += 1.0 / 60;
    scheduler.ResumeAfterUpdate();
    scheduler.ResumeEndOfFrame();
  }
  // Sleeping routines count as items too, so {10, 1000} reports 1010 per frame.
  state.SetItemsProcessed(state.iterations() * (stepping + sleeping));
}
BENCHMARK(BM_FramePass)->Args({100, 0})->Args({1000, 0})->Args({10, 1000});

void BM_StartAndFinish(benchmark::State& state) {
  engine::CoroutineScheduler scheduler;
  scheduler.SetClock(std::make_shared<BenchClock>());
  for (auto _ : state) {
    auto c = scheduler.Start(nullptr, EveryFrame());
    // The routine never ends by itself, so it has to be stopped here or routines would pile up
    // with each iteration.
    scheduler.Stop(nullptr, c);
    scheduler.ResumeEndOfFrame();
  }
}
BENCHMARK(BM_StartAndFinish);

}  // namespace
