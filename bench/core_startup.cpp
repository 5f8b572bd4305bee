// The start-up from EngineHost::Start to the profile load over the built-in data set of assets/,
// unpaced: the loader scene, the seven tasks and the staged actions, one frame at a time. Each
// run starts from a fresh process state in a home folder of its own. Reported: time per start-up
// and the frames it took (the pipeline's own frame cost is fixed by its design, about 45 frames).
#include <benchmark/benchmark.h>

#include <filesystem>

#include "base/file_paths.h"
#include "base/switch_flags.h"
#include "core/screens/core_screen_services.h"
#include "core/screens/screen_ids.h"
#include "core/screens/screen_manager.h"
#include "core/sound/sound_facade.h"
#include "core/startup/app_root.h"
#include "core/startup/loader_scene.h"
#include "core/startup/startup_state.h"
#include "core/startup/startup_tasks.h"
#include "data/config_loader.h"
#include "data/game_constants.h"
#include "data/move_lookup.h"
#include "data/settings_reader.h"
#include "device/device_info.h"
#include "device/sound_engine.h"
#include "generic/generic_hosts.h"
#include "platform/engine/debug.h"
#include "platform/engine/engine_settings.h"
#include "platform/engine/player_loop.h"
#include "platform/engine/resources.h"
#include "platform/engine/scene_manager.h"
#include "storage/damaged_files.h"
#include "storage/local_storage.h"
#include "bench_assets.h"

namespace riposte {
namespace {

namespace fs = std::filesystem;

const fs::path kAssets = riposte::bench::AssetsDir();

void FreshProcess(const fs::path& home) {
  engine::EngineHost::ResetForTests();
  FilePaths::ResetForTests();
  ConfigLoader::ResetForTests();
  GameConstants::ResetForTests();
  SwitchFlags::ResetForTests();
  SettingsReader::ResetForTests();
  MoveLookup::Clear();
  LocalStorage::ResetForTests();
  DamagedFiles::ResetForTests();
  DeviceInfo::ResetForTests();
  AppRoot::ResetForTests();
  StartupState::ResetForTests();
  LoaderScreen::ResetForTests();
  Bootstrap::ResetForTests();
  ScreenManager::ResetInstance();
  SceneLoader::ResetForTests();
  SoundFacade::ResetForTests();
  SoundEngine::ResetForTests();
  fs::remove_all(home);
  auto& settings = engine::EngineSettings::Current();
  settings.data_path = kAssets.string();
  settings.home_folder = home.string();
  engine::Resources::SetRoot(kAssets.string());
  GenericHosts::Modify([](GenericHosts& hosts) { hosts.screen = std::make_shared<CoreScreenServices>(); });
  engine::SceneManager::RegisterScene(ScreenIds::GetSceneName(0), 0, [](engine::Scene) { LoaderScene::Build(); });
}

void BM_StartupToProfileLoad(benchmark::State& state) {
  const fs::path home = fs::temp_directory_path() / "riposte-bench-startup";
  int64_t frames = 0;
  for (auto _ : state) {
    state.PauseTiming();
    FreshProcess(home);
    state.ResumeTiming();
    engine::EngineHost::Start();
    int64_t n = 0;
    while (!StartupState::ScriptsDone() && n < 1000) {
      engine::EngineHost::Step(1);
      ++n;
    }
    frames = n;
    if (!StartupState::ScriptsDone()) state.SkipWithError("the start-up did not reach the profile load");
    state.PauseTiming();
    engine::EngineHost::Shutdown();
    state.ResumeTiming();
  }
  state.counters["frames"] = static_cast<double>(frames);
  fs::remove_all(home);
}
BENCHMARK(BM_StartupToProfileLoad)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace riposte
