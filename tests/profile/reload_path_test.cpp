/*
 * Drives the profile reload from the game object down to the profile service, with the platform
 * replaced by closures. The main fixture stores the sign-in handler and the time-out of a running
 * wait in its members, so a test ends the wait by calling one of them, and a null member means the
 * wait has let go of it. RequestsSent on the service tells whether a load began and how often. The
 * later tests cover the service's loaded event: the load that is running answers inside its own
 * completion, while a start after it answers through the main thread queue, so those tests must
 * run the queue to see it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "content/items/shop_catalog.h"
#include "platform/engine/main_thread_queue.h"
#include "profile/game_data.h"
#include "profile/map_node.h"
#include "profile/player_profile.h"
#include "profile/profile_hosts.h"
#include "profile/profile_service.h"
#include "profile/progress_record.h"
#include "profile/reload_waiter.h"
#include "profile/setup_links.h"
#include "profile/timed_entry.h"
#include "tests/support/game_services_fake.h"
#include "tests/support/profile_files_fixture.h"
#include "tests/support/game_services_install.h"

namespace riposte {
namespace {

// Remembers the context's current key at each trigger.
class KeyWatchingServices : public testing::RecordingGameServices {
 public:
  std::vector<std::string> keysAtTrigger;
  bool FireTrigger(int kind) override {
    // The key is recorded before the base class handles the trigger. "none" stands for no context
    // at all, while a context with both key parts empty gives "|", so the two cases stay
    // distinguishable.
    keysAtTrigger.push_back(context ? context->entryKey.first + "|" + context->entryKey.second : "none");
    return RecordingGameServices::FireTrigger(kind);
  }
};

// Runs on the shipped definitions with a script context and a hand-driven reload wait. The tests
// move time themselves: nothing fires until they call signIn or timeOut.
class ReloadPathTest : public testing::ShippedDefinitionsTest {
 protected:
  void SetUp() override {
    ShippedDefinitionsTest::SetUp();
    services = std::make_shared<KeyWatchingServices>();
    services->context = std::make_shared<StageVariables>();
    InstallTestGameServices(services);

    // A host whose stop really stops: a stopped wait never times out later.
    ReloadWaiter::Host host;
    // Whether signIn is set mirrors the subscription: the waiter's unsubscribe clears it, which
    // lets tests check that no handler was left behind.
    host.subscribeSignIn = [this](ReloadWaiter::Callback h) { signIn = std::move(h); };
    host.unsubscribeSignIn = [this] { signIn = nullptr; };
    // The returned function is the waiter's means to stop the wait. It drops the stored time-out,
    // so an empty timeOut proves that the stop was called. The length passed in is ignored here.
    host.startWait = [this](float, std::function<void()> done) {
      timeOut = std::move(done);
      return std::function<void()>([this] { timeOut = nullptr; });
    };
    host.waitMilliseconds = [] { return 2000; };
    ProfileHosts::Modify([&](ProfileHosts& hosts) { hosts.reloadWait = host; });
  }
  void TearDown() override {
    // The host closures capture this fixture, and the hosts outlive it. They have to be dropped
    // here, or a later wait would write into a destroyed test.
    ProfileHosts::Modify([&](ProfileHosts& hosts) { hosts.reloadWait = {}; });
    ShippedDefinitionsTest::TearDown();
  }
  GameData& Start() { return StartGame(); }
  // Read through Instance() at each call, because ResetForTests starts the count again at zero.
  static int Requests() { return ProfileService::Instance().RequestsSent; }

  std::shared_ptr<KeyWatchingServices> services;
  ReloadWaiter::Callback signIn;
  std::function<void()> timeOut;
};

// A wait needs the settings switch together with either notifications or a pending platform. The
// rows give each of the two reasons alone, then neither, then both with the switch off. Without a
// wait the request goes out inside ReloadData itself.
TEST_F(ReloadPathTest, TheReloadWaitsForTheSignInOnlyWhenTheProfileAsks) {
  struct Case {
    bool settingsSwitch;
    bool notifications;
    bool platformPending;
    bool waits;
  };
  for (const Case& c : {Case{true, true, false, true}, Case{true, false, true, true},
                        Case{true, false, false, false}, Case{false, true, true, false}}) {
    GameData& data = Start();
    // Each row counts requests from zero; otherwise the load of the row before would be included.
    ProfileService::ResetForTests();
    auto& profile = *GameData::Profile();
    profile.SetSettingsSwitch(c.settingsSwitch);
    profile.SetNotificationsOn(c.notifications);
    profile.ResetNotificationPromptCount();
    services->platformPending = c.platformPending;
    data.ReloadData();
    EXPECT_EQ(data.GetReloadWaiter().IsRunning(), c.waits);
    EXPECT_EQ(Requests(), c.waits ? 0 : 1);
    // The pending flag belongs to the load and not to the wait, so it is still false while the
    // waiter runs and turns true once the request is sent.
    EXPECT_EQ(GameData::ReloadPending(), !c.waits);
    if (c.waits) {
      // Either end of the wait starts the load, exactly once.
      timeOut();
      EXPECT_EQ(Requests(), 1);
      EXPECT_TRUE(GameData::ReloadPending());
      EXPECT_FALSE(data.GetReloadWaiter().IsRunning());
    }
  }
}

// Both sign-in results start the same single load and differ only in their side effect, so the
// loop runs the same steps for true and false.
TEST_F(ReloadPathTest, ASignInResultEndsTheWaitOnceAndTheTimeOutNoLonger) {
  for (bool signedIn : {true, false}) {
    GameData& data = Start();
    ProfileService::ResetForTests();
    // The fake services live through both passes, so the synchronisation of the first pass must be
    // cleared before the second one is counted.
    services->milestoneSyncs.clear();
    GameData::Profile()->SetNotificationsOn(true);
    GameData::Profile()->ResetNotificationPromptCount();
    data.ReloadData();
    ASSERT_TRUE(data.GetReloadWaiter().IsRunning());
    // A copy is called because the waiter unsubscribes while it handles the result, which empties
    // signIn. Calling the member directly would destroy the function while it runs, and the
    // repeated call below would have nothing to call.
    ReloadWaiter::Callback handler = signIn;
    handler(signedIn);
    EXPECT_EQ(Requests(), 1);
    EXPECT_FALSE(timeOut) << "the time-out was stopped";
    EXPECT_FALSE(signIn) << "the handler left the event";
    // Signed in: the rules' synchronisation; not: one more notification prompt.
    EXPECT_EQ(services->milestoneSyncs.size(), signedIn ? 1u : 0u);
    EXPECT_EQ(GameData::Profile()->GetNotificationPrompts(), signedIn ? 0 : 1);
    // The waiter is idle by now, so this stands for an event that was already on its way when the
    // handler was removed.
    handler(signedIn);
    EXPECT_EQ(Requests(), 1) << "a late second result starts nothing";
  }
}

TEST_F(ReloadPathTest, AWaitOutlivedByItsGameObjectNeverCallsBack) {
  GameData& data = Start();
  GameData::Profile()->SetNotificationsOn(true);
  data.ReloadData();
  // Makes sure a wait is really running; otherwise the empty members after the reset would prove
  // nothing.
  ASSERT_TRUE(timeOut);
  // Drops the game object while its waiter still runs, so data is not used after this point.
  // Stopping must not count as a completion, hence zero requests below.
  GameData::Reset();
  EXPECT_FALSE(timeOut) << "the wait stopped with its object";
  EXPECT_FALSE(signIn);
  EXPECT_EQ(Requests(), 0);
}

// RestartLoad and the callback it is also offered as share one pending flag. The second call finds
// the flag set and sends nothing.
TEST_F(ReloadPathTest, RestartLoadRunsTheServiceOnceUntilTheFlagIsCleared) {
  GameData& data = Start();
  GameData::RestartLoad();
  GameData::RestartLoadCallback()();
  EXPECT_EQ(Requests(), 1);
  EXPECT_TRUE(ProfileService::Instance().Started);

  // StopScripts stops the runtime, clears the flag and cancels a running wait.
  GameData::Profile()->SetNotificationsOn(true);
  GameData::Profile()->ResetNotificationPromptCount();
  // Brings the request count back to zero, so that the checks after StopScripts see only what the
  // cancelled wait did.
  ProfileService::ResetForTests();
  data.ReloadData();
  ASSERT_TRUE(data.GetReloadWaiter().IsRunning());
  data.StopScripts();
  EXPECT_EQ(services->scriptStops, 1);
  EXPECT_FALSE(GameData::ReloadPending());
  EXPECT_FALSE(data.GetReloadWaiter().IsRunning());
  EXPECT_FALSE(timeOut);
  EXPECT_EQ(Requests(), 0);
  // With the flag cleared by StopScripts a restart is accepted again: the count goes from 0 to 1.
  GameData::RestartLoad();
  EXPECT_EQ(Requests(), 1);
}

// The product count of the full load is the yardstick: the catalogue is emptied and then filled by
// the single step, which must reach the same number.
TEST_F(ReloadPathTest, TheShopCatalogLoadsOnItsOwnAsInTheFullLoad) {
  GameData& data = Start();
  const std::size_t loaded = ShopCatalog::Instance().Products().size();
  // Without this an empty catalogue would pass by comparing 0 with 0.
  ASSERT_GT(loaded, 0u);
  ShopCatalog::ResetForTests();
  data.LoadShopCatalog();
  EXPECT_EQ(ShopCatalog::Instance().Products().size(), loaded);
}

TEST_F(ReloadPathTest, TriggersThatRunWithoutTheFightKeyGetItBack) {
  GameData& data = Start();
  services->context->entryKey = {"campaign", "first"};
  {
    // A scope guard: it empties both key parts when constructed and puts them back when the block
    // closes, so the inner braces decide when the key returns.
    GameData::ScriptKeySwap swap;
    EXPECT_TRUE(services->context->entryKey.first.empty());
    EXPECT_TRUE(services->context->entryKey.second.empty());
  }
  EXPECT_EQ(services->context->entryKey.first, "campaign");
  EXPECT_EQ(services->context->entryKey.second, "first");

  // The pending kind-9 fight at game entry: trigger 32 sees no key, the key comes back.
  services->stageTriggers = {32};
  GameData::Profile()->SetFightTag("campaign|ladder|l1");
  GameData::ResumePendingFight();
  // Exactly one trigger ran, and "|" shows that the context was there with both parts of its key
  // empty at that moment.
  ASSERT_EQ(services->keysAtTrigger, std::vector<std::string>{"|"});
  EXPECT_EQ(services->scriptRuns, 1);
  EXPECT_EQ(services->context->entryKey.first, "campaign");
  // Resuming consumes the tag, so the same fight is not resumed a second time.
  EXPECT_TRUE(GameData::Profile()->GetFightTag().empty());

  // The same around the rebuild of the second groups.
  data.RebuildSecondGroups(true, false);
  EXPECT_EQ(services->context->entryKey.second, "first");

  // Without a runtime nothing is swapped and nothing fails.
  services->context = nullptr;
  // Lives until the end of the test, so both its construction and its restoring destructor run
  // with no context.
  GameData::ScriptKeySwap none;
  EXPECT_EQ(GameData::GetScriptContext(), nullptr);
}

// A reward holder whose summary can be switched off, to reach the branch where a holder exists but
// returns null.
struct SummaryHolder : GameData::RewardHolder {
  RewardSummary summary;
  bool has = true;
  const RewardSummary* GetRewardSummary() const override { return has ? &summary : nullptr; }
};

// Walks the small static entry points of GameData one after another on a single started game. The
// steps share its state, so the order of the blocks matters.
TEST_F(ReloadPathTest, CountdownSourcesAndForwardersOfTheGameObject) {
  Start();
  ASSERT_EQ(TimedEntry::Instances().size(), 1u);
  TimedEntry* timed = TimedEntry::Instances()[0];
  auto setup = timed->GetLoadedFights().at(0);

  // No start time: elapsed -1 and the countdown shows 0.
  timed->UpdateAt(5000);
  EXPECT_EQ(GameData::TimedEntryCountdown(), 0);
  timed->Start(1000);
  struct Case {
    std::int64_t now;
    std::int64_t left;
  };
  // The countdown runs 86400 seconds from the start at 1000, so it ends at 87400: at 1600 there
  // are 87400 - 1600 = 85800 left. At the very second of the start it shows 0 and not the full
  // day, and after the end it stays at 0.
  for (const Case& c : {Case{1000, 0}, Case{1001, 86399}, Case{1600, 85800}, Case{87399, 1},
                        Case{87400, 0}, Case{90000, 0}}) {
    timed->UpdateAt(c.now);
    auto binding = std::make_shared<CountdownBinding>();
    // The binding overload writes into the holder and the plain one returns the number; both must
    // agree.
    GameData::TimedEntryCountdown(binding);
    EXPECT_EQ(binding->holder->remaining, c.left) << c.now;
    EXPECT_EQ(GameData::TimedEntryCountdown(), c.left) << c.now;
  }

  // A missing binding or holder is logged and nothing is written.
  GameData::DeadlineCountdown(nullptr);
  auto noHolder = std::make_shared<CountdownBinding>();
  noHolder->holder = nullptr;
  GameData::NamedTimeCountdown(noHolder);
  EXPECT_TRUE(log().Contains(engine::LogType::Error, "countdown"));
  auto named = std::make_shared<CountdownBinding>();
  // A value other than 0 is put in first, so the 0 expected below can only come from a write by
  // the countdown.
  named->holder->remaining = 9;
  named->text = "no such value";
  GameData::NamedTimeCountdown(named);
  EXPECT_EQ(named->holder->remaining, 0);
  auto item = std::make_shared<CountdownBinding>();
  item->holder->remaining = 9;
  GameData::ItemTimerCountdown(item);
  EXPECT_EQ(item->holder->remaining, 0) << "no item: 0";

  // A set-up added to a timed entry joins its list and the keyed set-ups, and is updated.
  auto added = std::make_shared<FightSetup>();
  added->id = "extra";
  timed->AddSetup(added, 1);
  const auto& fights = timed->GetLoadedFights();
  EXPECT_NE(std::find(fights.begin(), fights.end(), added), fights.end());
  const auto& keyed = GameData::Instance().Setups();
  EXPECT_NE(std::find(keyed.begin(), keyed.end(), added), keyed.end());

  // The set-up's own second-time write reaches its progress record; none without one.
  setup->SetRecordSecondTime(77);
  ASSERT_TRUE(GetSetupRecord(*setup));
  EXPECT_EQ(GetSetupRecord(*setup)->GetSecondTime(), 77);
  // This set-up has no progress record, so the write has no target and must pass without effect.
  added->SetRecordSecondTime(78);

  GameData::ApplyRuleAction(5);
  EXPECT_EQ(services->milestoneSyncs, std::vector<std::int32_t>{5});
  // The second call finds the service already asked, and the request count stays at 1.
  GameData::ReloadProfileService();
  GameData::ReloadProfileService();
  EXPECT_EQ(Requests(), 1);

  SummaryHolder holder;
  holder.summary.money = 10;
  const std::int64_t coins = GameData::Profile()->GetCoins();
  // The result tells whether a level was raised and not whether something was credited, so it is
  // false although the 10 coins arrive.
  EXPECT_FALSE(GameData::ApplyRewardOf(&holder)) << "coins alone raise no level";
  EXPECT_EQ(GameData::Profile()->GetCoins(), coins + 10);
  holder.has = false;
  EXPECT_FALSE(GameData::ApplyRewardOf(&holder));
  EXPECT_FALSE(GameData::ApplyRewardOf(nullptr));
  // Neither the holder without a summary nor the null holder changed the balance.
  EXPECT_EQ(GameData::Profile()->GetCoins(), coins + 10);
}

// Each named callback of the loaded event counts its answers.
class LoadedCounts {
 public:
  void Listen(const std::string& name) {
    // The listener captures this, so the counter object has to live as long as the service may
    // still raise the event.
    ProfileService::Instance().AddLoaded(name, [this, name] { ++counts_[name]; });
  }
  // Looks the name up without inserting it, so a callback that was never heard reads as 0.
  int operator[](const std::string& name) const {
    auto it = counts_.find(name);
    return it == counts_.end() ? 0 : it->second;
  }

 private:
  std::map<std::string, int> counts_;
};

// Tests the service alone, without a game object. The loaded counters are a member, so they live
// through the whole test body.
class ProfileServiceStartTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The queue is shared by the whole process; an answer left over from another test would
    // otherwise run inside this one.
    engine::MainThreadQueue::Clear();
  }
  void TearDown() override {
    engine::MainThreadQueue::Clear();
  }
  static ProfileService& Service() { return ProfileService::Instance(); }
  // A settings request that stays open until the test answers it.
  void HoldRequests() {
    ProfileHosts::Modify([&](ProfileHosts& hosts) {
      // Keeps the completion and does not call it, which leaves the service in its loading state
      // for as long as a test needs.
      hosts.settingsRequester = [this](ProfileService::Callback done) { answer = std::move(done); };
    });
  }
  ProfileService::Callback answer;
  LoadedCounts loaded;
};

// Every way of asking during a running request joins it: listeners added before and after the
// first start and a direct Request callback are all answered by the one completion.
TEST_F(ProfileServiceStartTest, StartsWhileTheRequestRunsJoinItAndAreAnsweredOnce) {
  HoldRequests();
  loaded.Listen("first");
  Service().Start();
  EXPECT_TRUE(Service().IsLoading());
  loaded.Listen("second");
  Service().Start();
  Service().Start();
  int direct = 0;
  Service().Request([&direct] { ++direct; });
  EXPECT_EQ(Service().RequestsSent, 1);
  EXPECT_EQ(loaded["first"], 0);

  ASSERT_TRUE(answer);
  ProfileService::Callback done = answer;
  done();
  EXPECT_EQ(loaded["first"], 1);
  EXPECT_EQ(loaded["second"], 1);
  EXPECT_EQ(direct, 1);
  EXPECT_FALSE(Service().IsLoading());
  EXPECT_TRUE(Service().HasLoaded());
  EXPECT_FALSE(Service().FirstLoad);

  // A requester that answers twice is heard once; the joined starts queue nothing.
  done();
  // Running the queue would expose a deferred answer that one of the joined starts had left
  // behind.
  engine::MainThreadQueue::RunAll();
  EXPECT_EQ(loaded["first"], 1);
  EXPECT_EQ(loaded["second"], 1);
  EXPECT_EQ(direct, 1);
}

// The first load raises its event inside Start, since nothing delays it. Once loaded, a start only
// queues the raise, so a caller never gets its listener run in the middle of its own call.
TEST_F(ProfileServiceStartTest, AStartAfterTheLoadIsAnsweredOnTheNextFrameNotInsideTheCall) {
  loaded.Listen("pipeline");
  Service().Start();
  ASSERT_EQ(loaded["pipeline"], 1) << "without a settings address the first load ends at once";

  Service().Start();
  EXPECT_EQ(loaded["pipeline"], 1);
  engine::MainThreadQueue::RunAll();
  EXPECT_EQ(loaded["pipeline"], 2);

  // Two starts in one frame: one answer.
  Service().Start();
  Service().Start();
  engine::MainThreadQueue::RunAll();
  // The second run would deliver a further raise if the two starts had queued one each. The count
  // goes from 2 to 3 only.
  engine::MainThreadQueue::RunAll();
  EXPECT_EQ(loaded["pipeline"], 3);
  EXPECT_EQ(Service().RequestsSent, 1);

  // A listener that leaves before the frame hears nothing; one that came in time does.
  Service().Start();
  // Listeners are looked up when the queued raise runs and not when it is queued, so leaving and
  // joining still take effect before the frame.
  Service().RemoveLoaded("pipeline");
  loaded.Listen("late");
  engine::MainThreadQueue::RunAll();
  EXPECT_EQ(loaded["pipeline"], 3);
  EXPECT_EQ(loaded["late"], 1);

  // A raise queued for a service that is gone does nothing.
  Service().Start();
  // The queued raise belongs to the old service and must not reach listeners of the one that takes
  // its place.
  ProfileService::ResetForTests();
  loaded.Listen("new service");
  engine::MainThreadQueue::RunAll();
  EXPECT_EQ(loaded["new service"], 0);
  EXPECT_EQ(loaded["late"], 1);
}

// The requester may hold its completion longer than the service lives. Calling it then must
// neither touch the old service nor notify a listener.
TEST_F(ProfileServiceStartTest, AnAnswerAfterTheServiceIsGoneIsDropped) {
  HoldRequests();
  loaded.Listen("pipeline");
  Service().Start();
  ProfileService::Callback done = answer;
  ProfileService::ResetForTests();
  done();
  EXPECT_EQ(loaded["pipeline"], 0);
}

// The service outlives the game object, so its loaded state decides how a reload is answered: at
// once for the first one, on the next frame for those after a restart.
TEST_F(ReloadPathTest, ARebuiltGameObjectsReloadReachesTheLoadedEventAgain) {
  engine::MainThreadQueue::Clear();
  GameData& data = Start();
  LoadedCounts loaded;
  loaded.Listen("pipeline");
  data.ReloadData();
  EXPECT_EQ(loaded["pipeline"], 1);

  // A restart rebuilds the game object; the service it asks stays.
  GameData& again = Start();
  again.ReloadData();
  EXPECT_EQ(loaded["pipeline"], 1);
  engine::MainThreadQueue::RunAll();
  EXPECT_EQ(loaded["pipeline"], 2);

  // The same through the sign-in wait: its end starts the load once.
  GameData& third = Start();
  GameData::Profile()->SetNotificationsOn(true);
  GameData::Profile()->ResetNotificationPromptCount();
  third.ReloadData();
  ASSERT_TRUE(timeOut);
  timeOut();
  engine::MainThreadQueue::RunAll();
  engine::MainThreadQueue::RunAll();
  EXPECT_EQ(loaded["pipeline"], 3);
  // Three reloads and three answers came from one request, because the service was never reset in
  // between.
  EXPECT_EQ(Requests(), 1);
  engine::MainThreadQueue::Clear();
}

}  // namespace
}  // namespace riposte
