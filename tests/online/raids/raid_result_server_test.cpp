// The raid result runners against the project's game server: a fought round is reported and
// lowers the boss, and once the boss fell to the player the finish brings the reward of the
// player's place.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "fight/result/fight_reward_summary.h"
#include "fight_view/fight_view_hosts.h"
#include "fight_view/hud_names.h"
#include "online/online_session.h"
#include "online/raids/raid_client.h"
#include "online/raids/raid_result_runner.h"
#include "platform/engine/prefabs.h"
#include "profile/game_data.h"
#include "protocol/command_table.h"
#include "rules/raid_round_report.h"
#include "ui/ui_hosts.h"
#include "ui/windows/window_manager.h"
#include "support/game_server_client_fixture.h"
#include "support/recorded_window_host.h"
#include "tests/support/fight_end_host_fake.h"

namespace riposte {
namespace {

namespace p = protocol;

class RaidResultServerTest : public testing::GameServerClientTest {
 protected:
  void SetUp() override {
    GameServerClientTest::SetUp();
    StartServerAndClient(9, {"player user-r Raider", "raid wait 0",
                             "raid boss 11 hp 6000 cooldown 0 skip 60 5 time 3600000 members 4 factor 0.05",
                             "raid place 11 1 rating 60 gems 30", "raid place 11 3 rating 25 gems 10",
                             "raid participant 11 Brute"});
    fightEnd_ = std::make_shared<testing::RecordingFightEndHost>();
    FightViewHosts::Modify([&](FightViewHosts& hosts) { hosts.fightEnd = fightEnd_; });
    RaidResultPrefabs::Register();
    RaidRoundReport::Current().Reset();
  }
  void TearDown() override {
    FightViewHosts::Modify([](FightViewHosts& hosts) { hosts.fightEnd = nullptr; });
    RaidRoundReport::Current().Reset();
    GameServerClientTest::TearDown();
  }
  // The round's numbers as the fight leaves them, its blows on the boss listed as one hit.
  static void RecordRound(double start, double bossEnd, double missile, int outcome) {
    RaidRoundReport& report = RaidRoundReport::Current();
    report.Reset();
    auto hit = std::make_shared<p::Hit>();
    hit->set_damage(static_cast<float>(start - std::max(0.0, bossEnd)));
    report.hits.push_back(std::move(hit));
    report.RecordRound(start, bossEnd, missile, outcome, 1);
  }
  bool StartRound() {
    bool answered = false;
    int code = -1;
    p::RaidBattleStartRoundRequest request;
    client_->SendRequest(p::Command::StartRaidRound, request, [&](const RequestResult& r) {
      answered = true;
      code = r.GetCode();
    });
    return Pump([&] { return answered; }) && code == 0;
  }
  template <class Runner>
  engine::Ref<Runner> Run(const char* prefab, int outcome) {
    fightEnd_->calls.clear();
    auto runner = engine::Object::Instantiate(engine::Prefabs::Template(prefab))->GetComponent<Runner>();
    FightRewardSummary summary;
    summary.outcomeCode = outcome;
    summary.fightKind = 21;
    runner->Show(summary);
    return runner;
  }
  // The served content's boss fights are not loaded here: the boss of the script has one (a
  // started battle of a boss without a fight is left).
  static void GiveTheScriptBossAFight() {
    RaidClient::Sources sources;
    sources.bossFight = [](std::int32_t bossId) { return bossId == 11; };
    RaidClient::Instance().SetSources(sources);
  }
  // Presses through the pages until the runner leaves the fight screen.
  bool RunToTheEnd(const engine::Ref<RaidResultRunner>& runner) {
    return Pump([&] {
      if (runner->CurrentPage()) runner->CurrentPage()->OnButton();
      return !fightEnd_->calls.empty();
    });
  }

  std::shared_ptr<testing::RecordingFightEndHost> fightEnd_;
};

TEST_F(RaidResultServerTest, AReportedRoundLowersTheBossAndTheFinishRewardsThePlace) {
  ASSERT_TRUE(LogIn("user-r"));
  RaidClient& raids = RaidClient::Instance();
  GiveTheScriptBossAFight();
  raids.JoinMatcher(11, [](const RequestResult&) {});
  ASSERT_TRUE(Pump([&] { return raids.Battle() != nullptr; }));
  ASSERT_TRUE(StartRound());

  RecordRound(6000, 1000, 150.0, 2);
  auto report = Run<RaidRoundReportRunner>(hud_names::kResultCPrefab, 2);
  ASSERT_TRUE(RunToTheEnd(report));
  EXPECT_TRUE(report->IsDamageAccepted());
  ASSERT_TRUE(raids.Battle());
  EXPECT_EQ(raids.Battle()->get_boss()->get_cur_hp(), 1000) << "lowered by base and missile damage";
  EXPECT_TRUE(raids.ShowBattleOnNextScreen());
  engine::Object::DestroyImmediate(report->gameObject());

  // The last round: more than the boss has left lowers it to 0 and no further.
  ASSERT_TRUE(StartRound());
  RecordRound(1000, -500, 0.0, 1);
  auto last = Run<RaidRoundReportRunner>(hud_names::kResultCPrefab, 1);
  ASSERT_TRUE(RunToTheEnd(last));
  EXPECT_EQ(raids.Battle()->get_boss()->get_cur_hp(), 0);
  engine::Object::DestroyImmediate(last->gameObject());

  // A round reported after the end lowers nothing.
  RecordRound(1000, 0, 0.0, 1);
  auto late = Run<RaidRoundReportRunner>(hud_names::kResultCPrefab, 1);
  ASSERT_TRUE(RunToTheEnd(late));
  EXPECT_FALSE(late->IsDamageAccepted());
  engine::Object::DestroyImmediate(late->gameObject());

  RaidRoundReport::Current().Reset();
  auto finish = Run<RaidPlayerFinishRunner>(hud_names::kResultDPrefab, 1);
  ASSERT_TRUE(Pump([&] { return finish->GetState() == RaidResultRunner::kStatePages; }));
  EXPECT_EQ(finish->GetPlace(), 1);
  ASSERT_TRUE(finish->GetReward());
  EXPECT_EQ(finish->GetReward()->get_base_rating(), 60);
  ASSERT_TRUE(finish->GetReward()->get_loot());
  EXPECT_EQ(finish->GetReward()->get_loot()->get_gems(), 30);
  ASSERT_TRUE(RunToTheEnd(finish));
  engine::Object::DestroyImmediate(finish->gameObject());
  client_->Stop();
}

// The rules report a round straight through the client: a round with damage that came too late
// says so in a box, and the empty report of a round left in a won battle says nothing.
TEST_F(RaidResultServerTest, ALateRoundIsToldOnlyWhenItCarriedDamage) {
  auto windows = std::make_shared<testing::RecordedWindowHost>();
  UiHosts::Modify([&](UiHosts& hosts) { hosts.windows = windows; });
  ASSERT_TRUE(LogIn("user-r"));
  RaidClient& raids = RaidClient::Instance();
  GiveTheScriptBossAFight();
  raids.JoinMatcher(11, [](const RequestResult&) {});
  ASSERT_TRUE(Pump([&] { return raids.Battle() != nullptr; }));
  ASSERT_TRUE(StartRound());
  RecordRound(6000, 0, 0.0, 1);
  auto fell = Run<RaidRoundReportRunner>(hud_names::kResultCPrefab, 1);
  ASSERT_TRUE(RunToTheEnd(fell));
  engine::Object::DestroyImmediate(fell->gameObject());
  ASSERT_EQ(raids.Battle()->get_boss()->get_cur_hp(), 0);

  const auto boxesAfter = [&](std::int32_t damage) {
    const std::size_t before = WindowManager::Instance().OpenWindows().size();
    const std::int32_t id = client_->FinishRaidRound(damage, 0, p::CountableItem{}, {}, {}, true, 1);
    EXPECT_GT(id, 0);
    // The answer has come once the battle's record is applied again.
    const auto applied = raids.Battle();
    EXPECT_TRUE(Pump([&] { return raids.Battle() != applied; }));
    return WindowManager::Instance().OpenWindows().size() - before;
  };
  EXPECT_EQ(boxesAfter(0), 0u) << "an empty report";
  EXPECT_EQ(boxesAfter(500), 1u) << "damage the ended battle did not count";
  UiHosts::Modify([](UiHosts& hosts) { hosts.windows = nullptr; });
  client_->Stop();
}

}  // namespace
}  // namespace riposte
