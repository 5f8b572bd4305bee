// The run's online services: made together with the content service on the first access, in the
// slots' order, once; the standing five in every program, the runner's full set, the protocol
// bounds, and a reset that forgets services, makers and bounds.
#include "online/online_services.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/services/game_content.h"
#include "data/settings_reader.h"
#include "online/clans/clan_feed_service.h"
#include "online/clans/clan_manager.h"
#include "online/clans/short_clan_cache.h"
#include "online/online_players.h"
#include "online/player_state.h"
#include "online/profile_sync.h"
#include "online/quests/daily_quest_service.h"
#include "online/raids/raid_client.h"
#include "online/seasons/league_service.h"
#include "online/seasons/season_leaderboard_service.h"
#include "online/timed_offer_schedule.h"
#include "tests/support/engine_fixture.h"

namespace riposte {
namespace {

class OnlineServicesTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    OnlineServices::ResetForTests();
  }
  void TearDown() override {
    OnlineServices::ResetForTests();
    EngineTest::TearDown();
  }
  OnlineServices& services() { return OnlineServices::Current(); }
};

TEST_F(OnlineServicesTest, TheFirstAccessMakesTheContentThenEverySlotInOrderOnce) {
  std::vector<std::string> made;
  services().makers.sync = [&] {
    made.push_back("sync");
    // A maker sees the content and the slots made before it, and the later ones empty.
    made.push_back(GameContent::Holder() ? "content there" : "content missing");
    made.push_back(services().Raids() ? "raids there" : "raids missing");
    made.push_back(services().Clans() ? "clans there" : "clans missing");
    return std::make_shared<ProfileSync>();
  };
  services().makers.clans = [&] {
    made.push_back("clans");
    return std::shared_ptr<ClanManager>();
  };
  EXPECT_FALSE(services().Leagues()) << "no maker: the slot stays empty";
  EXPECT_EQ(made, (std::vector<std::string>{"sync", "content there", "raids there", "clans missing", "clans"}));
  const auto sync = services().Sync();
  ASSERT_TRUE(sync);
  EXPECT_EQ(services().Sync(), sync);
  EXPECT_EQ(made.size(), 5u) << "made once";
  // A maker changed after the first access waits for the next reset.
  services().makers.leagues = [] { return std::make_shared<LeagueService>(); };
  EXPECT_FALSE(services().Leagues());
}

TEST_F(OnlineServicesTest, EveryProgramMakesTheStandingFiveAndTheRunnerTheWholeSet) {
  EXPECT_TRUE(services().Raids());
  EXPECT_TRUE(services().Player());
  EXPECT_TRUE(services().Quests());
  EXPECT_TRUE(services().Players());
  EXPECT_TRUE(services().ClanFeed());
  EXPECT_EQ(PlayerState::Current(), services().Player().get());
  EXPECT_FALSE(services().Leagues());
  EXPECT_FALSE(services().Seasons());
  EXPECT_FALSE(services().Clans());
  EXPECT_FALSE(services().ShortClans());
  EXPECT_FALSE(services().Offers());
  EXPECT_FALSE(services().Sync());

  const std::weak_ptr<RaidClient> oldRaids = services().Raids();
  OnlineServices::ResetForTests();
  EXPECT_TRUE(oldRaids.expired()) << "a reset lets the old services go";
  services().makers = OnlineServices::Game();
  EXPECT_TRUE(services().Raids());
  EXPECT_TRUE(services().Leagues());
  EXPECT_TRUE(services().Seasons());
  EXPECT_TRUE(services().Clans());
  EXPECT_TRUE(services().ShortClans());
  EXPECT_TRUE(services().Offers());
  EXPECT_TRUE(services().Sync());
  EXPECT_EQ(ClanManager::Current(), services().Clans());
  EXPECT_EQ(LeagueService::Current(), services().Leagues());

  OnlineServices::ResetForTests();
  EXPECT_FALSE(services().Leagues()) << "the reset puts the standing makers back";
}

TEST_F(OnlineServicesTest, ServerVersionsWithinTheBoundsAreSupported) {
  struct Case {
    int version;
    bool supported;
  } cases[] = {{31, false}, {32, true}, {35, true}, {36, false}};
  for (const auto& c : cases) EXPECT_EQ(services().IsVersionSupported(c.version), c.supported) << c.version;
  services().SetCurrentProtocolVersion(40);
  EXPECT_TRUE(services().IsVersionSupported(36));
  EXPECT_EQ(services().MinProtocolVersion(), 32);
  // The settings reader's server version is the one the check reads.
  EXPECT_TRUE(services().IsServerVersionSupported());
  OnlineServices::ResetForTests();
  EXPECT_FALSE(services().IsVersionSupported(36)) << "the reset forgets the bounds";
}

}  // namespace
}  // namespace riposte
