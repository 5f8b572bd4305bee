// The runner's boot path and its fights, in the optimised build:
//  - start-up: RunnerBoot (settings, hosts, engine start) and the start-up pipeline to the
//    loaded profile on the built-in data set of assets/, in a fresh home folder each time
//    (goal: at most 50 ms), beside the reference of reading and parsing every XML document of
//    assets/data with the XML library alone;
//  - the resident memory after start-up (VmRSS of /proc/self/status; goal: at most 64 MB);
//  - whole AI-against-AI fights of the first set-up on one core (PlayFight, as the runner plays
//    them), beside the same fights' set-up and first tick alone.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "app/fight_play.h"
#include "app/runner.h"
#include "app/runner_options.h"
#include "bench/fresh_process.h"
#include "bench_assets.h"

namespace riposte::app {
namespace {

namespace fs = std::filesystem;

const fs::path kAssets = riposte::bench::AssetsDir();

using bench::FreshProcess;

RunnerOptions BootOptions(const fs::path& home) {
  RunnerOptions options;
  options.assets_dir = kAssets.string();
  options.home_dir = home.string();
  options.paced = false;
  options.log_level = "error";
  return options;
}

// Kilobytes of VmRSS; 0 when the line is missing.
double ResidentKilobytes() {
  std::ifstream in("/proc/self/status");
  for (std::string line; std::getline(in, line);) {
    if (line.rfind("VmRSS:", 0) == 0) {
      double kb = 0;
      for (char c : line) {
        if (c >= '0' && c <= '9') kb = kb * 10 + (c - '0');
      }
      return kb;
    }
  }
  return 0;
}

void BM_ResidentMemoryAfterStartup(benchmark::State& state) {
  const fs::path home = fs::temp_directory_path() / "riposte-bench-rss";
  double kb = 0;
  for (auto _ : state) {
    FreshProcess(home);
    RunnerBoot boot(BootOptions(home));
    boot.Start();
    std::string error;
    if (!boot.RunStartup(error)) state.SkipWithError(error.c_str());
    kb = ResidentKilobytes();
  }
  state.counters["rss_mb"] = kb / 1024.0;
  state.counters["goal_mb"] = 64;
  fs::remove_all(home);
}
// First, so that the figure is the start-up's and not the fights' below.
BENCHMARK(BM_ResidentMemoryAfterStartup)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_StartupToLoadedProfile(benchmark::State& state) {
  const fs::path home = fs::temp_directory_path() / "riposte-bench-boot";
  long long frames = 0;
  for (auto _ : state) {
    state.PauseTiming();
    FreshProcess(home);
    state.ResumeTiming();
    {
      RunnerBoot boot(BootOptions(home));
      boot.Start();
      std::string error;
      auto run = boot.RunStartup(error);
      if (!run) {
        state.SkipWithError(error.c_str());
        break;
      }
      frames = *run;
      state.PauseTiming();
    }
    state.ResumeTiming();
  }
  state.counters["frames"] = static_cast<double>(frames);
  fs::remove_all(home);
}
BENCHMARK(BM_StartupToLoadedProfile)->Unit(benchmark::kMillisecond);

// The reference: the data documents read and parsed, nothing built from them.
void BM_ParseDataDocumentsOnly(benchmark::State& state) {
  std::vector<fs::path> files;
  for (const auto& entry : fs::recursive_directory_iterator(kAssets / "data")) {
    if (entry.is_regular_file() && entry.path().extension() == ".xml") files.push_back(entry.path());
  }
  size_t nodes = 0;
  for (auto _ : state) {
    for (const fs::path& file : files) {
      pugi::xml_document doc;
      if (!doc.load_file(file.c_str())) {
        state.SkipWithError(("cannot parse " + file.string()).c_str());
        return;
      }
      nodes += doc.first_child() ? 1 : 0;
    }
  }
  benchmark::DoNotOptimize(nodes);
  state.counters["files"] = static_cast<double>(files.size());
}
BENCHMARK(BM_ParseDataDocumentsOnly)->Unit(benchmark::kMillisecond);

// The fights run in a booted game, as the runner's play path runs them.
class BootedGame {
 public:
  BootedGame() : home_(fs::temp_directory_path() / "riposte-bench-fights") {
    FreshProcess(home_);
    boot_ = std::make_unique<RunnerBoot>(BootOptions(home_));
    boot_->Start();
    std::string error;
    if (!boot_->RunStartup(error) || !(document_ = LoadFightDocument(kAssets.string(), error))) error_ = error;
  }
  ~BootedGame() {
    boot_.reset();
    std::error_code ec;
    fs::remove_all(home_, ec);
  }
  pugi::xml_node Root() const { return document_ ? document_->document_element() : pugi::xml_node(); }
  const std::string& error() const { return error_; }

 private:
  fs::path home_;
  std::unique_ptr<RunnerBoot> boot_;
  std::unique_ptr<pugi::xml_document> document_;
  std::string error_;
};

void BM_WholeFightsAiAgainstAi(benchmark::State& state) {
  BootedGame game;
  if (!game.error().empty()) {
    state.SkipWithError(game.error().c_str());
    return;
  }
  int32_t seed = 1;
  int64_t ticks = 0, fights = 0;
  for (auto _ : state) {
    std::string error;
    auto fight = PlayFight(game.Root(), "first", seed++, error);
    if (!fight) {
      state.SkipWithError(error.c_str());
      break;
    }
    ticks += fight->ticks;
    ++fights;
  }
  state.SetItemsProcessed(fights);
  state.counters["ticks_per_fight"] = fights ? static_cast<double>(ticks) / static_cast<double>(fights) : 0;
}
BENCHMARK(BM_WholeFightsAiAgainstAi)->Unit(benchmark::kMillisecond)->MinTime(1.0);

// The reference beside it: reading the set-up and fighters and building the fight, one tick.
void BM_FightSetUpAndFirstTickOnly(benchmark::State& state) {
  BootedGame game;
  if (!game.error().empty()) {
    state.SkipWithError(game.error().c_str());
    return;
  }
  for (auto _ : state) {
    std::string error;
    benchmark::DoNotOptimize(PlayFight(game.Root(), "first", 1, error, 1));
  }
}
BENCHMARK(BM_FightSetUpAndFirstTickOnly)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace riposte::app
