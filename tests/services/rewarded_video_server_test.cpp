// A rewarded video against the project's game server: the real offer-wall service over the
// recording mediation side, the online client logged in over loopback. The video's gem is given
// once however often its end arrives, and each view reaches the server's count once.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <fstream>
#include <sstream>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/screens/screen_manager.h"
#include "core/services/game_content.h"
#include "data/content_service.h"
#include "data/content_tables.h"
#include "platform/engine/debug.h"
#include "profile/game_data.h"
#include "profile/player_profile.h"
#include "profile/profile_record_lists.h"
#include "services/ad_settings.h"
#include "services/offerwall_service.h"
#include "support/game_server_client_fixture.h"
#include "tests/support/ad_kits_fake.h"
#include "server/game_server.h"

namespace riposte {
namespace {

using Side = testing::RecordingMediationSide;
constexpr int kRewardedVideoServerVideo = native::kRewardedVideoFormat;
constexpr const char* kUser = "user-a";

class RewardedVideoServerTest : public testing::GameServerClientTest {
 protected:
  void SetUp() override {
    GameServerClientTest::SetUp();
    StartServerAndClient(5, {"player user-a Alpha"});
    std::ifstream file(testing::SourceAssets() / AdSettings::kFile);
    std::stringstream text;
    text << file.rdbuf();
    AdSettings::SetForTests(AdSettings::Parse(text.str()));
  }
  // The view times the server holds for the player, read on its thread.
  std::vector<std::int64_t> ServerViews() {
    std::vector<std::int64_t> views;
    std::atomic<bool> read = false;
    server_->Post([&] {
      if (const game_server::ServerPlayer* player = server_->players().Of(kUser)) views = player->video_views;
      read = true;
    });
    EXPECT_TRUE(Pump([&] { return read.load(); }));
    return views;
  }
  // Until the server holds these view times; bounded.
  bool ServerHolds(const std::vector<std::int64_t>& views) {
    for (int i = 0; i < 200; ++i) {
      if (ServerViews() == views) return true;
      client_->WaitForEvents(std::chrono::milliseconds(20));
      Frame();
    }
    return false;
  }
  // The free-gems reports the server has answered (a dropped answer too).
  std::size_t Reports() const {
    const auto log = server_->request_log();
    return static_cast<std::size_t>(std::count_if(log.begin(), log.end(), [](const std::string& line) {
      return line.rfind("RefreshFreeGems ", 0) == 0;
    }));
  }
  // Logged in with the login's own gem refresh answered, so that it is not taken for a later one.
  bool LogInSettled() {
    return LogIn(kUser) && Pump([&] { return Reports() >= 1; });
  }
  // Until the server has answered that many reports, then exactly that many: a report the
  // test did not ask for shows as a count past it, never as a wait that passes it by.
  bool ReportsReach(std::size_t count) {
    if (!Pump([&] { return Reports() >= count; })) return false;
    EXPECT_EQ(Reports(), count);
    return true;
  }
  // One video of key 8 from the show to its end, the end delivered twice.
  void WatchVideo(OfferwallService& service, const std::string& id) {
    service.ShowPlacement(OfferwallService::kGemVideo, true);
    EXPECT_TRUE(ScreenManager::Instance().BlockerShown());
    Side::Available(kRewardedVideoServerVideo, id);
    Side::Started(kRewardedVideoServerVideo, id);
    EXPECT_TRUE(ScreenManager::Instance().BlockerShown()) << "up while the video plays";
    Side::Finished(kRewardedVideoServerVideo);
    Side::Finished(kRewardedVideoServerVideo);
    EXPECT_FALSE(ScreenManager::Instance().BlockerShown());
  }
};

// Two videos, then a third refresh: each view is counted by the server once, also when the
// answer to its first report is lost (the view goes again with the next report), and the
// profile keeps no view the server has counted, in its saved tree too.
TEST_F(RewardedVideoServerTest, EachVideoViewIsCountedOnceAndLeavesTheProfile) {
  struct Case {
    const char* what;
    const char* fault;  // null: none
  } cases[] = {
      {"every answer arrives", nullptr},
      {"the first answer is lost", "fault drop on RefreshFreeGems times 1"},
  };
  ASSERT_TRUE(LogIn(kUser));
  // The login sends a report of its own with its gem refresh, and the player is ready before
  // the server has answered it: the counts start once it has, or on a loaded machine the
  // login's answer would stand for the first video's.
  ASSERT_TRUE(ReportsReach(1));
  const auto side = Side::Install();
  OfferwallService& service = OfferwallService::get_Instance();
  ASSERT_EQ(side->Calls("start").size(), 1u);
  EXPECT_NE(side->Calls("start")[0].find(AdSettings::Current().userIdPrefix + kUser), std::string::npos)
      << "the player's user id";
  const auto& profile = GameData::Profile();
  ASSERT_TRUE(profile);
  std::vector<std::int64_t> counted;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.fault) ASSERT_FALSE(server_->Execute(c.fault));
    const std::size_t reports = Reports();
    const std::int64_t gems = profile->GetGems();
    std::vector<std::int64_t> viewed;
    for (const char* video : {"v1", "v2"}) {
      WatchVideo(service, video);
      ASSERT_FALSE(profile->GetVideoAdViews().empty());
      viewed.push_back(profile->GetVideoAdViews().back());
      ASSERT_TRUE(ReportsReach(reports + viewed.size()));
    }
    EXPECT_EQ(profile->GetGems(), gems + 2);
    client_->RefreshGems();
    ASSERT_TRUE(ReportsReach(reports + 3));
    counted.insert(counted.end(), viewed.begin(), viewed.end());
    EXPECT_TRUE(ServerHolds(counted));
    ASSERT_TRUE(Pump([&] { return profile->GetVideoAdViews().empty(); }));
    EXPECT_STREQ(profile->element().attribute("videoViews").value(), "");
  }
  EXPECT_EQ(side->Calls("show").size(), 4u);
}

// The video's refresh carries the achievements the profile reached alone, by the ids of the
// shipped achievement table: the done flags, then the counts begun; an undone flag, a count
// of 0 and a name the table lacks are not sent. The server keeps the last report's ids.
TEST_F(RewardedVideoServerTest, TheRefreshSendsTheReachedAchievementsByTheirContentIds) {
  pugi::xml_document table;
  ASSERT_TRUE(table.load_file((testing::SourceAssets() / "data/content/achievements.xml").c_str()));
  GameContent::Service()->SetValueMap(ContentTableParsers::ParseValueMap(table));
  const auto& profile = GameData::Profile();
  ASSERT_TRUE(profile);
  ProfileRecordLists& lists = profile->GetRecordLists();
  struct Flag {
    const char* id;
    bool done;
  } flags[] = {{"wins1", true}, {"wins5", false}, {"no_such_stage", true}, {"boss50", true}};
  std::vector<CollectionHooks::Entry> entries(std::size(flags));
  for (std::size_t i = 0; i < std::size(flags); ++i) {
    entries[i].id = flags[i].id;
    lists.SetFlagFor(entries[i], flags[i].done, false);
  }
  lists.AddAmount("bossHits", 0);
  lists.AddAmount("no_such_track", 4);
  lists.AddAmount("wins", 3);
  ASSERT_TRUE(LogInSettled());
  const auto side = Side::Install();
  OfferwallService& service = OfferwallService::get_Instance();
  const std::size_t reports = Reports();
  WatchVideo(service, "v1");
  ASSERT_TRUE(Pump([&] { return Reports() == reports + 1; }));
  std::vector<std::int32_t> held;
  std::atomic<bool> read = false;
  server_->Post([&] {
    if (const game_server::ServerPlayer* player = server_->players().Of(kUser)) held = player->achievements;
    read = true;
  });
  ASSERT_TRUE(Pump([&] { return read.load(); }));
  EXPECT_EQ(held, (std::vector<std::int32_t>{5, 8, 3})) << "wins1, boss50, then the wins count";
  GameContent::Service()->SetValueMap(nullptr);
}

// Not logged in the gem is still given and nothing is sent.
TEST_F(RewardedVideoServerTest, NotLoggedInTheGemIsGivenAndNothingIsSent) {
  engine::LogCapture logged;
  const auto side = Side::Install();
  OfferwallService& service = OfferwallService::get_Instance();
  const auto& profile = GameData::Profile();
  ASSERT_TRUE(profile);
  const std::int64_t gems = profile->GetGems();
  WatchVideo(service, "v1");
  EXPECT_EQ(profile->GetGems(), gems + 1);
  EXPECT_EQ(Reports(), 0u);
  EXPECT_FALSE(logged.Contains("RefreshFreeGems"));
}

}  // namespace
}  // namespace riposte
