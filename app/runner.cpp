#include "app/runner.h"

#include "app/developer_commands.h"
#include "core/system/channel_log.h"
#include "device/build_config.h"
#include "fight/diagnostics/fight_pacing_log.h"

#include <atomic>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <exception>
#include <memory>
#include <string>

#include "app/exit_codes.h"
#include "app/fight_play.h"
#include "app/fixed_frame_clock.h"
#include "app/online_run.h"
#include "services/service_startup.h"
#include "app/online_status.h"
#include "app/game_scenes.h"
#include "app/input_replay.h"
#include "app/pointer_script.h"
#include "app/profile_host.h"
#include "app/rules_fight.h"
#include "app/screen_fights.h"
#include "app/screenshot_script.h"
#include "app/second_tick.h"
#include "app/series_text.h"
#include "app/ui_fight.h"
#include "app/window_session.h"
#include "content/config/content_sections.h"
#include "core/services/main_thread_queue.h"
#include "online/online_services.h"
#include "core/startup/app_root.h"
#include "core/startup/loader_screen.h"
#include "core/startup/startup_state.h"
#include "data/config_sections.h"
#include "data/content_archive_crypto.h"
#include "data/data_cipher.h"
#include "app/eager_player.h"
#include "data/fight_results_log.h"
#include "device/error_overlay.h"
#include "device/file_log.h"
#include "device/joystick_axis_names.h"
#include "fight/fight_checksum.h"
#include "foundation/secret_settings.h"
#include "foundation/secrets_file.h"
#include "net/network.h"
#include "online/clans/short_clan_cache.h"
#include "online/timed_offer_schedule.h"
#include "online/profile_sync.h"
#include "online/quests/daily_quest_service.h"
#include "platform/engine/application.h"
#include "platform/engine/atomic_file.h"
#include "platform/engine/debug.h"
#include "platform/engine/engine_settings.h"
#include "platform/engine/frame_phases.h"
#include "platform/engine/hierarchy_dump.h"
#include "platform/engine/input.h"
#include "platform/engine/number_format.h"
#include "platform/engine/player_loop.h"
#include "platform/engine/resources.h"
#include "platform/engine/scene_manager.h"
#include "platform/engine/text_format.h"
#include "platform/native/keychain.h"
#include "profile/game_data.h"
#include "storage/local_storage.h"
#include "storage/stored_data.h"
#include "services/game_exit.h"
#include "services/video_controller.h"
#include "ui/collection_ui_settings.h"
#include "ui/style_settings.h"

namespace riposte::app {

namespace {
std::atomic<bool> stop_signalled{false};

extern "C" void OnStopSignal(int) {
  stop_signalled.store(true);
}

// SIGINT and SIGTERM ask for the normal quit at the end of the frame that is running, so
// OnApplicationQuit and the preferences flush still happen. The old handlers come back after.
// While fights are played the signal waits for the end of the fight it came in (the fight screen
// needs its frames to finish the fight); the fight loop takes it there.
class StopSignals {
 public:
  explicit StopSignals(bool atFightEnd) {
    stop_signalled.store(false);
    struct sigaction action {};
    action.sa_handler = &OnStopSignal;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, &old_int_);
    sigaction(SIGTERM, &action, &old_term_);
    phase_ = engine::FramePhases::Add(engine::FramePoint::EndOfFrame, 1000, "stop signal", [atFightEnd] {
      if (!atFightEnd && stop_signalled.exchange(false)) engine::Application::Quit();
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
// Frames the start-up may take before the runner gives up on it.
constexpr long long kStartupFrameLimit = 20000;

void Print(std::FILE* out, const std::string& line) {
  std::fputs((line + "\n").c_str(), out);
  std::fflush(out);
}

}  // namespace

std::optional<long long> RunnerBoot::RunStartup(std::string& error) {
  long long frames = 0;
  const uint64_t finishedBefore = LoaderScreen::FinishedStartups();
  // The intro video ends on the engine's time: while it plays the frames run on a fixed clock,
  // so it takes the same frames however fast (or on whatever clock) the runner goes.
  std::unique_ptr<FixedFrameClock> videoClock;
  while (frames < kStartupFrameLimit) {
    engine::Ref<VideoController> video = VideoController::Instance();
    if (video && video->IsPlaying()) {
      if (!videoClock) videoClock = std::make_unique<FixedFrameClock>();
      videoClock->Step();
    } else {
      videoClock.reset();
    }
    frames += engine::EngineHost::RunUntilQuit(1, false);
    if (LoaderScreen::FinishedStartups() != finishedBefore) return frames;
    if (StartupState::Failed() && !StartupState::FailureReason().empty()) {
      error = "the start-up failed: " + StartupState::FailureReason();
      return std::nullopt;
    }
    if (AppRoot::Terminated() || StartupState::Failed() || engine::Application::quitRequested()) {
      error = "the start-up did not finish";
      return std::nullopt;
    }
  }
  error = "the start-up had not finished after " + engine::FormatInt(frames) + " frames";
  return std::nullopt;
}

// The controller axes JoystickInput reads: every axis kind for controller numbers 0 to 4.
static void DefineJoystickAxes() {
  for (int controller = 0; controller < joystick_axis_names::kControllers; ++controller) {
    for (const char* format : joystick_axis_names::kAll)
      engine::InputSettings::DefineAxis(engine::Format(format, controller), engine::InputAxis{});
  }
}

RunnerBoot::RunnerBoot(const RunnerOptions& options) {
  auto& settings = engine::EngineSettings::Current();
  settings.data_path = options.assets_dir.empty() ? RIPOSTE_DEFAULT_ASSETS : options.assets_dir;
  if (!options.home_dir.empty()) settings.home_folder = options.home_dir;
  if (options.platform) settings.platform = static_cast<engine::RuntimePlatform>(*options.platform);
  if (options.screen_width > 0 && options.screen_height > 0) {
    settings.screen_width = options.screen_width;
    settings.screen_height = options.screen_height;
  }
  settings.command_line_args = options.command_line;
  engine::Resources::SetRoot(settings.data_path);
  assets_dir_ = settings.data_path;
  // The keys before anything signs, verifies or deciphers: each block takes its values anew.
  if (SecretsFile::Load(SecretsFile::PathIn(assets_dir_), secrets_error_)) {
    LocalStorageSettings::ResetToDefaults();
    DataCipherSettings::ResetToDefaults();
    ContentArchiveSettings::ResetToDefaults();
    SecretSettings::ResetToDefaults();
  }

  auto level = engine::ConsoleLogSink::ParseLevel(options.log_level).value_or(engine::LogType::Log);
  console_ = std::make_shared<engine::ConsoleLogSink>(level, stderr);
  engine::Debug::AddSink(console_);
  ContentSections::Install();
  // The probe's pages are settings; a run online points them at its own server's front.
  Network::LoadProbeSettings(assets_dir_ + "/data/online/probe.xml");
  // The interface's style sits above the content's readers.
  ConfigSections::Register(ConfigSection::StyleSettings, &StyleSettings::Load);
  ConfigSections::Register(ConfigSection::CollectionUi, &CollectionUiSettings::Load);
}

void RunnerBoot::Start() {
  DefineJoystickAxes();
  RegisterGameScenes();
  InstallGameServices();
  engine::EngineHost::Start();
  MainThreadQueue::EnsureCreated();
  started_ = true;
}

RunnerBoot::~RunnerBoot() {
  if (started_) {
    // The deferred saves wait for the hub's second tick: what is still waiting is written now,
    // whichever way the run ends. Then the game's data goes before the process's statics do.
    if (!saves_finished_ && !StartupState::Failed()) SaveScheduler::Tick();
    engine::EngineHost::Shutdown();
    GameData::Reset();
  }
  engine::Debug::RemoveSink(console_);
}

std::string RunnerBoot::FinishSaves() {
  if (!started_) return {};
  saves_finished_ = true;
  if (StartupState::Failed()) return {};
  auto failures = SaveScheduler::Flush();
  if (!failures.empty()) failures = SaveScheduler::Flush();
  return failures.empty() ? std::string() : failures.front();
}

namespace {

// The move log's lines: "move: frame F tick T NAME" and "press: frame F tick T CONTROL".
std::string MoveLogLine(const PlayedMove& move) {
  return "move: frame " + engine::FormatInt(move.frame) + " tick " + engine::FormatInt(move.tick) + " " + move.move;
}
std::string MoveLogLine(const PlayedPress& press) {
  return "press: frame " + engine::FormatInt(press.frame) + " tick " + engine::FormatInt(press.tick) + " " +
         press.control;
}

// A person who closes the window mid-run quits the game: what was under way is left, and the
// run ends as any quit does (saves written), not as a failure.
bool QuitByPerson(const RunnerOptions& options, std::FILE* out, const std::string& left) {
  if (!options.window || !engine::Application::quitRequested()) return false;
  Print(out, "the game quit: " + left + " was left");
  return true;
}

// The results log's summary of every fight it holds (this run's and earlier ones'). A result or
// a summary that could not be written is a failed save.
int PrintResultsSummary(std::FILE* out) {
  FightResultsLog::SetEnabled(false);
  if (FightResultsLog::WriteFailures() > 0) {
    Print(out, "error: " + engine::FormatInt(FightResultsLog::WriteFailures()) +
                   " fight results could not be written to " + FightResultsLog::ResultsPath() + ": " +
                   FightResultsLog::LastWriteError());
    return kExitNotSaved;
  }
  std::string summary;
  try {
    summary = FightResultsLog::BuildSummary();
  } catch (const std::exception& e) {
    Print(out, std::string("error: cannot write the results summary: ") + e.what());
    return kExitNotSaved;
  }
  if (!summary.empty() && summary.back() == '\n') summary.pop_back();
  Print(out, "results log " + FightResultsLog::ResultsPath() + " (name: first, second, % first):");
  if (!summary.empty()) Print(out, summary);
  return 0;
}

int PlayFights(RunnerBoot& boot, const RunnerOptions& options, std::FILE* out) {
  const std::string& assets_dir = boot.assets_dir();
  std::string error;
  auto frames = boot.RunStartup(error);
  if (!frames) {
    if (QuitByPerson(options, out, "the start-up")) return 0;
    if (StartupState::ProgressUnreadable()) {
      Print(out, StartupState::ProgressNotice());
      return kExitProgressUnreadable;
    }
    Print(out, "error: " + error);
    return 1;
  }
  if (StartupState::ProgressUnreadable()) Print(out, StartupState::ProgressNotice());
  Print(out, "start-up finished after " + engine::FormatInt(*frames) + " frames");
  auto document = LoadFightDocument(assets_dir, error);
  if (!document) {
    Print(out, "error: " + error);
    return 1;
  }
  if (!options.replay_path.empty()) {
    auto record = LoadFightInputs(options.replay_path, error);
    // A record of a set-up of the definitions is played again through the rules.
    auto fight = !record ? std::nullopt
                 : record->setup.find('|') != std::string::npos
                     ? ReplayRulesFight(*record, error)
                     : ReplayFight(document->document_element(), *record, error);
    if (!fight) {
      // A record that reads but does not replay is named too.
      Print(out, "error: " + (record ? "the replay of " + options.replay_path + ": " : std::string()) + error);
      return 1;
    }
    Print(out, "replay of " + options.replay_path + ": " + DescribeFight(*fight) + ", as recorded");
    if (!options.checksums_path.empty() &&
        !engine::WriteFileAtomic(options.checksums_path, FormatChecksums(fight->checksums), &error)) {
      Print(out, "error: cannot write the checksums to " + options.checksums_path + ": " + error);
      return 1;
    }
    return 0;
  }
  // A key group|entry|set-up is a set-up of the definitions, entered and settled through the game
  // rules on the profile; a plain key a set-up of the fight data, played outside the rules (as
  // are recorded fights). Without --fight: the definitions' first set-up.
  const bool recording = !options.record_path.empty();
  FightResultsLog::SetEnabled(options.results_log);
  // Only for this run: a run in the same process (the tests') starts with it off.
  struct ResultsLogOff {
    ~ResultsLogOff() { FightResultsLog::SetEnabled(false); }
  } results_log_off;
  std::string key = options.fight_key.value_or(recording ? "first" : FirstRulesFightKey());
  if (key.empty()) {
    Print(out, "error: the definitions have no fight set-up");
    return 1;
  }
  const bool through_rules = key.find('|') != std::string::npos;
  if (through_rules) Print(out, DescribeProfile(key));
  if (through_rules) {
    if (auto series = DescribeSeriesStage(key)) Print(out, *series);
  }
  const int32_t first_seed = options.seed.value_or(1);
  // Every tick's checksum only when they are to be written.
  const bool keep_checksums = !options.checksums_path.empty();
  const long long count = options.fights.value_or(1);
  std::string checksums;
  long long player_wins = 0, opponent_wins = 0, draws = 0, ticks = 0, played = 0;
  long long rounds = 0, knock_outs = 0, hits = 0, criticals = 0;
  long long landed[2] = {0, 0};
  double damage[2] = {0.0, 0.0};
  std::optional<std::string> refusal;
  const auto tally = [&](const PlayedFight& fight) {
    if (fight.winner.empty()) {
      ++draws;
    } else if (fight.playerWon) {
      ++player_wins;
    } else {
      ++opponent_wins;
    }
    ticks += fight.ticks;
    ++played;
    rounds += fight.tally.roundsEnded;
    knock_outs += fight.tally.knockOuts;
    for (int side = 0; side < 2; ++side) {
      const FightTally::Side& sideTally = fight.tally.sides[side];
      hits += sideTally.hits;
      criticals += sideTally.criticals;
      landed[side] += sideTally.hits - sideTally.blocked;
      damage[side] += sideTally.damage;
    }
  };
  const auto started = std::chrono::steady_clock::now();
  for (long long i = 0; i < count; ++i) {
    // A stop signal ends the run at the end of the fight it came in.
    if (stop_signalled.load() || engine::Application::quitRequested()) {
      Print(out, "stopped after " + engine::FormatInt(i) + (i == 1 ? " fight" : " fights"));
      break;
    }
    const int32_t seed = static_cast<int32_t>(static_cast<uint32_t>(first_seed) + static_cast<uint32_t>(i));
    FightInputs record;
    std::optional<PlayedFight> fight;
    if (through_rules) {
      if (auto why = FightRefusal(key)) {
        // The fights already played still count: their totals come first, then why the series
        // stopped.
        refusal = "error: the rules refuse the fight " + key + ": " + *why;
        break;
      }
      // --dump-tree N: the fight screen's tree at frame N when it falls in the first fight.
      UiFightDump dump;
      if (i == 0) dump.frame = options.dump_tree_frame;
      dump.out = out;
      // Live, so a person's run that quits mid-fight has its log, and a test at the window's
      // keys sees each press and move as it comes.
      const PlayerLogListener live{[out](const PlayedMove& move) { Print(out, MoveLogLine(move)); },
                                   [out](const PlayedPress& press) { Print(out, MoveLogLine(press)); }};
      if (options.move_log) dump.log = &live;
      std::optional<InputRecorder> recorder;
      if (recording) recorder.emplace();
      std::optional<EagerPlayer> eager;
      if (options.eager_player > 0) eager.emplace(options.eager_player);
      TickedControlHook* hook = recorder ? static_cast<TickedControlHook*>(&*recorder)
                                : eager  ? static_cast<TickedControlHook*>(&*eager)
                                         : nullptr;
      // The scripted player plays headless: it needs no screen, and a balance run is quick.
      auto settled = PlayRulesFight(key, seed, error, hook, &dump, options.retries, options.PersonPlays(),
                                    keep_checksums,
                                    options.hold_frames >= 0 ? options.hold_frames : kDefaultResultHoldFrames,
                                    !eager);
      if (settled && recorder) record = RecordOf(*recorder, key, seed, settled->fight);
      if (settled) {
        // The fights before each retry were settled on the profile too: each has its line and
        // counts in the totals.
        for (const PlayedFight& earlier : settled->retried) {
          Print(out, DescribeFight(earlier));
          tally(earlier);
        }
        if (settled->retries > 0) {
          Print(out, "retried " + key + " " + engine::FormatInt(settled->retries) +
                         (settled->retries == 1 ? " time" : " times") + " from the result panel");
        }
        if (settled->retryRefused) {
          Print(out, DescribeFight(settled->fight));
          tally(settled->fight);
          if (!options.checksums_path.empty()) checksums += FormatChecksums(settled->fight.checksums);
          refusal = "error: the rules refuse the retry of " + key + ": " + *settled->retryRefused;
          break;
        }
        fight = std::move(settled->fight);
      }
    } else {
      fight = PlayFight(document->document_element(), key, seed, error, 0, recording ? &record : nullptr,
                        keep_checksums);
    }
    if (!fight) {
      if (QuitByPerson(options, out, "the fight")) return 0;
      Print(out, "error: " + error);
      return 1;
    }
    if (recording) {
      auto text = WriteFightInputs(record, error);
      if (!text || !engine::WriteFileAtomic(options.record_path, *text, &error)) {
        Print(out, "error: cannot write the record to " + options.record_path + ": " + error);
        return 1;
      }
    }
    Print(out, DescribeFight(*fight));
    // A fight of the rules printed its log as it went.
    if (options.move_log && !through_rules) {
      for (const PlayedPress& press : fight->playerPresses) Print(out, MoveLogLine(press));
      for (const PlayedMove& move : fight->playerMoves) Print(out, MoveLogLine(move));
    }
    // A frame between fights: the hub, the main-thread queue and the second tick run.
    engine::EngineHost::RunUntilQuit(1, false);
    tally(*fight);
    if (!options.checksums_path.empty()) checksums += FormatChecksums(fight->checksums);
  }
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  if (through_rules && played > 0) Print(out, DescribeProfile(key));
  if (!options.checksums_path.empty() && !engine::WriteFileAtomic(options.checksums_path, checksums, &error)) {
    Print(out, "error: cannot write the checksums to " + options.checksums_path + ": " + error);
    return 1;
  }
  if (played > 1 || (refusal && played > 0)) {
    Print(out, engine::FormatInt(played) + (played == 1 ? " fight: " : " fights: ") + engine::FormatInt(ticks) + " ticks, player side won " +
                   engine::FormatInt(player_wins) + ", opponent side " + engine::FormatInt(opponent_wins) +
                   ", draws " + engine::FormatInt(draws) + ", rounds " + engine::FormatInt(rounds) +
                   " (by knock-out " + engine::FormatInt(knock_outs) + "), hits " + engine::FormatInt(hits) +
                   " (critical " + engine::FormatInt(criticals) + "), damage an unblocked hit " +
                   engine::FormatNumber(landed[0] > 0 ? damage[0] / static_cast<double>(landed[0]) : 0.0, "F1") +
                   " / " +
                   engine::FormatNumber(landed[1] > 0 ? damage[1] / static_cast<double>(landed[1]) : 0.0, "F1") +
                   ", " +
                   engine::FormatNumber(seconds > 0.0 ? static_cast<double>(played) / seconds : 0.0, "F1") +
                   " fights per second");
  }
  if (refusal) {
    Print(out, *refusal + " (exit " + engine::FormatInt(kExitFightRefused) + ")");
    if (options.results_log) PrintResultsSummary(out);
    return kExitFightRefused;
  }
  if (options.results_log) return PrintResultsSummary(out);
  return 0;
}

int RunFrames(const RunnerOptions& options, std::FILE* out, bool window_paces) {
  const uint64_t finishedBefore = LoaderScreen::FinishedStartups();
  auto loaderFinished = [finishedBefore] { return LoaderScreen::FinishedStartups() != finishedBefore; };
  // --fast: every frame is 1/60 s of engine time, so what waits for a time (the intro video, the
  // loader's tweens) takes the same frames as a paced run, however fast the frames go.
  std::unique_ptr<FixedFrameClock> fastClock;
  engine::FramePhases::Id fastPhase = 0;
  if (!options.paced) {
    fastClock = std::make_unique<FixedFrameClock>();
    fastPhase = engine::FramePhases::Add(engine::FramePoint::EndOfFrame, 0, "fast frame clock",
                                         [clock = fastClock.get()] { clock->Step(); });
  }
  struct RemovePhase {
    engine::FramePhases::Id id;
    ~RemovePhase() { engine::FramePhases::Remove(id); }
  } removePhase{fastPhase};
  long long frames = 0;
  const bool paced = options.paced && !window_paces;
  const long long limit = options.max_frames;
  if (options.dump_tree_frame) {
    long long until = *options.dump_tree_frame;
    if (limit > 0 && until > limit) until = limit;
    // Frame 0 is the tree as Start left it (RunUntilQuit(0) would never end).
    if (until > 0) frames += engine::EngineHost::RunUntilQuit(until, paced);
    const std::string text = "object tree at frame " + std::to_string(frames) + ":\n" +
                             engine::HierarchyDump::DescribeLoadedScenes();
    std::fputs(text.c_str(), out);
    std::fflush(out);
  }
  // Frame by frame while the start-up runs: a start-up that fails ends a headless run there,
  // not after the frames that were asked for. A window keeps its fatal dialog up until the
  // person closes it.
  bool started = loaderFinished();
  while (!started && !(StartupState::Failed() && !window_paces) && !engine::Application::quitRequested() &&
         (limit == 0 || frames < limit)) {
    const long long ran = engine::EngineHost::RunUntilQuit(1, paced);
    if (ran == 0) break;
    frames += ran;
    started = loaderFinished();
    if (started && StartupState::ProgressUnreadable()) Print(out, StartupState::ProgressNotice());
  }
  if (StartupState::Failed()) return 0;  // the caller says why and fails the run
  if ((started || window_paces) && !engine::Application::quitRequested() && (limit == 0 || frames < limit)) {
    frames += engine::EngineHost::RunUntilQuit(limit == 0 ? 0 : limit - frames, paced);
  }
  std::fputs(("ran " + std::to_string(frames) + " frames" +
              (started ? std::string() : "; the start-up had not finished") + "\n").c_str(), out);
  return 0;
}

}  // namespace

int RunGame(const RunnerOptions& options, std::FILE* out) {
  if (auto refused = RefuseDeveloperOptions(options)) {
    Print(out, *refused);
    return kExitUsage;
  }
  // --developer is the debug mode of the run, and only of this run.
  struct DebugModeScope {
    bool was = BuildConfig::IsDebugMode();
    explicit DebugModeScope(bool on) {
      if (on) BuildConfig::SetDebugMode(true);
    }
    ~DebugModeScope() { BuildConfig::SetDebugMode(was); }
  } debug_mode(options.developer);
  for (const CommandAction& command : options.commands) {
    if (!IsDeveloperCommand(command.name)) {
      Print(out, "error: --command: no developer command " + command.name + " (there are: " +
                     DeveloperCommandNames() + ")");
      return kExitUsage;
    }
  }
  int code = 0;
  {
    RunnerBoot boot(options);
    // A game without its keys can neither sign saves nor read them.
    if (!boot.secrets_error().empty()) {
      Print(out, "error: " + boot.secrets_error());
      return kExitFailed;
    }
    // One game a home: a second one on it would read and write the first one's files.
    engine::FolderLock home_lock;
    std::string lock_error;
    if (!home_lock.Acquire(engine::EngineSettings::Current().home_folder, &lock_error)) {
      const bool in_use = errno == EWOULDBLOCK;
      Print(out, "error: " + lock_error);
      return in_use ? kExitHomeInUse : kExitFailed;
    }
    // With the lock held no other game writes here: what an earlier run's saves left goes.
    engine::RemoveStaleTemporaries(engine::EngineSettings::Current().home_folder);
    // A keychain that is there but cannot be read is not damage: another device id would make
    // every saved signature fail. The run stops as for any saved file it cannot read.
    if (const std::string unreadable = native::KeychainStore::ReadError(); !unreadable.empty()) {
      Print(out, "error: " + unreadable);
      return kExitFailed;
    }
    // The window first: the screen takes its size before the first scene lays out.
    std::unique_ptr<WindowSession> window;
    if (options.window) {
      std::string error;
      window = WindowSession::Open(options, out, error);
      if (!window) {
        std::fputs((WindowSession::NoWindowLine(error) + "\n").c_str(), stderr);
        return kExitUsage;
      }
    }
    // Only the player's word starts a new profile over progress that cannot be read.
    StartupState::SetNewProfileOnDamage(options.new_profile_on_damage);
    StopSignals stop_signals(options.PlaysFights());
    SecondTick second_tick;
    PointerScript pointer_script(options.pointer_actions, options.key_actions);
    ScreenshotScript screenshots(options.screenshots);
    DeveloperCommandScript commands(options.commands, out);
    // The fights play on the loader's canvas; a frame run goes on to screen 2.
    SetFirstScreenAfterStartup(!options.PlaysFights());
    SetStartupStages(!options.PlaysFights() && !options.skip_tutorial);
    // The developer's run log, with every engine log entry, from before the first scene.
    if (!options.file_log_dir.empty()) {
      try {
        FileLog::Open(options.file_log_dir, "riposte", /*capture_engine_log=*/true);
      } catch (const std::exception& e) {
        Print(out, "error: the file log cannot be opened: " + std::string(e.what()));
        return kExitFailed;
      }
    }
    // A run asks the service settings only of the server it starts: others apply the settings in
    // force (the cached download, else the built-in copy) and send nothing outside.
    ServiceStartup::SetSettingsAddress(std::string());
    // The game server and the client's road, when the run goes online.
    std::unique_ptr<OnlineRun> online;
    if (options.GoesOnline()) {
      online = std::make_unique<OnlineRun>(options, out);
      if (!online->error().empty()) {
        Print(out, "error: " + online->error());
        return kExitFailed;
      }
    }
    boot.Start();
    // A fight entered from the hub: a person (a window, keys or the pointer) plays side 1.
    ScreenFightOptions fights;
    fights.seed = options.seed.value_or(1);
    fights.personPlaysPlayerSide = options.PersonPlays();
    InstallScreenFights(fights);
    if (window) window->PrintControls();
    screenshots.Start();
    commands.Start();
    // A window paces every frame itself, the fight's too.
    code = options.PlaysFights() ? PlayFights(boot, options, out) : RunFrames(options, out, window != nullptr);
    if (options.online_status) PrintOnlineStatus(out);
    // A start-up stopped by a fatal error is a failed run, also when nobody closes its dialog.
    if (code == kExitDone && StartupState::Failed()) {
      if (StartupState::ProgressUnreadable()) {
        Print(out, StartupState::ProgressNotice());
        code = kExitProgressUnreadable;
      } else {
        Print(out, "error: the start-up failed: " + StartupState::FailureReason());
        code = kExitFailed;
      }
    }
    // A run the game closed after a fatal problem failed, whether its report went out or not.
    if (code == kExitDone && GameExit::FatalProblem()) {
      Print(out, "error: the game closed after a fatal problem");
      code = kExitFailed;
    }
    screenshots.Finish();
    // A failed save is never reported as done: the run says so and ends with its own code.
    const std::string not_saved = boot.FinishSaves();
    if (!not_saved.empty()) {
      Print(out, "the profile could not be saved: " + not_saved);
      if (code == kExitDone) code = kExitNotSaved;
    }
    if (window) window->Finish();
    if (!options.file_log_dir.empty()) FileLog::Close();
  }
  if (AppRoot::Terminated()) {
    std::fputs(("the game ended: " + AppRoot::TerminateReason() + "\n").c_str(), out);
    return 1;
  }
  return code;
}

}  // namespace riposte::app
