// One picture of a fight as the screenshot renderer draws it, at the reference resolution
// (1280 x 720): the runner plays the first rules fight from a fresh home, and at a frame in the
// first round the frame is drawn again and again (the arena, the fighters and the fight screen's
// canvases, as they stand). Beside it, the same frame filled with one colour: the least a frame
// costs. The render benchmark reports both medians, their ratio and whether a 60 Hz frame's
// budget (16.7 ms) holds.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <vector>

#include "app/runner.h"
#include "app/runner_options.h"
#include "bench/fresh_process.h"
#include "platform/engine/frame_phases.h"
#include "platform/engine/screen.h"
#include "platform/render/raster.h"
#include "platform/render/screen_capture.h"
#include "platform/ui/canvas.h"

namespace riposte::app {
namespace {

namespace fs = std::filesystem;

// Start-up takes about 220 frames; this is well inside the first round.
constexpr long long kFightFrame = 700;
constexpr double kFrameBudgetMs = 1000.0 / 60.0;

double Median(std::vector<double> v) {
  if (v.empty()) return 0.0;
  std::sort(v.begin(), v.end());
  return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2.0;
}

template <class Draw>
double TimedMs(Draw&& draw) {
  const auto start = std::chrono::steady_clock::now();
  draw();
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

void FillOnce() {
  engine::render::Raster raster(engine::Screen::width(), engine::Screen::height(), engine::Color::black());
  raster.Fill(raster.FullClip(), engine::Color(0.2f, 0.3f, 0.5f, 1.0f));
  auto image = raster.ToImage();
  benchmark::DoNotOptimize(image.pixels.data());
}

void BM_RenderFightFrame(benchmark::State& state) {
  const fs::path home = fs::temp_directory_path() / "riposte-bench-render";
  bench::FreshProcess(home);
  RunnerOptions options;
  // No assets folder given: the runner's own, the repository's assets/.
  options.home_dir = home.string();
  options.paced = false;
  options.log_level = "error";
  options.fight_key = "campaign|first|f1";
  options.seed = 2;
  std::vector<double> render, fill;
  long long frames = 0;
  bool measured = false;
  const auto phase = engine::FramePhases::Add(engine::FramePoint::EndOfFrame, 2000, "render benchmark", [&] {
    if (++frames != kFightFrame) return;
    measured = true;
    engine::Canvas::ForceUpdateCanvases();
    for (auto _ : state) {
      const double ms = TimedMs([] {
        auto image = engine::ScreenCapture::RenderFrame();
        benchmark::DoNotOptimize(image.pixels.data());
      });
      render.push_back(ms);
      state.SetIterationTime(ms / 1000.0);
      fill.push_back(TimedMs(FillOnce));
    }
  });
  std::FILE* out = std::tmpfile();
  RunGame(options, out ? out : stdout);
  if (out) std::fclose(out);
  engine::FramePhases::Remove(phase);
  if (!measured) {
    state.SkipWithError("the fight ended before the frame to draw");
    return;
  }
  const double renderMs = Median(render);
  const double fillMs = Median(fill);
  state.counters["render_median_ms"] = renderMs;
  state.counters["fill_median_ms"] = fillMs;
  state.counters["ratio"] = fillMs > 0.0 ? renderMs / fillMs : 0.0;
  state.counters["fits_60hz"] = renderMs <= kFrameBudgetMs ? 1.0 : 0.0;
  state.counters["width"] = engine::Screen::width();
  state.counters["height"] = engine::Screen::height();
}
// One fight a run: the game plays once, and the frame is drawn 30 times at its frame.
BENCHMARK(BM_RenderFightFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(30);

// The reference alone: the frame filled with one colour.
void BM_FillFrameWithOneColour(benchmark::State& state) {
  for (auto _ : state) FillOnce();
  state.counters["width"] = engine::Screen::width();
  state.counters["height"] = engine::Screen::height();
}
BENCHMARK(BM_FillFrameWithOneColour)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace riposte::app

