// The clan raid client and the clan feed against the project's game server: a scripted member's
// raid arrives as a push with its invitation and notice; the player joins, leaves, opens and
// disbands a raid of its own (held once though it comes by answer and push); a scripted leader
// starts a raid into a raid battle; chat goes both ways; a mute reaches the feed.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "online/online_services.h"
#include "online/clans/clan_feed_service.h"
#include "online/clans/clan_manager.h"
#include "online/clans/clan_raid_client.h"
#include "online/online_hosts.h"
#include "online/online_session.h"
#include "online/player_state.h"
#include "online/raids/raid_client.h"
#include "support/game_server_client_fixture.h"

namespace riposte {
namespace {

// The manual clock starts here, so a time reckoned from it can be compared exactly: a mute of
// 60000 ms ends at 1700000060000.
constexpr std::int64_t kStartMs = 1700000000000;

// Keeps the told values in order, so the mute test can compare the whole sequence and not just the
// last state.
class ClanRaidServerRecordingMute : public MuteListener {
 public:
  void OnMuteChanged(std::int64_t millis) override { told.push_back(millis); }
  std::vector<std::int64_t> told;
};

// SetUp leaves the player logged in as u1 with the clan loaded, so a test can start at once with
// script commands. raids_ is a plain pointer got from clans_, and clans_ has to be held for as
// long as raids_ is used.
class ClanRaidServerTest : public testing::GameServerClientTest {
 protected:
  void SetUp() override {
    GameServerClientTest::SetUp();
    // The maker and the raid hosts are set before the login, because the manager, raid client and
    // feed fetched after it are built from them.
    OnlineServices::Current().makers.clans = [] { return std::make_shared<ClanManager>(); };
    OnlineHosts::Modify([](OnlineHosts& hosts) { hosts.clanRaids = ClanRaidClient::MakeHosts(); });
    manualClockMs_ = kStartMs;
    // u2 leads clan 100 with role 1, the tested player u1 has role 3, and u3 is there to be
    // kicked. Boss 11 takes four members and boss 12 two.
    StartServerAndClient(14, {"player u1 Hero dan 5", "player u2 Mate dan 5", "player u3 Third dan 5",
                              "raid boss 11 hp 6000 time 3600000 members 4", "raid boss 12 hp 9000 members 2",
                              "clan create 100 Blades", "clan member 100 u2 role 1", "clan member 100 u1 role 3",
                              "clan member 100 u3 role 4"});
    ASSERT_TRUE(LogIn("u1"));
    clans_ = ClanManager::Current();
    ASSERT_TRUE(clans_);
    raids_ = clans_->RaidClient();
    ASSERT_NE(raids_, nullptr);
    feed_ = ClanFeedService::Current();
    ASSERT_TRUE(feed_);
    // The clan arrives some time after the login. Without this wait a test's first raid command
    // could run while the raid client has no clan to match it with.
    ASSERT_TRUE(Pump([&] { return raids_->GetClan() != nullptr; })) << "the own clan loads after login";
    ClanRaidClient::Sources sources;
    sources.showToast = [this](const std::string& line, const std::string&, std::function<void(int)>) {
      toasts_.push_back(line);
    };
    sources.notices = []() -> NoticeQueue* { return nullptr; };
    // The served content's bosses are not loaded here: the script's bosses stand for them.
    sources.bossDef = [](std::int32_t bossId) -> std::shared_ptr<const RaidBossDef> {
      auto boss = std::make_shared<RaidBossDef>("21", "boss", "", "", "", 0, 0, 0.0f, 0.0f, "", "", "", "", "", "");
      boss->GetSettings().raidId = bossId;
      boss->GetSettings().minimumDan = 1;
      return boss;
    };
    raids_->SetSources(sources);
    RaidClient::Sources battles;
    // Boss 11 alone has a fight here, which is why both tests that start a battle use it, while
    // boss 12 is just opened and disbanded.
    battles.bossFight = [](std::int32_t bossId) { return bossId == 11; };
    battles.showToast = [](const std::string&, const std::string&) {};
    RaidClient::Instance().SetSources(battles);
  }
  // The plain pointer goes first, then the feed and the manager, and then the base takes down
  // client and server. The raid hosts are emptied last, after the things that were built with
  // them.
  void TearDown() override {
    raids_ = nullptr;
    feed_.reset();
    clans_.reset();
    GameServerClientTest::TearDown();
    OnlineHosts::Modify([](OnlineHosts& hosts) { hosts.clanRaids = {}; });
  }
  // ASSERT_FALSE returns from this helper, not from the test that called it: a refused command is
  // recorded as a failure with its text, and the test runs on to its next wait.
  void Run(const char* line) {
    const auto error = server_->Execute(line);
    ASSERT_FALSE(error) << error->Text();
  }
  // A boss without a raid gives an empty list, so a comparison fails with readable values instead
  // of reading through a null raid.
  std::vector<std::int64_t> MembersOf(std::int32_t boss) const {
    const auto raid = raids_->FindRaidByBoss(boss);
    return raid ? raid->get_members() : std::vector<std::int64_t>{};
  }
  std::int64_t IdOf(const char* user) { return server_->players().Of(user)->id; }
  std::vector<FeedMessagePtr>& Channel(int channel) { return *feed_->GetMessages(channel); }
  // Null has two meanings: the channel is empty, or its last line is something other than a
  // player's message, such as a raid notice or a system line.
  const PlayerMessage* LastLine(int channel) {
    auto& lines = Channel(channel);
    return lines.empty() ? nullptr : dynamic_cast<const PlayerMessage*>(lines.back().get());
  }

  std::shared_ptr<ClanManager> clans_;
  ClanRaidClient* raids_ = nullptr;
  std::shared_ptr<ClanFeedService> feed_;
  std::vector<std::string> toasts_;
};

TEST_F(ClanRaidServerTest, AMembersRaidIsJoinedAndLeftAndTheOwnRaidIsHeldOnceUntilDisbanded) {
  const std::int64_t own = PlayerState::GetPlayerId();
  const std::int64_t mate = IdOf("u2");
  Run("clanraid open u2 11");
  ASSERT_TRUE(Pump([&] { return raids_->FindRaidByBoss(11) != nullptr; }));
  ASSERT_EQ(toasts_.size(), 1u);
  EXPECT_NE(toasts_[0].find("Mate"), std::string::npos) << "the invitation names the leader";
  const auto raid = raids_->FindRaidByBoss(11);
  ASSERT_NE(feed_->FindRaidNotice(raid->get_id()), nullptr) << "a notice row in the clan chat";
  // 1 << 32 is 4294967296, so an id above it does not fit in 32 bits, and a cut to 32 bits on the
  // way would show here.
  EXPECT_GT(raid->get_id(), std::int64_t{1} << 32) << "raid ids are 64-bit";

  // One counter serves both requests: it reads 1 after the join's answer and 2 after the leave's.
  int answers = 0;
  raids_->JoinRaid(raid->get_id(), [&](const ClanRaidClient::RaidPtr&) { ++answers; });
  ASSERT_TRUE(Pump([&] { return answers == 1; }));
  // The order counts in this comparison: the leader stands first and the player who joined comes
  // after.
  EXPECT_EQ(MembersOf(11), (std::vector<std::int64_t>{mate, own}));
  EXPECT_TRUE(raids_->IsInOpenRaid());
  EXPECT_EQ(feed_->FindRaidNotice(raid->get_id())->memberCount, 2);

  raids_->LeaveRaid([&](const ClanRaidClient::RaidPtr&) { ++answers; });
  ASSERT_TRUE(Pump([&] { return answers == 2; }));
  EXPECT_EQ(MembersOf(11), (std::vector<std::int64_t>{mate}));
  EXPECT_FALSE(raids_->IsInAnyRaid());

  ClanRaidClient::RaidPtr created;
  raids_->Request(12, [&](const ClanRaidClient::RaidPtr& r) { created = r; });
  ASSERT_TRUE(Pump([&] { return created != nullptr; }));
  // A ping after the push has gone: both the answer and the push have been handled.
  bool pinged = false;
  ASSERT_GT(client_->SendPing([&](const RequestResult&) { pinged = true; }), 0);
  ASSERT_TRUE(Pump([&] { return pinged; }));
  // The two are Mate's raid on boss 11, which goes on without the player, and the own raid on boss
  // 12. A second copy of the own raid would make three.
  EXPECT_EQ(raids_->CopyRaids().size(), 2u) << "the own raid is held once";
  std::size_t notices = 0;
  // The comparison adds 1 for a raid notice and 0 for another kind of line, so other lines in
  // channel 3 do not disturb the count.
  for (const auto& line : Channel(3)) notices += dynamic_cast<const RaidNotice*>(line.get()) != nullptr;
  EXPECT_EQ(notices, 2u);
  EXPECT_TRUE(raids_->IsLeader(created.get()));
  EXPECT_EQ(toasts_.size(), 1u) << "no invitation to the own raid";

  // Zero stands for "not answered yet". It can't be mistaken for a raid, whose ids lie above 1 <<
  // 32.
  std::int64_t disbanded = 0;
  raids_->DisbandRaid([&](std::int64_t id) { disbanded = id; });
  ASSERT_TRUE(Pump([&] { return disbanded != 0; }));
  EXPECT_EQ(disbanded, created->get_id());
  EXPECT_EQ(raids_->FindRaidByBoss(12), nullptr);
  EXPECT_EQ(feed_->FindRaidNotice(disbanded), nullptr);
  // The callbacks above hold references to this test's locals, so the client stops while those are
  // still in scope.
  client_->Stop();
}

TEST_F(ClanRaidServerTest, AScriptedLeaderStartsTheRaidIntoABattleOfItsMembers) {
  Run("clanraid open u2 11");
  ASSERT_TRUE(Pump([&] { return raids_->FindRaidByBoss(11) != nullptr; }));
  int answers = 0;
  raids_->JoinRaid(raids_->FindRaidByBoss(11)->get_id(), [&](const ClanRaidClient::RaidPtr&) { ++answers; });
  ASSERT_TRUE(Pump([&] { return answers == 1; }));
  Run("clanraid start u2");
  // The battle's push 42 and the raid's change come apart: both are awaited.
  ASSERT_TRUE(Pump([&] { return RaidClient::Instance().Battle() != nullptr && raids_->FindRaidByBoss(11)->get_in_battle(); }));
  // The raid stays in the list during its battle but no longer counts as open.
  EXPECT_FALSE(raids_->IsInOpenRaid());
  const auto& players = RaidClient::Instance().Battle()->get_players();
  EXPECT_EQ(players.size(), 2u) << "the raid's members and nobody from the matcher";
  client_->Stop();
}

TEST_F(ClanRaidServerTest, ThePlayersOwnRaidStartsIntoABattleTheRaidIsInThen) {
  ClanRaidClient::RaidPtr created;
  raids_->Request(11, [&](const ClanRaidClient::RaidPtr& r) { created = r; });
  ASSERT_TRUE(Pump([&] { return created != nullptr; }));
  int started = 0;
  raids_->StartBattle([&] { ++started; });
  // The answer, the battle and the raid's change are three separate signals, and the wait ends
  // when they have all come, in whatever order.
  ASSERT_TRUE(Pump([&] {
    return started == 1 && RaidClient::Instance().Battle() != nullptr && raids_->FindRaid(created->get_id())->get_in_battle();
  }));
  EXPECT_TRUE(raids_->IsInAnyRaid());
  EXPECT_FALSE(raids_->IsInOpenRaid());
  client_->Stop();
}

TEST_F(ClanRaidServerTest, ChatGoesBothWaysAsLiteralTextAndAMuteReachesTheFeed) {
  auto listener = std::make_shared<ClanRaidServerRecordingMute>();
  feed_->AddMuteListener(listener);
  feed_->SendChat("hello clan", 3);
  ASSERT_TRUE(Pump([&] { return LastLine(3) != nullptr; }));
  EXPECT_EQ(LastLine(3)->message, "hello clan");
  EXPECT_EQ(LastLine(3)->senderId, PlayerState::GetPlayerId());

  // The text holds what an alias, a format placeholder and markup look like, so a feed that worked
  // on it would change it.
  Run("chat 3 u2 Hi @there {0} <b>all</b>");
  ASSERT_TRUE(Pump([&] { return Channel(3).size() == 2; }));
  EXPECT_EQ(LastLine(3)->message, "Hi @there {0} <b>all</b>");
  EXPECT_EQ(LastLine(3)->sender, "Mate");
  // The player's own line counts as unread too: "hello clan" and Mate's line make 2.
  EXPECT_EQ(feed_->GetUnread(3), 2);

  Run("clan kick u3");
  ASSERT_TRUE(Pump([&] { return Channel(3).size() == 3; })) << "the clan manager's line of the kick";
  EXPECT_NE(dynamic_cast<const SystemMessage*>(Channel(3).back().get()), nullptr);

  Run("mute u1 2 60000");
  ASSERT_TRUE(Pump([&] { return !listener->told.empty(); }));
  EXPECT_EQ(feed_->GetMuteMillis(), kStartMs + 60000);
  // This mute differs from the first just in its kind, 3 instead of 2. It is sent between the two
  // mutes of kind 2, so if it reached the listener, the list below would hold a value besides the
  // two expected.
  Run("mute u1 3 60000");
  Run("mute u1 2 0");
  ASSERT_TRUE(Pump([&] { return listener->told.size() == 2; }));
  // Lifting the mute is told as a plain 0, not as the current time plus 0.
  EXPECT_EQ(listener->told, (std::vector<std::int64_t>{kStartMs + 60000, 0})) << "a clan mute is not the raid's";
  client_->Stop();
}

}  // namespace
}  // namespace riposte
