// Screen 4 online in the runner against the in-process game server: a player whose list switch is
// allowed opens the hub's tab, the switch's raid button turns the list to the online groups, whose
// one page shows the served raid bosses (the ogre and the lich) as a player sees it, and the
// ogre's panel's fight button (the lich asks for a higher dan) opens the raid matcher's window.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <utility>

#include "app/runner.h"
#include "app/runner_options.h"
#include "online/list_screen.h"
#include "online/lists/list_screen_controller.h"
#include "platform/engine/frame_phases.h"
#include "platform/engine/time.h"
#include "profile/game_data.h"
#include "profile/player_profile.h"
#include "support/engine_fixture.h"
#include "tests/app/runner_walk_fixture.h"
#include "tests/support/golden_picture.h"
#include "tests/support/source_files.h"

namespace riposte::app {
namespace {

using testing::ClickOn;

constexpr long long kListScreenOnlineRunnerTabFrame = 900;
constexpr long long kListScreenOnlineRunnerSwitchFrame = 960;
constexpr long long kListScreenOnlineRunnerShownFrame = 1040;
constexpr long long kBossFrame = 1060;
constexpr long long kFightFrame = 1100;
constexpr long long kEndFrame = 1160;

class ListScreenOnlineRunnerTest : public testing::RunnerWalkTest {};

TEST_F(ListScreenOnlineRunnerTest, APlayerOnlineSeesTheServedRaidBossesOnScreenFourAndPicksOne) {
  RunnerOptions options;
  options.online = true;
  options.nickname = "Lister_1";
  // The bosses are the served content's; the script's matcher wait keeps window 23 waiting.
  options.server_script = (riposte::testing::SourceRoot() / "server/scripts/raid_bosses.txt").string();
  options.max_frames = kEndFrame;
  options.dump_tree_frame = kEndFrame - 1;
  const std::string picture = (tempDir() / "online_list.png").string();
  options.screenshots.push_back({kListScreenOnlineRunnerShownFrame, picture});
  options.pointer_actions = {
      ClickOn("HubCanvas/Hub/Tabs/Tab4", kListScreenOnlineRunnerTabFrame),
      ClickOn("ListCanvas/Switch/Second", kListScreenOnlineRunnerSwitchFrame),
      ClickOn("ListCanvas/Page_0_raids/List/ListContent(Clone)/MapView(Clone)/ogre", kBossFrame),
      ClickOn("ListCanvas/OfferLayer/OfferPanel(Clone)/FightButton", kFightFrame)};
  // A player past the point where the list switch shows; what the screen saw at the picture.
  struct Seen {
    int mode = -1;
    std::string page;
    std::string place;
  } seen;
  steps_ = engine::FramePhases::Add(engine::FramePoint::EndOfFrame, 1, "online list", [&seen] {
    const long long frame = engine::Time::frameCount();
    if (frame == kListScreenOnlineRunnerTabFrame - 10) {
      if (const auto& profile = GameData::Profile()) profile->SetRaidListSwitch(true);
    }
    if (frame == kListScreenOnlineRunnerShownFrame) {
      if (engine::Ref<ListScreen> screen = ListScreen::Instance()) {
        seen.mode = screen->Mode();
        seen.page = screen->OnlinePage() ? screen->OnlinePage()->gameObject()->name() : "none";
        seen.place = ListScreen::Place();
      }
    }
  });
  const std::string text = RunOnWalkClock(std::move(options));
  ASSERT_NE(text.find("online: ready"), std::string::npos) << text;
  EXPECT_EQ(seen.mode, 1) << text;
  EXPECT_EQ(seen.page, "Page_0_raids");
  EXPECT_EQ(seen.place, "raidActive");

  const std::size_t dump = text.find("object tree at frame");
  ASSERT_NE(dump, std::string::npos) << text;
  const std::string tree = text.substr(dump);
  EXPECT_NE(tree.find("NodeMapPanel {map name=raids markers=2 selected=ogre}"), std::string::npos)
      << tree.substr(0, 6000);
  EXPECT_NE(tree.find("MapMarker {marker key=raids|lich"), std::string::npos);
  // Window 23 by either of its type names.
  EXPECT_TRUE(tree.find("RaidMatcherWindow") != std::string::npos || tree.find("RaidWaitWindow") != std::string::npos)
      << "the fight button opens the matcher's window";

  std::ifstream in(picture, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  riposte::testing::ExpectPictureLooksLikeGolden(bytes, "tests/app/golden/list_screen_online.png");
}

}  // namespace
}  // namespace riposte::app
