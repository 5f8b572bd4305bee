// The raid battle of app/README.md's example, run as written (its home and picture in this
// test's folder): online with the shipped raid script, the ogre picked on screen 4's online list,
// window 29's fight button, a round the player punches in, the damage page's button, and the
// battle screen after the round drawn over the list with the boss lowered by both rounds, the
// scripted players, the cool-down and the lobby on its raid page.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <regex>
#include <string>
#include <vector>

#include "app/runner_options.h"
#include "tests/app/readme_example.h"
#include "tests/app/runner_walk_fixture.h"
#include "tests/support/golden_picture.h"
#include "tests/support/source_files.h"

namespace riposte::app {
namespace {

using testing::ReadmeExample;
using testing::ReadmeOptions;

class RaidRunnerTest : public testing::RunnerWalkTest {};

TEST_F(RaidRunnerTest, TheReadmesRaidExampleShowsTheBattleScreenAfterARound) {
  const std::string example = ReadmeExample("--command raidListSwitch@");
  ASSERT_FALSE(example.empty()) << "app/README.md has no raid example";
  const std::string picture = (tempDir() / "raid_battle.png").string();
  std::string error;
  auto options = ReadmeOptions(example, tempDir(), "raid_battle.png", picture, error);
  ASSERT_TRUE(options) << error;
  const std::string tree = testing::ExampleTree(RunOnWalkClock(*options));
  ASSERT_FALSE(tree.empty());
  const std::size_t boss = tree.find("RaidBossPanel {boss hp=");
  ASSERT_NE(boss, std::string::npos) << "the battle screen is back after the round";
  const int hp = std::stoi(tree.substr(boss + 23));
  // Brute's 700 and the player's own round both came off.
  EXPECT_LT(hp, 5300) << "the scripted round and the player's round lowered the shared boss";
  // The round's cool-down counts down in the fight button's caption.
  static const std::regex kCoolDown(
      "FightButton \\[active\\][^\\n]*\\n +Fill [^\\n]*\\n +Caption [^\\n]*text=\"[0-9]{2}:[0-9]{2}\"");
  EXPECT_TRUE(std::regex_search(tree, kCoolDown)) << "the round's cool-down";
  // The battle's chat is the lobby's page in front.
  static const std::regex kRaidPage("RaidLobby [^\\n]*selected=2");
  EXPECT_TRUE(std::regex_search(tree, kRaidPage)) << "the lobby shows the raid page";
  for (const char* name : {"text=\"Brute\"", "text=\"Vexa\"", "text=\"Raider_1\""}) {
    EXPECT_NE(tree.find(name), std::string::npos) << name;
  }
  std::ifstream in(picture, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  riposte::testing::ExpectPictureLooksLikeGolden(bytes, "tests/app/golden/raid_battle_after_round.png");
}

}  // namespace
}  // namespace riposte::app
