// The clan windows in the runner against the in-process game server, clicked as a player clicks
// them: without a clan the hub's clan button opens the clan search (36) with the recommended
// clans; an officer of the Wolves gets the own clan's window (37) on the members tab, and its
// clan and list tabs; another clan's window (38) shows its clan and members tabs, each as a
// player sees it.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <utility>

#include "app/runner_options.h"
#include "tests/app/runner_walk_fixture.h"
#include "tests/support/golden_picture.h"
#include "tests/support/source_files.h"

namespace riposte::app {
namespace {

using testing::ClickOn;

constexpr const char* kClanButton = "HubCanvas/Hub/ClanSlot/ClanButton";
constexpr const char* kClanWindowRunnerWindow = "UiRoot/WindowLayer/Windows/ClanWindow(Clone)/";
constexpr long long kClickFrame = 950;

class ClanWindowRunnerTest : public testing::RunnerWalkTest {
 protected:
  static std::string Script() {
    return (riposte::testing::SourceRoot() / "server/scripts/clan_window.txt").string();
  }
  RunnerOptions Options(std::string script, long long frames) {
    RunnerOptions options;
    options.online = true;
    options.nickname = "Raider_1";
    options.server_script = std::move(script);
    options.max_frames = frames;
    return options;
  }
  static void ExpectGolden(const std::string& picture, const std::string& golden) {
    std::ifstream in(picture, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    riposte::testing::ExpectPictureLooksLikeGolden(bytes, "tests/app/golden/" + golden);
  }
};

TEST_F(ClanWindowRunnerTest, WithoutAClanTheHubsClanButtonOpensTheSearchWithTheRecommendedClans) {
  constexpr long long kShown = 1060;
  RunnerOptions options = Options(Script(), kShown + 20);
  options.pointer_actions = {ClickOn(kClanButton, kClickFrame)};
  options.dump_tree_frame = kShown;
  const std::string picture = (tempDir() / "search.png").string();
  options.screenshots.push_back({kShown, picture});
  const std::string text = RunOnWalkClock(std::move(options));
  EXPECT_EQ(text.find("server script: "), std::string::npos) << "every line applies\n" << text;
  const std::size_t dump = text.find("object tree at frame");
  ASSERT_NE(dump, std::string::npos) << text;
  const std::string tree = text.substr(dump);
  EXPECT_NE(tree.find("ClanSearchWindow(Clone) [active]"), std::string::npos) << tree.substr(0, 4000);
  EXPECT_EQ(tree.find("ClanWindow(Clone)"), std::string::npos);
  // The clans that take a newcomer at once; the Hermits take members by request.
  for (const char* name : {"Wolves", "Ravens"}) EXPECT_NE(tree.find("\"" + std::string(name) + "\""), std::string::npos) << name;
  EXPECT_EQ(tree.find("\"Hermits\""), std::string::npos);
  // The search window's own picture is its window test's golden; here the run draws it.
  std::string error;
  const auto shown = riposte::testing::ReadPicture(picture, &error);
  ASSERT_TRUE(shown) << error;
  EXPECT_EQ(shown->width, 1280);
}

TEST_F(ClanWindowRunnerTest, AnOfficersOwnClanWindowOnEachTab) {
  // The running player is an officer of the Wolves; the login after the drop loads the clan.
  const std::string script = (tempDir() / "officer.txt").string();
  std::ofstream(script) << riposte::testing::ReadSourceFile("server/scripts/clan_window.txt")
                        << "clan member 1 @self role 2 rating 150\ndrop\n";
  const struct {
    const char* tab;
    long long frame;
    const char* golden;
    const char* shown;
  } tabs[] = {
      {nullptr, 1040, "clan_window_members.png", "MembersPage [active]"},
      {"CardTab", 1120, "clan_window_card.png", "CardPage [active]"},
      {"ListTab", 1250, "clan_window_list.png", "ListPage [active]"},
  };
  RunnerOptions options = Options(script, 1270);
  options.pointer_actions = {ClickOn(kClanButton, kClickFrame)};
  for (const auto& tab : tabs) {
    if (tab.tab)
      options.pointer_actions.push_back(
          ClickOn(std::string(kClanWindowRunnerWindow) + tab.tab, tab.frame - 70));
    options.screenshots.push_back({tab.frame, (tempDir() / tab.golden).string()});
  }
  options.dump_tree_frame = 1040;
  const std::string text = RunOnWalkClock(std::move(options));
  const std::size_t dump = text.find("object tree at frame");
  ASSERT_NE(dump, std::string::npos) << text;
  const std::string tree = text.substr(dump);
  EXPECT_NE(tree.find("ClanWindow {window title=\"\" overlay=hidden own clan=1 tabs=3 tab=0}"), std::string::npos)
      << tree.substr(0, 4000);
  for (const auto& tab : tabs) ExpectGolden((tempDir() / tab.golden).string(), tab.golden);
}

TEST_F(ClanWindowRunnerTest, AnotherClansWindowOnBothTabs) {
  // The search's first recommended row opens that clan (38) on its clan tab; then its members.
  const std::string row =
      "UiRoot/WindowLayer/Windows/ClanSearchWindow(Clone)/Body/ClanSearchPanel(Clone)/Clans/Content/ClanRow(Clone)";
  const struct {
    const char* click;
    long long frame;
    const char* golden;
  } tabs[] = {
      {nullptr, 1160, "clan_window_other_card.png"},
      {"MembersTab", 1250, "clan_window_other_members.png"},
  };
  RunnerOptions options = Options(Script(), 1270);
  options.pointer_actions = {ClickOn(kClanButton, kClickFrame), ClickOn(row, 1070)};
  for (const auto& tab : tabs) {
    if (tab.click)
      options.pointer_actions.push_back(
          ClickOn(std::string(kClanWindowRunnerWindow) + tab.click, tab.frame - 70));
    options.screenshots.push_back({tab.frame, (tempDir() / tab.golden).string()});
  }
  options.dump_tree_frame = 1160;
  const std::string text = RunOnWalkClock(std::move(options));
  const std::size_t dump = text.find("object tree at frame");
  ASSERT_NE(dump, std::string::npos) << text;
  const std::string tree = text.substr(dump);
  const std::size_t window = tree.find("ClanWindow {");
  ASSERT_NE(window, std::string::npos) << tree.substr(0, 4000);
  EXPECT_NE(tree.find("tabs=2 tab=1}", window), std::string::npos) << tree.substr(window, 200);
  for (const auto& tab : tabs) ExpectGolden((tempDir() / tab.golden).string(), tab.golden);
}

}  // namespace
}  // namespace riposte::app
