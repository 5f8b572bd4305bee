// The client profile against the project's game server: the first player's login uploads its
// equipped items, and a second player asking for the first one's public profile gets them back
// as a fighter.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "online/online_services.h"
#include "fight/loadout/fighter_loadout.h"
#include "online/online_hosts.h"
#include "online/online_players.h"
#include "online/online_session.h"
#include "online/profile_sync.h"
#include "profile/game_data.h"
#include "protocol/command_table.h"
#include "protocol/player_messages.h"
#include "support/online_host_fake.h"
#include "support/online_test_hosts.h"
#include "support/recorded_window_host.h"
#include "support/session_host_fake.h"
#include "support/game_server_client_fixture.h"
#include "server/game_server.h"
#include "ui/text/localization.h"
#include "ui/ui_hosts.h"

namespace riposte {
namespace {

namespace p = protocol;

class ProfileSyncServerTest : public testing::GameServerClientTest {
 protected:
  void SetUp() override {
    GameServerClientTest::SetUp();
    OnlineServices::Current().makers.sync = [] { return std::make_shared<ProfileSync>(); };
    StartServerAndClient(5, {"player user-a Alpha", "player user-b Beta"});
  }
};

TEST_F(ProfileSyncServerTest, TheUploadArrivesAndASecondPlayersRequestGivesItsFighter) {
  ASSERT_TRUE(LogIn("user-a"));
  const std::int64_t alpha = PlayerState::GetPlayerId();
  ASSERT_GT(alpha, 0);
  // The login's upload goes before Ready; a ping after it proves the server has read it.
  bool pinged = false;
  ASSERT_GT(client_->SendPing([&](const RequestResult&) { pinged = true; }), 0);
  ASSERT_TRUE(Pump([&] { return pinged; }));
  client_->Stop();

  ASSERT_TRUE(LogIn("user-b"));
  ASSERT_NE(PlayerState::GetPlayerId(), alpha);
  const auto sync = OnlineServices::Current().Sync();
  ASSERT_TRUE(sync);
  int calls = 0;
  ProfileSync::PublicPlayerPtr received;
  ASSERT_TRUE(sync->RequestPublicPlayer(alpha, [&](ProfileSync::PublicPlayerPtr player) {
    ++calls;
    received = std::move(player);
  }));
  EXPECT_FALSE(sync->RequestPublicPlayer(alpha, [](ProfileSync::PublicPlayerPtr) {})) << "one at a time";
  ASSERT_TRUE(Pump([&] { return calls > 0; }));
  EXPECT_FALSE(sync->IsBusy());
  ASSERT_TRUE(received);
  ASSERT_TRUE(received->get_short_player());
  EXPECT_EQ(received->get_short_player()->get_nickname(), "Alpha");

  const JsonNode::Ptr document = ProfileSync::ParseClientProfile(*received);
  ASSERT_TRUE(document);
  EXPECT_EQ(ProfileSync::GetItemIds(document), (std::vector<std::string>{"blade", "shield", "boots"}));
  EXPECT_GT(ProfileSync::GetUploadTime(document), 0);
  const auto loadout = ProfileSync::BuildLoadout(document);
  ASSERT_TRUE(loadout);
  EXPECT_EQ(loadout->definitionId, ClientProfileNames::kBaseFighter);
  ASSERT_TRUE(loadout->GetSlotItem("armor", {}));
  EXPECT_EQ(loadout->GetSlotItem("armor", {})->Id, "shield");
  ASSERT_TRUE(loadout->GetSlotItem("charm", {}));
  EXPECT_EQ(loadout->GetSlotItem("charm", {})->Id, "boots");

  // A player the server does not know ends the wait with none.
  calls = 0;
  ASSERT_TRUE(sync->RequestPublicPlayer(alpha + 1000, [&](ProfileSync::PublicPlayerPtr player) {
    ++calls;
    received = std::move(player);
  }));
  ASSERT_TRUE(Pump([&] { return calls > 0; }));
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(received);
  EXPECT_FALSE(sync->IsBusy());
}

// The console's random profile: nothing is asked while the player cache is empty; once the
// cache holds the other player (from the server), that player's public profile comes back.
TEST_F(ProfileSyncServerTest, ARandomCachedPlayersProfileIsAskedOnlyWithACache) {
  ASSERT_TRUE(LogIn("user-a"));
  const std::int64_t alpha = PlayerState::GetPlayerId();
  client_->Stop();
  ASSERT_TRUE(LogIn("user-b"));
  const auto sync = OnlineServices::Current().Sync();
  const auto cache = OnlinePlayers::Current();
  ASSERT_TRUE(sync);
  ASSERT_TRUE(cache);
  cache->Clear();
  int calls = 0;
  ProfileSync::PublicPlayerPtr received;
  const auto keep = [&](ProfileSync::PublicPlayerPtr player) {
    ++calls;
    received = std::move(player);
  };
  EXPECT_FALSE(sync->RequestRandomCachedProfile(keep)) << "an empty cache";
  EXPECT_FALSE(sync->IsBusy());

  p::PlayerIds ids;
  ids.get_values().push_back(alpha);
  bool cached = false;
  cache->Get(ids, PlayersCallback(this, [&](std::shared_ptr<const p::ShortPlayers>) { cached = true; }));
  ASSERT_TRUE(Pump([&] { return cached; }));
  ASSERT_TRUE(cache->Find(alpha));
  ASSERT_TRUE(sync->RequestRandomCachedProfile(keep));
  ASSERT_TRUE(Pump([&] { return calls > 0; }));
  EXPECT_EQ(calls, 1);
  ASSERT_TRUE(received && received->get_short_player());
  EXPECT_EQ(received->get_short_player()->get_player_id(), alpha);
  EXPECT_EQ(received->get_short_player()->get_nickname(), "Alpha");
}

}  // namespace
}  // namespace riposte
