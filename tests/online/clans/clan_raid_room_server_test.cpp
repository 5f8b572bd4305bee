// Window 34 against the project's game server: the player's room fills as scripted members join
// the raid, its rows name them as the server does, the leader's start closes it with 0 and the
// raid battle screen comes up; a kick from the clan closes it and queues the lost-clan notice.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "online/online_services.h"
#include "online/clans/clan_manager.h"
#include "online/clans/clan_notices.h"
#include "online/clans/clan_raid_client.h"
#include "online/clans/clan_raid_room_window.h"
#include "online/online_hosts.h"
#include "online/online_session.h"
#include "online/raids/raid_client.h"
#include "platform/engine/game_object.h"
#include "platform/ui/rect_transform.h"
#include "support/game_server_client_fixture.h"
#include "tests/support/recorded_window_host.h"
#include "ui/ui_hosts.h"
#include "ui/windows/window_helpers.h"

namespace riposte {
namespace {

constexpr std::int64_t kClanRaidRoomServerStartMs = 1700000000000;

// The fixture runs the room against a scripted server with the local player logged in as u1. SetUp
// has u2 open the raid for boss 11 and u1 join it, so each test starts from two members with u2 as
// leader. The callbacks installed there fill results_, notices_ and battleScreens_, which the
// tests wait on and compare.
class ClanRaidRoomServerTest : public testing::GameServerClientTest {
 protected:
  void SetUp() override {
    GameServerClientTest::SetUp();
    windows_ = std::make_shared<testing::RecordedWindowHost>();
    UiHosts::Modify([this](UiHosts& hosts) { hosts.windows = windows_; });
    // Replaced before the client starts, so a manager made from then on reports its notices to
    // this fixture.
    OnlineServices::Current().makers.clans = [this] {
      auto clans = std::make_shared<ClanManager>();
      ClanManager::Sources sources;
      sources.queueNotice = [this](std::shared_ptr<QueuedNotice> notice) {
        // The cast gives null for a notice of another kind, which is then dropped; a kick from
        // clan Blades is recorded as "left Blades".
        if (const auto* left = dynamic_cast<const KickedFromClanNotice*>(notice.get())) {
          notices_.push_back("left " + left->ClanName());
        }
      };
      sources.addFeedMessage = [](const std::string&, int, bool) {};
      clans->SetSources(sources);
      return clans;
    };
    OnlineHosts::Modify([](OnlineHosts& hosts) { hosts.clanRaids = ClanRaidClient::MakeHosts(); });
    manualClockMs_ = kClanRaidRoomServerStartMs;
    // The script holds four players and a raid of four, the same number as the countValue in the
    // boss definition below. The room is therefore full once u3 and u4 have joined.
    StartServerAndClient(15, {"player u1 Hero dan 5", "player u2 Mate dan 5", "player u3 Third dan 5",
                              "player u4 Fourth dan 5", "raid boss 11 hp 6000 time 3600000 members 4",
                              "clan create 100 Blades", "clan member 100 u2 role 1", "clan member 100 u1 role 3",
                              "clan member 100 u3 role 4", "clan member 100 u4 role 4"});
    ASSERT_TRUE(LogIn("u1"));
    raids_ = ClanRaidClient::Current();
    ASSERT_NE(raids_, nullptr);
    // The clan arrives after the login has succeeded, so the steps below wait for it before they
    // look up its raids.
    ASSERT_TRUE(Pump([&] { return raids_->GetClan() != nullptr; })) << "the own clan loads after login";
    ClanRaidClient::Sources sources;
    sources.showToast = [](const std::string&, const std::string&, std::function<void(int)>) {};
    sources.notices = []() -> NoticeQueue* { return nullptr; };
    // The served content's bosses are not loaded here: the script's boss stands for them.
    sources.bossDef = [](std::int32_t bossId) -> std::shared_ptr<const RaidBossDef> {
      auto boss = std::make_shared<RaidBossDef>("21", "boss", "", "", "", 0, 0, 0.0f, 0.0f, "", "", "", "", "", "");
      // The definition takes the id it was asked for, so every boss id gets a raid of four.
      boss->GetSettings().raidId = bossId;
      boss->GetSettings().countValue = 4;
      boss->GetSettings().minimumDan = 1;
      return boss;
    };
    raids_->SetSources(sources);
    RaidClient::Sources battles;
    battles.bossFight = [](std::int32_t bossId) { return bossId == 11; };
    battles.showToast = [](const std::string&, const std::string&) {};
    battles.currentScreen = [] { return 4; };
    battles.openBattleScreen = [this] { ++battleScreens_; };
    RaidClient::Instance().SetSources(battles);
    RaidClient::SetRaidAvailable(true);
    // u2 opens the raid and so comes first in it, as its leader; the wait lets this client hear of
    // the raid before FindRaidByBoss is dereferenced.
    Run("clanraid open u2 11");
    ASSERT_TRUE(Pump([&] { return raids_->FindRaidByBoss(11) != nullptr; }));
    bool joined = false;
    // The callback writes to a local variable, so the wait for it stays in this scope.
    raids_->JoinRaid(raids_->FindRaidByBoss(11)->get_id(), [&joined](const ClanRaidClient::RaidPtr&) { joined = true; });
    ASSERT_TRUE(Pump([&] { return joined; }));
    ASSERT_TRUE(raids_->IsMember(raids_->FindRaidByBoss(11).get()));
  }
  void TearDown() override {
    // The window is destroyed before the base class tears down and before the hosts are emptied.
    // It is unset when SetUp or a test stopped before OpenRoom.
    if (window_) engine::Object::DestroyImmediate(window_->gameObject());
    raids_ = nullptr;
    RaidClient::SetRaidAvailable(false);
    GameServerClientTest::TearDown();
    OnlineHosts::Modify([](OnlineHosts& hosts) { hosts.clanRaids = {}; });
    UiHosts::Modify([](UiHosts& hosts) { hosts.windows = nullptr; });
  }
  // An ASSERT returns from the function it stands in, so a refused line marks the test as failed
  // but the caller still goes on to its next step.
  void Run(const char* line) {
    const auto error = server_->Execute(line);
    ASSERT_FALSE(error) << error->Text();
  }
  void OpenRoom() {
    window_ = engine::GameObject::CreateWith<engine::RectTransform>("Room")->AddComponent<ClanRaidRoomWindow>();
    // Added before OpenFromArgs, so a result given while the room opens is recorded as well.
    window_->AddHandler(WindowBase::kResultEvent, WindowBase::Callback([this](WindowResult r) { results_.push_back(r); }));
    window_->OpenFromArgs(ClanRecordArgs{raids_->FindRaidByBoss(11)});
  }
  // An empty row becomes "-". The list ends with one such row, so a raid of two gives three
  // entries.
  std::vector<std::string> RowNames() const {
    std::vector<std::string> names;
    for (const auto& row : window_->memberList->Rows()) names.push_back(row->IsEmpty() ? "-" : row->nameLabel->GetText());
    return names;
  }

  std::shared_ptr<testing::RecordedWindowHost> windows_;
  ClanRaidClient* raids_ = nullptr;
  engine::Ref<ClanRaidRoomWindow> window_;
  // One entry per result event: comparing the whole vector also shows that the room closed just
  // once.
  std::vector<WindowResult> results_;
  std::vector<std::string> notices_;
  int battleScreens_ = 0;
};

TEST_F(ClanRaidRoomServerTest, TheRoomFillsAndTheLeadersStartBringsUpTheRaidBattle) {
  OpenRoom();
  // Two members and the empty row. A member whose name is not cached yet has no row, so the size
  // reaches 3 when both names are there.
  ASSERT_TRUE(Pump([&] { return RowNames().size() == 3; })) << "the cache asks the server for the names";
  EXPECT_EQ(RowNames(), (std::vector<std::string>{"Mate", "Hero", "-"}));
  EXPECT_FALSE(window_->IsLeader());
  Run("clanraid join u3 11");
  Run("clanraid join u4 11");
  ASSERT_TRUE(Pump([&] { return RowNames().size() == 5; }));
  EXPECT_EQ(RowNames(), (std::vector<std::string>{"Mate", "Hero", "Third", "Fourth", "-"}));
  // Count leaves out the empty row: five rows, four members, and 4 of 4 makes the room full.
  EXPECT_EQ(window_->Count(), 4);
  EXPECT_TRUE(window_->IsFull());
  EXPECT_TRUE(results_.empty());

  Run("clanraid start u2");
  // The room's result and the battle screen come through separate callbacks, so the wait covers
  // both and assumes no order between them.
  ASSERT_TRUE(Pump([&] { return !results_.empty() && battleScreens_ > 0; }));
  EXPECT_EQ(results_, std::vector<WindowResult>{0});
  EXPECT_EQ(battleScreens_, 1);
}

TEST_F(ClanRaidRoomServerTest, AKickFromTheClanClosesTheRoomAndQueuesTheLostClanNotice) {
  OpenRoom();
  Run("clan kick u1");
  ASSERT_TRUE(Pump([&] { return !results_.empty() && !notices_.empty(); }));
  // The server takes the player out of the raid before it tells of the kick: the room closes on
  // the first, once.
  EXPECT_EQ(results_, std::vector<WindowResult>{std::nullopt});
  EXPECT_EQ(notices_, std::vector<std::string>{"left Blades"});
}

}  // namespace
}  // namespace riposte
