#include "app/runner.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "app/runner_options.h"
#include "platform/engine/environment.h"
#include "support/engine_fixture.h"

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
}

TEST(RunnerOptionsTest, RejectsBadOptionsWithAReason) {
  struct Case {
    std::vector<const char*> args;
    const char* reason;
  } cases[] = {
      {{"--frames"}, "needs a value"},        {{"--frames", "-3"}, "whole number"},
      {{"--frames", "12x"}, "whole number"},  {{"--platform", "toaster"}, "unknown platform"},
      {{"--log-level", "loud"}, "log level"}, {{"--colour"}, "unknown option"},
  };
  for (const auto& c : cases) {
    std::string error;
    EXPECT_FALSE(Parse(c.args, error)) << c.args[0];
    EXPECT_NE(error.find(c.reason), std::string::npos) << error;
  }
}

class RunnerTest : public engine::testing::EngineTest {};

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

}  // namespace
}  // namespace riposte::app
