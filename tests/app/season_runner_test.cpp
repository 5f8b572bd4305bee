// Window 27 of app/README.md's example, run as written: online with the season windows script,
// the hub league panel's season button opens the season leaderboard window and its clans tab
// lists the script's clans (the two at 800 share place 2, the clan the server does not know is
// left out), drawn as its golden picture.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "app/runner_options.h"
#include "tests/app/readme_example.h"
#include "tests/app/runner_walk_fixture.h"
#include "tests/support/golden_picture.h"

namespace riposte::app {
namespace {

class SeasonRunnerTest : public testing::RunnerWalkTest {};

TEST_F(SeasonRunnerTest, TheSeasonButtonOpensWindow27OnTheClansList) {
  const std::string example = testing::ReadmeExample("scripts/season_windows.txt");
  ASSERT_FALSE(example.empty()) << "app/README.md has no season windows example";
  const std::string picture = (tempDir() / "season.png").string();
  std::string error;
  auto options = testing::ReadmeOptions(example, tempDir(), "season.png", picture, error);
  ASSERT_TRUE(options) << error;
  const std::string tree = testing::ExampleTree(RunOnWalkClock(*options));
  ASSERT_FALSE(tree.empty());
  const std::size_t window = tree.find("SeasonLeaderboardWindow(Clone) [active]");
  ASSERT_NE(window, std::string::npos) << "the season button opened window 27\n" << tree;
  for (const char* name : {"Hermits", "Wolves", "Otters", "Ravens"}) {
    EXPECT_NE(tree.find(std::string("text=\"") + name + "\"", window), std::string::npos) << name;
  }
  std::ifstream in(picture, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  riposte::testing::ExpectPictureLooksLikeGolden(bytes, "tests/app/golden/season_runner_clans.png");
}

}  // namespace
}  // namespace riposte::app
