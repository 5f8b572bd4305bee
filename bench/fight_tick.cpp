// The fight tick: one tick of a running round (both fighters fighting, the clock running), and
// a whole headless fight of two 60-second rounds on a seeded input script, beside the per-tick
// state checksum the runner computes every tick (the reference in the same run). The
// per-tick median is the aggregate of the repetitions; the goal is at most 10 microseconds.
// The AI rounds play the built-in first fight, both sides under the fight AI on the built-in
// moves, bodies and control profiles, and report the median and the 99th percentile of a tick.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "base/file_paths.h"
#include "data/game_constants.h"
#include "fight/ai/fight_ai.h"
#include "fight/loadout/fighter_loadout.h"
#include "content/moves/move_data.h"
#include "content/moves/move_frames.h"
#include "fight/selector/move_selector.h"
#include "fight/setup/fight_data_reader.h"
#include "platform/engine/debug.h"
#include "platform/engine/random.h"
#include "platform/engine/resources.h"

#include "bench_fighters.h"
#include "fight/controller/fight_controller.h"
#include "fight/controller/headless_fight.h"
#include "fight/controller/headless_presenter.h"
#include "fight/fight_checksum.h"
#include "fight/fighter/fighter.h"
#include "foundation/random/random_utils.h"
#include "bench_assets.h"

namespace riposte {
namespace {

LoadoutPtr Loadout(bool isPlayer) { return bench::PlainLoadout(isPlayer, 100.0f); }

FightSetupPtr Setup(int roundSeconds) { return bench::TwoRoundSetup(roundSeconds); }

// A controller in a running round: a round long enough never to end while measured.
struct RunningRound {
  std::shared_ptr<HeadlessPresenter> presenter = std::make_shared<HeadlessPresenter>();
  FightController controller{Setup(100000), Loadout(true), {Loadout(false)}, presenter};
  RunningRound() {
    controller.SetupRound();
    for (int i = 0; i < 400 && !controller.IsFighting(); ++i) controller.Update();
  }
  ~RunningRound() { controller.ExitFight(); }
};

void Script(FightController& c, int32_t tick) {
  Fighter* f = c.GetPlayerFighter();
  if (f == nullptr) return;
  if (tick % 7 == 0) f->PressControl(1 + (tick / 7) % 8);
  if (tick % 7 == 3) f->ReleaseControl(1 + (tick / 7) % 8);
}

void BM_FightTick(benchmark::State& state) {
  RandomUtils::SetSeed(7);
  RunningRound round;
  int32_t tick = 0;
  for (auto _ : state) {
    Script(round.controller, tick++);
    round.controller.Update();
  }
  state.counters["tick_us"] = benchmark::Counter(static_cast<double>(state.iterations()),
                                                 benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FightTick)->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);

// Reference: the state checksum of the same running round.
void BM_StateChecksum(benchmark::State& state) {
  RunningRound round;
  for (auto _ : state) benchmark::DoNotOptimize(FightStateChecksum(round.controller));
}
BENCHMARK(BM_StateChecksum)->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);

void BM_WholeHeadlessFight(benchmark::State& state) {
  int64_t ticks = 0;
  for (auto _ : state) {
    HeadlessFightOptions options;
    options.seed = 42;
    options.keepChecksums = false;
    options.input = Script;
    HeadlessFightResult result = RunHeadlessFight(Setup(60), Loadout(true), {Loadout(false)}, options);
    ticks += result.ticks;
    benchmark::DoNotOptimize(result.ticks);
  }
  state.counters["ticks"] = benchmark::Counter(static_cast<double>(ticks), benchmark::Counter::kAvgIterations);
  state.counters["tick_us"] =
      benchmark::Counter(static_cast<double>(ticks), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_WholeHeadlessFight)->Repetitions(3)->ReportAggregatesOnly(true)->Unit(benchmark::kMillisecond);

// ---- AI against AI on the built-in data set

std::filesystem::path Assets() {
  return riposte::bench::AssetsDir();
}

// The definitions, the constants and the first fight's data, read once for the program.
const pugi::xml_document& BuiltInData() {
  static pugi::xml_document fightData;
  static bool loaded = false;
  if (loaded) return fightData;
  loaded = true;
  const std::filesystem::path fights = Assets() / "data" / "fights";
  engine::Resources::SetRoot(Assets().string());
  const std::filesystem::path work = std::filesystem::temp_directory_path() / "riposte_bench_fight";
  std::filesystem::create_directories(work / "persistent");
  std::filesystem::create_directories(work / "cache");
  FilePaths::InitForTests((work / "persistent").string(), (work / "cache").string());
  MoveData::SetFrameLoader([fights](const std::string& path) -> std::shared_ptr<const StoredFrames> {
    std::ifstream in(fights / std::filesystem::path(path).filename(), std::ios::binary);
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (bytes.empty()) return nullptr;
    return std::make_shared<const StoredFrames>(FramesReader::Parse(bytes));
  });
  pugi::xml_document definitions;
  definitions.load_file((fights / "fight_definitions.xml").c_str());
  FightStatics::ReloadFrom(definitions);
  GameConstants::Load();
  fightData.load_file((fights / "first_fight.xml").c_str());
  return fightData;
}

struct AiRound {
  FightData data = FightDataReader::Read(BuiltInData().document_element());
  std::shared_ptr<HeadlessPresenter> presenter = std::make_shared<HeadlessPresenter>();
  std::unique_ptr<FightController> controller;
  AiRound() {
    FightSetupPtr setup = data.FindSetup("first");
    setup->roundSeconds = 100000;
    LoadoutPtr player = FightDataReader::ClonePlayer(data, "first");
    player->autoControl = true;
    player->inputControl = false;
    RandomUtils::SetSeed(7);
    engine::Random::InitState(7);
    controller = std::make_unique<FightController>(setup, player, setup->opponents, presenter);
    controller->SetupRound();
    for (int i = 0; i < 400 && !controller->IsFighting(); ++i) controller->Update();
  }
  ~AiRound() { controller->ExitFight(); }
  // Both sides stay on their feet, so every measured tick is a tick of play.
  void KeepAlive() {
    for (Fighter* f : {controller->GetPlayerFighter(), controller->GetOpponentFighter()}) {
      FighterLoadout* loadout = f ? f->GetLoadout() : nullptr;
      if (loadout != nullptr && loadout->GetHealthFraction() < 0.5f) loadout->ResetHealth();
    }
  }
};

double Percentile(std::vector<double>& values, double p) {
  if (values.empty()) return 0.0;
  const std::size_t k = static_cast<std::size_t>(p * static_cast<double>(values.size() - 1));
  std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(k), values.end());
  return values[k];
}

void BM_AiFightTick(benchmark::State& state) {
  engine::LogCapture quiet;
  AiRound round;
  std::vector<double> ticks;
  ticks.reserve(1 << 16);
  for (auto _ : state) {
    round.KeepAlive();
    const auto start = std::chrono::steady_clock::now();
    round.controller->Update();
    const auto end = std::chrono::steady_clock::now();
    ticks.push_back(std::chrono::duration<double, std::micro>(end - start).count());
  }
  state.counters["median_us"] = Percentile(ticks, 0.5);
  state.counters["p99_us"] = Percentile(ticks, 0.99);
}
BENCHMARK(BM_AiFightTick)->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);

// Reference: the state checksum of the same AI round.
void BM_AiRoundChecksum(benchmark::State& state) {
  engine::LogCapture quiet;
  AiRound round;
  for (auto _ : state) benchmark::DoNotOptimize(FightStateChecksum(*round.controller));
}
BENCHMARK(BM_AiRoundChecksum)->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);

// One AI decision step of both fighters on the running round.
void BM_AiUpdate(benchmark::State& state) {
  engine::LogCapture quiet;
  AiRound round;
  Fighter* a = round.controller->GetPlayerFighter();
  Fighter* b = round.controller->GetOpponentFighter();
  for (auto _ : state) {
    a->GetAi()->countdown = 1;
    b->GetAi()->countdown = 1;
    benchmark::DoNotOptimize(a->GetAi()->Update(b));
    benchmark::DoNotOptimize(b->GetAi()->Update(a));
    a->ClearCommand();
    b->ClearCommand();
  }
}
BENCHMARK(BM_AiUpdate)->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);

// The selector's pass over many queued events of both fighters.
void BM_SelectorPostTick(benchmark::State& state) {
  engine::LogCapture quiet;
  AiRound round;
  MoveSelector selector;
  Fighter* a = round.controller->GetPlayerFighter();
  Fighter* b = round.controller->GetOpponentFighter();
  selector.AddFighter(*a);
  selector.AddFighter(*b);
  const int events = static_cast<int>(state.range(0));
  for (auto _ : state) {
    for (int i = 0; i < events; ++i) {
      selector.OnFightEvent(i % 2 ? SelectorEventType::Ticked : SelectorEventType::MoveEnded, i % 3 ? *a : *b, 0);
    }
    selector.PostTick();
    a->ClearCommand();
    b->ClearCommand();
  }
  selector.Clear();
}
BENCHMARK(BM_SelectorPostTick)->Arg(64)->Repetitions(3)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace riposte
