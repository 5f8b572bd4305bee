// The raid battle of app/README.md's example, run as written (its home and picture in this
// test's folder): online with the shipped raid script, the ogre picked on screen 4's online list,
// window 29's fight button, a round, the damage page's button, and the battle screen after the
// round drawn over the list with the lowered boss, the scripted players and the cool-down.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/runner_options.h"
#include "tests/app/runner_walk_fixture.h"
#include "tests/support/golden_picture.h"
#include "tests/support/source_files.h"

namespace riposte::app {
namespace {

// The example's words, as a shell splits them: blanks apart, '...' kept whole.
std::vector<std::string> ShellWords(const std::string& line) {
  std::vector<std::string> words;
  std::string word;
  bool quoted = false;
  bool any = false;
  for (const char c : line) {
    if (c == '\'') {
      quoted = !quoted;
      any = true;
    } else if (c == ' ' && !quoted) {
      if (any) words.push_back(word);
      word.clear();
      any = false;
    } else {
      word += c;
      any = true;
    }
  }
  if (any) words.push_back(word);
  return words;
}

// The README's raid example: the code span that runs the runner with the raid list switch.
std::string ReadmeExample() {
  const std::string readme = riposte::testing::ReadSourceFile("app/README.md");
  const std::size_t marker = readme.find("--command raidListSwitch@");
  if (marker == std::string::npos) return {};
  const std::size_t start = readme.rfind('`', marker);
  const std::size_t end = readme.find('`', marker);
  if (start == std::string::npos || end == std::string::npos) return {};
  return readme.substr(start + 1, end - start - 1);
}

class RaidRunnerTest : public testing::RunnerWalkTest {};

TEST_F(RaidRunnerTest, TheReadmesRaidExampleShowsTheBattleScreenAfterARound) {
  const std::string example = ReadmeExample();
  ASSERT_FALSE(example.empty()) << "app/README.md has no raid example";
  std::vector<std::string> words = ShellWords(example);
  ASSERT_GT(words.size(), 2u);
  ASSERT_EQ(words[0], "build/test/app/riposte");
  const std::string picture = (tempDir() / "raid_battle.png").string();
  std::string pictureFrame;
  for (std::string& word : words) {
    if (word == "$(mktemp") word = tempDir().string();
    if (word.ends_with(":/tmp/raid_battle.png")) {
      pictureFrame = word.substr(0, word.find(':'));
      word = pictureFrame + ":" + picture;
    }
  }
  std::erase(words, std::string("-d)"));
  ASSERT_FALSE(pictureFrame.empty()) << example;
  std::vector<const char*> argv;
  for (const std::string& word : words) argv.push_back(word.c_str());
  std::string error;
  auto options = ParseRunnerOptions(static_cast<int>(argv.size()), argv.data(), error);
  ASSERT_TRUE(options) << error;
  // The script is named from the repository root, as the example runs.
  options->server_script = (riposte::testing::SourceRoot() / options->server_script).string();
  const std::string text = RunOnWalkClock(*options);
  ASSERT_NE(text.find("online: ready"), std::string::npos) << text;
  EXPECT_EQ(text.find("--click-on: no UI object"), std::string::npos) << "every click found its object";

  const std::size_t dump = text.find("object tree at frame");
  ASSERT_NE(dump, std::string::npos) << text;
  const std::string tree = text.substr(dump);
  const std::size_t boss = tree.find("RaidBossPanel {boss hp=");
  ASSERT_NE(boss, std::string::npos) << "the battle screen is back after the round";
  const int hp = std::stoi(tree.substr(boss + 23));
  EXPECT_LT(hp, 6000) << "the scripted round lowered the shared boss";
  EXPECT_NE(tree.find("text=\"Next round in "), std::string::npos) << "the round's cool-down";
  for (const char* name : {"text=\"Brute\"", "text=\"Vexa\"", "text=\"Raider_1\""}) {
    EXPECT_NE(tree.find(name), std::string::npos) << name;
  }
  std::ifstream in(picture, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  riposte::testing::ExpectPictureLooksLikeGolden(bytes, "tests/app/golden/raid_battle_after_round.png");
}

}  // namespace
}  // namespace riposte::app
