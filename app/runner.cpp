#include "app/runner.h"

#include <memory>

#include "app/placeholder_scene.h"
#include "content/config/content_sections.h"
#include "device/error_overlay.h"
#include "platform/engine/application.h"
#include "platform/engine/debug.h"
#include "platform/engine/engine_settings.h"
#include "platform/engine/hierarchy_dump.h"
#include "platform/engine/player_loop.h"
#include "platform/engine/resources.h"
#include "platform/engine/scene_manager.h"

namespace riposte::app {

void RegisterGameScenes() {
  if (!engine::SceneManager::IsRegistered(kPlaceholderSceneName)) {
    engine::SceneManager::RegisterScene(kPlaceholderSceneName, 0,
                                        [](engine::Scene) { BuildPlaceholderScene(); });
  }
}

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

  RegisterGameScenes();
  engine::EngineHost::Start();

  long long frames = 0;
  const long long limit = options.max_frames;
  if (options.dump_tree_frame) {
    long long until = *options.dump_tree_frame;
    if (limit > 0 && until > limit) until = limit;
    frames += engine::EngineHost::RunUntilQuit(until, options.paced);
    std::fprintf(out, "object tree at frame %lld:\n%s", frames,
                 engine::HierarchyDump::DescribeLoadedScenes().c_str());
    std::fflush(out);
  }
  if (!engine::Application::quitRequested() && (limit == 0 || frames < limit)) {
    frames += engine::EngineHost::RunUntilQuit(limit == 0 ? 0 : limit - frames, options.paced);
  }
  engine::EngineHost::Shutdown();
  engine::Debug::RemoveSink(console);
  std::fprintf(out, "ran %lld frames\n", frames);
  return 0;
}

}  // namespace riposte::app
