#include "app/runner.h"

#include <atomic>
#include <csignal>
#include <memory>
#include <string>

#include "app/game_scenes.h"
#include "app/pointer_script.h"
#include "app/screenshot_script.h"
#include "content/config/content_sections.h"
#include "core/services/main_thread_queue.h"
#include "core/startup/app_root.h"
#include "device/error_overlay.h"
#include "platform/engine/application.h"
#include "platform/engine/debug.h"
#include "platform/engine/engine_settings.h"
#include "platform/engine/frame_phases.h"
#include "platform/engine/hierarchy_dump.h"
#include "platform/engine/player_loop.h"
#include "platform/engine/resources.h"
#include "platform/engine/scene_manager.h"

namespace riposte::app {

namespace {
std::atomic<bool> stop_signalled{false};

extern "C" void OnStopSignal(int) {
  stop_signalled.store(true);
}

// SIGINT and SIGTERM ask for the normal quit at the end of the frame that is running, so
// OnApplicationQuit and the preferences flush still happen. The old handlers come back after.
class StopSignals {
 public:
  StopSignals() {
    stop_signalled.store(false);
    struct sigaction action {};
    action.sa_handler = &OnStopSignal;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, &old_int_);
    sigaction(SIGTERM, &action, &old_term_);
    phase_ = engine::FramePhases::Add(engine::FramePoint::EndOfFrame, 1000, "stop signal", [] {
      if (stop_signalled.exchange(false)) engine::Application::Quit();
    });
  }
  ~StopSignals() {
    engine::FramePhases::Remove(phase_);
    sigaction(SIGINT, &old_int_, nullptr);
    sigaction(SIGTERM, &old_term_, nullptr);
  }
  StopSignals(const StopSignals&) = delete;
  StopSignals& operator=(const StopSignals&) = delete;

 private:
  struct sigaction old_int_ {};
  struct sigaction old_term_ {};
  engine::FramePhases::Id phase_ = 0;
};
}  // namespace

int RunGame(const RunnerOptions& options, std::FILE* out) {
  auto& settings = engine::EngineSettings::Current();
  settings.data_path = options.assets_dir.empty() ? RIPOSTE_DEFAULT_ASSETS : options.assets_dir;
  if (!options.home_dir.empty()) settings.home_folder = options.home_dir;
  if (options.platform) settings.platform = static_cast<engine::RuntimePlatform>(*options.platform);
  settings.command_line_args = options.command_line;
  engine::Resources::SetRoot(settings.data_path);

  auto level = engine::ConsoleLogSink::ParseLevel(options.log_level).value_or(engine::LogType::Log);
  auto console = std::make_shared<engine::ConsoleLogSink>(level, stderr);
  engine::Debug::AddSink(console);
  ErrorOverlay::Install();
  ContentSections::Install();

  StopSignals stop_signals;
  PointerScript pointer_script(options.pointer_actions);
  ScreenshotScript screenshots(options.screenshots);
  RegisterGameScenes();
  InstallGameServices();
  engine::EngineHost::Start();
  MainThreadQueue::EnsureCreated();
  screenshots.Start();

  long long frames = 0;
  const long long limit = options.max_frames;
  if (options.dump_tree_frame) {
    long long until = *options.dump_tree_frame;
    if (limit > 0 && until > limit) until = limit;
    // Frame 0 is the tree as Start left it (RunUntilQuit(0) would never end).
    if (until > 0) frames += engine::EngineHost::RunUntilQuit(until, options.paced);
    const std::string text = "object tree at frame " + std::to_string(frames) + ":\n" +
                             engine::HierarchyDump::DescribeLoadedScenes();
    std::fputs(text.c_str(), out);
    std::fflush(out);
  }
  if (!engine::Application::quitRequested() && (limit == 0 || frames < limit)) {
    frames += engine::EngineHost::RunUntilQuit(limit == 0 ? 0 : limit - frames, options.paced);
  }
  screenshots.Finish();
  engine::EngineHost::Shutdown();
  engine::Debug::RemoveSink(console);
  std::fputs(("ran " + std::to_string(frames) + " frames\n").c_str(), out);
  if (AppRoot::Terminated()) {
    std::fputs(("the game ended: " + AppRoot::TerminateReason() + "\n").c_str(), out);
    return 1;
  }
  return 0;
}

}  // namespace riposte::app
