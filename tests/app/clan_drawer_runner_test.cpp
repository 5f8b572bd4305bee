// The clan chat drawer of app/README.md's example, run as written (its home and picture in this
// test's folder): online with the shipped clan raid script, the skipped tutorial counted as
// finished without a developer command, the drawer opened from its handle on the clan page with the leader's raid
// as a notice row over his chat line.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/runner_options.h"
#include "online/lobby/raid_lobby.h"
#include "platform/engine/frame_phases.h"
#include "platform/engine/game_object.h"
#include "platform/engine/time.h"
#include "platform/ui/canvas.h"
#include "screens/hub/hub_screen.h"
#include "tests/app/runner_walk_steps.h"
#include "tests/app/readme_example.h"
#include "tests/app/runner_walk_fixture.h"
#include "tests/support/golden_picture.h"

namespace riposte::app {
namespace {

class ClanDrawerRunnerTest : public testing::RunnerWalkTest {};

TEST_F(ClanDrawerRunnerTest, TheReadmesDrawerExampleShowsTheClanPageWithARaidNotice) {
  const std::string example = testing::ReadmeExample("scripts/clan_raid.txt");
  ASSERT_FALSE(example.empty()) << "app/README.md has no clan drawer example";
  const std::string picture = (tempDir() / "clan_drawer.png").string();
  std::string error;
  auto options = testing::ReadmeOptions(example, tempDir(), "clan_drawer.png", picture, error);
  ASSERT_TRUE(options) << error;
  EXPECT_FALSE(options->developer) << "the example needs no developer command";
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

// The hub tells the drawer which of its side areas are active: on a screen wider than 16:9 the
// hub's open menu shows the drawer's notice and its left band; the drawer opened beside it counts
// as the hub's open panel, and its handle is the hub's button, taking clicks while the hub does.
TEST_F(ClanDrawerRunnerTest, TheHubsOpenMenuAndDrawerShowTheDrawersNoticeAndBandOnAWideScreen) {
  constexpr long long kMenu = 900;
  constexpr long long kHandle = 1000;
  constexpr long long kMenuTree = 980;
  constexpr long long kDrawerTree = 1080;
  struct Seen {
    std::string hub;
    int flags = -1;
    bool notice = false;
    bool left = false;
    bool right = false;
    bool handleTakesClicks = false;
  };
  std::vector<Seen> seen;
  steps_ = engine::FramePhases::Add(engine::FramePoint::EndOfFrame, 1, "hub flags", [&seen] {
    const long long frame = engine::Time::frameCount();
    if (frame != kMenuTree && frame != kDrawerTree) return;
    Seen now;
    const auto hub = HubScreen::Instance();
    now.hub = hub ? hub->DumpState() : "no hub";
    now.flags = hub ? hub->PanelFlags() : -1;
    now.notice = static_cast<bool>(testing::Shown("UiRoot/PanelsB/RaidLobby/Notice"));
    now.left = static_cast<bool>(testing::Shown("UiRoot/PanelsB/RaidLobby/SideLeft"));
    now.right = static_cast<bool>(testing::Shown("UiRoot/PanelsB/RaidLobby/SideRight"));
    now.handleTakesClicks = engine::CanvasGroup::InheritedInteractable(
        engine::GameObject::Find("UiRoot/PanelsB/RaidLobby/Drawer/Handle").get());
    seen.push_back(now);
  });
  RunnerOptions options;
  options.online = true;
  options.nickname = "Tester_1";
  options.server_script = (riposte::testing::SourceRoot() / "server/scripts/clan_raid.txt").string();
  options.screen_width = 1600;
  options.screen_height = 720;
  options.max_frames = kDrawerTree + 5;
  options.pointer_actions = {testing::ClickOn("HubCanvas/Hub/PullDown/MenuHandle", kMenu),
                             testing::ClickOn("UiRoot/PanelsB/RaidLobby/Drawer/Handle", kHandle)};
  RunOnWalkClock(std::move(options));
  ASSERT_EQ(seen.size(), 2u);
  // The menu open: its flag only.
  EXPECT_EQ(seen[0].flags, HubScreen::kMenuExpanded);
  EXPECT_NE(seen[0].hub.find("bound=1+0"), std::string::npos) << seen[0].hub;
  EXPECT_TRUE(seen[0].notice);
  EXPECT_TRUE(seen[0].left) << "the left band shows beside the hub's open menu";
  EXPECT_TRUE(seen[0].right);
  EXPECT_TRUE(seen[0].handleTakesClicks);
  // The drawer opened beside the open menu: the hub's open panel too, both bands kept.
  EXPECT_EQ(seen[1].flags, HubScreen::kPanelOpen | HubScreen::kMenuExpanded);
  EXPECT_TRUE(seen[1].notice);
  EXPECT_TRUE(seen[1].left);
  EXPECT_TRUE(seen[1].right);
  EXPECT_TRUE(RaidLobby::HintIdle()) << "the panel was opened once";
}

}  // namespace
}  // namespace riposte::app
