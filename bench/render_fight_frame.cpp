// One fight frame as the renderer draws it (ScreenCapture::RenderFrame) at the reference
// resolution, 1280 x 720, in the optimised build on one core: the frame of bench/fight_frame.h (the
// fight screen mid-round over the arena's large layers), beside the floor of filling the same
// frame with one colour. Counters: both medians, their ratio, and whether a 60 Hz frame's budget
// (16.7 ms) holds.
#include <benchmark/benchmark.h>

#include "bench/fight_frame.h"

namespace riposte::bench {
namespace {

constexpr double kFrameBudgetMs = 1000.0 / 60.0;

// Frame and floor in turn, each iteration timing one of each.
void BM_RenderFightFrame(benchmark::State& state) {
  std::vector<double> render, fill;
  engine::render::RgbaImage floor;
  std::uint8_t shade = 0;
  for (auto _ : state) {
    const double ms = TimedMs([] {
      auto image = engine::ScreenCapture::RenderFrame();
      benchmark::DoNotOptimize(image.pixels.data());
    });
    render.push_back(ms);
    state.SetIterationTime(ms / 1000.0);
    fill.push_back(TimedMs([&] {
      FillFrame(floor, ++shade);
      benchmark::DoNotOptimize(floor.pixels.data());
    }));
  }
  const double renderMs = MedianMs(render);
  const double fillMs = MedianMs(fill);
  state.counters["render_median_ms"] = renderMs;
  state.counters["fill_median_ms"] = fillMs;
  state.counters["ratio"] = fillMs > 0.0 ? renderMs / fillMs : 0.0;
  state.counters["fits_60hz"] = renderMs <= kFrameBudgetMs ? 1.0 : 0.0;
  state.counters["width"] = engine::Screen::width();
  state.counters["height"] = engine::Screen::height();
}
BENCHMARK(BM_RenderFightFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(60);

// The floor alone.
void BM_FillFrameWithOneColour(benchmark::State& state) {
  engine::render::RgbaImage floor;
  std::uint8_t shade = 0;
  for (auto _ : state) {
    FillFrame(floor, ++shade);
    benchmark::DoNotOptimize(floor.pixels.data());
  }
}
BENCHMARK(BM_FillFrameWithOneColour)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace riposte::bench

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  const int code = riposte::bench::RunAtFightFrame("riposte-bench-render", [] { return true; },
                                                   [] { benchmark::RunSpecifiedBenchmarks(); });
  benchmark::Shutdown();
  return code;
}
