// The clan chat drawer of app/README.md's example, run as written (its home and picture in this
// test's folder): online with the shipped clan raid script, the tutorial finished by the
// developer command, the drawer opened from its handle on the clan page with the leader's raid
// as a notice row over his chat line.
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

class ClanDrawerRunnerTest : public testing::RunnerWalkTest {};

TEST_F(ClanDrawerRunnerTest, TheReadmesDrawerExampleShowsTheClanPageWithARaidNotice) {
  const std::string example = testing::ReadmeExample("--command tutorialDone@");
  ASSERT_FALSE(example.empty()) << "app/README.md has no clan drawer example";
  const std::string picture = (tempDir() / "clan_drawer.png").string();
  std::string error;
  auto options = testing::ReadmeOptions(example, tempDir(), "clan_drawer.png", picture, error);
  ASSERT_TRUE(options) << error;
  const std::string tree = testing::ExampleTree(RunOnWalkClock(*options));
  ASSERT_FALSE(tree.empty());
  EXPECT_NE(tree.find("RaidLobby {open=yes pages=2 selected=3"), std::string::npos) << "open on the clan page";
  EXPECT_NE(tree.find("PullDownPanel {state=1 expanded"), std::string::npos);
  const std::size_t row = tree.find("RaidNoticeRow {raid=");
  ASSERT_NE(row, std::string::npos) << "the raid's notice row";
  EXPECT_NE(tree.find("join=shown", row), std::string::npos);
  for (const char* shown : {"text=\"Mate\"", "sprite=ogre path=\"fighters/ogre\"", "text=\"Swamp Ogre\"", "text=\"1/4\"",
                            "text=\"Join for 20 Crystals\"", "text=\"Join my raid against the ogre!\""}) {
    EXPECT_NE(tree.find(shown, row), std::string::npos) << shown;
  }
  std::ifstream in(picture, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  riposte::testing::ExpectPictureLooksLikeGolden(bytes, "tests/app/golden/clan_drawer.png");
}

}  // namespace
}  // namespace riposte::app
