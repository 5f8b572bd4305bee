// The game's clan manager is made before the online hosts are installed: its raid client comes
// with the first clan it is handed, and holds that clan.
#include <gtest/gtest.h>

#include <memory>

#include "online/clans/clan_manager.h"
#include "online/clans/clan_raid_client.h"
#include "online/online_hosts.h"
#include "protocol/clan_messages.h"
#include "tests/support/engine_fixture.h"

namespace riposte {
namespace {

class ClanManagerRaidClientTest : public engine::testing::EngineTest {
 protected:
  void TearDown() override {
    OnlineHosts::Modify([](OnlineHosts& hosts) { hosts.clanRaids = {}; });
    EngineTest::TearDown();
  }
};

TEST_F(ClanManagerRaidClientTest, AManagerMadeBeforeTheHostsGetsItsRaidClientWithTheFirstClan) {
  OnlineHosts::Modify([](OnlineHosts& hosts) { hosts.clanRaids = {}; });
  ClanManager clans{ClanManager::Sources{}};
  ASSERT_EQ(clans.get_RaidClient(), nullptr);
  OnlineHosts::Modify([](OnlineHosts& hosts) { hosts.clanRaids = ClanRaidClient::MakeHosts(); });
  auto clan = std::make_shared<protocol::Clan>();
  clan->set_clan_id(4);
  clans.SetOwnClan(clan);
  ClanRaidClient* raids = clans.get_RaidClient();
  ASSERT_NE(raids, nullptr);
  EXPECT_EQ(raids->GetClan(), clan);
  clans.SetOwnClan(std::make_shared<protocol::Clan>(*clan));
  EXPECT_EQ(clans.get_RaidClient(), raids) << "made once";
}

}  // namespace
}  // namespace riposte
