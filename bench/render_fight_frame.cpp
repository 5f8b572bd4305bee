// One fight frame as the renderer draws it (ScreenCapture::RenderFrame) at the reference
// resolution, 1280 x 720, in the optimised build on one core: the frame of bench/fight_frame.h (the
// fight screen mid-round over the arena's large layers), beside the floor of filling the same
// frame with one colour. Counters: both medians on the wall clock and on the thread's processor
// clock, their ratios, and whether a 60 Hz frame's budget (16.7 ms) holds on one core.
#include <benchmark/benchmark.h>

#include "bench/fight_frame.h"

namespace riposte::bench {
namespace {

constexpr double kFrameBudgetMs = 1000.0 / 60.0;

// Frame and floor in turn, each iteration timing one of each.
void BM_RenderFightFrame(benchmark::State& state) {
  std::vector<Timed> render, fill;
  engine::render::RgbaImage floor, image;
  std::uint8_t shade = 0;
  for (auto _ : state) {
    render.push_back(TimedMs([&] {
      engine::ScreenCapture::RenderFrame(image);
      benchmark::DoNotOptimize(image.pixels.data());
    }));
    state.SetIterationTime(render.back().wall_ms / 1000.0);
    fill.push_back(TimedMs([&] {
      FillFrame(floor, ++shade);
      benchmark::DoNotOptimize(floor.pixels.data());
    }));
  }
  std::map<std::string, double> counters;
  ReportMedians(counters, render, fill);
  for (const auto& [name, value] : counters) state.counters[name] = value;
  state.counters["fits_60hz"] = counters["frame_cpu_ms"] <= kFrameBudgetMs ? 1.0 : 0.0;
  // How many of the world's leading sprites the last frame took from the kept layers.
  state.counters["kept_world_items"] = static_cast<double>(engine::ScreenCapture::keptWorldItems());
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
