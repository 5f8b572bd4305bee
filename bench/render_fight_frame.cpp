// One fight frame as the renderer draws it (ScreenCapture::RenderFrame) at the reference
// resolution, 1280 x 720, in the optimised build on one core: the frame of bench/fight_frame.h (the
// fight screen mid-round over the arena's large layers) with the fighters moving, as a frame of
// play draws it (goal: 4 ms), the same frame still, and drawn whole from nothing kept, each beside
// the floor of filling the same frame with one colour. Counters: both medians on the wall clock
// and on the thread's processor clock, their ratios, whether a 60 Hz frame's budget (16.7 ms) and
// the 4 ms goal hold on one core, and the share of the frame drawn again. And the frames of a
// real fight, every tick of its first round drawn as it plays (BM_RenderPlayedFight): median and
// 99th percentile beside the floor, and the share of frames drawn whole.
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

// The frames of a real fight: every tick of the first round up to the standing frame drawn as
// play draws it (the fighters moving, the stage framing them), each beside the floor.
struct PlayedFrames {
  std::vector<Timed> frames, floors;
  std::vector<double> redrawn_share;
};

PlayedFrames& Played() {
  static PlayedFrames played;
  return played;
}

void DrawPlayedFrame(int32_t tick) {
  static engine::render::RgbaImage image, floor;
  static std::uint8_t shade = 0;
  if (tick < 2) return;  // the first frames draw the screen whole
  PlayedFrames& played = Played();
  played.frames.push_back(TimedMs([&] {
    engine::ScreenCapture::RenderFrame(image);
    benchmark::DoNotOptimize(image.pixels.data());
  }));
  const double pixels = static_cast<double>(engine::Screen::width()) * static_cast<double>(engine::Screen::height());
  played.redrawn_share.push_back(pixels > 0 ? static_cast<double>(engine::ScreenCapture::redrawnPixels()) / pixels : 0.0);
  played.floors.push_back(TimedMs([&] {
    FillFrame(floor, ++shade);
    benchmark::DoNotOptimize(floor.pixels.data());
  }));
}

double Percentile(std::vector<double> v, double p) {
  if (v.empty()) return 0.0;
  std::sort(v.begin(), v.end());
  return v[std::min(v.size() - 1, static_cast<size_t>(p * static_cast<double>(v.size())))];
}

// One iteration per frame the fight drew. Goal: a median within 10x the floor and a 99th
// percentile within 4 ms.
void BM_RenderPlayedFight(benchmark::State& state) {
  const PlayedFrames& played = Played();
  size_t i = 0;
  for (auto _ : state) state.SetIterationTime(played.frames[i++ % played.frames.size()].wall_ms / 1000.0);
  std::map<std::string, double> counters;
  ReportMedians(counters, played.frames, played.floors);
  for (const auto& [name, value] : counters) state.counters[name] = value;
  std::vector<double> wall, cpu;
  double whole = 0.0, share = 0.0;
  for (const Timed& t : played.frames) wall.push_back(t.wall_ms), cpu.push_back(t.cpu_ms);
  for (double r : played.redrawn_share) whole += r >= 0.999 ? 1.0 : 0.0, share += r;
  const double n = played.frames.empty() ? 1.0 : static_cast<double>(played.frames.size());
  state.counters["frames"] = static_cast<double>(played.frames.size());
  state.counters["p99_ms"] = Percentile(wall, 0.99);
  state.counters["p99_cpu_ms"] = Percentile(cpu, 0.99);
  state.counters["whole_frames_share"] = whole / n;
  state.counters["redrawn_share"] = share / n;
  state.counters["goal_median_10x_met"] = counters["cpu_ratio"] <= 10.0 ? 1.0 : 0.0;
  state.counters["goal_p99_4ms_met"] = Percentile(cpu, 0.99) <= 4.0 ? 1.0 : 0.0;
}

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
  const int code = riposte::bench::RunAtFightFrame(
      "riposte-bench-render", [] { return true; },
      [] {
        if (!riposte::bench::Played().frames.empty()) {
          benchmark::RegisterBenchmark("BM_RenderPlayedFight", riposte::bench::BM_RenderPlayedFight)
              ->UseManualTime()
              ->Unit(benchmark::kMillisecond)
              ->Iterations(static_cast<benchmark::IterationCount>(riposte::bench::Played().frames.size()));
        }
        benchmark::RunSpecifiedBenchmarks();
      },
      riposte::bench::DrawPlayedFrame);
  benchmark::Shutdown();
  return code;
}
