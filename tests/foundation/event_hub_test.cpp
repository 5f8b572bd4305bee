/*
 * Tests EventHub, a hub that outlives scene changes, keeps a clock set from a server or the
 * device, and sends a tick event when more than a second has passed. Creating it asks the current
 * ServiceContext for the time; an answer sets the clock, a failure falls back to the device clock,
 * and until then it counts as syncing. ScriptedContext holds the callbacks so that a test picks
 * the moment of the answer. The current context and device clock are global: they are set before
 * the hub is first used and put back in TearDown.
 */
#include "foundation/event_hub.h"

#include <gtest/gtest.h>

#include <limits>

#include <string>
#include <vector>

#include "foundation/internal/time_utils.h"
#include "platform/engine/device_clock.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene_manager.h"
#include "platform/engine/time.h"
#include "support/engine_fixture.h"

namespace riposte {
namespace {

using engine::LogType;

// A service context whose server-time requests wait until the test answers them.
class ScriptedContext : public ServiceContext {
 public:
  // Keeps one pair of callbacks; a second request before an answer replaces the first.
  void RequestServerTime(TimeCallback onTime, ErrorCallback onError) override {
    ++requests;
    on_time = std::move(onTime);
    on_error = std::move(onError);
  }
  // The slot is emptied before the callback runs, so a request made from inside it can store a new
  // callback that survives.
  void Answer(int64_t millis) { std::exchange(on_time, nullptr)(millis); }
  void Fail(const std::string& message) { std::exchange(on_error, nullptr)(message); }

  int requests = 0;
  TimeCallback on_time;
  ErrorCallback on_error;
};

class EventHubTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // 1,000,000 seconds with a two-hour offset: mixing up local and universal time shows as a
    // difference of 7,200 seconds.
    engine::DeviceClock::SetFixedUtcTicks(TimeUtils::FromUnixSecondsUtc(1'000'000).Ticks());
    engine::DeviceClock::SetFixedOffsetSeconds(7200);
    engine::Time::set_maximumDeltaTime(10.0f);  // long frames stay long
    Frame();
    auto host = engine::GameObject::Create("services");
    context_ = host->AddComponent<ScriptedContext>();
    ServiceContext::SetCurrent(context_);
  }
  void TearDown() override {
    ServiceContext::SetCurrent(nullptr);
    engine::DeviceClock::UseSystem();
    EngineTest::TearDown();
  }

  // Counts key-0 ticks and keeps the DateTime each one carried.
  void ListenForTicks() {
    EventHub::Instance()->AddListener(EventHub::kTickKey,
                                      EventBehaviour::Listener(this, [this](HubEvent& e) {
                                        ticks_.push_back(std::any_cast<DateTime>(e.data()));
                                      }));
  }

  engine::Ref<ScriptedContext> context_;
  std::vector<DateTime> ticks_;
};

TEST_F(EventHubTest, CreationRequestsTheServerTimeAndFramesRunBeforeItIsKnown) {
  auto hub = EventHub::Instance();
  EXPECT_EQ(context_->requests, 1);
  EXPECT_TRUE(EventHub::IsSyncing());
  EXPECT_FALSE(EventHub::IsTimeKnown());
  EXPECT_EQ(hub->DeltaTime(), 0.01f);
  EXPECT_EQ(hub->gameObject()->scene().name(), "DontDestroyOnLoad");
  int frames = 0;
  hub->FrameUpdate().Add(this, [&](float) { ++frames; });
  ListenForTicks();
  Frames(200, 0.05);  // ten seconds
  EXPECT_EQ(frames, 200);
  // Frame callbacks run regardless, but ticks wait for a known time.
  EXPECT_TRUE(ticks_.empty());
  EXPECT_FLOAT_EQ(hub->DeltaTime(), 0.05f);
}

TEST_F(EventHubTest, ServerTimeSetsTheClockWhichRunsOnWithUnscaledTime) {
  EventHub::Instance();
  context_->Answer(60'000);
  EXPECT_TRUE(EventHub::IsServerTime());
  EXPECT_TRUE(EventHub::SyncSucceeded());
  EXPECT_TRUE(EventHub::HasServerTime());
  EXPECT_FALSE(EventHub::IsSyncing());
  EXPECT_EQ(EventHub::ClockNow(), DateTime(1970, 1, 1, 0, 1, 0, 0, DateTimeKind::Utc));
  EXPECT_EQ(EventHub::ClockNow().Kind(), DateTimeKind::Utc);
  EXPECT_EQ(EventHub::Now(), 60);
  EXPECT_EQ(EventHub::NowMillis(), 60'000);
  engine::Time::set_timeScale(0.0f);  // the clock does not care
  // Adds 2.5 s, so the clock stands at 62.5 s and Now drops the fraction.
  Frames(5, 0.5);
  EXPECT_EQ(EventHub::Now(), 62);
  // 00:01 universal plus the two-hour offset is 02:01.
  EXPECT_EQ(EventHub::ClockNowLocal().Hour(), 2);
}

TEST_F(EventHubTest, SecondsEntrySetsTheSameClock) {
  EventHub::Instance()->OnServerTimeSeconds(60);
  EXPECT_EQ(EventHub::ClockNow(), DateTime(1970, 1, 1, 0, 1, 0, 0, DateTimeKind::Utc));
}

// Before any answer (headless, no game server) the clock reads the device clock, never an
// unset one: saved times are real times.
TEST_F(EventHubTest, AClockNoServerAnsweredYetReadsTheDeviceClock) {
  EventHub::Instance();
  EXPECT_FALSE(EventHub::IsTimeKnown());
  EXPECT_EQ(EventHub::Now(), 1'000'000);
  EXPECT_EQ(EventHub::NowMillis(), 1'000'000'000);
}

TEST_F(EventHubTest, FailedRequestFallsBackToTheDeviceClockInUniversalUnits) {
  EventHub::Instance();
  context_->Fail("no network");
  EXPECT_TRUE(EventHub::IsLocalTime());
  EXPECT_FALSE(EventHub::SyncSucceeded());
  EXPECT_FALSE(EventHub::HasServerTime());
  EXPECT_TRUE(log().Contains(LogType::Error, "no network"));
  // The fallback clock holds local time, so Now has to convert it; the unconverted value would be
  // 1,007,200.
  EXPECT_EQ(EventHub::ClockNow().Kind(), DateTimeKind::Local);
  EXPECT_EQ(EventHub::Now(), 1'000'000);
  // Universal milliseconds too, not shifted by the device's two-hour offset.
  EXPECT_EQ(EventHub::NowMillis(), 1'000'000'000);
}

// A server time that is no date ends the sync through its failure path, once.
TEST_F(EventHubTest, AServerTimeOutOfRangeFailsTheSync) {
  // The first two overflow when turned into ticks, 10,000 per millisecond. The third gives about
  // 2.5 * 10^18, which fits 64 bits, so the calendar range has to refuse it.
  for (int64_t millis : {std::numeric_limits<int64_t>::max(), std::numeric_limits<int64_t>::min(),
                         int64_t{253'402'300'800'000}}) {  // the first millisecond of year 10000
    int synced = 0;
    int failed = 0;
    EventHub::Instance()->StartSync([&] { ++synced; }, [&] { ++failed; });
    ASSERT_TRUE(EventHub::IsSyncing());
    context_->Answer(millis);
    EXPECT_FALSE(EventHub::IsSyncing()) << millis;
    EXPECT_FALSE(EventHub::HasServerTime()) << millis;
    EXPECT_EQ(synced, 0) << millis;
    EXPECT_EQ(failed, 1) << millis;
    EXPECT_TRUE(log().Contains(LogType::Error, "out of range")) << millis;
  }
  // Seconds have to be scaled up as well, so the entry that takes them must refuse an overflowing
  // value too.
  EventHub::Instance()->OnServerTimeSeconds(std::numeric_limits<int64_t>::max());
  EXPECT_FALSE(EventHub::HasServerTime());
}

TEST_F(EventHubTest, TickNeedsMoreThanOneSecondSinceTheLastOne) {
  auto hub = EventHub::Instance();
  ListenForTicks();
  context_->Answer(0);
  // Bring the unscaled time to a known tick: frames until the first tick.
  while (ticks_.empty()) Frame(0.1);
  // The loop above ends on a tick, which gives the following frame lengths an exact starting
  // point.
  const float first = engine::Time::unscaledTime();
  ticks_.clear();
  Frame(0.99);
  EXPECT_TRUE(ticks_.empty()) << engine::Time::unscaledTime() - first;
  Frame(0.02);  // 1.01 s after the tick
  ASSERT_EQ(ticks_.size(), 1u);
  // The tick carries the clock's time at its own frame.
  EXPECT_EQ(ticks_[0], EventHub::ClockNow());
  Frame(0.5);
  Frame(0.5);  // exactly 1.0 s: not more than one second
  EXPECT_EQ(ticks_.size(), 1u);
  Frame(0.01);
  EXPECT_EQ(ticks_.size(), 2u);
  Frame(5.0);  // a long frame gives one tick, no catching up
  EXPECT_EQ(ticks_.size(), 3u);
}

TEST_F(EventHubTest, SyncCallbacksRunOnceAndTheOtherStaysUntilReplaced) {
  auto hub = EventHub::Instance();
  context_->Answer(1000);
  int synced = 0, failed = 0;
  hub->StartSync(nullptr, [&] { ++failed; });
  context_->Answer(2000);  // no success callback: the failure one stays registered
  EXPECT_EQ(hub->TimeSyncFailed().Count(), 1u);
  // Runs the leftover callback directly; running it also unregisters it.
  hub->OnSyncFailed();
  EXPECT_EQ(failed, 1);
  EXPECT_EQ(hub->TimeSyncFailed().Count(), 0u);

  hub->StartSync([&] { ++synced; }, [&] { ++failed; });
  context_->Answer(3000);
  EXPECT_EQ(synced, 1);
  // With both callbacks given, success runs its own and drops the failure one.
  EXPECT_EQ(hub->TimeSyncFailed().Count(), 0u);
  hub->OnServerTimeMillis(4000);  // a late second answer sets the clock again, calls nothing
  EXPECT_EQ(synced, 1);
  EXPECT_EQ(EventHub::NowMillis(), 4000);
}

TEST_F(EventHubTest, CreateOnAnExistingHubResetsWithoutTouchingTheClock) {
  EventHub::Instance();
  context_->Answer(5000);
  // The sync flags are cleared and offline is set, yet the clock source stays, so IsServerTime and
  // HasServerTime disagree from here on.
  auto again = EventHub::Create(true);
  EXPECT_EQ(context_->requests, 1);  // offline: no request
  EXPECT_TRUE(again->offline());
  EXPECT_FALSE(EventHub::SyncSucceeded());
  EXPECT_FALSE(EventHub::HasServerTime());
  EXPECT_TRUE(EventHub::IsServerTime());  // the old clock keeps running
  again->OnApplicationPause(false);       // offline: no request on resume either
  EXPECT_EQ(context_->requests, 1);
  // Passing false ends offline mode, so this call sends a request, and so does the later pause and
  // resume.
  again->Resync(false);
  EXPECT_EQ(context_->requests, 2);
  again->OnApplicationPause(true);
  again->OnApplicationPause(false);
  EXPECT_EQ(context_->requests, 3);
}

TEST_F(EventHubTest, NoContextLeavesTheRequestOutstanding) {
  ServiceContext::SetCurrent(nullptr);
  EventHub::Instance();
  // Five seconds pass without a timeout: with no context, nothing answers or fails the request.
  Frames(50, 0.1);
  EXPECT_TRUE(EventHub::IsSyncing());
  EXPECT_FALSE(EventHub::IsTimeKnown());
}

TEST_F(EventHubTest, ADestroyedHubIsReplacedByAFreshOne) {
  auto hub = EventHub::Instance();
  context_->Answer(0);
  ListenForTicks();
  engine::Object::Destroy(hub->gameObject());
  // Destroy is deferred, so a frame has to pass before the reference turns false.
  Frame();
  EXPECT_FALSE(hub);
  auto fresh = EventHub::Instance();
  ASSERT_TRUE(fresh);
  // Clock source and listeners do not pass from the old hub to the new one.
  EXPECT_EQ(fresh->ClockSource(), EventHub::kUnset);
  EXPECT_FALSE(fresh->HasKey(EventHub::kTickKey));
}

TEST_F(EventHubTest, AnswerForADestroyedHubIsDropped) {
  auto hub = EventHub::Instance();
  // Takes effect at once, while the context still holds the callbacks made for this hub, so the
  // answer has to detect that the hub is gone.
  engine::Object::DestroyImmediate(hub->gameObject());
  context_->Answer(1000);  // must not touch the dead hub
  EXPECT_EQ(EventHub::Instance()->ClockSource(), EventHub::kUnset);
}

TEST_F(EventHubTest, QueuedRoutinesStartWithTheContext) {
  auto host = engine::GameObject::Create("late services");
  auto context = host->AddComponent<ScriptedContext>();
  std::vector<int> order;
  // The lambda must outlive the routines: a coroutine reaches captures through the lambda object,
  // while the parameter n is copied into its frame.
  auto step = [&order](int n) -> engine::Routine {
    order.push_back(n);
    co_return;
  };
  context->Queue(step(1));
  context->Queue(step(2));
  EXPECT_EQ(context->QueuedCount(), 2u);
  // Queued routines wait for a frame of the context and then start in the order they were queued.
  Frame();
  EXPECT_EQ(order, (std::vector<int>{1, 2}));
  EXPECT_EQ(context->QueuedCount(), 0u);
}

}  // namespace
}  // namespace riposte

namespace riposte {
namespace {

class OnlineCheckTest : public engine::testing::EngineTest {
 protected:
  void TearDown() override {
    // The online state is global; without the reset, a probe set by one test would still be in
    // place for the next.
    EventHub::ResetOnlineCheckForTests();
    EngineTest::TearDown();
  }
};

TEST_F(OnlineCheckTest, TheFirstAnswerCallsBackOnceAndWithoutAProbeTheDeviceIsOffline) {
  std::vector<std::string> calls;
  const auto check = [&calls]() {
    EventHub::StartOnlineCheck([&calls]() { calls.push_back("online"); }, [&calls]() { calls.push_back("offline"); });
  };
  // With no probe set, the offline callback runs within the call itself.
  check();
  EXPECT_EQ(calls, (std::vector<std::string>{"offline"}));
  EXPECT_FALSE(EventHub::IsOnline());

  std::vector<std::function<void(bool)>> pending;
  // Stores the answer functions so the test decides when, and how often, they are called.
  EventHub::SetOnlineProbe([&pending](std::function<void(bool)> answer) { pending.push_back(std::move(answer)); });
  check();
  ASSERT_EQ(pending.size(), 1u);
  EXPECT_EQ(calls.size(), 1u);  // nothing before the answer
  pending[0](true);
  // Neither the recorded calls nor IsOnline may change here, although this answer contradicts the
  // first.
  pending[0](false);  // a second answer is ignored
  EXPECT_EQ(calls, (std::vector<std::string>{"offline", "online"}));
  EXPECT_TRUE(EventHub::IsOnline());
}

}  // namespace
}  // namespace riposte
