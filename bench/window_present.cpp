// The window's whole frame, in the optimised build on one core: the frame of bench/fight_frame.h
// (the fight screen mid-round over the arena's large layers, 1280 x 720, the screen the window
// opens with) with the fighters moving, drawn by ScreenCapture::RenderFrame straight into the
// window's texture and shown (the window's own present: copy, present; SDL's offscreen driver, so
// no display is needed), beside the floor of the same window showing its texture filled with one
// colour. Goal: at most 6 ms median, so 60 frames a second hold with room. Counters: both medians on the wall clock and
// on the thread's processor clock, their ratios, and whether the goal holds on one core.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <memory>

#include "bench/fight_frame.h"
#include "platform/window/game_window.h"

namespace riposte::bench {
namespace {

constexpr double kGoalMs = 6.0;

engine::window::GameWindow* window = nullptr;

// The floor: the window's texture filled with one colour (a new shade each time, so nothing is
// skipped) and shown as the window shows a frame.
void FillAndShow(std::uint8_t shade) {
  const int w = engine::Screen::width(), h = engine::Screen::height();
  int32_t pitch = 0, order = 0;
  std::uint8_t* pixels = window->module().lock_frame(w, h, &pitch, &order);
  if (!pixels) return;
  std::memset(pixels, shade, static_cast<size_t>(pitch) * static_cast<size_t>(h));
  const engine::window::PixelRect r = engine::window::FitLetterbox(w, h, w, h);
  const RwRect rect{r.x, r.y, r.w, r.h};
  window->module().present(nullptr, w, h, &rect, nullptr, 0, 0);
}

// Frame and floor in turn, each iteration timing one of each.
void BM_FightFrameRenderAndPresent(benchmark::State& state) {
  std::vector<Timed> frames, floors;
  std::uint8_t shade = 0;
  float step = 4.0f;
  for (auto _ : state) {
    // A frame of play: the fighters moved four pixels since the last one (back and forth).
    NudgeFighters(step);
    step = -step;
    // The window's own way: the frame drawn straight into the texture that is shown.
    frames.push_back(TimedMs([&] { window->PresentFrame(); }));
    state.SetIterationTime(frames.back().wall_ms / 1000.0);
    floors.push_back(TimedMs([&] { FillAndShow(++shade); }));
  }
  std::map<std::string, double> counters;
  ReportMedians(counters, frames, floors);
  for (const auto& [name, value] : counters) state.counters[name] = value;
  state.counters["within_6ms"] = counters["frame_cpu_ms"] <= kGoalMs ? 1.0 : 0.0;
}
BENCHMARK(BM_FightFrameRenderAndPresent)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(60);

// The floor alone.
void BM_FillAndPresentFloor(benchmark::State& state) {
  std::uint8_t shade = 0;
  for (auto _ : state) FillAndShow(++shade);
}
BENCHMARK(BM_FillAndPresentFloor)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace riposte::bench

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  std::unique_ptr<engine::window::GameWindow> opened;
  const int code = riposte::bench::RunAtFightFrame(
      "riposte-bench-window",
      [&] {
        engine::window::WindowOptions w;
        w.width = riposte::bench::kReferenceWidth;
        w.height = riposte::bench::kReferenceHeight;
        w.paced = false;
        std::string error;
        opened = engine::window::GameWindow::Open(w, error);
        if (!opened) std::fprintf(stderr, "cannot open the offscreen window: %s\n", error.c_str());
        riposte::bench::window = opened.get();
        return opened != nullptr;
      },
      [] { benchmark::RunSpecifiedBenchmarks(); });
  riposte::bench::window = nullptr;
  opened.reset();
  benchmark::Shutdown();
  return code;
}
