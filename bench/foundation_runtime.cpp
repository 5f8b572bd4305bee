// Per-frame costs of the runtime services: the event hub's keyed dispatch and frame event with
// N listeners, and the job runner driving 1000 jobs.
#include <benchmark/benchmark.h>

#include <memory>

#include "foundation/event_hub.h"
#include "foundation/job_runner.h"
#include "platform/engine/player_loop.h"
#include "platform/engine/time.h"

namespace {

using riposte::EventHub;
using riposte::HubEvent;
using riposte::JobRunner;

// A fresh engine world on a manual clock.
std::shared_ptr<engine::ManualClock> FreshWorld() {
  // The reset comes first so that the new clock is installed in the fresh world. The caller keeps
  // the returned clock to move time on by hand.
  engine::EngineHost::ResetForTests();
  auto clock = std::make_shared<engine::ManualClock>();
  engine::Time::SetClock(clock);
  return clock;
}

void BM_EventHubDispatch(benchmark::State& state) {
  auto clock = FreshWorld();
  auto hub = EventHub::Create(true);
  const int n = static_cast<int>(state.range(0));
  // Supplies n distinct addresses as listener owners; the values are never read. The vector is
  // sized once, because growing it later would move the elements and leave the hub with stale
  // addresses.
  std::vector<int> owners(static_cast<size_t>(n));
  int64_t calls = 0;
  for (int i = 0; i < n; ++i) {
    hub->AddListener(EventHub::kTickKey, EventHub::Listener(&owners[static_cast<size_t>(i)],
                                                            [&calls](HubEvent&) { ++calls; }));
  }
  const riposte::DateTime now = riposte::DateTime::UnixEpoch(riposte::DateTimeKind::Utc);
  for (auto _ : state) hub->Dispatch(EventHub::kTickKey, now);
  benchmark::DoNotOptimize(calls);
  // Items are listener calls, so the rate shows the cost per listener at each of the four sizes.
  state.SetItemsProcessed(state.iterations() * n);
  engine::EngineHost::ResetForTests();
}
BENCHMARK(BM_EventHubDispatch)->Arg(1)->Arg(10)->Arg(100)->Arg(1000);

void BM_EventHubFrame(benchmark::State& state) {
  auto clock = FreshWorld();
  auto hub = EventHub::Create(true);
  hub->OnServerTimeMillis(0);  // the clock is known: the one-second tick is tested each frame
  const int n = static_cast<int>(state.range(0));
  std::vector<int> owners(static_cast<size_t>(n));
  float sum = 0;
  for (int i = 0; i < n; ++i) {
    hub->FrameUpdate().Add(&owners[static_cast<size_t>(i)], [&sum](float dt) { sum += dt; });
  }
  for (auto _ : state) {
    // Time is moved before the frame runs, so listeners see a step of 1/60 s.
    clock->Advance(1.0 / 60.0);
    engine::PlayerLoop::RunFrame();
  }
  benchmark::DoNotOptimize(sum);
  engine::EngineHost::ResetForTests();
}
// The run with no listeners gives the cost of the bare frame, to be subtracted from the others.
BENCHMARK(BM_EventHubFrame)->Arg(0)->Arg(10)->Arg(100)->Arg(1000);

// Never finishes by itself: it counts one step and yields on each resume. It keeps a reference to
// steps, so the counter must outlive every resume of the job.
engine::Routine EveryFrame(int64_t& steps) {
  while (true) {
    ++steps;
    co_yield nullptr;
  }
}

void BM_JobRunnerFrame(benchmark::State& state) {
  auto clock = FreshWorld();
  auto runner = JobRunner::Instance();
  const int n = static_cast<int>(state.range(0));
  int64_t steps = 0;
  for (int i = 0; i < n; ++i) runner->Add(EveryFrame(steps), false);
  for (auto _ : state) {
    clock->Advance(1.0 / 60.0);
    engine::PlayerLoop::RunFrame();
  }
  benchmark::DoNotOptimize(steps);
  // With 1,000 jobs, one frame counts as 1,000 items.
  state.SetItemsProcessed(state.iterations() * n);
  engine::EngineHost::ResetForTests();
}
BENCHMARK(BM_JobRunnerFrame)->Arg(1000);

}  // namespace
