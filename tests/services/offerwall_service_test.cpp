#include "services/offerwall_service.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/screens/screen_manager.h"
#include "platform/engine/time.h"
#include "profile/game_data.h"
#include "profile/player_profile.h"
#include "services/event_recorder.h"
#include "foundation/json/json.h"
#include "profile/profile_value_names.h"
#include "services/event_journal.h"
#include "services/event_recorder.h"
#include "services/services_hosts.h"
#include "tests/support/shop_profile_fixture.h"

namespace riposte {
namespace {

// A placement of the plug-in whose readiness the test sets; it records the calls.
class FakePlacement : public OfferwallPlacement {
 public:
  bool IsContentReady() override { return ready; }
  void ShowContent() override { calls.push_back("show"); }
  void RequestContent() override { calls.push_back("request"); }
  bool ready = false;
  std::vector<std::string> calls;
};

class OfferwallServiceTest : public testing::ShopProfileTest {
 protected:
  // Every raised event as "<event> <type>", in order.
  void Listen(OfferwallService& service) {
    auto add = [this](engine::Event<int>& event, std::string name) {
      event.Add(engine::Delegate<void(int)>([this, name](int type) { raised.push_back(name + " " + std::to_string(type)); }));
    };
    add(service.ContentShown, "shown");
    add(service.ShowFailed, "show failed");
    add(service.ContentDismissed, "dismissed");
    add(service.ContentReady, "ready");
    add(service.RequestFailed, "request failed");
  }
  static bool InputBlocked() { return ScreenManager::Instance().BlockerShown(); }
  std::vector<std::string> raised;
};

TEST_F(OfferwallServiceTest, WithoutAPlacementEveryShowFailsAtOnceAndReleasesTheInput) {
  ASSERT_FALSE(OfferwallService::get_IsCreated());
  OfferwallService& service = OfferwallService::get_Instance();
  EXPECT_TRUE(OfferwallService::get_IsCreated());
  Listen(service);
  service.Show(OfferwallService::kFightStart, true);
  EXPECT_EQ(raised, (std::vector<std::string>{"request failed 3", "show failed 3"}));
  EXPECT_FALSE(InputBlocked());
  EXPECT_FALSE(service.PendingType());
  raised.clear();
  service.ShowNow(2, true);
  service.Preload(4);
  EXPECT_EQ(raised, (std::vector<std::string>{"show failed 2", "request failed 4"}));
  EXPECT_FALSE(InputBlocked());
}

TEST_F(OfferwallServiceTest, APlacementIsShownWhenReadyOrOnceItsContentArrives) {
  auto placement = std::make_shared<FakePlacement>();
  OfferwallService& service = OfferwallService::Create({{2, placement}});
  Listen(service);
  placement->ready = true;
  service.Show(2, false);
  EXPECT_EQ(placement->calls, std::vector<std::string>{"show"});

  placement->calls.clear();
  placement->ready = false;
  service.Show(2, true);
  EXPECT_EQ(placement->calls, std::vector<std::string>{"request"});
  EXPECT_EQ(service.PendingType(), 2);
  EXPECT_TRUE(InputBlocked());
  // The plug-in's events reach the service through the placement.
  placement->events.contentReady();
  EXPECT_EQ(placement->calls, (std::vector<std::string>{"request", "show"}));
  EXPECT_FALSE(service.PendingType());
  placement->events.contentShown();
  placement->events.contentDismissed();
  // Dismissing releases the input and asks for the next content.
  EXPECT_FALSE(InputBlocked());
  EXPECT_EQ(placement->calls, (std::vector<std::string>{"request", "show", "request"}));
  EXPECT_EQ(raised, (std::vector<std::string>{"ready 2", "shown 2", "dismissed 2"}));

  // Another type has no placement.
  raised.clear();
  service.Show(9, false);
  EXPECT_EQ(raised, (std::vector<std::string>{"request failed 9", "show failed 9"}));
}

TEST_F(OfferwallServiceTest, ALimitedVideoOverItsPeriodLimitOpensTheLimitMessageAndFails) {
  auto placement = std::make_shared<FakePlacement>();
  placement->ready = true;
  OfferwallService& service = OfferwallService::Create({{7, placement}, {8, placement}});
  Listen(service);
  bool allowed = false;
  service.SetVideoPeriodTest([&allowed] { return allowed; });
  EXPECT_TRUE(service.CanShow(8));
  EXPECT_TRUE(services_->messages.empty());
  service.Show(7, true);
  EXPECT_TRUE(placement->calls.empty());
  EXPECT_EQ(services_->messages.size(), 1u);
  EXPECT_EQ(raised, (std::vector<std::string>{"request failed 7", "show failed 7"}));
  EXPECT_FALSE(InputBlocked());
  allowed = true;
  service.Show(7, false);
  EXPECT_EQ(placement->calls, std::vector<std::string>{"show"});
}

TEST_F(OfferwallServiceTest, AThrowingListenerSparesTheOthers) {
  OfferwallService& service = OfferwallService::get_Instance();
  service.ShowFailed.Add(engine::Delegate<void(int)>([](int) { throw std::runtime_error("listener"); }));
  Listen(service);
  service.Show(2, true);
  EXPECT_EQ(raised, (std::vector<std::string>{"request failed 2", "show failed 2"}));
  EXPECT_FALSE(InputBlocked());
}

TEST_F(OfferwallServiceTest, WatchedVideosGiveAGemOrAUnitOfEnergy) {
  OfferwallService& service = OfferwallService::get_Instance();
  const int64_t gems = profile_->GetGems();
  const int32_t energy = profile_->GetEnergy();
  service.OnRewardEarned(OfferwallService::kGemVideo);
  EXPECT_EQ(profile_->GetGems(), gems + 1);
  EXPECT_TRUE(services_->messages.empty());
  service.OnRewardEarned(OfferwallService::kLimitedVideo);
  EXPECT_EQ(profile_->GetGems(), gems + 2);
  ASSERT_EQ(services_->messages.size(), 1u);
  EXPECT_NE(services_->messages[0].second.find('1'), std::string::npos);
  // Below its cap the energy takes the unit.
  profile_->SetEnergy(0);
  service.OnRewardEarned(OfferwallService::kTicketVideo);
  EXPECT_EQ(profile_->GetEnergy(), 1);
  // Other types give nothing.
  service.OnRewardEarned(2);
  EXPECT_EQ(profile_->GetGems(), gems + 2);
  EXPECT_EQ(profile_->GetEnergy(), 1);
  (void)energy;
}

TEST_F(OfferwallServiceTest, AVideosGemIsCountedAndItsViewTimeReported) {
  OfferwallService& service = OfferwallService::get_Instance();
  std::vector<std::size_t> reported;
  ServicesHosts::Modify([&](ServicesHosts& hosts) {
    hosts.freeGems = [&](const std::vector<std::int64_t>& times) {
      reported.push_back(times.size());
    };
  });
  const int32_t gems_before = EventJournal::Instance().GetVideoGemCount();
  const int32_t videos_before = EventJournal::Instance().GetVideoCount();
  const std::size_t views = profile_->GetVideoAdViews().size();
  const auto recorded = [](const char* key) {
    return JsonNode::ToInt(EventRecorder::Instance().BuildRecord()->Get(key));
  };
  const int recorded_gems = recorded(EventRecorder::kCounterAKey);
  const int recorded_tickets = recorded(EventRecorder::kCounterBKey);
  service.OnRewardEarned(OfferwallService::kGemVideo);
  service.OnRewardEarned(OfferwallService::kLimitedVideo);
  profile_->SetEnergy(0);
  service.OnRewardEarned(OfferwallService::kTicketVideo);
  EXPECT_EQ(service.Counts().gemVideos, 2);
  EXPECT_EQ(service.Counts().ticketVideos, 1);
  EXPECT_EQ(EventJournal::Instance().GetVideoGemCount(), gems_before + 2);
  EXPECT_EQ(EventJournal::Instance().GetVideoCount(), videos_before + 1);
  EXPECT_EQ(recorded(EventRecorder::kCounterAKey), recorded_gems + 2) << "the session's record counts them too";
  EXPECT_EQ(recorded(EventRecorder::kCounterBKey), recorded_tickets + 1);
  EXPECT_EQ(profile_->GetVideoAdViews().size(), views + 2);
  EXPECT_EQ(reported, (std::vector<std::size_t>{views + 1, views + 2})) << "each gem reports every view time";
  ServicesHosts::Modify([&](ServicesHosts& hosts) { hosts.freeGems = nullptr; });
}

TEST_F(OfferwallServiceTest, AReplacedServiceIsNoLongerReachedByItsPlacements) {
  auto placement = std::make_shared<FakePlacement>();
  OfferwallService::Create({{2, placement}});
  OfferwallService::Create({});
  EXPECT_FALSE(placement->events.contentReady);
  EXPECT_FALSE(OfferwallService::get_Instance().HasPlacement(2));
}

// Without a test of its own the limit is the profile's: its period is refreshed first, a negative
// limit never refuses, and every video gem counts into the period.
TEST_F(OfferwallServiceTest, TheLimitedVideosPeriodIsTheProfiles) {
  OfferwallService& service = OfferwallService::get_Instance();
  const int64_t start = 1'000'000;
  GameData::SetClock(start);
  profile_->SetPeriodStart(start, false);
  struct Case {
    int32_t limit;
    int32_t count;
    bool shows;
  };
  const Case cases[] = {{-1, 500, true}, {3, 2, true}, {3, 3, false}, {3, 4, false}, {0, 0, false}};
  for (const Case& c : cases) {
    services_->messages.clear();
    profile_->SetPeriodLimit(c.limit, false);
    profile_->SetPeriodCount(c.count, false);
    EXPECT_EQ(service.CanShow(OfferwallService::kLimitedVideo), c.shows) << c.limit << " " << c.count;
    EXPECT_EQ(services_->messages.size(), c.shows ? 0u : 1u) << "the limit message";
    EXPECT_EQ(profile_->GetPeriodCount(), c.count) << "the period has not run out";
    EXPECT_TRUE(service.CanShow(OfferwallService::kGemVideo)) << "only type 7 is limited";
  }

  profile_->SetPeriodLimit(3, false);
  profile_->SetPeriodCount(3, false);
  GameData::SetClock(start + PlayerProfile::GetTuning().periodLength);
  EXPECT_TRUE(service.CanShow(OfferwallService::kLimitedVideo)) << "a new period";
  EXPECT_EQ(profile_->GetPeriodCount(), 0);
  EXPECT_EQ(profile_->GetPeriodStart(), GameData::GetClock());

  service.OnRewardEarned(OfferwallService::kLimitedVideo);
  service.OnRewardEarned(OfferwallService::kGemVideo);
  service.OnRewardEarned(OfferwallService::kTicketVideo);
  EXPECT_EQ(profile_->GetPeriodCount(), 2) << "the gem videos count, the energy one does not";
  EXPECT_EQ(profile_->GetNamedValue(profile_value_names::kPeriodCount), "2") << "written to the profile";
}

}  // namespace
}  // namespace riposte

namespace riposte {
namespace {

// A placement that never answers: a blocking show fails once its time-out passes, so the input
// does not stay blocked; one that answers in time is left alone.
TEST_F(OfferwallServiceTest, ABlockingShowThatHearsNothingFailsOnceAfterItsTimeOut) {
  auto clock = std::make_shared<engine::ManualClock>();
  engine::Time::SetClock(clock);
  auto silent = std::make_shared<FakePlacement>();
  auto answering = std::make_shared<FakePlacement>();
  OfferwallService& service = OfferwallService::Create({{2, silent}, {3, answering}});
  Listen(service);
  silent->ready = true;
  service.Show(2, true);
  ASSERT_TRUE(InputBlocked());
  clock->Advance(OfferwallService::kDefaultShowTimeout - 0.5);
  service.CheckShowTimeout();
  EXPECT_TRUE(InputBlocked()) << "still within the time-out";
  EXPECT_TRUE(raised.empty());
  clock->Advance(1.0);
  service.CheckShowTimeout();
  EXPECT_FALSE(InputBlocked());
  EXPECT_EQ(raised, std::vector<std::string>{"show failed 2"});
  clock->Advance(100.0);
  service.CheckShowTimeout();
  EXPECT_EQ(raised.size(), 1u) << "the failure path once";

  // Not ready, so the show waits for content; it arrives and the show is dismissed in time.
  raised.clear();
  service.SetShowTimeout(5.0);
  service.Show(3, true);
  service.OnContentReady(3);
  service.OnContentShown(3);
  service.OnContentDismissed(3);
  clock->Advance(10.0);
  service.CheckShowTimeout();
  EXPECT_EQ(raised, (std::vector<std::string>{"ready 3", "shown 3", "dismissed 3"}));
  // A show that does not block the input is not watched.
  raised.clear();
  service.Show(2, false);
  clock->Advance(10.0);
  service.CheckShowTimeout();
  EXPECT_TRUE(raised.empty());
}

}  // namespace
}  // namespace riposte
