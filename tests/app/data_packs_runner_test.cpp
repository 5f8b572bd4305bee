// The runner over the data packs: the shipped data set has none, so the detection switches
// them off and the game plays on its XML constants; a data set with a pack dumps it on the
// developer's command.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "app/exit_codes.h"
#include "app/runner.h"
#include "app/runner_options.h"
#include "data/game_constants.h"
#include "foundation/text/string_utils.h"
#include "platform/engine/atomic_file.h"
#include "platform/engine/debug.h"
#include "profile/data_packs.h"
#include "support/engine_fixture.h"
#include "support/source_files.h"
#include "tests/app/fresh_process.h"
#include "tests/app/runner_output.h"

namespace riposte::app {
namespace {

// Plays the whole game through the runner inside the test process and judges each run by its exit
// code, its printed text and the engine log. The fixture clears the start-up and pack state,
// builds unpaced options with a home in the test's temporary directory, and keeps a log capture
// open. One plain test beside it only parses command lines.
class DataPacksRunnerTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    testing::ResetStartupForFreshProcess();
    // The pack state is static: without this, what an earlier run in the process detected would
    // carry over into this test.
    DataPacks::ResetStatics();
  }
  void TearDown() override {
    DataPacks::ResetStatics();
    EngineTest::TearDown();
  }
  // A wrong exit code fails the test without stopping it, so the caller still gets the text to
  // search.
  std::string Run(const RunnerOptions& options, int expected_code = kExitDone) {
    int code = 0;
    std::string text = testing::RunWithOutput(options, code);
    EXPECT_EQ(code, expected_code);
    return text;
  }
  RunnerOptions Fast(long long frames) {
    RunnerOptions options;
    options.paced = false;
    options.max_frames = frames;
    options.home_dir = (tempDir() / "home").string();
    return options;
  }
  // Lives as long as the fixture, so the messages of several runs in one test pile up until Clear.
  engine::LogCapture log_;
};

TEST(DeveloperCommandOptionsTest, ACommandNeedsTheDeveloperSwitchAndAFrame) {
  auto parse = [](std::vector<const char*> args, std::string& error) {
    args.insert(args.begin(), "riposte");
    return ParseRunnerOptions(static_cast<int>(args.size()), args.data(), error);
  };
  std::string error;
  EXPECT_FALSE(parse({"--command", "dumpPack,ryu@5"}, error));
  EXPECT_NE(error.find("--developer"), std::string::npos) << error;
  EXPECT_FALSE(parse({"--developer", "--command", "dumpPack"}, error));
  // The first name before a comma is the command, the rest are its arguments and the number after
  // @ is the frame: here dumpPack, then ken and ryu, at frame 5.
  auto options = parse({"--developer", "--command", "dumpPack,ken,ryu@5"}, error);
  ASSERT_TRUE(options) << error;
  ASSERT_EQ(options->commands.size(), 1u);
  EXPECT_EQ(options->commands[0].name, "dumpPack");
  EXPECT_EQ(options->commands[0].args, (std::vector<std::string>{"ken", "ryu"}));
  EXPECT_EQ(options->commands[0].frame, 5);
  EXPECT_FALSE(options->PlaysFights());
}

TEST_F(DataPacksRunnerTest, WithoutPacksTheConstantsComeFromXml) {
  const std::string text = Run(Fast(30));
  EXPECT_NE(text.find("ran 30 frames"), std::string::npos) << text;
  EXPECT_TRUE(log_.Contains(engine::LogType::Log, "the packs are switched off"));
  EXPECT_FALSE(DataPacks::Found());
  // No pack is looked for before a fight: the binary tables stay with the XML path.
  log_.Clear();
  GameConstants::LoadBinaryEntry("ken", "ryu");
  // Counts from the Clear above, so errors logged by the run itself do not matter here.
  EXPECT_EQ(log_.Count(engine::LogType::Error), 0u);
}

TEST_F(DataPacksRunnerTest, TheDevelopersCommandDumpsAPack) {
  // The pack goes into a copy of the assets, so the source tree stays without one for the other
  // tests.
  const std::filesystem::path assets = tempDir() / "assets";
  std::filesystem::copy(riposte::testing::SourceRoot() / "assets", assets, std::filesystem::copy_options::recursive);
  // The length is given because the text holds zero bytes: 4 + 3 + 5 = 12. Built from the bare
  // literal, the string would end after its first byte.
  const std::string plain = std::string("\x02\0\0\0ryu\0\0\0\0\0", 12);
  const auto packed = DataPacks::Compress(std::vector<std::uint8_t>(plain.begin(), plain.end()), DataPacks::kZlib);
  const std::string bytes(packed.begin(), packed.end());
  ASSERT_TRUE(engine::WriteFileAtomic((assets / DataPacks::GetSinglePath("common", DataPacks::kZlib)).string(), bytes));

  RunnerOptions options = Fast(10);
  options.assets_dir = assets.string();
  options.developer = true;
  options.commands.push_back({"dumpPack", {"common"}, 5});
  Run(options);
  // The dump is the Base64 of the compressed file as written, not of the plain bytes.
  EXPECT_TRUE(log_.Contains(engine::LogType::Log, StringUtils::ToBase64(bytes)));
  EXPECT_TRUE(log_.Contains(engine::LogType::Log, "end of dump"));
  EXPECT_FALSE(log_.Contains(engine::LogType::Error, "switched off")) << "the zlib pack is found";

  // Replaces the dump command, so this second run over the same assets has only the unknown name,
  // and ends with the usage code.
  options.commands = {{"noSuchCommand", {}, 1}};
  EXPECT_NE(Run(options, kExitUsage).find("no developer command noSuchCommand"), std::string::npos);
}

TEST_F(DataPacksRunnerTest, TheDevelopersEvaluationLogsATemplatesValueAsOneLine) {
  RunnerOptions options = Fast(5);
  options.developer = true;
  // The runner splits a command's arguments at commas; the template gets its own back.
  options.commands.push_back({"evaluate", {"?min[2", "3]+4"}, 2});
  options.commands.push_back({"benchmarkPack", {"2", "2", "common"}, 3});
  Run(options);
  // The two arguments are joined again with a comma. The match ends before the result, so the
  // value itself is not checked.
  EXPECT_TRUE(log_.Contains(engine::LogType::Log, "?min[2,3]+4 => "));
  // With no pack to load, the benchmark logs the error and still reports, with a count of 0.
  EXPECT_TRUE(log_.Contains(engine::LogType::Error, "no pack at")) << "none ships";
  EXPECT_TRUE(log_.Contains(engine::LogType::Log, "0 loads of"));
}

}  // namespace
}  // namespace riposte::app
