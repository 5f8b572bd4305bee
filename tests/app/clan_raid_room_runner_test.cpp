// The clan raid room in the runner against the in-process game server: the clan script makes the
// run's own player (@self) an adept in a full raid against the ogre; after the drop the next
// login loads the clan, and on the list screen in online mode the raid room comes up with the
// four members after the next change of screen, the leave button for a member who does not lead,
// as a player sees it; the online status names the clan and its raid.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <utility>

#include "app/online_run.h"
#include "app/runner.h"
#include "app/runner_options.h"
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

constexpr long long kTabFrame = 900;
constexpr long long kSwitchFrame = 960;
// Away and back: the room's reminder is retried on a change of screen.
constexpr long long kHomeFrame = 1000;
constexpr long long kBackFrame = 1060;
constexpr long long kShownFrame = 1160;
constexpr long long kClanRaidRoomRunnerEndFrame = 1200;

class ClanRaidRoomRunnerTest : public testing::RunnerWalkTest {};

TEST(ClanScriptSelfTest, TheRunsOwnUserStandsForWholeWordsOnly) {
  struct Case {
    const char* script;
    const char* user;
    const char* named;
  };
  const Case cases[] = {
      {"clan member 1 @self role 3", "u-9", "clan member 1 u-9 role 3"},
      {"clanraid join @self 11\nclan rating @self 5", "u-9", "clanraid join u-9 11\nclan rating u-9 5"},
      {"player @selfish Hero", "u-9", "player @selfish Hero"},
      {"player x@self Hero", "u-9", "player x@self Hero"},
      {"@self", "", "@self"},
  };
  for (const Case& c : cases) EXPECT_EQ(OnlineRun::NameSelf(c.script, c.user), c.named) << c.script;
}

TEST_F(ClanRaidRoomRunnerTest, AMemberOfAFullClanRaidSeesItsRoomOnTheListScreen) {
  RunnerOptions options;
  options.online = true;
  options.nickname = "Roomer_1";
  options.server_script = (riposte::testing::SourceRoot() / "server/scripts/clan_raid_room.txt").string();
  options.online_status = true;
  options.max_frames = kClanRaidRoomRunnerEndFrame;
  options.dump_tree_frame = kShownFrame;
  const std::string picture = (tempDir() / "clan_raid_room.png").string();
  options.screenshots.push_back({kShownFrame, picture});
  options.pointer_actions = {ClickOn("HubCanvas/Hub/Tabs/Tab4", kTabFrame), ClickOn("ListCanvas/Switch/Second", kSwitchFrame),
                             ClickOn("HubCanvas/Hub/Tabs/Tab2", kHomeFrame), ClickOn("HubCanvas/Hub/Tabs/Tab4", kBackFrame)};
  // A player past the point where the list switch shows.
  steps_ = engine::FramePhases::Add(engine::FramePoint::EndOfFrame, 1, "clan room", [] {
    if (engine::Time::frameCount() != kTabFrame - 10) return;
    if (const auto& profile = GameData::Profile()) profile->SetRaidListSwitch(true);
  });
  const std::string text = RunOnWalkClock(std::move(options));
  ASSERT_NE(text.find("online: server script started"), std::string::npos) << text;
  EXPECT_EQ(text.find("server script: "), std::string::npos) << "every line applies\n" << text;
  EXPECT_NE(text.find("online status: clan Ravens, role 3, raid of boss 11 with 4 members\n"), std::string::npos) << text;

  const std::size_t dump = text.find("object tree at frame");
  ASSERT_NE(dump, std::string::npos) << text;
  const std::string tree = text.substr(dump);
  EXPECT_NE(tree.find("ClanRaidRoomWindow"), std::string::npos) << tree.substr(0, 4000);
  EXPECT_NE(tree.find("members=4/4 member"), std::string::npos) << "full, seen by a member who does not lead";
  for (const char* name : {"Brute", "Vexa", "Frostbite", "Roomer_1"}) {
    EXPECT_NE(tree.find("text=\"" + std::string(name) + "\""), std::string::npos) << name;
  }

  std::ifstream in(picture, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  riposte::testing::ExpectPictureLooksLikeGolden(bytes, "tests/app/golden/clan_raid_room.png");
}

}  // namespace
}  // namespace riposte::app
