// The league of app/README.md's example, run as written: online with the shipped league
// script, the League push after the login reaches the hub's league panel, whose tree shows the
// place among the script's rivals and the arrow of the day's rise.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/runner_options.h"
#include "tests/app/runner_walk_fixture.h"
#include "tests/support/source_files.h"

namespace riposte::app {
namespace {

class LeagueRunnerTest : public testing::RunnerWalkTest {};

TEST_F(LeagueRunnerTest, TheHubsLeaguePanelShowsThePushedPlace) {
  const std::string readme = riposte::testing::ReadSourceFile("app/README.md");
  const std::size_t marker = readme.find("scripts/league.txt");
  ASSERT_NE(marker, std::string::npos) << "app/README.md has no league example";
  const std::size_t start = readme.rfind('`', marker);
  const std::size_t end = readme.find('`', marker);
  std::vector<std::string> words;
  std::string word;
  for (const char c : readme.substr(start + 1, end - start - 1) + " ") {
    if (c != ' ') {
      word += c;
    } else if (!word.empty()) {
      if (word == "$(mktemp") word = tempDir().string();
      if (word != "-d)") words.push_back(word);
      word.clear();
    }
  }
  ASSERT_EQ(words.at(0), "build/test/app/riposte");
  std::vector<const char*> argv;
  for (const std::string& w : words) argv.push_back(w.c_str());
  std::string error;
  auto options = ParseRunnerOptions(static_cast<int>(argv.size()), argv.data(), error);
  ASSERT_TRUE(options) << error;
  options->server_script = (riposte::testing::SourceRoot() / options->server_script).string();
  const std::string text = RunOnWalkClock(*options);
  const std::size_t dump = text.find("object tree at frame");
  ASSERT_NE(dump, std::string::npos) << text;
  const std::string tree = text.substr(dump);
  const std::size_t panel = tree.find("LeaguePanel [");
  ASSERT_NE(panel, std::string::npos) << "the hub has its league panel";
  const std::string lines = tree.substr(panel, tree.find("Toggle [", panel) - panel);
  EXPECT_NE(lines.find("Place [active]"), std::string::npos) << lines;
  EXPECT_NE(lines.find("text=\"2\""), std::string::npos) << "second behind the 980 of the script";
  EXPECT_NE(lines.find("Up [active]"), std::string::npos) << "up from the place 4 of the day before";
  EXPECT_NE(lines.find("Down [inactive]"), std::string::npos);
}

}  // namespace
}  // namespace riposte::app
