// The window's whole frame, in the optimised build on one core: the fight screen mid-round at
// 1280 x 720 (the screen the runner opens with) drawn by ScreenCapture::RenderFrame and shown
// through the window module (texture upload, scaled copy, present; SDL's offscreen driver, so
// no display is needed), beside the floor of the same window showing a frame filled with one
// colour. Goal: at most 8 ms median, so 60 frames a second hold with room.
//
// The fight is played by the runner up to tick 600 of its first round; the benchmarks run there,
// with the fight standing still, and the run then quits.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "app/input_replay.h"
#include "app/profile_host.h"
#include "app/rules_fight.h"
#include "app/runner.h"
#include "app/runner_options.h"
#include "app/ui_fight.h"
#include "platform/engine/application.h"
#include "platform/render/screen_capture.h"
#include "platform/window/game_window.h"

namespace riposte::app {
namespace {

namespace fs = std::filesystem;

engine::window::GameWindow* window = nullptr;

void Show(const engine::render::RgbaImage& frame) {
  const engine::window::PixelRect r = engine::window::FitLetterbox(frame.width, frame.height, frame.width, frame.height);
  const RwRect rect{r.x, r.y, r.w, r.h};
  window->module().present(frame.pixels.data(), frame.width, frame.height, &rect, nullptr, 0, 0);
}

void BM_FightFrameRenderAndPresent(benchmark::State& state) {
  for (auto _ : state) {
    const engine::render::RgbaImage frame = engine::ScreenCapture::RenderFrame();
    Show(frame);
    benchmark::DoNotOptimize(frame.pixels.data());
  }
}
BENCHMARK(BM_FightFrameRenderAndPresent)->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMillisecond);

void BM_FillAndPresentFloor(benchmark::State& state) {
  engine::render::RgbaImage frame;
  frame.width = 1280;
  frame.height = 720;
  uint8_t shade = 0;
  for (auto _ : state) {
    frame.pixels.assign(static_cast<size_t>(frame.width) * static_cast<size_t>(frame.height) * 4, ++shade);
    Show(frame);
    benchmark::DoNotOptimize(frame.pixels.data());
  }
}
BENCHMARK(BM_FillAndPresentFloor)->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMillisecond);

// Lets the fighters fight on their own; at the tick the benchmarks run.
class MidRound : public TickedControlHook {
 public:
  explicit MidRound(std::function<void()> at) : at_(std::move(at)) {}
  void RunControl(Fighter&, const std::function<void()>& own) override { own(); }
  void BeginTick(int32_t tick) override {
    if (tick != kTick) return;
    at_();
    ran = true;
    engine::Application::Quit();
  }
  static constexpr int32_t kTick = 600;
  bool ran = false;

 private:
  std::function<void()> at_;
};

int Run(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  const fs::path home = fs::temp_directory_path() / "riposte_bench_window";
  std::error_code ec;
  fs::remove_all(home, ec);
  RunnerOptions options;
  // No assets folder given: the repository's, as the runner takes it.
  options.home_dir = home.string();
  options.paced = false;
  options.log_level = "error";
  int code = 0;
  {
    RunnerBoot boot(options);
    engine::window::WindowOptions w;
    w.width = 1280;
    w.height = 720;
    w.paced = false;
    std::string error;
    auto opened = engine::window::GameWindow::Open(w, error);
    if (!opened) {
      std::fprintf(stderr, "cannot open the offscreen window: %s\n", error.c_str());
      return 1;
    }
    window = opened.get();
    // The fight plays on the loader's canvas, as the runner plays it.
    SetFirstScreenAfterStartup(false);
    boot.Start();
    if (!boot.RunStartup(error)) {
      std::fprintf(stderr, "start-up: %s\n", error.c_str());
      return 1;
    }
    MidRound hook([] {
      if (!UiFightScreen::Available()) std::fprintf(stderr, "the fight screen is not up\n");
      benchmark::RunSpecifiedBenchmarks();
    });
    PlayRulesFight(FirstRulesFightKey(), 1, error, &hook);
    if (!hook.ran) {
      std::fprintf(stderr, "the fight did not reach tick %d: %s\n", MidRound::kTick, error.c_str());
      code = 1;
    }
    window = nullptr;
  }
  fs::remove_all(home, ec);
  benchmark::Shutdown();
  return code;
}

}  // namespace
}  // namespace riposte::app

int main(int argc, char** argv) {
  return riposte::app::Run(argc, argv);
}
