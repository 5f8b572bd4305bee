// The fight frame the renderer's benchmarks draw (bench/render_fight_frame.cpp, the renderer alone;
// bench/window_present.cpp, the renderer and the window's present): the runner boots on a fresh
// home at the reference resolution, plays the first rules fight on the fight screen with both
// sides under the fight AI, and at a tick well inside the first round the frame stands still
// while the benchmarks draw it. Both programs draw this same frame beside the same floor (the
// frame filled with one colour), so their figures compare.
#pragma once

#include <algorithm>
#include <chrono>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <time.h>
#include <sstream>
#include <string>
#include <vector>

#include "app/input_replay.h"
#include "app/profile_host.h"
#include "app/rules_fight.h"
#include "app/runner.h"
#include "app/runner_options.h"
#include "app/ui_fight.h"
#include "fight/fighter/fighter.h"
#include "platform/engine/application.h"
#include "platform/engine/asset_files.h"
#include "platform/engine/atomic_file.h"
#include "platform/engine/camera.h"
#include "platform/engine/game_object.h"
#include "platform/engine/screen.h"
#include "platform/engine/sprite_renderer.h"
#include "platform/render/png_codec.h"
#include "platform/render/screen_capture.h"
#include "platform/ui/canvas.h"

namespace riposte::bench {

namespace fs = std::filesystem;

inline constexpr int kReferenceWidth = 1280;
inline constexpr int kReferenceHeight = 720;
inline constexpr int32_t kFightFrameTick = 600;

// The fighters' view roots at the standing frame (a benchmark moves them to draw a frame of play).
inline std::vector<engine::Ref<engine::GameObject>>& FighterViews() {
  static std::vector<engine::Ref<engine::GameObject>> views;
  return views;
}

// Moves every fighter's view sideways by `pixels` of the main camera's view, as a frame of play
// moves them.
inline void NudgeFighters(float pixels) {
  auto camera = engine::Camera::main();
  if (!camera) return;
  const float z = std::max(camera->nearClipPlane() + 1.0f, 10.0f);
  const float dx = camera->ScreenToWorldPoint({pixels, 0.0f, z}).x - camera->ScreenToWorldPoint({0.0f, 0.0f, z}).x;
  for (const auto& view : FighterViews()) {
    if (!view) continue;
    const engine::Vector3 p = view->transform()->localPosition();
    view->transform()->set_localPosition({p.x + dx, p.y, p.z});
  }
}

inline double MedianMs(std::vector<double> v) {
  if (v.empty()) return 0.0;
  std::sort(v.begin(), v.end());
  return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2.0;
}

// How long some work took: on the wall clock, and on this thread's processor clock (on a loaded
// machine the wall clock also counts the time the core ran other processes).
struct Timed {
  double wall_ms = 0.0;
  double cpu_ms = 0.0;
};

inline double ThreadCpuMs() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1000.0 + static_cast<double>(t.tv_nsec) / 1e6;
}

template <class Work>
Timed TimedMs(Work&& work) {
  const double cpu = ThreadCpuMs();
  const auto start = std::chrono::steady_clock::now();
  work();
  Timed out;
  out.wall_ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  out.cpu_ms = ThreadCpuMs() - cpu;
  return out;
}

// The medians of a frame and its floor, and their ratio, as counters.
inline void ReportMedians(std::map<std::string, double>& counters, const std::vector<Timed>& frames,
                          const std::vector<Timed>& floors) {
  std::vector<double> fw, fc, lw, lc;
  for (const Timed& t : frames) fw.push_back(t.wall_ms), fc.push_back(t.cpu_ms);
  for (const Timed& t : floors) lw.push_back(t.wall_ms), lc.push_back(t.cpu_ms);
  counters["frame_ms"] = MedianMs(fw);
  counters["frame_cpu_ms"] = MedianMs(fc);
  counters["floor_ms"] = MedianMs(lw);
  counters["floor_cpu_ms"] = MedianMs(lc);
  counters["ratio"] = counters["floor_ms"] > 0.0 ? counters["frame_ms"] / counters["floor_ms"] : 0.0;
  counters["cpu_ratio"] = counters["floor_cpu_ms"] > 0.0 ? counters["frame_cpu_ms"] / counters["floor_cpu_ms"] : 0.0;
}

// The floor: the frame filled with one colour (a new shade each time, so nothing is skipped).
inline void FillFrame(engine::render::RgbaImage& frame, std::uint8_t shade) {
  frame.width = engine::Screen::width();
  frame.height = engine::Screen::height();
  frame.pixels.assign(static_cast<size_t>(frame.width) * static_cast<size_t>(frame.height) * 4, shade);
}

namespace detail {

// The part of the screen a sprite renderer covers (its quad's box through the camera), 0 to 1.
inline float ScreenShare(const engine::SpriteRenderer& s, const engine::Camera& camera) {
  auto sprite = s.sprite();
  if (!sprite) return 0.0f;
  const float ppu = sprite->pixelsPerUnit() > 0.0f ? sprite->pixelsPerUnit() : 100.0f;
  const engine::Vector2 size =
      s.drawMode() == engine::SpriteDrawMode::Simple ? sprite->rect().size() / ppu : s.size();
  const engine::Matrix4x4 m = s.transform()->localToWorldMatrix();
  float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
  for (float fx : {-0.5f, 0.5f}) {
    for (float fy : {-0.5f, 0.5f}) {
      const engine::Vector3 p = camera.WorldToScreenPoint(m.MultiplyPoint3x4({fx * size.x, fy * size.y, 0.0f}));
      x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
    }
  }
  const float w = std::clamp(x1, 0.0f, static_cast<float>(engine::Screen::width())) -
                  std::clamp(x0, 0.0f, static_cast<float>(engine::Screen::width()));
  const float h = std::clamp(y1, 0.0f, static_cast<float>(engine::Screen::height())) -
                  std::clamp(y0, 0.0f, static_cast<float>(engine::Screen::height()));
  return w * h / (static_cast<float>(engine::Screen::width()) * static_cast<float>(engine::Screen::height()));
}

inline std::string ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

}  // namespace detail

// The arena's large layers as the dojo's file lays them out, when the scene draws none of its
// own (no sprite covering half the screen): its sky over the whole view, its floor along the
// bottom and a pillar at each side, with their pictures' alpha, under everything else the main
// camera sees. So the frame costs what it costs with the arena behind the fighters. Answers how
// many layers were added.
inline int AddArenaLayersWhenMissing(const fs::path& assets_dir) {
  auto camera = engine::Camera::main();
  if (!camera) return 0;
  int layer = 0, sorting_layer = INT_MAX, order = INT_MAX;
  for (const auto& r : engine::Object::FindObjectsOfType<engine::SpriteRenderer>()) {
    if (!r || !r->isVisible()) continue;
    if (detail::ScreenShare(*r, *camera) >= 0.5f) return 0;
    const int l = r->game_object()->layer();
    if (l >= 0 && l < 32 && ((camera->cullingMask() >> l) & 1) == 0) continue;
    layer = l;
    if (r->sortingLayerID() < sorting_layer || (r->sortingLayerID() == sorting_layer && r->sortingOrder() < order))
      sorting_layer = r->sortingLayerID(), order = r->sortingOrder();
  }
  if (sorting_layer == INT_MAX) sorting_layer = 0, order = 0;
  struct Layer {
    const char* file;
    float x0, y0, x1, y1;  // the part of the view, 0 to 1 from the bottom left
  };
  const Layer layers[] = {{"back.png", 0.0f, 0.0f, 1.0f, 1.0f},
                          {"floor.png", 0.0f, 0.0f, 1.0f, 0.22f},
                          {"pillar.png", 0.04f, 0.0f, 0.13f, 1.0f},
                          {"pillar.png", 0.87f, 0.0f, 0.96f, 1.0f}};
  const float depth = std::max(camera->nearClipPlane() + 1.0f, 10.0f);
  int added = 0;
  for (const Layer& l : layers) {
    const fs::path file = assets_dir / "arenas" / "dojo" / l.file;
    auto image = engine::asset_files::MakeImage(l.file, l.file, detail::ReadBytes(file), file.string());
    if (!image || !image->texture) continue;
    const float tw = static_cast<float>(image->texture->width());
    const float th = static_cast<float>(image->texture->height());
    auto sprite = engine::Sprite::Create(image->texture, engine::Rect(0, 0, tw, th), {0.5f, 0.5f}, 100.0f);
    const engine::Vector3 a = camera->ViewportToWorldPoint({l.x0, l.y0, depth});
    const engine::Vector3 b = camera->ViewportToWorldPoint({l.x1, l.y1, depth});
    auto go = engine::GameObject::Create(std::string("Bench arena ") + l.file);
    go->set_layer(layer);
    go->transform()->set_position((a + b) * 0.5f);
    go->transform()->set_rotation(camera->transform()->rotation());
    go->transform()->set_localScale(
        engine::Vector3(std::fabs(b.x - a.x) / (tw / 100.0f), std::fabs(b.y - a.y) / (th / 100.0f), 1.0f));
    auto renderer = go->AddComponent<engine::SpriteRenderer>();
    renderer->set_sprite(sprite);
    renderer->set_sortingLayerID(sorting_layer);
    renderer->set_sortingOrder(order - 100 + added);
    ++added;
  }
  return added;
}

// Boots the runner (the repository's assets) on a fresh home, runs `before_start` before the
// engine starts (where a window opens; false stops), starts it with the fight on the loader's
// canvas, as the runner plays it, and answers what `play` answers; the home goes after.
inline int WithBootedRunner(const char* home_name, const std::function<bool()>& before_start,
                            const std::function<int(riposte::app::RunnerBoot&)>& play) {
  using namespace riposte::app;
  const fs::path home = fs::temp_directory_path() / home_name;
  std::error_code ec;
  fs::remove_all(home, ec);
  RunnerOptions options;
  options.home_dir = home.string();
  options.paced = false;
  options.log_level = "error";
  int code = 0;
  {
    RunnerBoot boot(options);
    if (!before_start()) return 1;
    SetFirstScreenAfterStartup(false);
    boot.Start();
    std::string error;
    if (!boot.RunStartup(error)) {
      std::fprintf(stderr, "start-up: %s\n", error.c_str());
      return 1;
    }
    code = play(boot);
  }
  fs::remove_all(home, ec);
  return code;
}

// Plays the first rules fight on a booted runner (WithBootedRunner) and calls `at`
// at kFightFrameTick with the arena layers in place and the canvases updated, then quits; with
// `each_tick_before`, that is called at the start of every tick before it (the frames of play). With
// RIPOSTE_BENCH_PICTURE set, the frame is also written there as a PNG, to be looked at. Answers
// the process's exit code; the reason goes to stderr.
inline int RunAtFightFrame(const char* home_name, const std::function<bool()>& before_start,
                           const std::function<void()>& at,
                           const std::function<void(int32_t tick)>& each_tick_before = {}) {
  using namespace riposte::app;
  return WithBootedRunner(home_name, before_start, [&](RunnerBoot& boot) {
    class MidRound : public TickedControlHook {
     public:
      MidRound(const fs::path& assets, const std::function<void()>& at, const std::function<void(int32_t)>& each)
          : assets_(assets), at_(at), each_(each) {}
      void RunControl(Fighter& fighter, const std::function<void()>& own) override {
        own();
        if (auto view = fighter.GetViewRoot()) {
          auto& views = FighterViews();
          const bool known = std::any_of(views.begin(), views.end(), [&](const auto& v) { return v.get() == view.get(); });
          if (!known) views.push_back(view);
        }
      }
      void BeginTick(int32_t tick) override {
        if (tick < kFightFrameTick && each_) each_(tick);
        if (tick != kFightFrameTick) return;
        if (!UiFightScreen::Available()) std::fprintf(stderr, "the fight screen is not up\n");
        layers = AddArenaLayersWhenMissing(assets_);
        engine::Canvas::ForceUpdateCanvases();
        if (const char* picture = std::getenv("RIPOSTE_BENCH_PICTURE")) {
          std::string why;
          if (!engine::ScreenCapture::WriteScreenshot(picture, &why))
            std::fprintf(stderr, "the picture was not written: %s\n", why.c_str());
        }
        at_();
        ran = true;
        engine::Application::Quit();
      }
      bool ran = false;
      int layers = 0;

     private:
      fs::path assets_;
      std::function<void()> at_;
      std::function<void(int32_t)> each_;
    } hook(boot.assets_dir(), at, each_tick_before);
    std::string error;
    PlayRulesFight(FirstRulesFightKey(), 1, error, &hook);
    if (!hook.ran) {
      std::fprintf(stderr, "the fight did not reach tick %d: %s\n", kFightFrameTick, error.c_str());
      return 1;
    } else if (hook.layers > 0) {
      std::fprintf(stderr, "the arena drew no large layers of its own: %d of the dojo's were added under the scene\n",
                   hook.layers);
    }
    return 0;
  });
}

}  // namespace riposte::bench
