// The clan manager against the project's game server over loopback: the own clan loads after the
// login, a scripted member joins, is promoted and kicked, and the player's own kick ends the
// membership with the lost-clan notice; a login outside the remembered clan tells of it once.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "online/online_services.h"
#include "online/clans/clan_manager.h"
#include "online/clans/clan_notices.h"
#include "online/player_state.h"
#include "support/game_server_client_fixture.h"

namespace riposte {
namespace {

namespace p = protocol;

// SetUp just prepares the maker. Each test starts the server with its own script, so what
// PlayerState has to remember can be stored before the login.
class ClanServerTest : public testing::GameServerClientTest {
 protected:
  void SetUp() override {
    GameServerClientTest::SetUp();
    // The manager gets its sources inside the maker, before anyone else holds it, so notices
    // queued during the login are caught as well.
    OnlineServices::Current().makers.clans = [this] {
      auto clans = std::make_shared<ClanManager>();
      ClanManager::Sources sources;
      sources.queueNotice = [this](std::shared_ptr<QueuedNotice> notice) {
        // The two kinds of notice become short texts that a test can compare as a list; a notice
        // of another kind is dropped here and would go unnoticed.
        if (const auto* left = dynamic_cast<const KickedFromClanNotice*>(notice.get())) {
          notices_.push_back("left " + left->ClanName());
        } else if (const auto* role = dynamic_cast<const ClanRoleNotice*>(notice.get())) {
          notices_.push_back("role " + std::to_string(role->NewRole()));
        }
      };
      clans->SetSources(sources);
      // As the clan feed hooks itself in, keeping the other sources.
      clans->SetFeedSink([this](const std::string& text, int, bool) { feed_.push_back(text); });
      return clans;
    };
  }
  ClanManager& Clans() { return *OnlineServices::Current().Clans(); }
  std::shared_ptr<p::ClanMember> Find(std::int64_t id) { return Clans().FindMember(id); }

  std::vector<std::string> notices_;
  std::vector<std::string> feed_;
};

TEST_F(ClanServerTest, TheOwnClanFollowsTheServersPushes) {
  StartServerAndClient(4, {"player me-u Myself", "player lead-u Leader", "player bob-u Bobby",
                           "clan create 1 Wolves", "clan member 1 lead-u role 1 rating 300",
                           "clan member 1 me-u role 3 rating 100"});
  // This has to come before the login: the remembered role 4 differs from the server's role 3, and
  // that difference is what brings the notice "role 3".
  PlayerState::SetClanRole(4, true);
  ASSERT_TRUE(LogIn("me-u"));
  ASSERT_TRUE(Pump([&] { return Clans().OwnClan() != nullptr && !Clans().IsLoading(); }));
  EXPECT_EQ(Clans().OwnClan()->get_name(), std::optional<std::string>("Wolves"));
  EXPECT_EQ(notices_, (std::vector<std::string>{"role 3"})) << "role 4 was stored";

  ASSERT_FALSE(server_->Execute("clan join 1 bob-u"));
  ASSERT_TRUE(Pump([&] { return Clans().OwnClan()->get_members().size() == 3; }));
  // The server gives out the player ids, so Bobby's is read from the list: he joined after the two
  // scripted members and stands last.
  const std::int64_t bob = Clans().OwnClan()->get_members().back()->get_player_id();
  ASSERT_FALSE(server_->Execute("clan role bob-u 2"));
  // The member is looked up again by id in each wait rather than held, so the check sees the
  // current record, and null once he is kicked.
  ASSERT_TRUE(Pump([&] { return Find(bob)->get_role() == p::ClanRole::OFFICER; }));
  ASSERT_FALSE(server_->Execute("clan kick bob-u"));
  ASSERT_TRUE(Pump([&] { return !Find(bob); }));
  EXPECT_EQ(feed_.size(), 3u) << "joined, role, kicked";

  ASSERT_FALSE(server_->Execute("clan kick me-u"));
  ASSERT_TRUE(Pump([&] { return Clans().OwnClan() == nullptr; }));
  EXPECT_EQ(notices_.back(), "left Wolves");
  EXPECT_EQ(PlayerState::GetClanId(), 0);
  // With the name emptied, the next login has no remembered clan to report; the empty case of the
  // next test shows that such a login queues nothing.
  EXPECT_EQ(PlayerState::GetStoredClanName(), "");
}

TEST_F(ClanServerTest, ALoginOutsideTheRememberedClanTellsOfItOnce) {
  StartServerAndClient(4, {"player me-u Myself"});
  struct Case {
    const char* stored;
    std::vector<std::string> notices;
  } cases[] = {{"Old Guard", {"left Old Guard"}}, {"", {}}};
  // Both rounds use one server on which the player has no clan. "Old Guard" remembered gives "left
  // Old Guard", and an empty name gives no notice. The client stops at the end of a round so that
  // the next login begins anew.
  for (const auto& c : cases) {
    notices_.clear();
    PlayerState::SetClanName(c.stored, true);
    ASSERT_TRUE(LogIn("me-u"));
    // There is no wait here: the notice has to be queued by the time LogIn returns.
    EXPECT_EQ(notices_, c.notices) << c.stored;
    EXPECT_EQ(PlayerState::GetStoredClanName(), "");
    EXPECT_EQ(PlayerState::GetStoredClanRole(), 4);
    client_->Stop();
  }
}

TEST_F(ClanServerTest, AScriptedMembershipLoadsAfterTheReconnection) {
  StartServerAndClient(4, {"player me-u Myself", "player lead-u Leader", "clan create 1 Wolves",
                           "clan member 1 lead-u role 1"});
  ASSERT_TRUE(LogIn("me-u"));
  EXPECT_FALSE(Clans().OwnClan());
  // Taken before the drop, so that waiting for a higher count means the new connection is ready
  // and the old session can't satisfy the wait.
  const int before = ready_;
  ASSERT_FALSE(server_->Execute("clan member 1 * role 3"));
  ASSERT_FALSE(server_->Execute("drop"));
  ASSERT_TRUE(Pump([&] { return ready_ > before && Clans().OwnClan() != nullptr && !Clans().IsLoading(); }));
  // The leader and the player, whose membership was scripted after the first login.
  EXPECT_EQ(Clans().OwnClan()->get_members().size(), 2u);
  EXPECT_EQ(PlayerState::GetStoredClanName(), "Wolves") << "a kick while away is told by it";
}

TEST_F(ClanServerTest, JoiningAndLeavingByRequest) {
  StartServerAndClient(4, {"player me-u Myself", "player lead-u Leader", "clan create 2 Ravens",
                           "clan member 2 lead-u role 1"});
  ASSERT_TRUE(LogIn("me-u"));
  int joined = 0;
  // Just a successful answer raises the counter, so a refused request leaves it at 0 and the wait
  // below fails.
  Clans().JoinClan(2, [&](const RequestResult& r) { joined += r.IsOk() ? 1 : 0; });
  ASSERT_TRUE(Pump([&] { return joined == 1; }));
  // Name and id are read right after the answer without another wait, so the manager has to store
  // them before it calls the handler.
  EXPECT_EQ(PlayerState::GetStoredClanName(), "Ravens");
  EXPECT_EQ(PlayerState::GetClanId(), 2);
  int left = 0;
  Clans().LeaveClan([&](const RequestResult& r) { left += r.IsOk() ? 1 : 0; });
  ASSERT_TRUE(Pump([&] { return left == 1; }));
  EXPECT_FALSE(Clans().OwnClan());
  EXPECT_EQ(PlayerState::GetClanId(), 0);
}

}  // namespace
}  // namespace riposte
