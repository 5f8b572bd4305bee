// The start-up from EngineHost::Start to the profile load over the built-in data set of assets/,
// unpaced: the loader scene, the seven tasks and the staged actions, one frame at a time. Each
// run starts from a fresh process state in a home folder of its own. Reported: time per start-up
// and the frames it took (the pipeline's own frame cost is fixed by its design, about 45 frames);
// and the same start-up on a disk home beside a home in memory, in one run.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <vector>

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

double MedianOf(std::vector<double> v) {
  if (v.empty()) return 0.0;
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

// Milliseconds of one start-up to the loaded profile over a fresh home at `home`; negative when
// it did not get there.
double TimedStartup(const fs::path& home) {
  FreshProcess(home);
  const auto start = std::chrono::steady_clock::now();
  engine::EngineHost::Start();
  for (int n = 0; !StartupState::ScriptsDone() && n < 1000; ++n) engine::EngineHost::Step(1);
  const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  const bool done = StartupState::ScriptsDone();
  engine::EngineHost::Shutdown();
  return done ? ms : -1.0;
}

// The same start-up with its home on the disk and on a memory file system (/dev/shm), in turn:
// what the durable writes cost beside the start-up's own work. Goal: the disk within 2x.
void BM_StartupDiskBesideMemory(benchmark::State& state) {
  const fs::path disk = fs::temp_directory_path() / "riposte-bench-startup-disk";
  const fs::path memory = fs::path("/dev/shm") / "riposte-bench-startup-memory";
  std::error_code ec;
  if (!fs::is_directory(memory.parent_path(), ec)) {
    state.SkipWithError("no /dev/shm");
    return;
  }
  std::vector<double> on_disk, in_memory;
  for (auto _ : state) {
    const double d = TimedStartup(disk);
    const double m = TimedStartup(memory);
    if (d < 0 || m < 0) {
      state.SkipWithError("the start-up did not reach the profile load");
      break;
    }
    on_disk.push_back(d), in_memory.push_back(m);
    state.SetIterationTime(d / 1000.0);
  }
  state.counters["disk_ms"] = MedianOf(on_disk);
  state.counters["memory_ms"] = MedianOf(in_memory);
  const double ratio = MedianOf(in_memory) > 0 ? MedianOf(on_disk) / MedianOf(in_memory) : 0.0;
  state.counters["disk_ratio"] = ratio;
  state.counters["goal_2x_met"] = ratio > 0 && ratio <= 2.0 ? 1.0 : 0.0;
  fs::remove_all(disk, ec);
  fs::remove_all(memory, ec);
}
BENCHMARK(BM_StartupDiskBesideMemory)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(15);

}  // namespace
}  // namespace riposte
