// The rules' and the game state's calls reach the journal, the local notifications and the
// offer wall through the services the start-up installs.
#include "app/platform_services.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/game_rules_services.h"
#include "app/profile_host.h"
#include "app/screen_game_services.h"
#include "content/rules/rule_state.h"
#include "core/startup/app_root.h"
#include "foundation/event_hub.h"
#include "online/session/server_session.h"
#include "profile/player_profile.h"
#include "rules/game_rules.h"
#include "rules/rules_hosts.h"
#include "services/analytics.h"
#include "services/event_journal.h"
#include "services/local_notifications.h"
#include "services/offerwall_service.h"
#include "tests/support/shop_profile_fixture.h"
#include "tools/game_server/game_server.h"

namespace riposte {
namespace {

class PlatformServicesTest : public testing::ShopProfileTest {
 protected:
  void SetUp() override {
    ShopProfileTest::SetUp();
    RulesHosts::Modify([](RulesHosts& hosts) { hosts.services = app::MakeGameRulesServices(); });
    LocalNotifications::Instance().SetEnabled(true);
  }
  void TearDown() override {
    LocalNotifications::Instance().SetEnabled(false);
    ShopProfileTest::TearDown();
  }
  static std::vector<int> Scheduled() {
    std::vector<int> kinds;
    for (const LocalNotice& notice : LocalNotifications::Instance().Scheduled()) kinds.push_back(notice.id);
    return kinds;
  }
};

// A timed-out request leaves an entry naming its command; one without a command leaves none.
TEST_F(PlatformServicesTest, ATimedOutRequestIsJournalledByItsCommand) {
  const std::shared_ptr<SessionHost> host = app::MakeJournalSessionHost();
  const std::size_t before = EventJournal::Instance().Events().size();
  host->AddTimeoutEntry("GetPlayer");
  host->AddTimeoutEntry("");
  const auto& events = EventJournal::Instance().Events();
  ASSERT_EQ(events.size(), before + 1);
  ASSERT_EQ(events.back().values.size(), 1u);
  EXPECT_EQ(events.back().values[0].first, "command");
  EXPECT_EQ(events.back().values[0].second, "GetPlayer");
}

TEST_F(PlatformServicesTest, EmptyingTheEnergySchedulesItsNoticesAndARefillCancelsThem) {
  profile_->SetEnergy(RuleState::GetMaxEnergy());
  ASSERT_TRUE(GameRules::SpendEnergy(RuleState::GetMaxEnergy()));
  EXPECT_EQ(Scheduled(), (std::vector<int>{LocalNotifications::kEnergyFull, LocalNotifications::kEnergyNext}));
  GameRules::RefillEnergy();
  EXPECT_TRUE(Scheduled().empty());

  // The reminder is cancelled before it is scheduled again: one stays.
  GameRules::ScheduleReturnReminder();
  GameRules::ScheduleReturnReminder();
  ASSERT_EQ(Scheduled(), std::vector<int>{LocalNotifications::kReturnReminder});
  EXPECT_EQ(LocalNotifications::Instance().Scheduled()[0].delaySeconds, RuleState::GetNotificationDelaySeconds());
}

// The restart stops the start request that is still waiting for its reply: it never answers.
TEST_F(PlatformServicesTest, TheRulesCancelAPendingStartRequest) {
  game_server::GameServer server;
  server.Start({-1, 0});
  server.ServeProbe("/held", game_server::GameServer::kHeldProbe);
  server.RunThread();
  Analytics::SetMainAddress("http://127.0.0.1:" + std::to_string(server.http_port()) + "/held");
  int answers = 0;
  Analytics::SendStartRequest("key", [&answers](bool, const std::string&, const std::any&) { ++answers; }, {});
  ASSERT_TRUE(Analytics::HasPendingRequest());
  RulesServices::Current().CancelPendingAnalytics();
  EXPECT_FALSE(Analytics::HasPendingRequest());
  server.Stop();
  for (int i = 0; i < 10; ++i) Frame();
  EXPECT_EQ(answers, 0);
}

// The loader's statics reset, as each start runs it: the analytics counter starts from 0 again.
TEST(GameStartupHostTest, TheLoaderPutsTheAnalyticsCounterBackToZero) {
  Analytics::set_Counter(5);
  app::MakeGameStartupHost()->ResetUpperStatics();
  EXPECT_EQ(Analytics::get_Counter(), 0);
}

TEST_F(PlatformServicesTest, TheRulesOfferWallAnswersNotAvailable) {
  std::vector<int> failed;
  OfferwallService::Instance().ShowFailed.Add(
      engine::Delegate<void(int)>([&failed](int type) { failed.push_back(type); }));
  RulesServices::Current().ShowOfferwall(OfferwallService::kAfterResult);
  EXPECT_EQ(failed, std::vector<int>{OfferwallService::kAfterResult});
}

TEST_F(PlatformServicesTest, TheGameStatesJournalCallsKeepTheirValuesInOrder) {
  GameServices::Install(std::make_shared<app::ScreenGameServices>());
  const size_t before = EventJournal::Instance().Events().size();
  profile_->SetGems(profile_->GetGems() + 5, OfferwallService::kVideoGemReason);
  GameServices::Current().AddJournalEvent(10, {"set=weapons", "product=sword"});
  GameServices::Install(scripts_);
  const auto& events = EventJournal::Instance().Events();
  ASSERT_EQ(events.size(), before + 2);
  EXPECT_EQ(events[before].kind, 4);
  ASSERT_EQ(events[before].values.size(), 3u);
  EXPECT_EQ(events[before].values[0], (std::pair<std::string, std::string>{"1", "5"}));
  EXPECT_EQ(events[before].values[2], (std::pair<std::string, std::string>{"3", "false"}));
  EXPECT_EQ(events[before + 1].values, (JournalValues{{"set", "weapons"}, {"product", "sword"}}));
}

TEST_F(PlatformServicesTest, TheJournalCountsPlayTimeOnTheHubsTickOnceAFrameFindsTheHub) {
  EventJournal& journal = EventJournal::Instance();
  journal.FollowHub(engine::Ref<EventHub>());
  app::InstallPlatformServices();
  ASSERT_TRUE(EventHub::Existing()) << "the profile's load made the hub";
  AppRoot::OnFrame().Invoke();
  AppRoot::OnFrame().Invoke();
  EXPECT_TRUE(journal.FollowsHub());
  const int32_t before = journal.GetSessionSeconds();
  EventHub::Existing()->Dispatch(EventHub::kTickKey, EventHub::ClockNow());
  EXPECT_EQ(journal.GetSessionSeconds(), before + 1) << "one listener however many frames";
  journal.FollowHub(engine::Ref<EventHub>());
}

}  // namespace
}  // namespace riposte
