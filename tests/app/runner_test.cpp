#include "app/runner.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cmath>
#include <array>
#include <functional>
#include <set>
#include <optional>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

#include <regex>

#include <pugixml.hpp>

#include "content/moves/move_data.h"
#include "fight/body/skeleton.h"
#include "fight/result/fight_reward_summary.h"
#include "fight/setup/fight_setup.h"
#include "rules/profile_link.h"
#include "services/service_startup.h"
#include "foundation/secrets_file.h"
#include "app/exit_codes.h"
#include "app/input_replay.h"
#include "app/rules_fight.h"
#include "app/runner_options.h"
#include "app/window_session.h"
#include "base/file_paths.h"
#include "core/startup/app_root.h"
#include "core/startup/loader_screen.h"
#include "core/startup/startup_state.h"
#include "core/startup/startup_tasks.h"
#include "data/fight_results_log.h"
#include "platform/engine/application.h"
#include "platform/engine/atomic_file.h"
#include "platform/engine/device_clock.h"
#include "platform/engine/number_format.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/environment.h"
#include "platform/engine/frame_phases.h"
#include "platform/engine/game_object.h"
#include "platform/engine/object.h"
#include "platform/engine/player_loop.h"
#include "platform/engine/player_prefs.h"
#include "platform/engine/screen.h"
#include "platform/engine/time.h"
#include "platform/render/png_codec.h"
#include "fight/controller/fight_controller.h"
#include "fight/fighter/fighter.h"
#include "fight/fighter/input_buffer.h"
#include "content/moves/move_data.h"
#include "fight/body/skeleton.h"
#include "fight/fight_checksum.h"
#include "platform/render/screen_capture.h"
#include "data/content_archive_crypto.h"
#include "ui/ui_constants.h"
#include "data/master_settings.h"
#include "data/data_cipher.h"
#include "foundation/secret_settings.h"
#include "platform/engine/debug.h"
#include "profile/profile_service.h"
#include "storage/local_storage.h"
#include "ui/text/localization.h"
#include "storage/stored_data.h"
#include "storage/damaged_files.h"
#include "services/event_journal.h"
#include "services/offerwall_service.h"
#include "platform/engine/input.h"
#include "support/engine_fixture.h"
#include "support/source_files.h"
#include "tests/support/golden_picture.h"
#include "tests/app/fresh_process.h"

namespace riposte::app {
namespace {

std::optional<RunnerOptions> Parse(std::vector<const char*> args, std::string& error) {
  args.insert(args.begin(), "riposte");
  return ParseRunnerOptions(static_cast<int>(args.size()), args.data(), error);
}

TEST(RunnerOptionsTest, ReadsOptionsAndPassesTheRestToTheGame) {
  std::string error;
  auto options = Parse({"--fast", "--frames", "300", "--platform", "IPhonePlayer", "--log-level",
                        "warning", "--dump-tree", "5", "opts:server=local;lang=en"},
                       error);
  ASSERT_TRUE(options) << error;
  EXPECT_FALSE(options->paced);
  EXPECT_EQ(options->max_frames, 300);
  EXPECT_EQ(options->platform, 8);
  EXPECT_EQ(options->log_level, "warning");
  EXPECT_EQ(options->dump_tree_frame, 5);
  EXPECT_EQ(options->command_line,
            (std::vector<std::string>{"riposte", "opts:server=local;lang=en"}));
  // The result panel's hold: unset until given, and a hold plays the fights.
  EXPECT_EQ(options->hold_frames, -1);
  auto held = Parse({"--hold", "0"}, error);
  ASSERT_TRUE(held) << error;
  EXPECT_EQ(held->hold_frames, 0);
  EXPECT_TRUE(held->PlaysFights());
  // The headless screen's size: the engine's until given.
  EXPECT_EQ(options->screen_width, 0);
  auto sized = Parse({"--screen-size", "960x720"}, error);
  ASSERT_TRUE(sized) << error;
  EXPECT_EQ(sized->screen_width, 960);
  EXPECT_EQ(sized->screen_height, 720);
}

TEST(RunnerOptionsTest, RejectsBadOptionsWithAReason) {
  struct Case {
    std::vector<const char*> args;
    const char* reason;
  } cases[] = {
      {{"--frames"}, "needs a value"},        {{"--frames", "-3"}, "whole number"},
      {{"--frames", "12x"}, "whole number"},  {{"--platform", "toaster"}, "unknown platform"},
      {{"--log-level", "loud"}, "log level"}, {{"--colour"}, "unknown option"},
      {{"--screenshot", "x:a.png"}, "N:FILE.png"}, {{"--screenshot", "3"}, "N:FILE.png"},
      {{"--screenshot", "3:"}, "N:FILE.png"},
      {{"--seed", "x"}, "whole number"},       {{"--seed", "99999999999"}, "whole number"},
      {{"--fights", "0"}, "count from 1"},     {{"--fights", "2000000"}, "count from 1"},
      {{"--fight", ""}, "needs a value"},      {{"--checksums"}, "needs a value"},
      {{"--record"}, "needs a value"},         {{"--replay", ""}, "needs a value"},
      {{"--record", "r.txt", "--fights", "2"}, "one fight"},
      {{"--replay", "r.txt", "--seed", "3"}, "from the record"},
      {{"--replay", "r.txt", "--record", "s.txt"}, "from the record"},
      {{"--retries", "101"}, "count from 0 to 100"}, {{"--retries", "-1"}, "count from 0 to 100"},
      {{"--hold", "36001"}, "frames from 0 to 36000"}, {{"--hold", "x"}, "frames from 0 to 36000"},
      {{"--hold"}, "needs a value"},
      {{"--frames", "10", "--hold", "5"}, "--frames counts the frames of a run without fights"},
      // A fight runs to its end: a frame limit beside a fight option would be ignored.
      {{"--frames", "10", "--seed", "4"}, "--frames counts the frames of a run without fights"},
      {{"--fight", "first", "--frames", "10"}, "--frames counts the frames of a run without fights"},
      {{"--frames", "10", "--retries", "1"}, "--frames counts the frames of a run without fights"},
      {{"--window", "--window-size", "800"}, "WxH"}, {{"--window", "--window-size", "10x10"}, "WxH"},
      {{"--window", "--window-size", "800x-6"}, "WxH"}, {{"--touch"}, "need --window"},
      {{"--window-size", "800x600"}, "need --window"},
      {{"--screen-size", "800"}, "--screen-size needs WxH"}, {{"--screen-size", "32x32"}, "WxH"},
      {{"--window", "--screen-size", "800x600"}, "a window takes --window-size"},
      {{"--window", "--window-capture", "0:a.png"}, "N from 1"},
      {{"--window", "--window-key", "space@10"}, "KEY@N-M"},
      {{"--window", "--window-key", "nokey@1-2"}, "KEY@N-M"},
      {{"--window", "--window-key", "a@5-5"}, "KEY@N-M"},
      {{"--window", "--window-click", "1@3"}, "X,Y@N"},
      {{"--window", "--replay", "r.txt"}, "not with --window"},
      {{"--key", "right"}, "KEY@N"},           {{"--key", "nokey@3"}, "KEY@N"},
      {{"--key", "right@9-4"}, "M not before N"}, {{"--key", "right@x"}, "KEY@N"},
      {{"--key", "@3"}, "KEY@N"},              {{"--key", "none@3"}, "KEY@N"},
  };
  for (const auto& c : cases) {
    std::string error;
    EXPECT_FALSE(Parse(c.args, error)) << c.args[0];
    EXPECT_NE(error.find(c.reason), std::string::npos) << error;
  }
}

TEST(RunnerOptionsTest, WindowOptionsAndThePersonsSide) {
  std::string error;
  auto options = Parse({"--window", "--window-size", "960x540", "--touch", "--fps-log",
                        "--window-key", "left shift@3-9", "--window-click", "10.5,20@4",
                        "--window-capture", "7:w.png"},
                       error);
  ASSERT_TRUE(options) << error;
  EXPECT_TRUE(options->window);
  EXPECT_TRUE(options->PersonPlays());
  EXPECT_EQ(options->window_width, 960);
  EXPECT_EQ(options->window_height, 540);
  EXPECT_TRUE(options->touch);
  EXPECT_TRUE(options->fps_log);
  ASSERT_EQ(options->window_input.size(), 2u);
  EXPECT_EQ(options->window_input[0].key, static_cast<int>(engine::KeyCode::LeftShift));
  EXPECT_EQ(options->window_input[0].frame, 3);
  EXPECT_EQ(options->window_input[0].until, 9);
  EXPECT_EQ(options->window_input[1].kind, WindowInputAction::Kind::Click);
  EXPECT_FLOAT_EQ(options->window_input[1].x, 10.5f);
  ASSERT_EQ(options->window_captures.size(), 1u);
  EXPECT_EQ(options->window_captures[0].frame, 7);
  auto headless = Parse({"--fight", "first"}, error);
  ASSERT_TRUE(headless) << error;
  EXPECT_FALSE(headless->PersonPlays());
}

TEST(RunnerOptionsTest, FightsArePlayedUnlessOnlyFrameDrivenOptionsAreGiven) {
  struct Case {
    std::vector<const char*> args;
    bool plays;
  } cases[] = {
      {{}, true},
      {{"--fast", "--log-level", "error"}, true},
      {{"--frames", "10"}, false},
      {{"--dump-tree", "3"}, false},
      {{"--click", "1,2@3"}, false},
      {{"--screenshot", "1:a.png"}, false},
      {{"--dump-tree", "10", "--seed", "4"}, true},
      {{"--screenshot", "10:a.png", "--checksums", "c.txt"}, true},
      {{"--click", "1,2@3", "--replay", "r.txt"}, true},
      {{"--dump-tree", "10", "--retries", "1"}, true},
      {{"--window"}, false},  // until the person quits
      {{"--window", "--fight", "first"}, true},
      {{"--dump-tree", "10", "--results-log"}, true},
  };
  for (const auto& c : cases) {
    std::string error;
    auto options = Parse(c.args, error);
    ASSERT_TRUE(options) << error;
    EXPECT_EQ(options->PlaysFights(), c.plays) << (c.args.empty() ? "(none)" : c.args[0]);
  }
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

class RunnerTest : public engine::testing::EngineTest {
 protected:
  // Every run stands for a fresh process: the start-up's once-per-process state goes back, or a
  // second run would find its persistent root already made (and destroyed by the first run).
  void SetUp() override {
    EngineTest::SetUp();
    ResetStartup();
  }
  // A second run in one test: the engine's state goes back too, and the preferences stay.
  void FreshProcess() {
    engine::EngineHost::ResetForTests();
    engine::Time::SetClock(std::make_shared<engine::ManualClock>());
    ResetStartup();
  }
  void ResetStartup() { testing::ResetStartupForFreshProcess(); }
  // Runs the game and answers what it printed.
  std::string Run(const RunnerOptions& options, int expected_code = 0) {
    std::FILE* out = std::tmpfile();
    EXPECT_NE(out, nullptr);
    if (!out) return {};
    std::set<long long> shots;
    for (const ScreenshotRequest& shot : options.screenshots) {
      if (shot.frame > 0) shots.insert(shot.frame);
    }
    const riposte::testing::ScreenshotTextOverlaps overlaps(shots);
    EXPECT_EQ(RunGame(options, out), expected_code);
    overlaps.Report("the run's pictures");
    std::rewind(out);
    std::string text;
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, out)) text += buffer;
    std::fclose(out);
    return text;
  }
  // A run on a fresh home over a copy of the data set whose data file `file` has its first
  // `from` replaced by `to`.
  RunnerOptions AssetsWith(const std::string& file, const std::string& from, const std::string& to) {
    const std::filesystem::path assets = tempDir() / "assets";
    std::filesystem::copy(riposte::testing::SourceRoot() / "assets", assets, std::filesystem::copy_options::recursive);
    const std::filesystem::path changed = assets / "data" / file;
    std::string text = ReadFile(changed.string());
    const size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    EXPECT_TRUE(engine::WriteFileAtomic(changed.string(), text));
    RunnerOptions options;
    options.home_dir = (tempDir() / "home").string();
    options.assets_dir = assets.string();
    return options;
  }
  RunnerOptions Fast(long long frames) {
    RunnerOptions options;
    options.paced = false;
    options.max_frames = frames;
    options.home_dir = tempDir().string();
    return options;
  }
};

TEST_F(RunnerTest, FrameZeroIsAFrameToDump) {
  RunnerOptions options = Fast(4);
  options.dump_tree_frame = 0;
  const std::string text = Run(options);
  EXPECT_NE(text.find("object tree at frame 0:"), std::string::npos) << text;
  EXPECT_NE(text.find("Loader [active]"), std::string::npos) << text;
  EXPECT_NE(text.find("ran 4 frames"), std::string::npos) << text;
}

TEST_F(RunnerTest, AFileLogKeepsTheRunsLogLinesEachWithItsTimeInADatedFile) {
  RunnerOptions options = Fast(30);
  options.file_log_dir = (tempDir() / "logs/").string();
  Run(options);
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::directory_iterator(tempDir() / "logs"))
    files.push_back(entry.path());
  ASSERT_EQ(files.size(), 1u);
  EXPECT_TRUE(std::regex_match(files[0].filename().string(),
                               std::regex(R"(log_\d{4}-\d{2}-\d{2}_riposte\.txt)")))
      << files[0];
  std::ifstream in(files[0]);
  const std::regex stamped(R"(\d{2}:\d{2}:\d{2} \[(INFO|WARNING|ERROR|EXCEPTION|ASSERT)\] .*)");
  int lines = 0;
  for (std::string line; std::getline(in, line);) lines += std::regex_match(line, stamped) ? 1 : 0;
  EXPECT_GT(lines, 0);
  // The controller axes are defined for every controller number.
  EXPECT_TRUE(engine::InputSettings::HasAxis("Joystick 0 Left X"));
  EXPECT_TRUE(engine::InputSettings::HasAxis("Joystick 4 Right Trigger"));
  // A folder the log cannot be made in stops the run before it starts.
  FreshProcess();
  std::ofstream(tempDir() / "file") << "x";
  options.file_log_dir = (tempDir() / "file" / "logs").string();
  EXPECT_NE(Run(options, kExitFailed).find("the file log cannot be opened"), std::string::npos);
}

TEST_F(RunnerTest, ScreenshotsAreWrittenAfterTheirFrames) {
  std::string error;
  const std::string first = (tempDir() / "start.png").string();
  const std::string second = (tempDir() / "two.png").string();
  const std::string late = (tempDir() / "late.png").string();
  auto options = Parse({"--fast", "--frames", "3", "--screenshot", ("0:" + first).c_str(), "--screenshot",
                        ("2:" + second).c_str(), "--screenshot", ("9:" + late).c_str()},
                       error);
  ASSERT_TRUE(options) << error;
  ASSERT_EQ(options->screenshots.size(), 3u);
  EXPECT_EQ(options->screenshots[1].frame, 2);
  EXPECT_EQ(options->screenshots[1].path, second);
  options->home_dir = tempDir().string();
  Run(*options);
  for (const std::string& path : {first, second}) {
    std::ifstream in(path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto image = engine::render::DecodePng(bytes, &error);
    ASSERT_TRUE(image) << path << ": " << error;
    EXPECT_EQ(image->width, engine::Screen::width());
    EXPECT_EQ(image->height, engine::Screen::height());
  }
  EXPECT_FALSE(std::filesystem::exists(late));
  EXPECT_TRUE(log().Contains(engine::LogType::Warning, "late.png not taken: the run ended after 3 frames"));
}

class QuitWitness : public engine::MonoBehaviour {
 public:
  explicit QuitWitness(bool* quit) : quit_(quit) {}
  void OnApplicationQuit() override { *quit_ = true; }

 private:
  bool* quit_;
};

TEST_F(RunnerTest, AStopSignalEndsTheFrameAndQuitsTheNormalWay) {
  for (int sig : {SIGINT, SIGTERM}) {
    bool quit = false;
    const std::string prefs = (tempDir() / ("prefs-" + std::to_string(sig) + ".json")).string();
    engine::PlayerPrefs::SetStorageFile(prefs);
    bool after_signal_in_frame = false;
    int frames_seen = 0;
    auto phase = engine::FramePhases::Add(engine::FramePoint::BeforeUpdate, 0, "signal", [&] {
      if (++frames_seen == 2) {
        engine::GameObject::Create("witness")->AddComponent<QuitWitness>(&quit);
        engine::PlayerPrefs::SetInt("stopped", sig);
        std::raise(sig);
        after_signal_in_frame = true;  // the frame goes on to its end
      }
    });
    const std::string text = Run(Fast(1000));
    engine::FramePhases::Remove(phase);
    EXPECT_TRUE(after_signal_in_frame);
    EXPECT_NE(text.find("ran 2 frames"), std::string::npos) << sig << ": " << text;
    EXPECT_TRUE(quit) << sig;  // OnApplicationQuit ran
    EXPECT_TRUE(std::filesystem::exists(prefs)) << sig;  // and the preferences were flushed
    engine::Application::ClearQuitRequest();
  }
}

// While fights are played a stop signal waits for the end of the fight it came in (here the
// start-up's), and no further fight starts; the run still ends the normal way.
TEST_F(RunnerTest, AStopSignalEndsAFightRunAtTheEndOfTheFightItCameIn) {
  int frames_seen = 0;
  auto phase = engine::FramePhases::Add(engine::FramePoint::BeforeUpdate, 0, "signal", [&] {
    if (++frames_seen == 50) std::raise(SIGTERM);
  });
  RunnerOptions options;
  options.home_dir = tempDir().string();
  options.fight_key = "first";
  options.fights = 3;
  const std::string text = Run(options);
  engine::FramePhases::Remove(phase);
  EXPECT_NE(text.find("start-up finished"), std::string::npos) << text;
  EXPECT_NE(text.find("stopped after 0 fights"), std::string::npos) << text;
  EXPECT_EQ(text.find("fight first seed"), std::string::npos) << text;
  engine::Application::ClearQuitRequest();
}

// A fight of the definitions is recorded and replayed through the rules as it was played.
TEST_F(RunnerTest, ARulesFightIsRecordedAndReplayedAsRecorded) {
  RunnerOptions record;
  record.home_dir = (tempDir() / "first").string();
  record.fight_key = "campaign|first|f1";
  record.seed = 2;
  record.record_path = (tempDir() / "rules.inputs").string();
  const std::string recorded = Run(record);
  ASSERT_NE(recorded.find("fight campaign|first|f1 seed 2: winner "), std::string::npos) << recorded;
  FreshProcess();
  RunnerOptions replay;
  replay.home_dir = (tempDir() / "second").string();
  replay.replay_path = record.record_path;
  const std::string replayed = Run(replay);
  EXPECT_NE(replayed.find("replay of " + record.record_path + ": fight campaign|first|f1 seed 2: "), std::string::npos)
      << replayed;
  EXPECT_NE(replayed.find(", as recorded"), std::string::npos) << replayed;
}

TEST_F(RunnerTest, RunsFramesShowsTheTreeAndHandsTheCommandLineOn) {
  RunnerOptions options;
  options.paced = false;
  options.max_frames = 240;
  options.dump_tree_frame = 3;
  options.home_dir = tempDir().string();
  options.command_line = {"riposte", "k=v"};

  std::FILE* out = std::tmpfile();
  ASSERT_NE(out, nullptr);
  EXPECT_EQ(RunGame(options, out), 0);
  std::rewind(out);
  std::string text;
  char buffer[512];
  while (std::fgets(buffer, sizeof buffer, out)) text += buffer;
  std::fclose(out);

  EXPECT_NE(text.find("object tree at frame 3:"), std::string::npos) << text;
  EXPECT_NE(text.find("scene \"Loader\" (build index 0, active)"), std::string::npos) << text;
  EXPECT_NE(text.find("Loader [active] RectTransform"), std::string::npos) << text;
  EXPECT_NE(text.find("LoaderScreen"), std::string::npos) << text;
  EXPECT_NE(text.find("AppRoot [active]"), std::string::npos) << text;  // a persistent root
  EXPECT_NE(text.find("ran 240 frames"), std::string::npos) << text;
  EXPECT_EQ(engine::Environment::GetCommandLineArgs(), options.command_line);
}

TEST_F(RunnerTest, PlaysFightsAfterStartUpAndWritesTheirChecksums) {
  RunnerOptions options;
  options.home_dir = tempDir().string();
  options.fight_key = "first";  // the fight data's set-up, outside the rules
  options.seed = 3;
  options.fights = 2;
  options.checksums_path = (tempDir() / "checksums.txt").string();
  const std::string text = Run(options);
  EXPECT_NE(text.find("start-up finished after"), std::string::npos) << text;
  const size_t first = text.find("fight first seed 3: winner ");
  const size_t second = text.find("fight first seed 4: winner ");
  ASSERT_NE(first, std::string::npos) << text;
  ASSERT_NE(second, std::string::npos) << text;
  EXPECT_NE(text.find("2 fights: "), std::string::npos) << text;
  EXPECT_NE(text.find(" fights per second"), std::string::npos) << text;

  // One checksum a tick of both fights, and the last one is the second fight's final checksum.
  auto ticks_of = [&](size_t at) {
    const size_t end = text.find(" ticks, checksum ", at);
    const size_t begin = text.rfind(", ", end) + 2;
    return std::stoll(text.substr(begin, end - begin));
  };
  std::ifstream in(options.checksums_path);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  EXPECT_EQ(static_cast<long long>(lines.size()), ticks_of(first) + ticks_of(second));
  ASSERT_FALSE(lines.empty());
  EXPECT_NE(text.find("checksum " + lines.back() + "\n", second), std::string::npos) << text;
}

TEST_F(RunnerTest, TheResultsLogPrintsThePerNameSummaryOfTheFights) {
  RunnerOptions options;
  options.home_dir = tempDir().string();
  options.fight_key = "first";
  options.seed = 3;
  options.fights = 3;
  options.results_log = true;
  const std::string text = Run(options);
  int kenWins = 0, ryoWins = 0;
  for (size_t at = 0; (at = text.find(": winner ", at)) != std::string::npos; ++at) {
    if (text.compare(at, 13, ": winner ken ") == 0) ++kenWins;
    if (text.compare(at, 13, ": winner ryo ") == 0) ++ryoWins;
  }
  ASSERT_EQ(kenWins + ryoWins, 3) << text;
  auto line = [](const char* name, int first, int second) {
    return std::string(name) + ": " + std::to_string(first) + ", " + std::to_string(second) + ", " +
           engine::FormatNumber(first * 100.0 / (first + second), "F2") + "\n";
  };
  const size_t summary = text.find(" (name: first, second, % first):\n");
  ASSERT_NE(summary, std::string::npos) << text;
  EXPECT_NE(text.find(line("ken", kenWins, ryoWins), summary), std::string::npos) << text;
  EXPECT_NE(text.find(line("ryo", ryoWins, kenWins), summary), std::string::npos) << text;
  EXPECT_FALSE(FightResultsLog::Enabled());  // only for that run
}

TEST_F(RunnerTest, AFightRecordedByOneRunIsReplayedByAnotherAsRecorded) {
  RunnerOptions record;
  record.home_dir = tempDir().string();
  record.seed = 6;
  record.record_path = (tempDir() / "fight.inputs").string();
  record.checksums_path = (tempDir() / "recorded.txt").string();
  const std::string recorded = Run(record);
  ASSERT_NE(recorded.find("fight first seed 6: winner "), std::string::npos) << recorded;

  FreshProcess();  // the second run stands for another process
  RunnerOptions replay;
  replay.home_dir = tempDir().string();
  replay.replay_path = record.record_path;
  replay.checksums_path = (tempDir() / "replayed.txt").string();
  const std::string replayed = Run(replay);
  EXPECT_NE(replayed.find("replay of " + record.record_path + ": fight first seed 6: "), std::string::npos)
      << replayed;
  EXPECT_NE(replayed.find(", as recorded"), std::string::npos) << replayed;
  EXPECT_FALSE(ReadFile(record.checksums_path).empty());
  EXPECT_EQ(ReadFile(replay.checksums_path), ReadFile(record.checksums_path));

  // A damaged record is an error line and exit 1, and writes no checksums.
  FreshProcess();
  ASSERT_TRUE(engine::WriteFileAtomic(record.record_path, "riposte fight inputs 1\nsetup first\n"));
  replay.checksums_path = (tempDir() / "none.txt").string();
  const std::string damaged = Run(replay, 1);
  EXPECT_NE(damaged.find("error: the record " + record.record_path + " is not readable: line 3"), std::string::npos)
      << damaged;
  EXPECT_FALSE(std::filesystem::exists(replay.checksums_path));
}

// The two "profile: ..." lines of a run through the rules: before the fights and after them.
std::pair<std::string, std::string> ProfileLines(const std::string& text) {
  std::vector<std::string> found;
  for (size_t at = text.find("profile: "); at != std::string::npos; at = text.find("profile: ", at + 1)) {
    found.push_back(text.substr(at, text.find('\n', at) - at));
  }
  if (found.size() != 2) return {};
  return {found[0], found[1]};
}

// The whole number after `label` in `text` (after `from`), or -1.
int64_t NumberAfter(const std::string& text, const std::string& label, size_t from = 0) {
  const size_t at = text.find(label, from);
  if (at == std::string::npos) return -1;
  int64_t value = 0;
  size_t i = at + label.size();
  if (i >= text.size() || text[i] < '0' || text[i] > '9') return -1;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) value = value * 10 + (text[i] - '0');
  return value;
}

// Fights of the set-up the profile line counts: tries since the last win plus wins.
int64_t CountedFights(const std::string& profile) {
  return NumberAfter(profile, "campaign|first|f1 entered ") + NumberAfter(profile, ", won ");
}

// The experience a profile line stands for: what its level took to reach (the configured
// experience levels) and the experience it holds towards the next.
int64_t ExperienceOf(const std::string& profile) {
  int64_t total = NumberAfter(profile, "experience ");
  const std::vector<int32_t>& levels = MasterSettings::Current().levelThresholds;
  const int64_t level = NumberAfter(profile, "level ");
  for (int64_t i = 0; i + 1 < level && i < static_cast<int64_t>(levels.size()); ++i) total += levels[i];
  return total;
}

// The fight line's rewards are what the profile gained.
void ExpectRewardsApplied(const std::string& text, const std::string& before, const std::string& after) {
  const size_t line = text.find("fight campaign|first|f1 seed ");
  ASSERT_NE(line, std::string::npos) << text;
  for (const char* name : {"coins", "experience"}) {
    SCOPED_TRACE(name);
    const std::string key = std::string(name) + " ";
    const int64_t reward = NumberAfter(text, key + "+", line);
    ASSERT_GE(reward, 0) << text;
    const int64_t gained = key == "coins " ? NumberAfter(after, key) - NumberAfter(before, key)
                                           : ExperienceOf(after) - ExperienceOf(before);
    EXPECT_EQ(gained, reward) << text;
  }
}

TEST_F(RunnerTest, TheFirstFightFromAFreshHomeIsSettledSavedAndContinuedByTheNextRun) {
  RunnerOptions options;
  options.home_dir = tempDir().string();
  options.seed = 2;
  const std::string first = Run(options);
  const size_t line = first.find("fight campaign|first|f1 seed 2: winner ");
  ASSERT_NE(line, std::string::npos) << first;
  const auto [fresh, settled] = ProfileLines(first);
  EXPECT_NE(fresh.find("campaign|first|f1 entered 0, won 0"), std::string::npos) << first;
  EXPECT_EQ(CountedFights(settled), 1) << first;
  // Win or lose, the fight pays its stage: some coins and experience came in.
  EXPECT_GT(NumberAfter(first, "coins +", line), 0) << first;
  EXPECT_GT(NumberAfter(first, "experience +", line), 0) << first;
  ExpectRewardsApplied(first, fresh, settled);

  // Another process on the same home starts from what the first one saved.
  FreshProcess();
  options.seed = 5;
  const std::string second = Run(options);
  const auto [reloaded, again] = ProfileLines(second);
  EXPECT_EQ(reloaded, settled) << second;
  EXPECT_GT(CountedFights(again), CountedFights(reloaded)) << second;
  ExpectRewardsApplied(second, reloaded, again);
}

// Every saved file of a fresh home is written once per change of its content: a home that waits
// on the hub past the first clock tick writes its profile once (the load's change, with the
// refill clock it starts), and the first fight writes it at its entry and at its result only.
TEST_F(RunnerTest, AFreshHomeWritesEachSavedFileOncePerChange) {
  const std::map<std::string, int> startup = {
      {"data_version.xml", 1},  {"data_version.xml.sig", 1},  {"user_storage.dat", 1},
      {"user_storage.dat.sig", 1},  {"user_data.xml", 1},  {"user_data.xml.sig", 1},
      {"user_data_backup.xml", 1},  {"user_data_backup.xml.sig", 1}};
  std::map<std::string, int> fight = startup;
  for (const char* name : {"user_data.xml", "user_data.xml.sig", "user_data_backup.xml",
                           "user_data_backup.xml.sig"}) {
    fight[name] = 3;
  }
  const struct {
    const char* name;
    long long frames;
    std::map<std::string, int> writes;
  } cases[] = {{"waiting on the hub", 600, startup}, {"the first fight", 0, fight}};
  for (const auto& c : cases) {
    FreshProcess();
    RunnerOptions options;
    options.paced = false;
    options.max_frames = c.frames;
    options.home_dir = (tempDir() / c.name).string();
    std::map<std::string, int> writes;
    engine::SetFileCallHook([&](const std::string& path, engine::FileCall call) {
      // The saved profile's folder (the keychain is written by the process's first start only).
      if (call == engine::FileCall::Rename && path.find("/persistent/") != std::string::npos) {
        ++writes[std::filesystem::path(path).filename().string()];
      }
      return 0;
    });
    const std::string text = Run(options);
    engine::SetFileCallHook(nullptr);
    EXPECT_EQ(writes, c.writes) << c.name << "\n" << text;
  }
}

// A save that fails at every try is never reported as done: the runner retries its last save
// once, then says why; the fight it would have entered is refused, with its code.
TEST_F(RunnerTest, AProfileThatCannotBeSavedEndsTheRunWithTheReasonAndItsCode) {
  RunnerOptions options;
  options.home_dir = tempDir().string();
  engine::SetFileCallHook([](const std::string& path, engine::FileCall) {
    return path.find("user_data") != std::string::npos ? ENOSPC : 0;
  });
  // The start-up's save fails first: no fight is entered on a profile that cannot be kept.
  const std::string text = Run(options, kExitFightRefused);
  engine::SetFileCallHook(nullptr);
  EXPECT_EQ(text.find("fight campaign|first|f1 seed 1: "), std::string::npos) << text;
  EXPECT_NE(text.find("error: the rules refuse the fight campaign|first|f1: the profile could not be saved: "), std::string::npos)
      << text;
  EXPECT_NE(text.find("the profile could not be saved: No space left on device\n"), std::string::npos) << text;
}

// A disk that fills: after the first save that fails, the game tries it again before the next
// fight, and while it still fails no fight is entered (its energy and rewards could not be kept),
// the run saying why; a disk freed again lets the retried save through and the fights go on.
TEST_F(RunnerTest, NoFightIsEnteredWhileTheLastSaveStillFails) {
  const struct {
    const char* name;
    int failures;  // writes of the saved files that fail before the disk has room again
  } cases[] = {{"the disk stays full", 1 << 30}, {"the disk is freed after the first failed save", 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    FreshProcess();
    RunnerOptions options;
    options.home_dir = (tempDir() / c.name).string();
    options.fights = 3;
    int failures = 0;
    int saved = 0;
    bool failed = false;
    // The disk fills once the profile is saved twice (the load's change and the first fight's
    // entry): the first fight's result is the first save that fails.
    engine::SetFileCallHook([&](const std::string& path, engine::FileCall call) {
      const std::string name = std::filesystem::path(path).filename().string();
      if (name.find("user_data") == std::string::npos) return 0;
      if (call == engine::FileCall::Rename && name == "user_data.xml") ++saved;
      if (call != engine::FileCall::Write || saved < 2 || failures >= c.failures) return 0;
      ++failures;
      failed = true;
      return ENOSPC;
    });
    const bool full = c.failures > 1;
    const std::string out = Run(options, full ? kExitFightRefused : kExitDone);
    engine::SetFileCallHook(nullptr);
    EXPECT_TRUE(failed);
    EXPECT_NE(out.find("fight campaign|first|f1 seed 1: "), std::string::npos) << out;
    if (full) {
      EXPECT_EQ(out.find("fight campaign|first|f1 seed 2: "), std::string::npos) << out;
      EXPECT_NE(out.find("error: the rules refuse the fight campaign|first|f1: the profile could not be saved: "
                         "No space left on device"),
                std::string::npos)
          << out;
      continue;
    }
    EXPECT_NE(out.find("fight campaign|first|f1 seed 3: "), std::string::npos) << out;
    // Every fight reached the disk: the next process starts from all three (and, their energy
    // spent, is refused a fourth).
    const auto [before, settled] = ProfileLines(out);
    EXPECT_EQ(CountedFights(settled) - CountedFights(before), 3) << out;
    FreshProcess();
    options.fights = 1;
    const std::string next = Run(options, kExitFightRefused);
    const size_t at = next.find("profile: ");
    ASSERT_NE(at, std::string::npos) << next;
    EXPECT_EQ(next.substr(at, next.find('\n', at) - at), settled) << next;
  }
}

// A saved file of the start-up that is there but cannot be read (a folder in its place: as
// root no permission refuses a read) ends the start-up at once with the file and the error,
// never a wait for a start-up that cannot finish; nothing is renamed, and the run saves nothing
// over the files it found.
TEST_F(RunnerTest, AStartUpFileThatCannotBeReadEndsTheRunAtOnceWithTheReason) {
  // The saved files of a home after a run, by name.
  const auto files = [](const std::filesystem::path& folder) {
    std::map<std::string, std::string> out;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
      std::ifstream in(entry.path(), std::ios::binary);
      out[entry.path().filename().string()] =
          entry.is_directory() ? "a folder" : std::string(std::istreambuf_iterator<char>(in), {});
    }
    return out;
  };
  // On a fresh home and on the home a run left (the user storage has no backup to fall back on).
  const std::pair<const char*, bool> cases[] = {
      {"data_version.xml", false}, {"data_version.xml.sig", false}, {"user_data.xml", false},
      {"user_storage.dat", true}};
  for (const auto& [name, after_a_run] : cases) {
    SCOPED_TRACE(name);
    FreshProcess();
    RunnerOptions options = Fast(300);
    options.home_dir = tempDir().string() + "/" + name;
    if (after_a_run) {
      Run(options);
      FreshProcess();
    }
    const std::filesystem::path file = std::filesystem::path(options.home_dir) / "persistent" / "user" / name;
    std::filesystem::remove(file);
    std::filesystem::create_directories(file);
    const auto before = files(file.parent_path());
    options.max_frames = 0;
    const std::string text = Run(options, kExitFailed);
    EXPECT_NE(text.find("error: the start-up failed: could not read " + file.string() + " (Is a directory)"),
              std::string::npos)
        << text;
    EXPECT_TRUE(std::filesystem::is_directory(file));
    EXPECT_FALSE(std::filesystem::exists(file.string() + ".corrupt"));
    // What a run left is neither renamed nor written: the run that stopped saved nothing.
    if (after_a_run) EXPECT_EQ(files(file.parent_path()), before);
  }
}

// A keychain that is there but cannot be read stops the run before anything is read or signed
// with another device id: the line names the file, and the home is left as it was.
TEST_F(RunnerTest, AKeychainThatCannotBeReadStopsTheRunBeforeTheProfile) {
  RunnerOptions options;
  options.home_dir = tempDir().string();
  const std::filesystem::path keychain = std::filesystem::path(options.home_dir) / "keychain.json";
  std::filesystem::create_directories(keychain);
  const std::string text = Run(options, kExitFailed);
  EXPECT_NE(text.find("error: could not read " + keychain.string() + " (Is a directory)\n"), std::string::npos)
      << text;
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(options.home_dir)) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{std::string(engine::FolderLock::kFileName), "keychain.json"}));
}

// A lost keychain takes the signing key with it, never the progress: whether it is gone, empty,
// not a keychain or a link (never read through, though it leads to the right keys), both copies
// still parse, so the newer one is used, registered as damaged with the keychain named, and the
// next save signs it with the new key: the run after that loads it with no damage at all. The
// version document, which tells the data the player has, is used as read too and signed anew at
// once: kept where it is, never set aside to be rebuilt.
TEST_F(RunnerTest, ALostKeychainKeepsTheProgressAndTheNextSaveSignsItAnew) {
  namespace fs = std::filesystem;
  const auto write = [](const std::string& text) {
    return [text](const fs::path& keychain, const fs::path&) { ASSERT_TRUE(engine::WriteFileAtomic(keychain.string(), text)); };
  };
  const struct {
    const char* name;
    std::function<void(const fs::path& keychain, const fs::path& outside)> lose;
    const char* why;
  } cases[] = {
      {"missing", [](const fs::path& keychain, const fs::path&) { fs::remove(keychain); }, "was missing"},
      {"empty", write(""), "could not be read, set aside as "},
      {"garbage", write("{\"not\": a keychain"), "could not be read, set aside as "},
      {"a link", [](const fs::path& keychain, const fs::path& outside) {
         fs::copy_file(keychain, outside);
         fs::remove(keychain);
         fs::create_symlink(outside, keychain);
       }, "was a link, set aside as "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path home = tempDir() / c.name;
    const fs::path keychain = home / "keychain.json";
    RunnerOptions options;
    options.home_dir = home.string();
    FreshProcess();
    const auto [fresh, saved] = ProfileLines(Run(options));
    ASSERT_FALSE(saved.empty());
    c.lose(keychain, tempDir() / (std::string(c.name) + ".outside.json"));
    const fs::path version = home / "persistent" / "user" / "data_version.xml";
    const std::string versionText = ReadFile(version.string());
    ASSERT_FALSE(versionText.empty());

    FreshProcess();
    engine::LogCapture lost;
    options.seed = 2;
    const std::string second = Run(options);
    const auto [loaded, again] = ProfileLines(second);
    EXPECT_EQ(loaded, saved) << second;
    const std::string user = (home / "persistent" / "user" / "user_data.xml").string();
    const auto& damaged = DamagedFiles::Paths();
    EXPECT_NE(std::find(damaged.begin(), damaged.end(), user), damaged.end());
    EXPECT_NE(std::find(damaged.begin(), damaged.end(), version.string()), damaged.end());
    const std::string loss = "the keychain " + keychain.string() + " " + c.why;
    EXPECT_TRUE(
        lost.Contains(engine::LogType::Error,
                      "The saved progress is used though its signature does not hold: " + loss));
    EXPECT_TRUE(lost.Contains(
        engine::LogType::Error,
        "The stored data version is used though its signature does not hold: " + loss));
    EXPECT_FALSE(lost.Contains(engine::LogType::Error, "Damaged version document set aside"));
    EXPECT_EQ(ReadFile(version.string()), versionText);
    EXPECT_FALSE(fs::exists(version.string() + ".corrupt"));
    EXPECT_FALSE(fs::is_symlink(keychain));

    FreshProcess();
    engine::LogCapture quiet;
    options.seed = 3;
    const std::string third = Run(options);
    EXPECT_EQ(ProfileLines(third).first, again) << third;
    EXPECT_TRUE(DamagedFiles::IsEmpty());
    EXPECT_FALSE(quiet.Contains(engine::LogType::Error, "Signature does not match"));
  }
}

// A downloaded language file goes over the built-in one: a text of it that refers to itself, even
// through inline arguments, stays as written (logged), and the hub runs on.
TEST_F(RunnerTest, ADownloadedTextThatRefersToItselfStaysAsWritten) {
  RunnerOptions options = Fast(600);
  options.skip_tutorial = true;
  const std::filesystem::path downloaded =
      std::filesystem::path(options.home_dir) / "cache" / "data" / "languages" / "en.xml";
  std::filesystem::create_directories(downloaded.parent_path());
  std::string text = ReadFile((riposte::testing::SourceRoot() / "assets" / "data" / "languages" / "en.xml").string());
  const std::string from = "<text key=\"hub_tab_home\">";
  const size_t at = text.find(from);
  ASSERT_NE(at, std::string::npos);
  text.replace(at, text.find("</text>", at) - at, from + "%hub_tab_home{");
  ASSERT_TRUE(engine::WriteFileAtomic(downloaded.string(), text));
  engine::LogCapture log;
  Run(options);
  EXPECT_TRUE(log.Contains(engine::LogType::Error, "The text reference %hub_tab_home{ refers to itself"));
}

// One game a home: a second one refuses at once with a clear line and its own code, and
// touches none of the first one's files.
TEST_F(RunnerTest, ASecondGameOnTheSameHomeRefusesToStart) {
  RunnerOptions options = Fast(5);
  engine::FolderLock first;
  ASSERT_TRUE(first.Acquire(options.home_dir));
  const std::string text = Run(options, kExitHomeInUse);
  EXPECT_NE(text.find("error: the home " + options.home_dir + " is in use by another game"), std::string::npos)
      << text;
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(options.home_dir)) {
    names.push_back(entry.path().filename().string());
  }
  EXPECT_EQ(names, std::vector<std::string>{std::string(engine::FolderLock::kFileName)});
}

// No built-in secret reaches the log or the output of a run that starts, loads and saves the
// profile: neither the keys themselves nor the save signature key made from them.
TEST_F(RunnerTest, NothingSecretIsLoggedOrPrinted) {
  engine::LogCapture log;
  RunnerOptions options = Fast(300);
  options.log_level = "info";
  std::string text = Run(options);
  for (const auto& entry : log.entries()) text += entry.message + "\n";
  const auto hex = [](const std::vector<std::uint8_t>& bytes) {
    static const char* kDigits = "0123456789abcdef";
    std::string out;
    for (std::uint8_t b : bytes) {
      out += kDigits[b >> 4];
      out += kDigits[b & 15];
    }
    return out;
  };
  const std::string secrets[] = {LocalStorage::KeyConstant(), LocalStorage::SignatureKey(),
                                 SecretSettings::Current().request_secret, SecretSettings::Current().storage_key,
                                 SecretSettings::Current().key_salt, hex(DataCipherSettings::Current().data_key),
                                 hex(DataCipherSettings::Current().data_iv), hex(ContentArchiveSettings::Current().key),
                                 hex(ContentArchiveSettings::Current().iv), hex(UiContentKeys::Current().key),
                                 hex(UiContentKeys::Current().iv), SecretsFile::Text(ServiceStartup::kSaltEntry)};
  EXPECT_GT(text.size(), 1000u) << "the run logged what it did";
  for (const std::string& secret : secrets) {
    ASSERT_FALSE(secret.empty());
    EXPECT_EQ(text.find(secret), std::string::npos) << "a secret in the run's output";
  }
}

// The amount records of the saved user data, by id (none without the folder).
std::map<std::string, int64_t> SavedAmounts(const std::filesystem::path& home) {
  std::map<std::string, int64_t> amounts;
  std::error_code error;
  if (!std::filesystem::is_directory(home, error)) return amounts;
  for (const auto& file : std::filesystem::recursive_directory_iterator(home, error)) {
    if (file.path().filename() != "user_data.xml") continue;
    pugi::xml_document document;
    if (!document.load_file(file.path().c_str())) continue;
    // The list sits under the user element, wherever that is in the document.
    for (pugi::xml_node node = document.first_child(); node;) {
      if (std::string_view(node.name()) == "amount" && std::string_view(node.parent().name()) == "amounts") {
        amounts[node.attribute("name").value()] = node.attribute("value").as_llong();
      }
      if (node.first_child()) {
        node = node.first_child();
        continue;
      }
      while (node && !node.next_sibling()) node = node.parent();
      if (node) node = node.next_sibling();
    }
  }
  return amounts;
}

TEST_F(RunnerTest, ARulesFightCountsTheShippedStatisticsIntoTheSavedProfile) {
  // The saved profile sits below the run's persistent root once the run has made it.
  auto root = [this] {
    return FilePaths::IsInitialized() ? std::filesystem::path(FilePaths::PersistentRoot()) : tempDir();
  };
  const std::map<std::string, int64_t> before = SavedAmounts(root());
  RunnerOptions options;
  options.home_dir = tempDir().string();
  options.seed = 2;
  const std::string text = Run(options);
  const std::string label = "fight campaign|first|f1 seed 2: winner ";
  const size_t line = text.find(label);
  ASSERT_NE(line, std::string::npos) << text;
  const bool won = text.compare(line + label.size(), 6, "player") == 0;
  std::map<std::string, int64_t> after = SavedAmounts(root());
  auto gained = [&](const char* id) {
    const auto was = before.find(id);
    return after[id] - (was == before.end() ? 0 : was->second);
  };
  // The runner's profile plays outside the reward variant: the outcome counts under its plain id.
  EXPECT_EQ(gained(won ? "plainWins" : "losses"), 1) << text;
  EXPECT_EQ(gained(won ? "losses" : "plainWins"), 0) << text;
  EXPECT_EQ(gained("wins"), 0) << text;
}

TEST_F(RunnerTest, ASetUpTheDefinitionsLackIsAnError) {
  RunnerOptions options;
  options.home_dir = tempDir().string();
  options.fight_key = "campaign|first|nowhere";
  const std::string text = Run(options, 1);
  EXPECT_NE(text.find("error: no fight set-up \"campaign|first|nowhere\" in the definitions"), std::string::npos)
      << text;
}

// A record whose save waits for the scheduler's next pass.
class DeferredRecord : public StoredData {
 public:
  void Save() override {
    MarkClean();
    ++saves;
  }
  int saves = 0;
};

TEST_F(RunnerTest, ASaveStillWaitingIsWrittenBeforeThePlayPathEnds) {
  struct Case {
    const char* fight;
    int code;
  } cases[] = {{"first", 0}, {"nope", 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fight);
    FreshProcess();
    DeferredRecord record;
    record.RequestSave(false);
    RunnerOptions options;
    options.home_dir = tempDir().string();
    options.fight_key = c.fight;
    Run(options, c.code);
    EXPECT_EQ(record.saves, 1);
    EXPECT_FALSE(record.IsDirty());
  }
}

TEST_F(RunnerTest, AnUnknownFightIsAnErrorAndWritesNoChecksums) {
  RunnerOptions options;
  options.home_dir = tempDir().string();
  options.fight_key = "nope";
  options.checksums_path = (tempDir() / "checksums.txt").string();
  const std::string text = Run(options, 1);
  EXPECT_NE(text.find("error: no fight set-up \"nope\""), std::string::npos) << text;
  EXPECT_FALSE(std::filesystem::exists(options.checksums_path));
}

}  // namespace
}  // namespace riposte::app

namespace riposte::app {
namespace {

// Every text of the last picture reads against what lies under it: at least 4.5:1 between its
// glyphs' pixels and the same pixels before it was drawn.
void ExpectLegible(const std::vector<engine::ScreenCapture::TextReport>& texts) {
  for (const auto& t : texts) {
    if (t.pixels == 0) continue;  // nothing of it reached the screen
    EXPECT_GE(t.contrast, 4.5) << t.path << " \"" << t.text << "\": contrast " << t.contrast << " over "
                               << t.pixels << " pixels";
  }
  // And every one whole inside its box.
  for (const std::string& line : riposte::testing::TextsOutOfTheirBoxes(texts, engine::Screen::width(), engine::Screen::height()))
    ADD_FAILURE() << line;
}

std::optional<engine::render::RgbaImage> ReadPicture(const std::string& path, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return engine::render::DecodePng(bytes, &error);
}

// The rules' fight is shown on the fight screen once the interface is up: the tree at a frame of
// the fight shows the clock, both side panels and the touch controls.
// Once started, no frame walks every live object: not the first screen's frames once it is open
// (its opening may look for it once), not the fight screen's (from its first tick on), not the
// frame that ends the start-up.
TEST_F(RunnerTest, NoFrameAfterStartUpScansEveryObject) {
  RunnerOptions options;
  options.paced = false;
  options.home_dir = tempDir().string();
  RunnerBoot boot(options);
  boot.Start();
  std::string error;
  ASSERT_TRUE(boot.RunStartup(error)) << error;
  engine::EngineHost::RunUntilQuit(5, false);  // the first screen opens
  std::vector<uint64_t> screenScans;
  for (int frame = 0; frame < 60; ++frame) {
    const uint64_t before = engine::detail::ObjectScans();
    engine::EngineHost::RunUntilQuit(1, false);
    screenScans.push_back(engine::detail::ObjectScans() - before);
  }
  EXPECT_EQ(screenScans, std::vector<uint64_t>(60, 0)) << "scans on each of the first screen's frames";

  // Frames of the fight screen: what each tick's frame scanned, from the first tick on.
  class ScanCounter : public TickedControlHook {
   public:
    void RunControl(Fighter&, const std::function<void()>& own) override { own(); }
    void BeginTick(int32_t tick) override {
      const uint64_t now = engine::detail::ObjectScans();
      if (tick > 0 && now != last) scans[tick] = now - last;
      if (tick >= 0) ++ticks;
      last = now;
    }
    std::map<int32_t, uint64_t> scans;  // tick -> scans in the frame before it, where any
    int ticks = 0;
    uint64_t last = 0;
  } counter;
  ASSERT_TRUE(PlayRulesFight(FirstRulesFightKey(), 1, error, &counter)) << error;
  EXPECT_GT(counter.ticks, 100);
  EXPECT_TRUE(counter.scans.empty()) << "ticks whose frame scanned, first " << counter.scans.begin()->first;
}

TEST_F(RunnerTest, TheRulesFightIsShownOnTheFightScreen) {
  RunnerOptions options;
  options.home_dir = tempDir().string();
  options.fight_key = "campaign|first|f1";
  options.seed = 4;
  options.dump_tree_frame = 400;
  const std::string path = (tempDir() / "fight.png").string();
  options.screenshots.push_back({700, path});
  const std::string text = Run(options);
  const size_t dump = text.find("fight screen at frame 400 (fight frame ");
  ASSERT_NE(dump, std::string::npos) << text;
  for (const char* part : {"FightScreenPresenter", "RoundTimer(Clone)", "Clock", "PlayerPanel", "OpponentPanel",
                           "FightHud(Clone)", "TouchStick", "FightButtonPanel"}) {
    EXPECT_NE(text.find(part, dump), std::string::npos) << part;
  }
  EXPECT_NE(text.find("fight campaign|first|f1 seed 4: winner "), std::string::npos) << text;

  // As a person sees it in the first round: both health bars show their green fill near the top,
  // one on each half, and every text on the screen reads against what is under it.
  std::string error;
  auto image = ReadPicture(path, error);
  ASSERT_TRUE(image) << error;
  int green[2] = {0, 0};
  for (int y = 0; y < 140; ++y) {
    for (int x = 0; x < image->width; ++x) {
      const uint8_t* p = image->at(x, y);
      if (p[1] > p[0] + 60 && p[1] > p[2] + 40) ++green[x < image->width / 2 ? 0 : 1];
    }
  }
  EXPECT_GT(green[0], 500) << "the player's bar";
  EXPECT_GT(green[1], 500) << "the opponent's bar";
  const auto& texts = engine::ScreenCapture::lastTexts();
  EXPECT_TRUE(std::any_of(texts.begin(), texts.end(), [](const auto& t) {
    return t.path.size() > 6 && t.path.compare(t.path.size() - 6, 6, "/Clock") == 0 && t.pixels > 0;
  })) << "the clock is drawn; texts drawn: " << [&] {
    std::string all;
    for (const auto& t : texts) all += t.path + " \"" + t.text + "\" (" + std::to_string(t.pixels) + " pixels); ";
    return all;
  }();
  ExpectLegible(texts);
}

// With German chosen (in one run, kept for the next), every text a person reads is drawn: on the
// hub its numbers, in the fight the clock, both names and the knockdown's plate, each with pixels
// of its glyphs inside its box, legible and none over another.
TEST_F(RunnerTest, GermanDrawsTheHubsNumbersAndTheFightsClockNamesAndPlates) {
  const std::string home = (tempDir() / "home").string();
  RunnerOptions hub;
  hub.home_dir = home;
  hub.paced = false;
  hub.skip_tutorial = true;
  hub.max_frames = 600;
  const std::filesystem::path hubShot = tempDir() / "hub_de.png";
  hub.screenshots = {{590, hubShot.string()}};
  bool switched = false;
  auto phase = engine::FramePhases::Add(engine::FramePoint::EndOfFrame, 2000, "choose German", [&] {
    if (switched || engine::Time::frameCount() < 420 || !Localization::IsInitialised()) return;
    switched = true;
    Localization::ChangeLanguage(Localization::FindLanguage("de"), true);
  });
  Run(hub);
  engine::FramePhases::Remove(phase);
  ASSERT_TRUE(switched);
  ASSERT_TRUE(std::filesystem::exists(hubShot));
  const auto drawnTexts = [](const std::vector<engine::ScreenCapture::TextReport>& texts) {
    std::string all;
    for (const auto& t : texts) all += t.path + " \"" + t.text + "\" (" + std::to_string(t.pixels) + " pixels); ";
    return all;
  };
  {
    const auto& texts = engine::ScreenCapture::lastTexts();
    int numbers = 0;
    for (const auto& t : texts) {
      if (t.text.empty() || t.text.find_first_not_of("0123456789 /%+-.:") != std::string::npos) continue;
      ++numbers;
      EXPECT_GT(t.pixels, 10) << "a number left blank: " << t.path << " \"" << t.text << "\"";
    }
    EXPECT_GE(numbers, 2) << drawnTexts(texts);
    ExpectLegible(texts);
    riposte::testing::ExpectNoTextOverText("the German hub");
  }

  FreshProcess();
  RunnerOptions fight;
  fight.home_dir = home;
  fight.paced = false;
  fight.fight_key = "campaign|first|f1";
  fight.seed = 4;
  // In the second round, while a knockdown's plate shows.
  const std::filesystem::path fightShot = tempDir() / "fight_de.png";
  fight.screenshots = {{1460, fightShot.string()}};
  std::string language;
  phase = engine::FramePhases::Add(engine::FramePoint::EndOfFrame, 2000, "language seen", [&] {
    if (engine::Time::frameCount() == 1460 && Localization::CurrentLanguage()) language = Localization::CurrentLanguage()->Code;
  });
  Run(fight);
  engine::FramePhases::Remove(phase);
  EXPECT_EQ(language, "de") << "the language chosen in the last run";
  ASSERT_TRUE(std::filesystem::exists(fightShot));
  const auto& texts = engine::ScreenCapture::lastTexts();
  for (const char* suffix : {"/PlayerPanel/Name", "/OpponentPanel/Name", "RoundTimer(Clone)/Clock"}) {
    const std::string end = suffix;
    auto t = std::find_if(texts.begin(), texts.end(), [&](const auto& r) {
      return r.path.size() >= end.size() && r.path.compare(r.path.size() - end.size(), end.size(), end) == 0;
    });
    ASSERT_NE(t, texts.end()) << suffix << " not drawn: " << drawnTexts(texts);
    EXPECT_GT(t->pixels, 30) << suffix;
  }
  EXPECT_TRUE(std::any_of(texts.begin(), texts.end(), [](const auto& t) {
    return t.pixels > 30 && t.text == "Niederschlag" && t.path.find("Messages/HitItem(Clone)/Icon/Caption") != std::string::npos;
  })) << "no knockdown plate: " << drawnTexts(texts);
  ExpectLegible(texts);
  riposte::testing::ExpectNoTextOverText("the German fight");
}

// After the fight the result panel stays up for the hold, then its continue is pressed: the
// picture at the end of the hold shows the outcome and the amounts the rules credited (as the
// profile's change says), every text readable and none over another; without a hold the run
// leaves at once, so a picture that late is never taken.
TEST_F(RunnerTest, TheResultPanelStaysUpWithTheRulesAmountsThenContinues) {
  struct Case {
    int hold;
    bool shown;
  } cases[] = {{-1, true}, {0, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.hold);
    FreshProcess();
    RunnerOptions options;
    options.home_dir = (tempDir() / ("home" + std::to_string(c.hold + 1))).string();
    options.fight_key = "campaign|first|f1";
    options.seed = 4;
    options.hold_frames = c.hold;
    // Seed 4 ends before frame 2600; the default hold lasts 240 frames after it.
    const std::filesystem::path path = tempDir() / ("result" + std::to_string(c.hold + 1) + ".png");
    options.screenshots = {{2790, path.string()}};
    const std::string text = Run(options);
    ASSERT_NE(text.find("winner player"), std::string::npos) << text;
    EXPECT_EQ(std::filesystem::exists(path), c.shown) << text;
    if (!c.shown) continue;
    // What the rules applied, from the profile lines before and after the fight.
    const auto [before, settled] = ProfileLines(text);
    auto amount = [](const std::string& line, const std::string& name) {
      const size_t at = line.find(name + " ");
      return at == std::string::npos ? -1 : std::stoll(line.substr(at + name.size() + 1));
    };
    const long long coins = amount(settled, "coins") - amount(before, "coins");
    const long long experience = amount(settled, "experience") - amount(before, "experience");
    ASSERT_GT(coins, 0) << text;
    ASSERT_GT(experience, 0) << text;
    std::string error;
    auto image = ReadPicture(path.string(), error);
    ASSERT_TRUE(image) << error;
    const auto& texts = engine::ScreenCapture::lastTexts();
    auto drawn = [&](const std::string& suffix, const std::string& value) {
      return std::any_of(texts.begin(), texts.end(), [&](const auto& t) {
        return t.pixels > 0 && t.text == value && t.path.size() >= suffix.size() &&
               t.path.compare(t.path.size() - suffix.size(), suffix.size(), suffix) == 0;
      });
    };
    EXPECT_TRUE(drawn("/Outcome", "You won"));
    EXPECT_TRUE(drawn("/CounterA/Text", std::to_string(experience))) << "the experience credited";
    EXPECT_TRUE(drawn("/CounterB/Text", std::to_string(coins))) << "the coins credited";
    // Each row shows the coins the rules credited for it: together they make the total and the
    // profile's change; the reward's experience stands beside its coins.
    // A bonus that paid nothing has no row: every row but the reward's shows coins above 0.
    long long rowCoins = 0;
    int amounts = 0;
    for (const auto& t : texts) {
      if (t.pixels == 0 || t.path.find("Row(Clone)/Amount/Text") == std::string::npos) continue;
      if (amounts > 0) EXPECT_GT(std::stoll(t.text), 0) << t.path << ": a row of 0 coins";
      ++amounts;
      rowCoins += std::stoll(t.text);
    }
    EXPECT_GE(amounts, 1);
    EXPECT_EQ(rowCoins, coins) << "the rows add up to the total";
    EXPECT_TRUE(drawn("/Bonus/Text", std::to_string(experience))) << "the reward's experience";
    EXPECT_TRUE(drawn("/Continue/Caption", "Continue"));
    // Every row is titled on the panel, the counts of the hits in brackets, none of them empty;
    // the total row names what its counters add up.
    std::vector<std::string> titles;
    for (const auto& t : texts) {
      if (t.path.find("Row(Clone)/Title") != std::string::npos) {
        EXPECT_GT(t.pixels, 50) << t.path << " \"" << t.text << "\"";
        titles.push_back(t.text);
      }
    }
    // The rows shown, in their order, then the total: one title a row with an amount.
    ASSERT_EQ(titles.size(), static_cast<size_t>(amounts) + 1);
    const char* starts[] = {"Reward", "Head hits (", "First hits (", "Longest combo (", "Knockdowns (", "Bronze bonus", "Total"};
    size_t next = 0;
    for (size_t i = 0; i < titles.size(); ++i) {
      while (next < std::size(starts) && titles[i].rfind(starts[next], 0) != 0u) ++next;
      EXPECT_LT(next, std::size(starts)) << titles[i] << ": not a row's title, or out of order";
      ++next;
      EXPECT_EQ(titles[i].find("()"), std::string::npos) << titles[i];
    }
    EXPECT_EQ(titles.front().rfind("Reward", 0), 0u);
    EXPECT_EQ(titles.back().rfind("Total", 0), 0u);
    for (size_t i = 0; i < texts.size(); ++i) {
      for (size_t j = i + 1; j < texts.size(); ++j) {
        const auto &a = texts[i], &b = texts[j];
        if (a.pixels == 0 || b.pixels == 0) continue;
        const bool apart = a.x1 < b.x0 || b.x1 < a.x0 || a.y1 < b.y0 || b.y1 < a.y0;
        EXPECT_TRUE(apart) << a.path << " \"" << a.text << "\" over " << b.path << " \"" << b.text << "\"";
      }
    }
    ExpectLegible(texts);
    // The panel as drawn before (its frame's box only: the arena behind it moves on): the
    // outcome plate, the rows' titles and amounts with their pictures, the button.
    const auto& graphics = engine::ScreenCapture::lastGraphics();
    auto frame = std::find_if(graphics.begin(), graphics.end(), [](const auto& g) {
      return g.path.find("/ResultPanel(Clone)/Frame") != std::string::npos;
    });
    ASSERT_NE(frame, graphics.end());
    const int x0 = std::max(0, static_cast<int>(std::floor(frame->x0)));
    const int x1 = std::min(image->width, static_cast<int>(std::ceil(frame->x1)));
    const int top = std::max(0, image->height - static_cast<int>(std::ceil(frame->y1)));
    const int bottom = std::min(image->height, image->height - static_cast<int>(std::floor(frame->y0)));
    ASSERT_TRUE(x1 > x0 && bottom > top);
    engine::render::RgbaImage panel;
    panel.width = x1 - x0;
    panel.height = bottom - top;
    for (int y = top; y < bottom; ++y) {
      panel.pixels.insert(panel.pixels.end(), image->at(x0, y), image->at(x0, y) + panel.width * 4);
    }
    riposte::testing::ExpectPictureLooksLikeGolden(panel, "tests/app/golden/result_panel.png");

    // Each row stands on a plate of its own, its title on it: in the picture the plate's pixels
    // read apart from the frame's around them (sampled inside the frame's left edge).
    const std::uint8_t* frameColour = image->at(x0 + 12, (top + bottom) / 2);
    int plates = 0;
    for (const auto& g : graphics) {
      if (g.path.find("Row(Clone)/Plate") == std::string::npos) continue;
      ++plates;
      const int px0 = static_cast<int>(std::ceil(g.x0)), px1 = static_cast<int>(std::floor(g.x1));
      const int py0 = image->height - static_cast<int>(std::floor(g.y1)), py1 = image->height - static_cast<int>(std::ceil(g.y0));
      int apart = 0, all = 0;
      for (int y = std::max(0, py0); y < std::min(image->height, py1); ++y) {
        for (int x = std::max(0, px0); x < std::min(image->width, px1); ++x, ++all) {
          const std::uint8_t* p = image->at(x, y);
          apart += std::abs(p[0] - frameColour[0]) + std::abs(p[1] - frameColour[1]) + std::abs(p[2] - frameColour[2]) > 20 ? 1 : 0;
        }
      }
      EXPECT_GT(apart * 2, all) << g.path << ": the plate does not show on the frame";
      const bool titled = std::any_of(texts.begin(), texts.end(), [&](const auto& t) {
        return t.pixels > 0 && t.path.rfind(g.path.substr(0, g.path.size() - 5), 0) == 0 &&
               t.path.find("/Title") != std::string::npos && t.x0 >= g.x0 - 2 && t.x1 <= g.x1 + 2 && t.y0 >= g.y0 - 2 && t.y1 <= g.y1 + 2;
      });
      EXPECT_TRUE(titled) << g.path << ": its row's title is not on it";
    }
    EXPECT_EQ(plates, static_cast<int>(titles.size())) << "a plate a row";
  }
}

// The result panel offers the retry after a lost fight only: pressed, the set-up is entered and
// played again through the rules, and both fights count on the profile.
TEST_F(RunnerTest, TheResultPanelsRetryPlaysALostFightAgain) {
  struct Case {
    int32_t seed;
    bool lost;
  } cases[] = {{3, true}, {4, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.seed);
    FreshProcess();
    RunnerOptions options;
    options.home_dir = tempDir().string();
    options.fight_key = "campaign|first|f1";
    options.seed = c.seed;
    options.retries = 1;
    const std::string text = Run(options);
    const bool retried = text.find("retried campaign|first|f1 1 time from the result panel") != std::string::npos;
    EXPECT_EQ(retried, c.lost) << text;
    EXPECT_NE(text.find(c.lost ? "winner grunt" : "winner player"), std::string::npos) << text;
    const auto [before, settled] = ProfileLines(text);
    ASSERT_FALSE(before.empty()) << text;
    EXPECT_EQ(CountedFights(settled) - CountedFights(before), c.lost ? 2 : 1) << text;
  }
}

}  // namespace
}  // namespace riposte::app

namespace riposte::app {
namespace {

// The journal events of kind 2 (the fight's end) and 5 (a level-up) from `from` on, in order.
std::vector<JournalEvent> FightEvents(size_t from) {
  std::vector<JournalEvent> events;
  const auto& all = EventJournal::Instance().Events();
  for (size_t i = from; i < all.size(); ++i) {
    if (all[i].kind == EventJournal::kFightFinished || all[i].kind == EventJournal::kLevelUp) events.push_back(all[i]);
  }
  return events;
}

const JournalValue* ValueOf(const JournalEvent& event, const std::string& name) {
  for (const auto& [key, value] : event.values) {
    if (key == name) return &value;
  }
  return nullptr;
}

TEST_F(RunnerTest, AWonRulesFightsEndReachesTheJournalBeforeWhatItsRewardsRecord) {
  const size_t before = EventJournal::Instance().Events().size();
  RunnerOptions options;
  options.home_dir = tempDir().string();
  options.seed = 4;
  const std::string text = Run(options);
  const std::string label = "fight campaign|first|f1 seed 4: winner ";
  const size_t line = text.find(label);
  ASSERT_NE(line, std::string::npos) << text;
  // Seed 4 is a fight the player wins.
  ASSERT_EQ(text.compare(line + label.size(), 6, "player"), 0) << text;

  const std::vector<JournalEvent> events = FightEvents(before);
  ASSERT_FALSE(events.empty()) << text;
  // The fight's end comes first, with its five values in order; a level-up of its rewards after.
  const JournalEvent& end = events[0];
  ASSERT_EQ(end.kind, EventJournal::kFightFinished);
  std::vector<std::string> names;
  for (const auto& [name, value] : end.values) names.push_back(name);
  EXPECT_EQ(names, (std::vector<std::string>{"result", "endedEarly", "value", "setup", "duration"}));
  const JournalValue* setup = ValueOf(end, "setup");
  ASSERT_TRUE(setup && setup->As<FightSetup>());
  EXPECT_EQ(profile_link::KeyText(*setup->As<FightSetup>()), "campaign|first|f1");
  ASSERT_TRUE(ValueOf(end, "endedEarly"));
  EXPECT_EQ(ValueOf(end, "endedEarly")->Bool(), std::optional<bool>(false));
  const JournalValue* result = ValueOf(end, "result");
  ASSERT_TRUE(result && result->As<FightRewardSummary>());
  EXPECT_EQ(result->As<FightRewardSummary>()->outcomeCode, 1);
  for (size_t i = 1; i < events.size(); ++i) EXPECT_EQ(events[i].kind, EventJournal::kLevelUp);

  // The line reached the journal's file in the cache, and the offer wall was asked after the
  // result (it has no placement here, so it failed at once).
  const std::string& folder = EventJournal::Instance().Folder();
  ASSERT_FALSE(folder.empty());
  const std::string lines = ReadFile(folder + EventJournal::kPendingFile);
  // The line is the analytics line of the fight's end, with its set-up's key.
  EXPECT_NE(end.line.find("\"event\":\"fightfinished\""), std::string::npos) << end.line;
  EXPECT_NE(end.line.find("\"fightGroup\":\"campaign\""), std::string::npos) << end.line;
  EXPECT_NE(lines.find(end.line), std::string::npos) << lines;
  EXPECT_TRUE(OfferwallService::get_IsCreated());
}

// The loader as a person sees it once the intro video is over (under --fast it ends by its
// length in frames): the backgrounds, the panel at the foot with the progress bar part filled
// and the status line, readable.
TEST_F(RunnerTest, TheLoaderShowsItsBackgroundsPanelProgressAndStatus) {
  const std::string path = (tempDir() / "loader.png").string();
  RunnerOptions options = Fast(200);
  options.screenshots.push_back({200, path});
  Run(options);
  std::string error;
  auto image = ReadPicture(path, error);
  ASSERT_TRUE(image) << error;
  ASSERT_EQ(image->width, 1280);
  ASSERT_EQ(image->height, 720);
  auto rgb = [&](int x, int yFromBottom) {
    const uint8_t* p = image->at(x, image->height - 1 - yFromBottom);
    return std::array<int, 3>{p[0], p[1], p[2]};
  };
  // Backgrounds: a sky, neither the black of no picture nor the white of a picture without art,
  // over a darker ground, and many colours in all.
  const auto sky = rgb(640, 700);
  const auto ground = rgb(640, 10);
  EXPECT_GT(sky[0] + sky[1] + sky[2], 60);
  EXPECT_LT(sky[0] + sky[1] + sky[2], 600);
  EXPECT_GT(sky[0] + sky[1] + sky[2], ground[0] + ground[1] + ground[2]);
  std::set<uint32_t> colours;
  for (size_t i = 0; i + 3 < image->pixels.size(); i += 4 * 7) {
    colours.insert(image->pixels[i] << 16 | image->pixels[i + 1] << 8 | image->pixels[i + 2]);
  }
  EXPECT_GT(colours.size(), 100u);
  // The panel (720 x 120, 40 up from the foot) has a light outline and a dark inside.
  int outline = 0;
  for (int x = 276; x < 288; ++x) outline = std::max(outline, rgb(x, 100)[0] + rgb(x, 100)[1] + rgb(x, 100)[2]);
  EXPECT_GT(outline, 450);
  const auto inside = rgb(300, 100);
  EXPECT_LT(inside[0] + inside[1] + inside[2], 200);
  // The progress bar along its middle: gold up to the part done, dark after; neither empty nor
  // full at this frame.
  int gold = 0, dark = 0;
  for (int x = 330; x < 950; ++x) {
    const auto c = rgb(x, 78);
    if (c[0] > 150 && c[1] > 100 && c[2] < 110) ++gold;
    if (c[0] + c[1] + c[2] < 120) ++dark;
  }
  EXPECT_GT(gold, 620 / 2) << "gold " << gold << ", dark " << dark;
  EXPECT_GT(dark, 620 / 10) << "gold " << gold << ", dark " << dark;
  // The status line is drawn, and every text reads.
  const auto& texts = engine::ScreenCapture::lastTexts();
  auto status = std::find_if(texts.begin(), texts.end(),
                             [](const auto& t) { return t.path == "Loader/LoaderPanel/Status"; });
  ASSERT_NE(status, texts.end());
  EXPECT_EQ(status->text, "Starting the services...");
  EXPECT_GT(status->pixels, 100);
  ExpectLegible(texts);
  // The whole picture as drawn before: what the checks above say, and everything they leave
  // open (the hills, the panel's edges, the status's glyphs).
  riposte::testing::ExpectPictureLooksLikeGolden(*image, "tests/app/golden/loader.png");
}

// A fight the rules refuse says why and ends the run with its own code; the person reads one
// line, not the fight's per-tick lines or an error about the fresh home's missing files.
TEST_F(RunnerTest, AFightTheRulesRefuseSaysWhyAndExitsWithItsCode) {
  // The device's clock stands still: the refill countdown runs from the profile's load, and a
  // start-up that takes over a second on a loaded machine would read 9:59.
  struct PinnedDeviceClock {
    PinnedDeviceClock() {
      engine::DeviceClock::SetFixedUtcTicks(engine::DeviceClock::kUnixEpochTicks +
                                            1'767'225'600LL * engine::DeviceClock::kTicksPerSecond);
    }
    ~PinnedDeviceClock() { engine::DeviceClock::UseSystem(); }
  } pinned;
  const std::string out = Run(AssetsWith("user_template.xml", " energy=\"3\"", " energy=\"0\""), kExitFightRefused);
  EXPECT_NE(out.find("error: the rules refuse the fight campaign|first|f1: no energy left: 0 of 4, next point in 10:00"),
            std::string::npos)
      << out;
  EXPECT_EQ(out.find("fight campaign|first|f1 seed"), std::string::npos) << out;
  std::string errors;
  for (const auto& entry : log().entries()) {
    // The data set ships no packs: the first start-up of a process says so, whatever the home,
    // and whether this case starts its process depends on the shard it runs in.
    if (entry.message.rfind("Data packs: ", 0) == 0) continue;
    if (entry.type == engine::LogType::Error) errors += entry.message + "\n";
  }
  EXPECT_EQ(errors, "") << "a fresh home logs no error";
}

// A series the rules stop part way (the energy runs out) still reports the fights it played:
// their totals first, then why it stopped and the code it exits with.
TEST_F(RunnerTest, ASeriesTheRulesStopPrintsTheTotalsOfItsFightsThenWhy) {
  RunnerOptions options = AssetsWith("user_template.xml", " energy=\"3\"", " energy=\"2\"");
  options.fights = 50;
  const std::string out = Run(options, kExitFightRefused);
  const size_t first = out.find("fight campaign|first|f1 seed 1: ");
  const size_t second = out.find("fight campaign|first|f1 seed 2: ");
  const size_t totals = out.find("2 fights: ");
  const size_t why = out.find("error: the rules refuse the fight campaign|first|f1: no energy left: 0 of 4");
  ASSERT_NE(first, std::string::npos) << out;
  ASSERT_NE(second, std::string::npos) << out;
  EXPECT_EQ(out.find("fight campaign|first|f1 seed 3: "), std::string::npos) << out;
  ASSERT_NE(totals, std::string::npos) << out;
  ASSERT_NE(why, std::string::npos) << out;
  EXPECT_LT(second, totals) << out;
  EXPECT_LT(totals, why) << out;
  EXPECT_NE(out.find("(exit 5)", why), std::string::npos) << out;
}

// A retry the rules refuse ends the run as a series they stop: the fights played before it were
// settled and saved, so each prints its line and counts in the totals, then why, exit 5.
TEST_F(RunnerTest, ARetryTheRulesRefuseReportsTheFightsItPlayedThenWhy) {
  RunnerOptions options = AssetsWith("user_template.xml", " energy=\"3\"", " energy=\"2\"");
  options.fight_key = "campaign|first|f1";
  options.seed = 3;  // lost: the result panel offers its retry
  options.retries = 3;
  const std::string out = Run(options, kExitFightRefused);
  const std::string line = "fight campaign|first|f1 seed 3: winner grunt";
  const size_t first = out.find(line);
  ASSERT_NE(first, std::string::npos) << out;
  const size_t second = out.find(line, first + 1);
  ASSERT_NE(second, std::string::npos) << out;
  EXPECT_EQ(out.find(line, second + 1), std::string::npos) << out;
  const size_t totals = out.find("2 fights: ", second);
  const size_t why = out.find("error: the rules refuse the retry of campaign|first|f1: no energy left: 0 of 4", totals);
  EXPECT_NE(totals, std::string::npos) << out;
  EXPECT_NE(why, std::string::npos) << out;
  // Both fights reached the saved profile.
  const auto [before, settled] = ProfileLines(out);
  ASSERT_FALSE(before.empty()) << out;
  EXPECT_EQ(CountedFights(settled) - CountedFights(before), 2) << out;
}

// Damaged copies of the shipped fight data, each a value no fight can be played with (an unknown
// control profile or opponent, an opponent without a level rule, stats, body values or nodes out of bounds, an attack without its
// frames or gone from the definitions): the run
// refuses the fight with one line naming the file, the element and the value, and exits 1
// before a tick is played; the undamaged copy still plays.
TEST_F(RunnerTest, FightDataNoFightCanPlayIsRefusedNamingFileElementAndValue) {
  const std::string fights = "fights/first_fight.xml";
  const std::string body = "bodies/fighter_a.xml";
  const struct {
    std::string file, from, to, line, key = "first";
  } cases[] = {
      {fights, "controlName=\"ai_normal\"", "controlName=\"ai_nobody\"",
       "fights/first_fight.xml is refused: fighter ken: controlName \"ai_nobody\" names no control profile"},
      {fights, "power=\"40\"", "power=\"100000\"",
       "fights/first_fight.xml is refused: item iron_knuckles: power \"100000\" is not a number from 0 to 1000"},
      {fights, "guard=\"40\"", "guard=\"-100000\"",
       "fights/first_fight.xml is refused: item padded_vest: guard \"-100000\" is not a number from 0 to 1000"},
      {fights, "luck=\"20\"", "luck=\"-1000\"",
       "fights/first_fight.xml is refused: item iron_knuckles: luck \"-1000\" is not a number from 0 to 1000"},
      {fights, "opponents=\"ken\"", "opponents=\"kenn\"",
       "fights/first_fight.xml is refused: setup first: opponents \"kenn\" names an unknown fighter \"kenn\""},
      {fights, "maxHealth=\"900\">\n    <levelRule weight=\"0\" offset=\"0\" level=\"0\" />", "maxHealth=\"900\">",
       "fights/first_fight.xml is refused: fighter ken: no levelRule for its level 0, no hit of setup first would deal damage"},
      {body, "x=\"-10.5\" y=\"108.5\"", "x=\"NaN\" y=\"108.5\"",
       "bodies/fighter_a.xml: node shoulder_1: x \"NaN\" is not a number from -10000 to 10000"},
      {body, "y=\"126\"", "y=\"1e30\"", "bodies/fighter_a.xml: node head: y \"1e30\" is not a number from -10000 to 10000"},
      {body, "mass=\"4\"", "mass=\"0\"", "bodies/fighter_a.xml: node head: mass \"0\" is not a number above 0 and at most 1000"},
      {body, "mass=\"8\"", "mass=\"-8\"", "bodies/fighter_a.xml: node chest: mass \"-8\" is not a number above 0"},
      {body, "length=\"35\"", "length=\"-35\"", "bodies/fighter_a.xml: link spine: length \"-35\" is not a number from 0 to 10000"},
      {body, "<head type=\"point\" x=\"0\" y=\"126\" mass=\"4\" collide=\"1\"/>", "",
       "bodies/fighter_a.xml: nodes: no \"head\" node"},
      {body, "<root type=\"point\" x=\"0\" y=\"0\" mass=\"1\" collide=\"1\"/>", "",
       "bodies/fighter_a.xml: nodes: no \"root\" node"},
      {"fights/punch", "*", "", "fight_definitions.xml: move punch: frames \"punch\" are missing or empty"},
      {"fights/fight_definitions.xml", "<move name=\"punch\"", "<move name=\"punch_gone\"",
       "constants.xml: entry ai_normal: list \"punch\" names no move of fight_definitions.xml"},
      {"definitions_a.xml", "v2=\"1\">\n        <levelRule weight=\"0\" offset=\"0\" level=\"1\" toLevel=\"30\" />", "v2=\"1\">",
       "the definitions' fighter grunt: no levelRule for its level 1, every hit would deal no damage", "campaign|first|f1"},
      {fights, "", "", ""},  // the undamaged copy
  };
  int run = 0;
  for (const auto& c : cases) {
    if (run > 0) {
      FreshProcess();
      // A new process starts with empty file caches.
      SkeletonFileCache::Clear();
      MoveData::ClearFrameCache();
    }
    ++run;
    const std::filesystem::path assets = tempDir() / ("assets" + std::to_string(run));
    std::filesystem::copy(riposte::testing::SourceRoot() / "assets", assets, std::filesystem::copy_options::recursive);
    if (c.from == "*") {
      ASSERT_TRUE(engine::WriteFileAtomic((assets / "data" / c.file).string(), ""));  // an empty file
    } else if (!c.from.empty()) {
      const std::filesystem::path changed = assets / "data" / c.file;
      std::string text = ReadFile(changed.string());
      const size_t at = text.find(c.from);
      ASSERT_NE(at, std::string::npos) << c.from;
      text.replace(at, c.from.size(), c.to);
      ASSERT_TRUE(engine::WriteFileAtomic(changed.string(), text));
    }
    RunnerOptions options;
    options.home_dir = (tempDir() / ("home" + std::to_string(run))).string();
    options.assets_dir = assets.string();
    options.fight_key = c.key;
    const std::string out = Run(options, c.line.empty() ? 0 : 1);
    if (c.line.empty()) {
      EXPECT_NE(out.find("fight first seed 1: winner "), std::string::npos) << out;
      continue;
    }
    const size_t error = out.find("error: ");
    ASSERT_NE(error, std::string::npos) << c.to << "\n" << out;
    EXPECT_NE(out.find(c.line, error), std::string::npos) << c.to << "\n" << out;
    EXPECT_EQ(out.find("fight " + c.key + " seed 1: winner "), std::string::npos) << out;
  }
}

// A set-up whose entry or group asks for a higher level than the profile's stays closed: the run
// says why and plays nothing.
TEST_F(RunnerTest, ASetUpAboveTheProfilesLevelIsRefusedWithTheLevelItNeeds) {
  const struct {
    const char* key;
    const char* line;
  } cases[] = {
      {"trials|tower|climb", "error: the rules refuse the fight trials|tower|climb: the fight needs level 5, the profile is level 1"},
      {"campaign|daily_run|t1", "error: the rules refuse the fight campaign|daily_run|t1: the fight needs level 2, the profile is level 1"},
  };
  int home = 0;
  for (const auto& c : cases) {
    FreshProcess();
    RunnerOptions options;
    options.home_dir = (tempDir() / ("home" + std::to_string(++home))).string();
    options.fight_key = c.key;
    const std::string out = Run(options, kExitFightRefused);
    EXPECT_NE(out.find(c.line), std::string::npos) << out;
    EXPECT_EQ(out.find(std::string("fight ") + c.key + " seed"), std::string::npos) << out;
  }
}

// An opponent whose body file is not there: the rules' fight is refused with one line naming the
// file, exit 1, before the rules take the fight's energy.
TEST_F(RunnerTest, ARulesFightOverAMissingBodyIsRefusedNamingTheFile) {
  const std::string out = Run(AssetsWith("definitions_a.xml", "body=\"fighter_b.xml\"", "body=\"lost_body.xml\""), 1);
  EXPECT_NE(out.find("error: the fight \"campaign|first|f1\" (seed 1) cannot be played: its body file "
                     "bodies/lost_body.xml cannot be read"),
            std::string::npos)
      << out;
  EXPECT_EQ(out.find("fight campaign|first|f1 seed"), std::string::npos) << out;
}

// Without its keys the game cannot sign saves: the run stops at once with one line naming the
// file, and nothing is written to the home.
TEST_F(RunnerTest, MissingSecretsFileStopsTheStart) {
  RunnerOptions options = Fast(300);
  const std::filesystem::path assets = tempDir() / "assets";
  std::filesystem::create_directories(assets / "data");
  options.assets_dir = assets.string();
  options.home_dir = (tempDir() / "home").string();
  std::filesystem::create_directories(options.home_dir);
  const std::string text = Run(options, kExitFailed);
  EXPECT_EQ(text, "error: the secrets file " + (assets / "data" / "secrets.txt").string() +
                      " could not be read: No such file or directory\n");
  EXPECT_TRUE(std::filesystem::is_empty(options.home_dir));
}

}  // namespace
}  // namespace riposte::app

// The fight as a person sees and touches it: the runner's screenshots read back with the
// project's own decoder and looked at by colour.
namespace riposte::app {
namespace {

using engine::render::RgbaImage;
using Pixel = std::function<bool(const std::uint8_t*)>;

// The sides' body colours (the part pictures of tools/art/make_art.py) and the health bar's,
// with room for the edges' blending into what is behind them.
bool PlayerBody(const std::uint8_t* p) { return p[2] > 170 && p[0] < 150 && p[2] - p[0] > 70; }
bool OpponentBody(const std::uint8_t* p) { return p[0] > 170 && p[2] < 140 && p[0] - p[1] > 90; }
// The faces: each side's colour lightened.
bool PlayerFace(const std::uint8_t* p) { return p[2] > 200 && p[0] > 100 && p[0] < 170 && p[2] - p[0] > 60; }
bool OpponentFace(const std::uint8_t* p) {
  return p[0] > 200 && p[1] > 110 && p[1] < 175 && p[2] > 100 && p[2] < 165 && p[0] - p[1] > 50;
}
bool HealthFill(const std::uint8_t* p) { return p[1] > 100 && p[1] > 2 * p[0] && p[1] > 2 * p[2]; }
// The action buttons' rims and icons: light on the dark arena.
bool ActionButton(const std::uint8_t* p) { return p[0] > 200 && p[1] > 200 && p[2] > 200; }

struct Box {
  int count = 0, x0 = 1 << 30, y0 = 1 << 30, x1 = -1, y1 = -1;
  long long sumX = 0;
  void Add(int x, int y) {
    ++count, sumX += x;
    x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
  }
  double MeanX() const { return count ? static_cast<double>(sumX) / count : 0.0; }
  int Width() const { return x1 - x0 + 1; }
  int Height() const { return y1 - y0 + 1; }
};

// The pixels of a kind inside [x0, x1) x [y0, y1) (rows from the top).
Box Find(const RgbaImage& image, const Pixel& kind, int x0, int y0, int x1, int y1) {
  Box box;
  for (int y = std::max(0, y0); y < std::min(image.height, y1); ++y) {
    for (int x = std::max(0, x0); x < std::min(image.width, x1); ++x) {
      if (kind(image.at(x, y))) box.Add(x, y);
    }
  }
  return box;
}

std::optional<RgbaImage> Read(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::string error;
  auto image = engine::render::DecodePng(bytes, &error);
  EXPECT_TRUE(image) << path << ": " << error;
  return image;
}


RunnerOptions RulesFightOn(const std::string& home) {
  RunnerOptions options;
  options.home_dir = home;
  options.fight_key = "campaign|first|f1";
  options.seed = 1;
  return options;
}

constexpr const char* kPauseButton = "FightScreenRoot/FightScreen/RoundTimer(Clone)/PauseButton";
constexpr const char* kResumeButton = "FightScreenRoot/FightScreen/PausePanel(Clone)/Panel/Resume";
// The start-up takes a little over 220 frames; at 600 the fighters of seed 1 walk towards each
// other in the first round, apart.
constexpr long long kMidRound = 600;
constexpr long long kPause = 1340;
constexpr long long kResume = 1440;

// One fight played by a person, paused with the pause button and resumed with the panel's
// resume, and the same fight left to the AI: the round's and the pause panel's pictures and the
// two runs' checksums.
TEST_F(RunnerTest, TheFightIsDrawnAsPlayedAndThePauseButtonPausesIt) {
  const std::filesystem::path dir = tempDir();
  RunnerOptions paused = RulesFightOn((dir / "paused").string());
  paused.checksums_path = (dir / "paused.txt").string();
  paused.screenshots = {{kPause + 20, (dir / "pause.png").string()}};
  paused.pointer_actions = {{PointerAction::Kind::ClickOn, kPause, 0, 0, 0, 0, kPauseButton},
                            {PointerAction::Kind::ClickOn, kResume, 0, 0, 0, 0, kResumeButton}};
  const std::string pausedText = Run(paused);
  ASSERT_NE(pausedText.find("fight campaign|first|f1 seed 1: winner "), std::string::npos) << pausedText;

  // The same fight left alone, both sides under the AI: the round's picture, and the checksums
  // the pause must have changed.
  FreshProcess();
  RunnerOptions plain = RulesFightOn((dir / "plain").string());
  plain.checksums_path = (dir / "plain.txt").string();
  plain.screenshots = {{kMidRound, (dir / "round.png").string()}};
  const std::string plainText = Run(plain);
  ASSERT_NE(plainText.find("fight campaign|first|f1 seed 1: winner "), std::string::npos) << plainText;

  auto round = Read(dir / "round.png");
  auto pause = Read(dir / "pause.png");
  ASSERT_TRUE(round && pause);
  const int w = round->width, h = round->height;

  // The arena behind them: its sky above the fighters' heads, its floor under their feet.
  const std::uint8_t* sky = round->at(w / 2, h / 4);
  EXPECT_GT(sky[2], sky[0] + 60) << "no sky";
  const std::uint8_t* floor = round->at(w / 2, h - h / 30);
  EXPECT_GT(floor[0], floor[2] + 40) << "no floor";

  // Two upright fighters, the player's left of the opponent's, standing on the arena's floor
  // line (60 of its 768 units above the bottom), each about a third of the screen high (their
  // side's pictures, head to feet).
  // (Between the stick and the action buttons.)
  const Box player = Find(*round, PlayerBody, w / 5, h / 4, w - w / 5, h);
  const Box opponent = Find(*round, OpponentBody, w / 5, h / 4, w - w / 5, h);
  ASSERT_GT(player.count, 20);
  ASSERT_GT(opponent.count, 20);
  EXPECT_LT(player.x1, opponent.x0) << "the fighters overlap";
  EXPECT_GT(player.Height(), player.Width());
  EXPECT_GT(opponent.Height(), opponent.Width());
  for (const Box* fighter : {&player, &opponent}) {
    EXPECT_GT(fighter->Height(), h / 4);
    EXPECT_LT(fighter->Height(), h / 2);
    EXPECT_NEAR(fighter->y1, h - 60 * h / 768, 8) << "off the floor line";
  }
  // Heads and torsos in the side's colours, not flat black: hardly a black pixel over either
  // fighter, and a light face (the side's colour lightened) at the top of each.
  const Pixel black = [](const std::uint8_t* p) { return p[0] < 30 && p[1] < 30 && p[2] < 30; };
  const Pixel faces[2] = {PlayerFace, OpponentFace};
  const Box* fighters[2] = {&player, &opponent};
  for (int side = 0; side < 2; ++side) {
    SCOPED_TRACE(side);
    const Box& f = *fighters[side];
    EXPECT_LT(Find(*round, black, f.x0, f.y0, f.x1 + 1, f.y1 + 1).count, 20) << "flat black parts";
    const Box face = Find(*round, faces[side], f.x0, f.y0, f.x1 + 1, f.y0 + f.Height() / 6);
    EXPECT_GT(face.count, 200) << "no face";
    EXPECT_LT(face.y1, f.y0 + f.Height() / 6);
  }

  // Both health bars in their top corners, full before the first hit, and all five action
  // buttons inside the screen at the bottom right.
  const Box leftBar = Find(*round, HealthFill, 0, 0, w / 2, h / 5);
  const Box rightBar = Find(*round, HealthFill, w / 2, 0, w, h / 5);
  ASSERT_GT(leftBar.count, 100);
  ASSERT_GT(rightBar.count, 100);
  EXPECT_LT(leftBar.x1, w / 2);
  EXPECT_GT(rightBar.x0, w / 2);
  EXPECT_NEAR(leftBar.Width(), rightBar.Width(), 2);
  const Box buttons = Find(*round, ActionButton, w - w / 4, h / 2, w, h);
  ASSERT_GT(buttons.count, 100);
  EXPECT_GT(buttons.x0, w - w / 4);
  EXPECT_LT(buttons.x1, w - 1);
  EXPECT_LT(buttons.y1, h - 1);
  int columns = 0;
  for (int x = buttons.x0, inside = 0; x <= buttons.x1 + 1; ++x) {
    const bool hit = x <= buttons.x1 && Find(*round, ActionButton, x, buttons.y0, x + 1, buttons.y1 + 1).count > 0;
    if (hit && !inside) ++columns;
    inside = hit;
  }
  EXPECT_EQ(columns, 5) << "action buttons";

  // The pause panel covers the middle of the screen and dims what is behind it.
  const std::uint8_t* middle = pause->at(w / 2, h / 2 + h / 5);
  EXPECT_LT(middle[0], 90);
  EXPECT_LT(middle[1], 90);
  EXPECT_LT(Find(*pause, HealthFill, 0, 0, w, h / 5).count, leftBar.count + rightBar.count) << "not dimmed";
  // The stick and the action buttons too: the panel's shade lies over them.
  EXPECT_LT(Find(*pause, ActionButton, w - w / 4, h / 2, w, h).count, buttons.count / 4) << "action buttons over the pause";

  // The pause held the fight (a person played it) and resume went on to its end: its tick
  // checksums are another list.
  const std::string pausedSums = ReadFile((dir / "paused.txt").string());
  const std::string plainSums = ReadFile((dir / "plain.txt").string());
  ASSERT_FALSE(plainSums.empty());
  EXPECT_NE(pausedSums, plainSums);
}

// A person's one-shot presses in a fight count whatever else is held: a press while a direction
// is held, one in the frame right after its release, and one in the same frame as another
// press each change the fight's ticks against the run without that press; the same keys play
// the same fight again.
TEST_F(RunnerTest, EveryPressCountsInAFightWhateverIsHeld) {
  const int right = static_cast<int>(engine::KeyCode::RightArrow);
  const int confirm = static_cast<int>(engine::KeyCode::Return);
  const int cancel = static_cast<int>(engine::KeyCode::Escape);
  const std::vector<KeyAction> walk = {{right, 600, 800}};
  struct Case {
    const char* what;
    std::vector<KeyAction> keys;
    int without;  // the run without the press: a case before this one
  };
  const std::vector<Case> cases = {
      {"a walk", walk, -1},
      {"punches while a direction is held", {{right, 600, 800}, {confirm, 650, 650}, {confirm, 700, 700}}, 0},
      {"a punch the frame after the release", {{right, 600, 800}, {confirm, 801, 801}}, 0},
      {"a kick in the frame of a punch",
       {{right, 600, 800}, {confirm, 650, 650}, {confirm, 700, 700}, {cancel, 700, 700}}, 1},
      {"the punches again", {{right, 600, 800}, {confirm, 650, 650}, {confirm, 700, 700}}, -1},
  };
  std::vector<std::string> sums;
  for (size_t i = 0; i < cases.size(); ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(c.what);
    if (i > 0) FreshProcess();
    RunnerOptions options = RulesFightOn((tempDir() / ("home" + std::to_string(i))).string());
    options.paced = false;
    options.key_actions = c.keys;
    options.checksums_path = (tempDir() / ("sums" + std::to_string(i) + ".txt")).string();
    const std::string text = Run(options);
    ASSERT_NE(text.find("fight campaign|first|f1 seed 1: winner "), std::string::npos) << text;
    sums.push_back(ReadFile(options.checksums_path));
    ASSERT_FALSE(sums.back().empty());
    if (c.without >= 0) EXPECT_NE(sums.back(), sums[static_cast<size_t>(c.without)]) << "the press changed nothing";
  }
  EXPECT_EQ(sums.back(), sums[1]) << "the same keys played another fight";
}

// The moves side 1's fighter started, as --move-log prints them: "move: frame F tick T NAME".
struct LoggedMove {
  long long frame = 0;
  std::string name;
};

std::vector<LoggedMove> LoggedMoves(const std::string& text) {
  std::vector<LoggedMove> moves;
  constexpr std::string_view kLine = "move: frame ";
  for (size_t at = text.find(kLine); at != std::string::npos; at = text.find(kLine, at + 1)) {
    if (at > 0 && text[at - 1] != '\n') continue;
    const size_t end = text.find('\n', at);
    std::istringstream line(text.substr(at + kLine.size(), end == std::string::npos ? end : end - at - kLine.size()));
    LoggedMove move;
    std::string tickWord;
    long long tick = 0;
    if (line >> move.frame >> tickWord >> tick >> move.name) moves.push_back(move);
  }
  return moves;
}

// The pause panel's quit, confirmed: a person's run ends there, as a loss.
constexpr const char* kLeaveButton = "FightScreenRoot/FightScreen/PausePanel(Clone)/Panel/Leave";
constexpr const char* kLeaveConfirm = "UiRoot/WindowLayer/Windows/NoticeWindow(Clone)/FirstButton";

void LeaveAt(RunnerOptions& options, long long frame) {
  options.pointer_actions.push_back({PointerAction::Kind::ClickOn, frame, 0, 0, 0, 0, kPauseButton});
  options.pointer_actions.push_back({PointerAction::Kind::ClickOn, frame + 10, 0, 0, 0, 0, kLeaveButton});
  options.pointer_actions.push_back({PointerAction::Kind::ClickOn, frame + 30, 0, 0, 0, 0, kLeaveConfirm});
}

// Each action button pressed alone, while forward is held and while back is held, read from
// the moves the player's fighter played: the button's move starts within a tick of where it
// starts alone, and with the direction still held the fighter walks that way again soon after
// the move. Each run is left from the pause panel after the keys, a loss the runner prints.
TEST_F(RunnerTest, EachButtonPlaysItsMoveAloneAndWhileWalkingAndTheWalkGoesOn) {
  using engine::KeyCode;
  struct Button {
    KeyCode key;
    const char* move;
  };
  const Button buttons[] = {{KeyCode::Return, "punch"}, {KeyCode::Escape, "kick"}, {KeyCode::RightBracket, "special"},
                            {KeyCode::Minus, "block"},  {KeyCode::Plus, "evade"}};
  struct Direction {
    const char* what;
    std::optional<KeyCode> key;
    const char* walk;
  };
  const Direction directions[] = {{"alone", std::nullopt, ""},
                                  {"forward held", KeyCode::RightArrow, "walk"},
                                  {"back held", KeyCode::LeftArrow, "walk_back"}};
  // Mid-round, the fighters apart; the direction held from before the press to after the
  // longest move's walk again, and the fight left before the opponent's hits end the round.
  constexpr long long kPress = 650, kHeldFrom = 600, kHeldTo = 760, kLeave = 770;
  constexpr long long kWalksAgainWithin = 30;
  int run = 0;
  for (const Button& button : buttons) {
    long long alone = -1;
    for (const Direction& direction : directions) {
      SCOPED_TRACE(std::string(button.move) + ", " + direction.what);
      if (run > 0) FreshProcess();
      RunnerOptions options = RulesFightOn((tempDir() / ("home" + std::to_string(run++))).string());
      options.paced = false;
      options.move_log = true;
      options.key_actions = {{static_cast<int>(button.key), kPress, kPress}};
      if (direction.key) options.key_actions.push_back({static_cast<int>(*direction.key), kHeldFrom, kHeldTo});
      LeaveAt(options, kLeave);
      const std::string text = Run(options);
      ASSERT_NE(text.find("fight campaign|first|f1 seed 1: winner grunt (side 1 left the fight) in 1 round"),
                std::string::npos)
          << text;
      const std::vector<LoggedMove> moves = LoggedMoves(text);
      const auto played = std::find_if(moves.begin(), moves.end(), [&](const LoggedMove& m) {
        return m.frame >= kPress && m.name == button.move;
      });
      ASSERT_NE(played, moves.end()) << "no " << button.move << " after the press:\n" << text;
      EXPECT_LE(played->frame, kPress + 3) << "the press waited";
      if (!direction.key) {
        alone = played->frame;
        continue;
      }
      EXPECT_LE(std::llabs(played->frame - alone), 1) << "alone at frame " << alone << ", here at " << played->frame;
      ASSERT_NE(played + 1, moves.end());
      const long long ended = (played + 1)->frame;
      ASSERT_LT(ended, kHeldTo) << "the move outlasted the held direction";
      const auto walked = std::find_if(played + 1, moves.end(), [&](const LoggedMove& m) { return m.name == direction.walk; });
      ASSERT_NE(walked, moves.end()) << "no " << direction.walk << " after the " << button.move;
      EXPECT_LE(walked->frame - ended, kWalksAgainWithin) << direction.walk << " again at frame " << walked->frame;
    }
  }
}

// A direction held walks on cycle after cycle: from the first walk until the key is let go
// the player's fighter starts nothing but that walk (the rest move never comes between two
// cycles), one cycle after the other without a gap; and the on-screen stick's knob is pushed
// the key's way meanwhile (its golden picture).
TEST_F(RunnerTest, AHeldDirectionWalksOnWithoutRestingBetweenCycles) {
  using engine::KeyCode;
  struct Held {
    KeyCode key;
    long long from, to;
    const char* walk;
  };
  // Forward no further than the opponent's reach (it hits from about frame 740 on).
  const Held held[] = {{KeyCode::RightArrow, 600, 700, "walk"}, {KeyCode::LeftArrow, 720, 820, "walk_back"}};
  RunnerOptions options = RulesFightOn((tempDir() / "walks").string());
  options.paced = false;
  options.move_log = true;
  for (const Held& h : held) options.key_actions.push_back({static_cast<int>(h.key), h.from, h.to});
  LeaveAt(options, 840);
  const std::filesystem::path stick = tempDir() / "stick.png";
  options.screenshots = {{650, stick.string()}};
  const std::string text = Run(options);
  ASSERT_NE(text.find("(side 1 left the fight)"), std::string::npos) << text;
  // The stick at the bottom left, right held: its knob at the ring's right edge.
  const auto shot = Read(stick);
  ASSERT_TRUE(shot);
  riposte::testing::ExpectPictureLooksLikeGolden(riposte::testing::CropPicture(*shot, 50, 520, 180, 150),
                                                 "tests/app/golden/fight_stick_pushed_right.png");
  const std::vector<LoggedMove> moves = LoggedMoves(text);
  // A walk cycle takes 33 ticks.
  constexpr long long kLongestCycle = 36;
  for (const Held& h : held) {
    SCOPED_TRACE(h.walk);
    const auto first = std::find_if(moves.begin(), moves.end(), [&](const LoggedMove& m) { return m.frame > h.from; });
    ASSERT_NE(first, moves.end()) << text;
    EXPECT_EQ(first->name, h.walk) << "the held key started " << first->name;
    EXPECT_LE(first->frame, h.from + 2);
    int cycles = 0;
    long long last = first->frame;
    for (auto m = first; m != moves.end() && m->frame <= h.to; ++m) {
      EXPECT_EQ(m->name, h.walk) << "at frame " << m->frame << " while the key was held";
      EXPECT_LE(m->frame - last, kLongestCycle) << "a gap before frame " << m->frame;
      last = m->frame;
      ++cycles;
    }
    EXPECT_GE(cycles, 3) << text;
    EXPECT_GT(last + kLongestCycle, h.to) << "the walk stopped at frame " << last << " with the key held";
  }
}

// A fight left from the pause panel ("Leave the fight?", yes) ends at once as a loss the rules
// book with nothing granted, and its record holds the leave at its tick: the replay, with
// nobody at the screen, leaves at the same tick and plays as recorded.
TEST_F(RunnerTest, AFightLeftFromThePausePanelIsALossAndReplaysAsRecorded) {
  RunnerOptions record = RulesFightOn((tempDir() / "left").string());
  record.paced = false;
  record.key_actions = {{static_cast<int>(engine::KeyCode::RightArrow), 600, 640}};
  LeaveAt(record, 700);
  record.record_path = (tempDir() / "left.inputs").string();
  const std::string played = Run(record);
  ASSERT_NE(played.find("fight campaign|first|f1 seed 1: winner grunt (side 1 left the fight) in 1 round"),
            std::string::npos)
      << played;
  EXPECT_NE(played.find(", rewards none, "), std::string::npos) << played;
  const auto [before, after] = ProfileLines(played);
  EXPECT_NE(after.find("coins 500"), std::string::npos) << after;
  EXPECT_NE(after.find("won 0"), std::string::npos) << after;
  const std::string text = ReadFile(record.record_path);
  EXPECT_NE(text.find("\nleave "), std::string::npos) << "the record holds no leave";

  FreshProcess();
  RunnerOptions replay;
  replay.home_dir = (tempDir() / "replayed").string();
  replay.replay_path = record.record_path;
  const std::string replayed = Run(replay);
  EXPECT_NE(replayed.find(", as recorded"), std::string::npos) << replayed;
  EXPECT_NE(replayed.find("(side 1 left the fight)"), std::string::npos) << replayed;
}

// Presses in quick succession never freeze the player's fighter: punches every 10 frames while
// walking in each reach their strike (the attack's frames play out, none is cut short and
// started again), and block held keeps one guard up until it is let go.
TEST_F(RunnerTest, QuickPressesPlayOutAndAHeldBlockKeepsItsGuard) {
  using engine::KeyCode;
  RunnerOptions options = RulesFightOn((tempDir() / "quick").string());
  options.paced = false;
  options.move_log = true;
  options.key_actions = {{static_cast<int>(KeyCode::RightArrow), 600, 760}};
  for (long long frame = 650; frame < 760; frame += 10) {
    options.key_actions.push_back({static_cast<int>(KeyCode::Return), frame, frame});
  }
  options.key_actions.push_back({static_cast<int>(KeyCode::Minus), 800, 880});
  LeaveAt(options, 900);
  const std::string text = Run(options);
  ASSERT_NE(text.find("(side 1 left the fight)"), std::string::npos) << text;
  const std::vector<LoggedMove> moves = LoggedMoves(text);
  int punches = 0;
  for (size_t i = 0; i + 1 < moves.size(); ++i) {
    if (moves[i].name != "punch" || moves[i].frame < 650) continue;
    ++punches;
    // The punch's strike spans its frames 10 to 20: a punch started again before that never hits.
    EXPECT_GE(moves[i + 1].frame - moves[i].frame, 14) << "a punch cut short at frame " << moves[i + 1].frame;
  }
  EXPECT_GE(punches, 2) << text;
  const auto block = std::find_if(moves.begin(), moves.end(), [](const LoggedMove& m) { return m.name == "block"; });
  ASSERT_NE(block, moves.end()) << text;
  ASSERT_NE(block + 1, moves.end());
  EXPECT_GE((block + 1)->frame, 880) << "the guard went down while block was held";
  EXPECT_LE((block + 1)->frame, 884);
}

// A person's fight on the fight screen with keys held is recorded and replays headless with
// nothing at the keys, every tick's checksum the same: right held while punch and kick are
// pressed, up taken beside it in the frame of a punch, and the keys let go.
TEST_F(RunnerTest, AFightPlayedWithHeldKeysReplaysTickForTick) {
  const int right = static_cast<int>(engine::KeyCode::RightArrow);
  const int up = static_cast<int>(engine::KeyCode::UpArrow);
  const int confirm = static_cast<int>(engine::KeyCode::Return);
  const int cancel = static_cast<int>(engine::KeyCode::Escape);
  RunnerOptions record = RulesFightOn((tempDir() / "played").string());
  record.seed = 3;
  record.paced = false;
  record.key_actions = {{right, 600, 800}, {confirm, 650, 650}, {cancel, 650, 650},
                        {confirm, 700, 700}, {up, 700, 730}, {cancel, 760, 762}};
  record.record_path = (tempDir() / "keys.inputs").string();
  record.checksums_path = (tempDir() / "played.txt").string();
  const std::string played = Run(record);
  ASSERT_NE(played.find("fight campaign|first|f1 seed 3: winner "), std::string::npos) << played;
  const std::string text = ReadFile(record.record_path);
  EXPECT_NE(text.find("\nplayer input\n"), std::string::npos) << "the player's side was not under input";
  // Right (sector 3), up-right (2), punch (9) and kick (10), pressed and let go.
  for (const char* kind : {"\npress ", "\nrelease "}) {
    for (const char* code : {" 0 3\n", " 0 2\n", " 0 9\n", " 0 10\n"}) {
      bool found = false;
      for (size_t at = text.find(kind); at != std::string::npos && !found; at = text.find(kind, at + 1)) {
        found = text.compare(text.find(' ', at + std::strlen(kind)), std::strlen(code), code) == 0;
      }
      EXPECT_TRUE(found) << "no" << kind << "of" << code;
    }
  }

  FreshProcess();
  RunnerOptions replay;
  replay.home_dir = (tempDir() / "replayed").string();
  replay.replay_path = record.record_path;
  replay.checksums_path = (tempDir() / "replayed.txt").string();
  const std::string replayed = Run(replay);
  EXPECT_NE(replayed.find(", as recorded"), std::string::npos) << replayed;
  ASSERT_FALSE(ReadFile(record.checksums_path).empty());
  EXPECT_EQ(ReadFile(replay.checksums_path), ReadFile(record.checksums_path));

  // The first punch's press left out: the replay names the record and the first tick it
  // leaves, at or soon after the press, not the fight's end.
  size_t punch = text.find("\npress ");
  while (punch != std::string::npos && text.substr(text.find(' ', punch + 7), 5) != " 0 9\n") {
    punch = text.find("\npress ", punch + 1);
  }
  ASSERT_NE(punch, std::string::npos);
  const long long tick = std::stoll(text.substr(punch + 7));
  std::string tampered = text;
  tampered.erase(punch, text.find('\n', punch + 1) - punch);
  ASSERT_TRUE(engine::WriteFileAtomic(record.record_path, tampered));
  FreshProcess();
  replay.checksums_path.clear();
  const std::string failed = Run(replay, 1);
  const std::string marker = "error: the replay of " + record.record_path + ": ";
  ASSERT_NE(failed.find(marker), std::string::npos) << failed;
  const size_t left = failed.find("left its record at tick ");
  ASSERT_NE(left, std::string::npos) << failed;
  const long long at = std::stoll(failed.substr(left + 24));
  EXPECT_GE(at, tick) << failed;
  EXPECT_LE(at, tick + 30) << failed;
}

// The HUD on a screen narrower than 16:9 (4:3) and on a wider one (19.5:9): every part the
// player reads or touches lies inside the screen and clear of every other, as the picture's
// graphics and texts are placed, and each shows its picture there (the bars' green fill, the
// buttons' and the stick's light rims); every text reads.
TEST_F(RunnerTest, TheHudFitsNarrowAndWideScreensWithoutOverlaps) {
  struct Case {
    int width, height;
  } cases[] = {{960, 720}, {1560, 720}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    FreshProcess();
    RunnerOptions options = RulesFightOn((tempDir() / ("home" + std::to_string(c.width))).string());
    options.screen_width = c.width;
    options.screen_height = c.height;
    const std::filesystem::path shot = tempDir() / ("hud" + std::to_string(c.width) + ".png");
    options.screenshots = {{kMidRound, shot.string()}};
    Run(options);
    auto image = Read(shot);
    ASSERT_TRUE(image);
    ASSERT_EQ(image->width, c.width);
    ASSERT_EQ(image->height, c.height);

    // The parts, each a box in picture rows (top down); several graphics of one part (the
    // five buttons, the two pips of a side) are numbered in drawing order.
    struct Part {
      std::string name;
      Box box;
    };
    std::vector<Part> parts;
    auto add = [&](const std::string& name, float x0, float y0, float x1, float y1) {
      Box b;
      b.Add(static_cast<int>(std::floor(x0)), c.height - static_cast<int>(std::ceil(y1)));
      b.Add(static_cast<int>(std::ceil(x1)) - 1, c.height - 1 - static_cast<int>(std::floor(y0)));
      parts.push_back({name, b});
    };
    const char* shown[] = {"PlayerPanel/Portrait", "PlayerPanel/BarFrame", "PlayerPanel/NamePlate",
                           "PlayerPanel/Pips/Pip", "OpponentPanel/Portrait", "OpponentPanel/BarFrame",
                           "OpponentPanel/NamePlate", "OpponentPanel/Pips/Pip", "RoundTimer(Clone)/ClockPlate",
                           "RoundTimer(Clone)/PauseButton", "Stick/IdleBase", "Buttons/Button/Fill"};
    std::map<std::string, int> seen;
    for (const auto& g : engine::ScreenCapture::lastGraphics()) {
      for (const char* suffix : shown) {
        const std::string end = std::string("/") + suffix;
        if (g.path.size() >= end.size() && g.path.compare(g.path.size() - end.size(), end.size(), end) == 0) {
          add(std::string(suffix) + " " + std::to_string(seen[suffix]++), g.x0, g.y0, g.x1, g.y1);
        }
      }
    }
    for (const char* suffix : shown) EXPECT_GT(seen[suffix], 0) << suffix << " not drawn";
    EXPECT_EQ(seen["Buttons/Button/Fill"], 5) << "action buttons";
    EXPECT_EQ(seen["PlayerPanel/Pips/Pip"], seen["OpponentPanel/Pips/Pip"]) << "pips";
    const auto& texts = engine::ScreenCapture::lastTexts();
    for (const char* suffix : {"PlayerPanel/Name", "OpponentPanel/Name", "RoundTimer(Clone)/Clock"}) {
      const std::string end = std::string("/") + suffix;
      auto t = std::find_if(texts.begin(), texts.end(), [&](const auto& r) {
        return r.path.size() >= end.size() && r.path.compare(r.path.size() - end.size(), end.size(), end) == 0;
      });
      ASSERT_NE(t, texts.end()) << suffix << " not drawn";
      EXPECT_GT(t->pixels, 30) << suffix;
      EXPECT_FALSE(t->text.empty()) << suffix;
    }

    // Inside the screen, and no two parts over each other (touching edges aside).
    for (const Part& p : parts) {
      EXPECT_GE(p.box.x0, 0) << p.name;
      EXPECT_GE(p.box.y0, 0) << p.name;
      EXPECT_LE(p.box.x1, c.width - 1) << p.name;
      EXPECT_LE(p.box.y1, c.height - 1) << p.name;
    }
    constexpr int kTouch = 2;
    for (size_t i = 0; i < parts.size(); ++i) {
      for (size_t j = i + 1; j < parts.size(); ++j) {
        const Box &a = parts[i].box, &b = parts[j].box;
        const bool apart = a.x1 < b.x0 + kTouch || b.x1 < a.x0 + kTouch || a.y1 < b.y0 + kTouch || b.y1 < a.y0 + kTouch;
        EXPECT_TRUE(apart) << parts[i].name << " over " << parts[j].name;
      }
    }

    // What each shows where it stands: the health bars' fill inside their frames, the buttons'
    // and the stick's light rims inside their boxes.
    for (const Part& p : parts) {
      const Box& b = p.box;
      if (p.name.find("BarFrame") != std::string::npos) {
        EXPECT_GT(Find(*image, HealthFill, b.x0, b.y0, b.x1 + 1, b.y1 + 1).count, b.Width() * b.Height() / 4) << p.name;
      } else if (p.name.find("Button/Fill") != std::string::npos || p.name.find("IdleBase") != std::string::npos) {
        EXPECT_GT(Find(*image, ActionButton, b.x0, b.y0, b.x1 + 1, b.y1 + 1).count, b.Width()) << p.name;
      }
    }
    ExpectLegible(texts);
  }
}

// What a person reads during the fight: the start banner's word on its plate, both health bars
// shorter after the hits they took than at the round's start, and the knockdown message with
// its word, readable over the arena.
TEST_F(RunnerTest, BannersAndHitMessagesCarryTheirWordsAndTheBarsShrinkWithTheHits) {
  RunnerOptions options;
  options.home_dir = tempDir().string();
  options.fight_key = "campaign|first|f1";
  options.seed = 4;
  // 480: the start banner; 600: the first round before any hit; 1615: in the second round,
  // just after a knockdown.
  const std::filesystem::path banner = tempDir() / "banner.png", start = tempDir() / "start.png",
                              late = tempDir() / "late.png";
  options.screenshots = {{480, banner.string()}, {600, start.string()}, {1615, late.string()}};
  const std::string text = Run(options);
  ASSERT_NE(text.find("fight campaign|first|f1 seed 4: winner player"), std::string::npos) << text;
  std::string error;
  auto bannerImage = ReadPicture(banner.string(), error);
  auto startImage = ReadPicture(start.string(), error);
  auto lateImage = ReadPicture(late.string(), error);
  ASSERT_TRUE(bannerImage && startImage && lateImage) << error;
  const int w = startImage->width, h = startImage->height;

  // The banner's plate in the middle of the screen, with light glyphs on it.
  const Box plate = Find(*bannerImage, [](const std::uint8_t* p) { return p[0] > 100 && p[0] > 2 * p[2]; },
                         w / 3, h / 3, w - w / 3, h - h / 3);
  ASSERT_GT(plate.count, 1000) << "no banner plate";
  const Box words = Find(*bannerImage, [](const std::uint8_t* p) { return p[0] > 220 && p[1] > 220 && p[2] > 220; },
                         plate.x0, plate.y0, plate.x1 + 1, plate.y1 + 1);
  EXPECT_GT(words.count, 100) << "a banner without its word";

  const Box leftStart = Find(*startImage, HealthFill, 0, 0, w / 2, h / 5);
  const Box rightStart = Find(*startImage, HealthFill, w / 2, 0, w, h / 5);
  const Box leftLate = Find(*lateImage, HealthFill, 0, 0, w / 2, h / 5);
  const Box rightLate = Find(*lateImage, HealthFill, w / 2, 0, w, h / 5);
  EXPECT_LT(leftLate.Width(), leftStart.Width() - 20) << "the player's bar after its hits";
  EXPECT_LT(rightLate.Width(), rightStart.Width() - 20) << "the opponent's bar after its hits";

  const auto& texts = engine::ScreenCapture::lastTexts();
  EXPECT_TRUE(std::any_of(texts.begin(), texts.end(), [](const auto& t) {
    return t.pixels > 0 && t.text == "Knockdown" && t.path.find("Messages/HitItem(Clone)/Icon/Caption") != std::string::npos;
  })) << "no knockdown message";
  ExpectLegible(texts);
}

// --key: a tap of one frame, a hold over a range, keys named as the engine names them (one
// of them the '-' that also separates the frames).
TEST(RunnerOptionsTest, KeysAreHeldOverTheirFrames) {
  struct Case {
    const char* arg;
    engine::KeyCode key;
    long long frame, until;
  };
  const Case cases[] = {
      {"right@600-700", engine::KeyCode::RightArrow, 600, 700},
      {"space@12", engine::KeyCode::Space, 12, 12},
      {"-@5-5", engine::KeyCode::Minus, 5, 5},
      {"Return@0-3", engine::KeyCode::Return, 0, 3},
  };
  for (const Case& c : cases) {
    std::string error;
    auto options = Parse({"--key", c.arg}, error);
    ASSERT_TRUE(options) << c.arg << ": " << error;
    ASSERT_EQ(options->key_actions.size(), 1u) << c.arg;
    EXPECT_EQ(options->key_actions[0].key, static_cast<int>(c.key)) << c.arg;
    EXPECT_EQ(options->key_actions[0].frame, c.frame) << c.arg;
    EXPECT_EQ(options->key_actions[0].until, c.until) << c.arg;
    // A keyed run is a person's and frame-driven: it plays no fights of its own.
    EXPECT_TRUE(options->PersonPlays()) << c.arg;
    EXPECT_FALSE(options->PlaysFights()) << c.arg;
  }
}

// What a probe saw of the fight at the end of one frame.
struct FrameProbe {
  std::set<int> player, opponent;  // controls held in the fighters' input buffers
  bool paused = false;
  float playerX = 0.0f, opponentX = 0.0f;  // the bodies' centres (simulation units)
  std::string playerMove;                  // the move the player's fighter plays
  uint64_t checksum = 0;
};

// Runs a person's rules fight to frame `quit_at` (then quits: the fight is left) and answers
// what each frame of it showed.
std::map<long long, FrameProbe> ProbeFight(RunnerOptions options, long long quit_at,
                                           const std::function<std::string(const RunnerOptions&)>& run) {
  std::map<long long, FrameProbe> seen;
  auto phase = engine::FramePhases::Add(engine::FramePoint::EndOfFrame, 2000, "input probe", [&] {
    const long long frame = engine::Time::frameCount();
    if (frame >= quit_at) engine::Application::Quit();
    FightController* c = FightController::Current();
    if (c == nullptr || c->GetPlayerFighter() == nullptr || c->GetOpponentFighter() == nullptr) return;
    FrameProbe& p = seen[frame];
    for (int code = 1; code <= 13; ++code) {
      if (c->GetPlayerFighter()->inputBuffer && c->GetPlayerFighter()->inputBuffer->IsPressed(code)) p.player.insert(code);
      if (c->GetOpponentFighter()->inputBuffer && c->GetOpponentFighter()->inputBuffer->IsPressed(code))
        p.opponent.insert(code);
    }
    p.paused = c->IsPaused();
    if (Skeleton* body = c->GetPlayerFighter()->GetSkeleton()) p.playerX = body->GetCentrePosition().x;
    if (const MoveData* move = c->GetPlayerFighter()->GetCurrentMove()) p.playerMove = move->name();
    if (Skeleton* body = c->GetOpponentFighter()->GetSkeleton()) p.opponentX = body->GetCentrePosition().x;
    p.checksum = FightStateChecksum(*c);
  });
  const std::string text = run(options);
  engine::FramePhases::Remove(phase);
  EXPECT_NE(text.find("had not ended"), std::string::npos) << "the fight did not run to the quit:\n" << text;
  return seen;
}

// A hit that knocks a fighter down floors it for about half a second; it rises over the
// knockdown's frames and its AI chooses no move until it is up (only another hit may cut in).
// Only the hits that roll a knockdown floor the fighter: later hits of the same round play the
// plain reaction, and the rounds last past their first hits.
TEST_F(RunnerTest, AKnockedDownFighterLiesThenGetsUpBeforeItActs) {
  RunnerOptions options = RulesFightOn(tempDir().string());
  options.seed = 4;
  // Seed 4 knocks the player's fighter down at frame 1441: on the floor at 1460, up at 1500.
  constexpr long long kDown = 1441, kOnFloor = 1460, kUp = 1500;
  const std::filesystem::path floorShot = tempDir() / "floor.png", upShot = tempDir() / "up.png";
  options.screenshots = {{kOnFloor, floorShot.string()}, {kUp, upShot.string()}};
  struct Seen {
    std::string move;
    float height = 0.0f;  // the head above the feet, y up
  };
  std::map<long long, std::array<Seen, 2>> frames;
  std::map<long long, int> rounds;
  auto phase = engine::FramePhases::Add(engine::FramePoint::EndOfFrame, 2000, "knockdown probe", [&] {
    FightController* c = FightController::Current();
    if (c == nullptr) return;
    const long long frame = engine::Time::frameCount();
    auto& seen = frames[frame];
    rounds[frame] = c->GetRoundNumber();
    const Fighter* sides[] = {c->GetPlayerFighter(), c->GetOpponentFighter()};
    for (int i = 0; i < 2; ++i) {
      if (sides[i] == nullptr) continue;
      if (sides[i]->GetCurrentMove() != nullptr) seen[i].move = sides[i]->GetCurrentMove()->name();
      Skeleton* body = sides[i]->GetSkeleton();
      BodyNode* head = body != nullptr ? body->FindNodeByName("head") : nullptr;
      BodyNode* foot = body != nullptr ? body->FindNodeByName("foot_1") : nullptr;
      if (head != nullptr && foot != nullptr) seen[i].height = foot->GetPosition().y - head->GetPosition().y;
    }
  });
  const std::string text = Run(options);
  engine::FramePhases::Remove(phase);
  ASSERT_NE(text.find("fight campaign|first|f1 seed 4: winner "), std::string::npos) << text;
  const std::set<std::string> chosen = {"walk", "walk_back", "punch", "kick", "special", "block", "evade"};
  int knockdowns = 0, reactionsAfterKnockdown = 0;
  for (int side = 0; side < 2; ++side) {
    SCOPED_TRACE(side);
    float standing = 0.0f;
    long long downSince = -1, onFloorFrom = -1, onFloorTo = -1;
    std::set<int> roundsDown;
    std::string previous;
    for (const auto& [frame, seen] : frames) {
      const Seen& s = seen[side];
      if (s.move == "idle") standing = std::max(standing, s.height);
      if (s.move == "hit_reaction" && previous != "hit_reaction" && roundsDown.count(rounds[frame]) != 0) {
        ++reactionsAfterKnockdown;
      }
      previous = s.move;
      if (s.move == "knockdown") {
        if (downSince < 0) {
          ++knockdowns;
          downSince = frame;
          onFloorFrom = onFloorTo = -1;
          roundsDown.insert(rounds[frame]);
        }
        if (standing > 0.0f && s.height < 0.2f * standing) {
          if (onFloorFrom < 0) onFloorFrom = frame;
          onFloorTo = frame;
        }
        continue;
      }
      if (downSince >= 0 && frame - downSince < 50) {
        EXPECT_EQ(chosen.count(s.move), 0u) << "plays " << s.move << " at frame " << frame << ", down since frame "
                                            << downSince;
      }
      if (downSince >= 0 && s.move != "hit_reaction" && s.move != "knockout" && frame - downSince >= 50) {
        // A knockdown played out: the fighter lay on the floor, then rose to stand again.
        EXPECT_GE(onFloorFrom, 0) << "the knockdown of frame " << downSince << " never reached the floor";
        EXPECT_GE(onFloorTo - onFloorFrom, 6) << "on the floor from " << onFloorFrom << " to " << onFloorTo;
        EXPECT_GE(downSince + 55 - onFloorTo, 15) << "the get-up from frame " << onFloorTo << " is a snap";
        EXPECT_GT(s.height, 0.8f * standing) << "not up at frame " << frame;
      }
      downSince = -1;
    }
  }
  EXPECT_GE(knockdowns, 2) << "the case needs knockdowns to test";
  EXPECT_GE(reactionsAfterKnockdown, 2) << "every hit after a knockdown floors the fighter";

  // As a person sees it: the player's blue body lies flat, then stands.
  ASSERT_EQ(frames[kDown][0].move, "knockdown");
  ASSERT_NE(frames[kDown - 1][0].move, "knockdown");
  ASSERT_EQ(frames[kUp - 1][0].move, "knockdown");
  const auto blue = [](const std::uint8_t* p) { return p[2] > 150 && p[0] < 110 && p[2] > p[1] + 70; };
  auto lying = Read(floorShot), standing = Read(upShot);
  ASSERT_TRUE(lying && standing);
  const Box flat = Find(*lying, blue, 0, lying->height / 2, lying->width, lying->height * 97 / 100);
  const Box up = Find(*standing, blue, 0, standing->height / 2, standing->width, standing->height * 97 / 100);
  std::printf("flat %d %d..%d %d..%d up %d %d..%d %d..%d\n", flat.count, flat.x0, flat.x1, flat.y0, flat.y1, up.count, up.x0, up.x1, up.y0, up.y1);
  EXPECT_GT(flat.Width(), 2 * flat.Height()) << "not lying at frame " << kOnFloor;
  EXPECT_GT(up.Height(), 2 * up.Width()) << "not standing at frame " << kUp;
}

// The player's fighter walked back to its wall stays in sight: it is drawn over the pillar that
// stands at the wall, the blue of its body in the pillar's columns.
TEST_F(RunnerTest, AFighterAtTheWallIsDrawnOverThePillar) {
  RunnerOptions options = RulesFightOn(tempDir().string());
  options.key_actions = {{static_cast<int>(engine::KeyCode::LeftArrow), 480, 1200}};
  const std::filesystem::path wall = tempDir() / "wall.png";
  options.screenshots = {{1150, wall.string()}};
  Run(options);
  auto image = Read(wall);
  ASSERT_TRUE(image);
  const auto blue = [](const std::uint8_t* p) { return p[2] > p[0] + 30 && p[2] > p[1] + 30; };
  // The pillar's columns at the left wall, the fighter's band above the floor's front edge.
  const Box body = Find(*image, blue, 48, image->height * 55 / 100, 140, image->height * 92 / 100);
  EXPECT_GT(body.count, 150) << "the player's fighter is hidden at its wall";
}

// The same at the other wall for the other side: both fighters set by the right wall mid-round,
// the opponent nearest it, its red over the right pillar.
TEST_F(RunnerTest, TheOpponentAtTheOtherWallIsDrawnOverThePillar) {
  RunnerOptions options = RulesFightOn(tempDir().string());
  constexpr long long kMoved = kMidRound, kShot = kMidRound + 6;
  const std::filesystem::path wall = tempDir() / "right_wall.png";
  options.screenshots = {{kShot, wall.string()}};
  float opponentX = 0.0f;
  auto phase = engine::FramePhases::Add(engine::FramePoint::EndOfFrame, 2000, "to the right wall", [&] {
    if (engine::Time::frameCount() >= kShot + 2) engine::Application::Quit();
    FightController* c = FightController::Current();
    if (c == nullptr || c->GetPlayerFighter() == nullptr || c->GetOpponentFighter() == nullptr) return;
    Skeleton* player = c->GetPlayerFighter()->GetSkeleton();
    Skeleton* opponent = c->GetOpponentFighter()->GetSkeleton();
    if (player == nullptr || opponent == nullptr) return;
    const long long frame = engine::Time::frameCount();
    if (frame == kMoved) {
      // The arena's right wall is at 500: the opponent just inside it, the player in reach.
      c->GetOpponentFighter()->Push(Point3(460.0f - opponent->GetCentrePosition().x, 0.0f, 0.0f), true);
      c->GetPlayerFighter()->Push(Point3(330.0f - player->GetCentrePosition().x, 0.0f, 0.0f), true);
    }
    if (frame == kShot) opponentX = opponent->GetCentrePosition().x;
  });
  Run(options, 1);  // the quit leaves the fight
  engine::FramePhases::Remove(phase);
  EXPECT_GT(opponentX, 420.0f) << "the opponent left the wall before the picture";
  auto image = Read(wall);
  ASSERT_TRUE(image);
  // The opponent's own red, brighter than the pillar's wood behind it.
  // The right pillar's columns, the fighter's band above the floor's front edge.
  const Box body = Find(*image, OpponentBody, image->width - 140, image->height * 55 / 100, image->width - 48,
                        image->height * 92 / 100);
  EXPECT_GT(body.count, 150) << "the opponent is hidden at its wall";
}

// On a screen wider than 16:9 the stage reaches both edges of the picture: at the start of a
// round (no pillar's edge peeking in) and with the fight pushed against the right wall by the
// player's walk (the floor does not end short of the edge). Each edge's outermost columns show
// what the middle of the picture shows in the same row: the sky high up, the floor low down.
TEST_F(RunnerTest, TheStageFillsAWideScreenToBothEdges) {
  FreshProcess();
  RunnerOptions options = RulesFightOn((tempDir() / "wide").string());
  options.screen_width = 1560;
  options.screen_height = 720;
  options.key_actions = {{static_cast<int>(engine::KeyCode::RightArrow), 250, 1400}};
  const std::filesystem::path start = tempDir() / "start.png", wall = tempDir() / "wall.png";
  options.screenshots = {{kMidRound, start.string()}, {1150, wall.string()}};
  Run(options);
  for (const auto& path : {start, wall}) {
    SCOPED_TRACE(path.filename().string());
    auto image = Read(path);
    ASSERT_TRUE(image);
    const auto close = [](const std::uint8_t* a, const std::uint8_t* b) {
      return std::abs(a[0] - b[0]) <= 24 && std::abs(a[1] - b[1]) <= 24 && std::abs(a[2] - b[2]) <= 24;
    };
    // The sky under the HUD, and the floor below the fighters' feet (its most common colour
    // over the middle third, the planks' lines aside).
    const int sky = 150, floor = image->height - 20;
    std::map<std::uint32_t, int> counts;
    for (int x = image->width / 3; x < 2 * image->width / 3; ++x) {
      const std::uint8_t* p = image->at(x, floor);
      ++counts[(p[0] << 16) | (p[1] << 8) | p[2]];
    }
    const std::uint32_t common =
        std::max_element(counts.begin(), counts.end(), [](const auto& a, const auto& b) { return a.second < b.second; })->first;
    const std::uint8_t floorColour[3] = {static_cast<std::uint8_t>(common >> 16), static_cast<std::uint8_t>(common >> 8),
                                         static_cast<std::uint8_t>(common)};
    for (const int y : {sky, floor}) {
      const std::uint8_t* expected = y == sky ? image->at(image->width / 2, sky) : floorColour;
      // The outermost 24 columns: wide enough that a plank's line (6 pixels) at the edge, which
      // falls wherever the walk has taken the camera, leaves most of them floor.
      for (const int side : {0, 1}) {
        int alike = 0;
        for (int i = 0; i < 24; ++i) alike += close(image->at(side == 0 ? i : image->width - 1 - i, y), expected) ? 1 : 0;
        EXPECT_GE(alike, 16) << (side == 0 ? "left" : "right") << " edge, row " << y;
      }
    }
  }
}

// A person's keys and touches reach the player's fighter through the game's own input path:
// the arrow key held (the input commands, as the stick's right), a drag on the touch stick to
// the left, and start (space) pausing and resuming the fight. The opponent stays the AI's.
TEST_F(RunnerTest, KeysAndTheStickDriveThePlayersFighterAndSpacePauses) {
  RunnerOptions options = RulesFightOn(tempDir().string());
  // All in the first round: the AI floors a player who walks into it for long.
  const KeyAction right{static_cast<int>(engine::KeyCode::RightArrow), 600, 640};
  const KeyAction pause{static_cast<int>(engine::KeyCode::Space), 740, 740};
  const KeyAction resume{static_cast<int>(engine::KeyCode::Space), 800, 800};
  options.key_actions = {right, pause, resume};
  // From the stick's centre (its rect's middle, bottom left at 40, 40 of the reference screen
  // scaled to 1280x720) well past its dead zone to the left.
  options.pointer_actions = {{PointerAction::Kind::Drag, 680, 124, 124, 24, 124, ""}};
  // The quit leaves the fight: the run ends with the fight's error.
  std::map<long long, FrameProbe> seen = ProbeFight(options, 860, [&](const RunnerOptions& o) { return Run(o, 1); });
  // What the player's fighter held over a range of frames (its own moves clear the buffer
  // now and then; the held key presses again as the commands repeat).
  const auto held = [&](long long first, long long last) {
    std::set<int> codes;
    for (long long f = first; f <= last; ++f) {
      if (seen.count(f)) codes.insert(seen[f].player.begin(), seen[f].player.end());
    }
    return codes;
  };
  EXPECT_EQ(held(560, 600), std::set<int>{}) << "held before the key";
  EXPECT_EQ(held(601, 641), std::set<int>{3}) << "the right arrow is the stick's right";
  EXPECT_EQ(held(643, 679), std::set<int>{}) << "still held after the key was let go";
  EXPECT_EQ(held(681, 686), std::set<int>{7}) << "the stick's drag to the left";
  EXPECT_EQ(held(688, 739), std::set<int>{}) << "still held after the drag";
  // Start pauses, and again resumes.
  EXPECT_FALSE(seen[735].paused);
  EXPECT_TRUE(seen[770].paused);
  EXPECT_FALSE(seen[830].paused);
  for (const auto& [frame, s] : seen) EXPECT_TRUE(s.opponent.empty()) << "frame " << frame;
}

// The right arrow held walks the player's fighter toward the opponent, as its walk move
// carries it: in the fight's state and in the picture, and the same on every run.
TEST_F(RunnerTest, AHeldKeyWalksThePlayersFighterTheSameOnEveryRun) {
  const std::filesystem::path dir = tempDir();
  // A short hold: the sample fighters walk a unit a frame, and a long one would take the
  // player past the opponent.
  constexpr long long kFrom = 600, kTo = 640, kShot = 640, kQuit = 650;
  const auto keyed = [&](const char* name, long long from, long long to) {
    RunnerOptions options = RulesFightOn((dir / name).string());
    options.key_actions = {{static_cast<int>(engine::KeyCode::RightArrow), from, to}};
    options.screenshots = {{kShot, (dir / (std::string(name) + ".png")).string()}};
    return options;
  };
  const auto run = [&](const RunnerOptions& o) { return Run(o, 1); };
  // The same person's run twice, and one whose key came before the fight (a person who did
  // nothing).
  std::map<long long, FrameProbe> walked = ProbeFight(keyed("walked", kFrom, kTo), kQuit, run);
  FreshProcess();
  std::map<long long, FrameProbe> again = ProbeFight(keyed("again", kFrom, kTo), kQuit, run);
  FreshProcess();
  std::map<long long, FrameProbe> stood = ProbeFight(keyed("stood", 5, 5), kQuit, run);
  ASSERT_TRUE(walked.count(kShot) && again.count(kShot) && stood.count(kShot));

  for (const auto& [frame, p] : walked) {
    ASSERT_TRUE(again.count(frame)) << frame;
    EXPECT_EQ(again[frame].checksum, p.checksum) << "another fight on the second run at frame " << frame;
    if (frame <= kFrom) {
      EXPECT_EQ(stood[frame].checksum, p.checksum) << "the fights differ before the key";
    }
  }
  // Toward the opponent on its right, by a good part of a step.
  const FrameProbe& w = walked[kShot];
  const FrameProbe& s = stood[kShot];
  EXPECT_LT(w.playerX, w.opponentX);
  EXPECT_GT(w.playerX, s.playerX + 1.0f) << "the held key did not walk the fighter to the right";
  EXPECT_LT(w.opponentX - w.playerX, s.opponentX - s.playerX);

  // On screen: the player's colours lie further right (the still fighter may stand out of the
  // picture on the left).
  auto walkedPicture = Read(dir / "walked.png");
  auto stoodPicture = Read(dir / "stood.png");
  ASSERT_TRUE(walkedPicture && stoodPicture);
  const int h = walkedPicture->height, pw = walkedPicture->width;
  const Box moved = Find(*walkedPicture, PlayerBody, 0, h / 3, pw, h);
  const Box still = Find(*stoodPicture, PlayerBody, 0, h / 3, pw, h);
  ASSERT_GT(moved.count, 20) << "the walking fighter is not in the picture";
  if (still.count > 20) {
    EXPECT_GT(moved.MeanX(), still.MeanX() + 2.0);
  }
}

// The action keys start the player's moves (Return the punch, Escape the kick, ']' the special)
// within a few frames of the press and not before it; the left arrow held steps the fighter back
// from where it stood.
TEST_F(RunnerTest, TheActionKeysStartTheirMovesAndTheLeftArrowStepsBack) {
  constexpr long long kPress = 600, kQuit = 640;
  const std::filesystem::path dir = tempDir();
  const auto run = [&](const RunnerOptions& o) { return Run(o, 1); };
  const auto keyed = [&](const std::string& name, engine::KeyCode key, long long from, long long until) {
    FreshProcess();
    RunnerOptions options = RulesFightOn((dir / name).string());
    options.key_actions = {{static_cast<int>(key), from, until}};
    return ProbeFight(options, kQuit, run);
  };
  struct Case {
    engine::KeyCode key;
    const char* move;
  };
  const Case cases[] = {{engine::KeyCode::Return, "punch"},
                        {engine::KeyCode::Escape, "kick"},
                        {engine::KeyCode::RightBracket, "special"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.move);
    std::map<long long, FrameProbe> seen = keyed(c.move, c.key, kPress, kPress);
    long long started = -1;
    for (const auto& [frame, p] : seen) {
      if (p.playerMove != c.move) continue;
      started = frame;
      break;
    }
    EXPECT_GT(started, kPress) << "the move played before its key";
    EXPECT_LE(started, kPress + 10) << "the key did not start the move";
  }
  std::map<long long, FrameProbe> back = keyed("back", engine::KeyCode::LeftArrow, kPress, kQuit);
  // A person who did nothing: the key came before the fight.
  std::map<long long, FrameProbe> stood = keyed("stood", engine::KeyCode::LeftArrow, 5, 5);
  ASSERT_TRUE(back.count(kQuit - 1) && stood.count(kQuit - 1));
  EXPECT_LT(back[kQuit - 1].playerX, stood[kQuit - 1].playerX - 5.0f) << "the left arrow did not step back";
  EXPECT_EQ(back[kPress].playerX, stood[kPress].playerX) << "the runs differ before the key";
}

// The controls a person is shown are the game's key bindings, each with what it does in a
// fight, one line a command.
TEST_F(RunnerTest, ThePrintedControlsAreTheBindingsWithTheirUseInAFight) {
  const std::string text = DescribeControls();
  struct Case {
    const char* keys;
    const char* use;
  };
  const Case cases[] = {
      {"Return, KeypadEnter", "confirm; in a fight: punch"},
      {"RightArrow", "right; in a fight: stick right"},
      {"RightBracket", "right bumper; in a fight: special"},
      {"Space", "start; in a fight: pause and resume"},
      {"B ", "back\n"},
  };
  for (const Case& c : cases) {
    const size_t line = text.find(std::string("  ") + c.keys);
    ASSERT_NE(line, std::string::npos) << c.keys << " in\n" << text;
    const std::string rest = text.substr(line, text.find('\n', line) + 1 - line);
    EXPECT_NE(rest.find(c.use), std::string::npos) << rest;
  }
}

// Who plays the player's side: a person whenever the run touches the screen (or has a window),
// the AI otherwise, so the plain runs and their goldens stay as they are.
TEST(PersonPlaysTest, ThePointerOptionsAndTheWindowGiveThePlayersSideToInput) {
  struct Case {
    std::vector<const char*> args;
    bool person;
  };
  const Case cases[] = {
      {{}, false},
      {{"--fight", "campaign|first|f1", "--seed", "3"}, false},
      {{"--screenshot", "5:a.png", "--dump-tree", "4"}, false},
      {{"--fight", "first", "--click", "1,2@3"}, true},
      {{"--click-on", "A/B@9"}, true},
      {{"--drag", "1,2,3,4@5"}, true},
      {{"--fight", "first", "--key", "right@3-9"}, true},
  };
  for (const Case& c : cases) {
    std::vector<const char*> argv = {"riposte"};
    argv.insert(argv.end(), c.args.begin(), c.args.end());
    std::string error;
    auto options = ParseRunnerOptions(static_cast<int>(argv.size()), argv.data(), error);
    ASSERT_TRUE(options) << error;
    EXPECT_EQ(options->PersonPlays(), c.person) << (c.args.empty() ? "(none)" : c.args[0]);
    options->window = true;
    EXPECT_TRUE(options->PersonPlays());
  }
}

}  // namespace
}  // namespace riposte::app
