/*
 * Checks how launch options are read from the process arguments: one argument carries the marker
 * "launch:" and a list of name=value pairs split by semicolons. Warnings stand for pieces that are
 * dropped, errors for a missing or repeated marked argument or an unknown name. These messages are
 * written only while the developer log is on, so the fixture turns it on for each test, and one
 * test turns it off again to show that the parsed pairs stay the same.
 */
#include "net/launch_options.h"

#include <gtest/gtest.h>

#include "foundation/diagnostic_switches.h"
#include "platform/engine/engine_settings.h"
#include "support/engine_fixture.h"

namespace riposte {
namespace {

using engine::LogType;
using Options = LaunchOptions::Options;

class LaunchOptionsTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    DiagnosticSwitches::SetDeveloperLog(true);
  }
  void TearDown() override {
    DiagnosticSwitches::SetDeveloperLog(false);
    // The arguments are part of the engine's shared settings and would otherwise be seen by the
    // next test.
    engine::EngineSettings::Current().command_line_args.clear();
    EngineTest::TearDown();
  }
};

TEST_F(LaunchOptionsTest, ReadsThePairsOfTheMarkedArgument) {
  struct Case {
    std::vector<std::string> args;
    Options expected;
    size_t warnings;
    size_t errors;
  };
  // A piece with two equal signs is dropped as a whole, while the pieces beside it are kept.
  // Markers are removed until none is left: "a=launclaunch:h:x" first becomes "a=launch:x" and
  // then "a=x".
  const Case cases[] = {
      {{"riposte", "launch:a=1;b=2"}, {{"a", "1"}, {"b", "2"}}, 0, 0},
      {{"riposte", "launch:a=1;b=2;"}, {{"a", "1"}, {"b", "2"}}, 1, 0},  // the empty piece
      {{"riposte", "launch:a=1=2;b=2"}, {{"b", "2"}}, 1, 0},
      {{"riposte", "launch:a="}, {{"a", ""}}, 0, 0},
      {{"riposte", "a=1;launch:b=2"}, {{"a", "1"}, {"b", "2"}}, 0, 0},  // removed wherever it stands
      {{"riposte", "launch:a=1;launch:b= x "}, {{"a", "1"}, {"b", " x "}}, 0, 0},
      {{"riposte", "launch:a=1;a=2"}, {{"a", "2"}}, 0, 0},  // the last value wins
      // A marker that removing another one joins goes too, and leaves no marker in a value.
      {{"riposte", "launch:a=launclaunch:h:x"}, {{"a", "x"}}, 0, 0},
      {{"riposte", "lalaunch:unch:launch:a=1"}, {{"a", "1"}}, 0, 0},
      {{"riposte", "launch:a=1", "launch:b=2"}, {}, 0, 1},
      {{"riposte", "a=1"}, {}, 0, 1},
      {{}, {}, 0, 1},
  };
  for (const Case& c : cases) {
    // The counts below must belong to this case alone.
    log().Clear();
    EXPECT_EQ(LaunchOptions::Parse(c.args), c.expected) << ::testing::PrintToString(c.args);
    EXPECT_EQ(log().Count(LogType::Warning), c.warnings) << ::testing::PrintToString(c.args);
    EXPECT_EQ(log().Count(LogType::Error), c.errors) << ::testing::PrintToString(c.args);
  }
}

TEST_F(LaunchOptionsTest, QueriesReadTheProcessArgumentsEachTime) {
  // A reference to the live settings, so each assignment below changes what the next query reads.
  // An answer kept from the first query would still be "de" after the change to "fr".
  auto& args = engine::EngineSettings::Current().command_line_args;
  args = {"riposte", "launch:lang=de"};
  EXPECT_EQ(LaunchOptions::Get("lang"), "de");
  EXPECT_EQ(LaunchOptions::CommandLine(), "riposte launch:lang=de");
  args = {"riposte", "launch:lang=fr"};
  EXPECT_EQ(LaunchOptions::Get("lang"), "fr");
  log().Clear();
  EXPECT_EQ(LaunchOptions::Get("server"), "");
  EXPECT_TRUE(log().Contains(LogType::Error, "server"));
  args.clear();
  EXPECT_EQ(LaunchOptions::CommandLine(), "");
}

TEST_F(LaunchOptionsTest, TheAnswersDoNotDependOnTheLogSwitch) {
  DiagnosticSwitches::SetDeveloperLog(false);
  log().Clear();
  EXPECT_EQ(LaunchOptions::Parse({"riposte", "launch:a=1;;"}), (Options{{"a", "1"}}));
  EXPECT_EQ(log().size(), 0u);
}

// A word marked with '-' or '/' names a known option; anything else names none.
TEST(CommandLineOptionTest, MarkedWordsMatchTheKnownOptionsByNameInWordOrder) {
  const std::vector<CommandLineOption> known = {{"fast", 1}, {"seed", 2}};
  // "--fast" loses only one marker and leaves "-fast", which is no known name. The matches follow
  // the order of these words and not that of the known list, and "fast" appears twice because both
  // "/fast" and "-fast" name it.
  const std::vector<std::string> words = {"riposte", "-seed", "/fast", "fast", "--fast", "-", "-unknown", "-fast"};
  const std::vector<CommandLineOption> matched = LaunchOptions::MatchOptions(words, known);
  std::vector<std::pair<std::string, int>> got;
  for (const CommandLineOption& option : matched) got.emplace_back(option.name, option.kind);
  EXPECT_EQ(got, (std::vector<std::pair<std::string, int>>{{"seed", 2}, {"fast", 1}, {"fast", 1}}))
      << "an unmarked word, a doubled marker, a lone marker and an unknown name match nothing";
  EXPECT_TRUE(LaunchOptions::MatchOptions(words, {}).empty());
}

}  // namespace
}  // namespace riposte
