// One fight frame as the renderer draws it (ScreenCapture::RenderFrame) at the reference
// resolution, 1280 x 720, in the optimised build on one core: the frame of bench/fight_frame.h (the
// fight screen mid-round over the arena's large layers) with the fighters moving, as a frame of
// play draws it (goal: 4 ms), the same frame still, and drawn whole from nothing kept, each beside
// the floor of filling the same frame with one colour. Counters: both medians on the wall clock
// and on the thread's processor clock, their ratios, whether a 60 Hz frame's budget (16.7 ms) and
// the 4 ms goal hold on one core, and the share of the frame drawn again.
#include <benchmark/benchmark.h>

#include "bench/fight_frame.h"

namespace riposte::bench {
namespace {

constexpr double kFrameBudgetMs = 1000.0 / 60.0;

// Frame and floor in turn, each iteration timing one of each; `change` runs before each frame,
// untimed.
template <class Change>
void RenderBesideFloor(benchmark::State& state, Change&& change) {
  std::vector<Timed> render, fill;
  engine::render::RgbaImage floor, image;
  std::uint8_t shade = 0;
  double redrawn = 0.0;
  for (auto _ : state) {
    change();
    render.push_back(TimedMs([&] {
      engine::ScreenCapture::RenderFrame(image);
      benchmark::DoNotOptimize(image.pixels.data());
    }));
    state.SetIterationTime(render.back().wall_ms / 1000.0);
    redrawn += static_cast<double>(engine::ScreenCapture::redrawnPixels());
    fill.push_back(TimedMs([&] {
      FillFrame(floor, ++shade);
      benchmark::DoNotOptimize(floor.pixels.data());
    }));
  }
  std::map<std::string, double> counters;
  ReportMedians(counters, render, fill);
  for (const auto& [name, value] : counters) state.counters[name] = value;
  state.counters["fits_60hz"] = counters["frame_cpu_ms"] <= kFrameBudgetMs ? 1.0 : 0.0;
  state.counters["within_4ms"] = counters["frame_cpu_ms"] <= 4.0 ? 1.0 : 0.0;
  // How many of the world's leading sprites the last frame took from the kept layers, and the
  // share of the frame's pixels drawn again, on average.
  state.counters["kept_world_items"] = static_cast<double>(engine::ScreenCapture::keptWorldItems());
  const double pixels = static_cast<double>(engine::Screen::width()) * static_cast<double>(engine::Screen::height());
  state.counters["redrawn_share"] = pixels > 0.0 ? redrawn / static_cast<double>(render.size()) / pixels : 0.0;
  state.counters["width"] = engine::Screen::width();
  state.counters["height"] = engine::Screen::height();
}

// A frame of play: the fighters moved four pixels since the last frame (back and forth).
void BM_RenderFightFrame(benchmark::State& state) {
  float step = 4.0f;
  RenderBesideFloor(state, [&] {
    NudgeFighters(step);
    step = -step;
  });
}
BENCHMARK(BM_RenderFightFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(60);

// The same frame again, nothing moved (a paused fight).
void BM_RenderStillFightFrame(benchmark::State& state) {
  RenderBesideFloor(state, [] {});
}
BENCHMARK(BM_RenderStillFightFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(60);

// The frame drawn whole, from nothing kept (the first frame of a screen).
void BM_RenderFightFrameWhole(benchmark::State& state) {
  RenderBesideFloor(state, [] { engine::ScreenCapture::ForgetKeptLayers(); });
}
BENCHMARK(BM_RenderFightFrameWhole)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(60);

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
