#include "services/offerwall_service.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/screens/screen_manager.h"
#include "foundation/json/json.h"
#include "net/callbacks.h"
#include "platform/engine/time.h"
#include "profile/game_data.h"
#include "profile/player_profile.h"
#include "profile/profile_value_names.h"
#include "services/event_journal.h"
#include "services/event_recorder.h"
#include "tests/support/shop_profile_fixture.h"

namespace riposte {
namespace {

// A placement whose readiness the test sets; it records the calls and raises what the test says.
class FakePlacement : public IAdPlacement {
 public:
  bool IsReady() override { return ready; }
  void Show(int key) override { calls.push_back("show " + std::to_string(key)); }
  void Request(int key) override {
    calls.push_back("request " + std::to_string(key));
    if (failsAtOnce) Raise(LoadFailed, key);
  }
  void Raise(engine::Event<int>& event, int key) { Callbacks::SafeInvoke(event, key); }
  bool ready = false;
  bool failsAtOnce = false;
  std::vector<std::string> calls;
};

class OfferwallServiceTest : public testing::ShopProfileTest {
 protected:
  // Every raised event as "<event> <key>", in order.
  void Listen(OfferwallService& service) {
    auto add = [this](engine::Event<int>& event, std::string name) {
      event.Add(engine::Delegate<void(int)>([this, name](int key) { raised.push_back(name + " " + std::to_string(key)); }));
    };
    add(service.Opened, "opened");
    add(service.ShowFailed, "show failed");
    add(service.Closed, "closed");
    add(service.Loaded, "loaded");
    add(service.LoadFailed, "load failed");
  }
  static bool Blocked() { return ScreenManager::Instance().BlockerShown(); }
  std::vector<std::string> raised;
};

// Headless neither kit has an ad: every show ends at once, the blocker comes down, and a key
// that is not registered fails both ways.
TEST_F(OfferwallServiceTest, WithoutKitsEveryShowEndsAtOnceAndTheBlockerComesDown) {
  ASSERT_FALSE(OfferwallService::get_IsCreated());
  OfferwallService& service = OfferwallService::get_Instance();
  EXPECT_TRUE(OfferwallService::get_IsCreated());
  for (int key = 1; key <= 11; ++key) EXPECT_TRUE(service.HasPlacement(key)) << key;
  Listen(service);
  struct Case {
    int key;
    std::vector<std::string> raised;
  };
  const Case cases[] = {
      {OfferwallService::kFightStart, {"load failed 3"}},    // the offer wall is not connected
      {OfferwallService::kGemVideo, {"load failed 8"}},      // no video
      {OfferwallService::kInterstitial, {"load failed 10"}},  // no interstitial
      {12, {"load failed 12", "show failed 12"}},            // no placement
  };
  for (const Case& c : cases) {
    raised.clear();
    service.ShowPlacement(c.key, true);
    EXPECT_EQ(raised, c.raised) << c.key;
    EXPECT_FALSE(Blocked()) << c.key;
    EXPECT_FALSE(service.PendingPlacement()) << c.key;
  }
  raised.clear();
  service.ShowNow(2, true);
  service.Load(12);
  EXPECT_EQ(raised, (std::vector<std::string>{"show failed 2", "load failed 12"}));
  EXPECT_FALSE(Blocked());
}

TEST_F(OfferwallServiceTest, APlacementThatIsNotReadyIsRequestedAndShownOnceItLoads) {
  auto placement = std::make_shared<FakePlacement>();
  auto other = std::make_shared<FakePlacement>();
  OfferwallService& service = OfferwallService::Create({{2, placement}, {5, other}});
  Listen(service);
  placement->ready = true;
  service.ShowPlacement(2, false);
  EXPECT_EQ(placement->calls, std::vector<std::string>{"show 2"});

  placement->calls.clear();
  placement->ready = false;
  service.ShowPlacement(2, true);
  EXPECT_EQ(placement->calls, std::vector<std::string>{"request 2"});
  EXPECT_EQ(service.PendingPlacement(), placement.get());
  EXPECT_TRUE(Blocked());
  // Another placement's content does not show the one waited for.
  other->Raise(other->Loaded, 5);
  EXPECT_EQ(placement->calls, std::vector<std::string>{"request 2"});
  placement->Raise(placement->Loaded, 2);
  EXPECT_EQ(placement->calls, (std::vector<std::string>{"request 2", "show 2"}));
  EXPECT_FALSE(service.PendingPlacement());
  placement->Raise(placement->Opened, 2);
  EXPECT_TRUE(Blocked()) << "up while the ad plays";
  placement->Raise(placement->Closed, 2);
  // The close takes the blocker down and asks for the next content.
  EXPECT_FALSE(Blocked());
  EXPECT_EQ(placement->calls, (std::vector<std::string>{"request 2", "show 2", "request 2"}));
  EXPECT_EQ(raised, (std::vector<std::string>{"loaded 5", "loaded 2", "opened 2", "closed 2"}));

  // A load that fails ends the wait: later content is not shown unasked.
  raised.clear();
  placement->calls.clear();
  service.ShowPlacement(2, true);
  placement->Raise(placement->LoadFailed, 2);
  EXPECT_FALSE(Blocked());
  EXPECT_FALSE(service.PendingPlacement());
  placement->Raise(placement->Loaded, 2);
  EXPECT_EQ(placement->calls, std::vector<std::string>{"request 2"});
  EXPECT_EQ(raised, (std::vector<std::string>{"load failed 2", "loaded 2"}));

  // RequestAll asks each placement that is not ready once, with key 0.
  placement->calls.clear();
  other->ready = true;
  service.RequestAll();
  EXPECT_EQ(placement->calls, std::vector<std::string>{"request 0"});
  EXPECT_TRUE(other->calls.empty());
}

// The close is heard before the next request's answer, even one that comes at once, so a
// script waiting on the first event takes the close.
TEST_F(OfferwallServiceTest, TheCloseIsRaisedBeforeTheNextRequestAnswers) {
  auto placement = std::make_shared<FakePlacement>();
  placement->ready = true;
  OfferwallService& service = OfferwallService::Create({{9, placement}});
  Listen(service);
  service.ShowPlacement(9, true);
  placement->failsAtOnce = true;
  placement->Raise(placement->Opened, 9);
  placement->Raise(placement->Closed, 9);
  EXPECT_EQ(raised, (std::vector<std::string>{"opened 9", "closed 9", "load failed 9"}));
  EXPECT_EQ(placement->calls, (std::vector<std::string>{"show 9", "request 9"}));
  EXPECT_FALSE(Blocked());
}

// The scripts' three events follow the five: no content with every load failure (so a refused
// show gives it just before not shown), not shown with a show failure, dismissed with a close.
TEST_F(OfferwallServiceTest, TheScriptsEventsFollowTheFive) {
  auto placement = std::make_shared<FakePlacement>();
  OfferwallService& service = OfferwallService::Create({{9, placement}});
  std::vector<std::string> heard;
  auto add = [&heard](engine::Event<int>& event, std::string name) {
    event.Add(engine::Delegate<void(int)>([&heard, name](int key) { heard.push_back(name + " " + std::to_string(key)); }));
  };
  add(service.PlacementNotShown, "not shown");
  add(service.NoContent, "no content");
  add(service.ContentDismissed, "dismissed");
  struct Case {
    const char* what;
    bool ready;
    std::function<void()> then;
    std::vector<std::string> heard;
  };
  const Case cases[] = {
      {"no placement", false, [&] { service.ShowPlacement(12, false); }, {"no content 12", "not shown 12"}},
      {"load fails", false, [&] { service.ShowPlacement(9, false); placement->Raise(placement->LoadFailed, 9); },
       {"no content 9"}},
      {"show fails", true, [&] { service.ShowPlacement(9, false); placement->Raise(placement->ShowFailed, 9); },
       {"not shown 9"}},
      {"closed", true,
       [&] {
         service.ShowPlacement(9, false);
         placement->Raise(placement->Opened, 9);
         placement->Raise(placement->Closed, 9);
       },
       {"dismissed 9"}},
  };
  for (const Case& c : cases) {
    heard.clear();
    placement->ready = c.ready;
    c.then();
    EXPECT_EQ(heard, c.heard) << c.what;
  }
}

// A show without the blocker leaves another owner's blocker up.
TEST_F(OfferwallServiceTest, OnlyTheServicesOwnBlockerComesDown) {
  auto placement = std::make_shared<FakePlacement>();
  OfferwallService& service = OfferwallService::Create({{2, placement}});
  GameRules::ShowBusy();
  service.ShowPlacement(2, false);
  placement->Raise(placement->LoadFailed, 2);
  service.ShowPlacement(9, false);
  EXPECT_TRUE(Blocked());
  GameRules::HideBusy();
}

// Key 7 is limited by the profile's period: it is refreshed first, a negative limit never
// refuses, a refusal opens the limit message and fails the show both ways without a reward.
TEST_F(OfferwallServiceTest, KeySevenIsLimitedByTheProfilesPeriod) {
  auto video = std::make_shared<FakePlacement>();
  video->ready = true;
  OfferwallService& service = OfferwallService::Create({{7, video}, {8, video}});
  Listen(service);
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
    raised.clear();
    video->calls.clear();
    profile_->SetPeriodLimit(c.limit, false);
    profile_->SetPeriodCount(c.count, false);
    const int64_t gems = profile_->GetGems();
    service.ShowPlacement(OfferwallService::kLimitedVideo, true);
    const std::vector<std::string> shown = {"show 7"};
    EXPECT_EQ(video->calls, c.shows ? shown : std::vector<std::string>{})
        << c.limit << " " << c.count;
    EXPECT_EQ(services_->messages.size(), c.shows ? 0u : 1u) << "the limit message";
    const std::vector<std::string> refused = {"load failed 7", "show failed 7"};
    EXPECT_EQ(raised, c.shows ? std::vector<std::string>{} : refused);
    EXPECT_EQ(Blocked(), c.shows);
    EXPECT_EQ(profile_->GetGems(), gems) << "no reward";
    EXPECT_EQ(profile_->GetPeriodCount(), c.count) << "the period has not run out";
    EXPECT_TRUE(OfferwallService::CanShow(OfferwallService::kGemVideo)) << "only key 7 is limited";
    GameRules::HideBusy();
  }

  profile_->SetPeriodLimit(3, false);
  profile_->SetPeriodCount(3, false);
  GameData::SetClock(start + PlayerProfile::GetTuning().periodLength);
  EXPECT_TRUE(OfferwallService::CanShow(OfferwallService::kLimitedVideo)) << "a new period";
  EXPECT_EQ(profile_->GetPeriodCount(), 0);
  EXPECT_EQ(profile_->GetPeriodStart(), GameData::GetClock());
}

// Keys 7 to 9 are one video: 7 gives a gem and the reward message, 8 a gem alone, 9 the bonus;
// each gem counts into the period and adds a view time.
TEST_F(OfferwallServiceTest, TheVideoKeysGiveTheirRewards) {
  OfferwallService& service = OfferwallService::get_Instance();
  EXPECT_EQ(service.Find(7), service.Find(8));
  EXPECT_EQ(service.Find(8), service.Find(9));
  EXPECT_NE(service.Find(9), service.Find(10));
  EXPECT_EQ(service.Find(10), service.Find(11));
  const auto recorded = [](const char* key) { return JsonNode::ToInt(EventRecorder::Instance().BuildRecord()->Get(key)); };
  struct Case {
    int key;
    int gems, energy, messages, period, counterA, counterB;
  };
  const Case cases[] = {
      {7, 1, 0, 1, 1, 0, 1},
      {8, 1, 0, 0, 1, 0, 1},
      {9, 0, 1, 0, 0, 1, 0},
      {10, 0, 0, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    services_->messages.clear();
    profile_->SetEnergy(0);
    const int64_t gems = profile_->GetGems();
    const int32_t period = profile_->GetPeriodCount();
    const std::size_t views = profile_->GetVideoAdViews().size();
    const int a = recorded(EventRecorder::kCounterAKey), b = recorded(EventRecorder::kCounterBKey);
    service.OnRewardedClosed(c.key);
    EXPECT_EQ(profile_->GetGems(), gems + c.gems) << c.key;
    EXPECT_EQ(profile_->GetEnergy(), c.energy) << c.key;
    ASSERT_EQ(services_->messages.size(), static_cast<std::size_t>(c.messages)) << c.key;
    if (c.messages) {
      EXPECT_NE(services_->messages[0].second.find('1'), std::string::npos);
    }
    EXPECT_EQ(profile_->GetPeriodCount(), period + c.period) << c.key;
    EXPECT_EQ(recorded(EventRecorder::kCounterAKey), a + c.counterA) << c.key;
    EXPECT_EQ(recorded(EventRecorder::kCounterBKey), b + c.counterB) << c.key;
    EXPECT_EQ(profile_->GetVideoAdViews().size(), views + c.gems) << c.key;
  }
  EXPECT_EQ(service.Counts().gemVideos, 2);
  EXPECT_EQ(service.Counts().ticketVideos, 1);
  EXPECT_EQ(profile_->GetNamedValue(profile_value_names::kPeriodCount), std::to_string(profile_->GetPeriodCount()))
      << "the period's count is written at once";
}

TEST_F(OfferwallServiceTest, AThrowingListenerSparesTheOthers) {
  OfferwallService& service = OfferwallService::get_Instance();
  service.ShowFailed.Add(engine::Delegate<void(int)>([](int) { throw std::runtime_error("listener"); }));
  Listen(service);
  service.ShowPlacement(12, true);
  EXPECT_EQ(raised, (std::vector<std::string>{"load failed 12", "show failed 12"}));
  EXPECT_FALSE(Blocked());
}

TEST_F(OfferwallServiceTest, AReplacedServiceIsNoLongerReachedByItsPlacements) {
  auto placement = std::make_shared<FakePlacement>();
  OfferwallService::Create({{2, placement}});
  OfferwallService::Create({});
  EXPECT_TRUE(placement->Loaded.empty());
  EXPECT_TRUE(placement->Closed.empty());
  EXPECT_FALSE(OfferwallService::get_Instance().HasPlacement(2));
}

// A placement that never answers: a busy show fails once its time-out passes, so the blocker
// does not stay up; one that answers in time is left alone.
TEST_F(OfferwallServiceTest, ABusyShowThatHearsNothingFailsOnceAfterItsTimeOut) {
  auto clock = std::make_shared<engine::ManualClock>();
  engine::Time::SetClock(clock);
  auto silent = std::make_shared<FakePlacement>();
  auto answering = std::make_shared<FakePlacement>();
  OfferwallService& service = OfferwallService::Create({{2, silent}, {3, answering}});
  Listen(service);
  silent->ready = true;
  service.ShowPlacement(2, true);
  ASSERT_TRUE(Blocked());
  clock->Advance(OfferwallService::kDefaultShowTimeout - 0.5);
  service.CheckShowTimeout();
  EXPECT_TRUE(Blocked()) << "still within the time-out";
  EXPECT_TRUE(raised.empty());
  clock->Advance(1.0);
  service.CheckShowTimeout();
  EXPECT_FALSE(Blocked());
  EXPECT_EQ(raised, std::vector<std::string>{"show failed 2"});
  clock->Advance(100.0);
  service.CheckShowTimeout();
  EXPECT_EQ(raised.size(), 1u) << "the failure path once";

  raised.clear();
  service.SetShowTimeout(5.0);
  service.ShowPlacement(3, true);
  answering->Raise(answering->Loaded, 3);
  answering->Raise(answering->Opened, 3);
  answering->Raise(answering->Closed, 3);
  clock->Advance(10.0);
  service.CheckShowTimeout();
  EXPECT_EQ(raised, (std::vector<std::string>{"loaded 3", "opened 3", "closed 3"}));
  // A show without the blocker is not watched.
  raised.clear();
  service.ShowPlacement(2, false);
  clock->Advance(10.0);
  service.CheckShowTimeout();
  EXPECT_TRUE(raised.empty());
}

}  // namespace
}  // namespace riposte
