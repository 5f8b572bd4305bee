// The raid client against the project's game server, as far as the server answers raids: the
// matcher join is acknowledged, and the information of a battle the server does not hold comes
// back as not found, which leaves the client without a battle.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "online/online_session.h"
#include "online/raids/raid_client.h"
#include "profile/game_data.h"
#include "protocol/command_table.h"
#include "protocol/enums.h"
#include "support/online_test_hosts.h"
#include "support/game_server_client_fixture.h"
#include "server/game_server.h"
#include "ui/text/localization.h"

namespace riposte {
namespace {

namespace p = protocol;

class RaidClientServerTest : public testing::GameServerClientTest {
 protected:
  void SetUp() override {
    GameServerClientTest::SetUp();
    StartServerAndClient(9, {"player user-r Raider", "raid boss 11 hp 6000 cooldown 120 skip 60 5 time 3600000 members 4 factor 0.05"});
  }
};

TEST_F(RaidClientServerTest, TheJoinIsAcknowledgedAndAnUnknownBattleIsNotHeld) {
  GameData::Instance().SetUserId("user-r");
  client_->Start();
  ASSERT_TRUE(Pump([&] { return ready_ > 0; }));

  RaidClient& raids = RaidClient::Instance();
  int joined = 0;
  int joinCode = -1;
  ASSERT_GT(raids.JoinMatcher(11, [&](const RequestResult& r) {
    ++joined;
    joinCode = r.GetCode();
  }),
            0);
  EXPECT_TRUE(raids.InMatcher());
  ASSERT_TRUE(Pump([&] { return joined > 0; }));
  EXPECT_EQ(joinCode, 0);
  EXPECT_TRUE(raids.InMatcher()) << "the answer does not change the flag";
  raids.LeaveMatcher(true);
  EXPECT_FALSE(raids.InMatcher());

  raids.RequestBattleInfo(5);
  // A ping sent after the request is answered after it: the battle's answer has been handled.
  bool pinged = false;
  ASSERT_GT(client_->SendPing([&](const RequestResult&) { pinged = true; }), 0);
  ASSERT_TRUE(Pump([&] { return pinged; }));
  EXPECT_FALSE(raids.Battle());
  EXPECT_TRUE(log().Contains(engine::LogType::Error, "battle information could not be had"));
  client_->Stop();
}

}  // namespace
}  // namespace riposte
