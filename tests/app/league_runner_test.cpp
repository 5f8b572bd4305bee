// The league of app/README.md's example, run as written (its home and picture in this test's
// folder): online with the shipped league script, the League push after the login reaches the
// hub's league panel, whose tree shows the place among the script's rivals and the arrow of the
// day's rise; a click on the panel opens window 26 over the hub with the league's rows, drawn
// as its golden picture.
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

class LeagueRunnerTest : public testing::RunnerWalkTest {};

TEST_F(LeagueRunnerTest, TheHubsLeaguePanelShowsThePushedPlaceAndOpensWindow26) {
  const std::string example = testing::ReadmeExample("scripts/league.txt");
  ASSERT_FALSE(example.empty()) << "app/README.md has no league example";
  const std::string picture = (tempDir() / "league.png").string();
  std::string error;
  auto options = testing::ReadmeOptions(example, tempDir(), "league.png", picture, error);
  ASSERT_TRUE(options) << error;
  const std::string tree = testing::ExampleTree(RunOnWalkClock(*options));
  ASSERT_FALSE(tree.empty());
  const std::size_t panel = tree.find("LeaguePanel [active]");
  ASSERT_NE(panel, std::string::npos) << "the hub has its league panel, shown online\n" << tree;
  const std::string lines = tree.substr(panel, tree.find("Toggle [", panel) - panel);
  EXPECT_NE(lines.find("Place [active]"), std::string::npos) << lines;
  EXPECT_NE(lines.find("text=\"2\""), std::string::npos) << "second behind the 980 of the script";
  EXPECT_NE(lines.find("Up [active]"), std::string::npos) << "up from the place 4 of the day before";
  EXPECT_NE(lines.find("Down [inactive]"), std::string::npos);
  const std::size_t window = tree.find("LeagueWindow(Clone) [active]");
  ASSERT_NE(window, std::string::npos) << "the click on the panel opened window 26";
  for (const char* name : {"Brenna", "Torvald", "Ysolde"}) {
    EXPECT_NE(tree.find(std::string("text=\"") + name + "\"", window), std::string::npos) << name;
  }
  std::ifstream in(picture, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  riposte::testing::ExpectPictureLooksLikeGolden(bytes, "tests/app/golden/league_window.png");
}

}  // namespace
}  // namespace riposte::app
