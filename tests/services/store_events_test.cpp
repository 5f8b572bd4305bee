/*
 * Drives the plain, Apple, Google and simulated store adapters and checks which events they raise,
 * in what order, and what reaches the package behind them. Most tests hold the package's
 * initialisation, so the test decides when and how it is answered; they subscribe lambdas that
 * append to a local list and compare that list whole, so that an unwanted event fails as well. The
 * simulated store is built without a package, and its tests run engine frames and game time
 * instead. The second namespace block reuses the same fixture and adds a helper that turns the
 * events into text lines.
 */
#include "services/internal/store_events.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "foundation/job_runner.h"
#include "platform/engine/store_package.h"
#include "platform/engine/time.h"
#include "services/internal/apple_store.h"
#include "services/internal/google_store.h"
#include "services/internal/simulated_store.h"
#include "support/engine_fixture.h"

namespace riposte {
namespace {

using engine::LogType;
using engine::StorePackage;
using engine::StoreProductDefinition;

// Keeps every initialisation result the store's own step sees.
class RecordingStore : public StoreAdapter {
 public:
  using StoreAdapter::StoreAdapter;
  // One entry per result in the order of arrival, so a repeated or swapped answer can be told from
  // a single one.
  std::vector<bool> results;

 protected:
  // Only records the result; the base step is not called from here.
  void OnInitializeResult(bool success) override { results.push_back(success); }
};

// Gives each test a package whose initialisation is held: a store built on package_ stays
// uninitialised until the test calls CompleteInitialization. Tests that want an immediate answer
// build a package of their own.
class StoreEventsTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    package_.SetHoldInitialization(true);
  }
  void TearDown() override {
    // The time scale is static, so a test that stops game time and then leaves early on a failed
    // assertion would pass the stop on to later tests.
    engine::Time::set_timeScale(1.0f);
    EngineTest::TearDown();
  }
  // Returns only the plain log lines, oldest first. Errors are left out, so a test can compare the
  // result whole even when an error was logged beside them.
  std::vector<std::string> Infos() {
    std::vector<std::string> lines;
    for (const auto& entry : log().entries()) {
      if (entry.type == LogType::Log) lines.push_back(entry.message);
    }
    return lines;
  }

  // Stores are given its address. As a fixture member it outlives the stores local to a test body.
  StorePackage package_;
};

TEST_F(StoreEventsTest, InitialisationGivesOneTrueResultAndALaterFailureKeepsTheState) {
  RecordingStore store({{"gems", 0}}, &package_);
  EXPECT_FALSE(store.IsInitialized());
  package_.CompleteInitialization(true);
  EXPECT_EQ(store.results, (std::vector<bool>{true}));
  EXPECT_TRUE(store.IsInitialized());
  // A second answer still reaches the step, as the false in the list shows, but it does not take
  // back the readiness gained before. The 3 is the reason, which turns up in the error text.
  package_.CompleteInitialization(false, 3);
  EXPECT_EQ(store.results, (std::vector<bool>{true, false}));
  EXPECT_TRUE(store.IsInitialized());
  EXPECT_TRUE(log().Contains(LogType::Error, "reason 3"));
}

TEST_F(StoreEventsTest, AFreshStoreOnlyLogsItsFetchAndRestoreAnswers) {
  AppleStore store({}, &package_);
  // Drops whatever the construction logged, because the list below is compared whole.
  log().Clear();
  store.OnProductsFetched();
  store.OnRestoreResult(true);
  store.OnRestoreResult(false);
  EXPECT_EQ(Infos(), (std::vector<std::string>{"Store: products fetched", "Store: purchases restored",
                                               "Store: restoring purchases failed"}));
}

TEST_F(StoreEventsTest, ARestoreAnswerRaisesExactlyOneOfItsTwoEvents) {
  AppleStore store({}, &package_);
  std::vector<std::string> heard;
  store.RestoreSucceeded.Add(this, [&] { heard.push_back("ok"); });
  store.RestoreFailed.Add(this, [&] { heard.push_back("failed"); });
  // One success and one failure must leave two entries. A call that raised both events would make
  // the list longer.
  store.OnRestoreResult(true);
  store.OnRestoreResult(false);
  EXPECT_EQ(heard, (std::vector<std::string>{"ok", "failed"}));
}

TEST_F(StoreEventsTest, FetchingProductsAnswersThroughReadinessNotices) {
  StoreAdapter store({{"gems", 0}}, &package_);
  std::vector<int> failed;
  int fetched = 0;
  store.ProductsFetchFailed.Add(this, [&](int reason) { failed.push_back(reason); });
  store.ProductsFetched.Add(this, [&] { ++fetched; });
  // The package has not answered yet, so the fetch fails inside the call with reason 0 and
  // ProductsFetched stays silent.
  store.FetchProducts({"gems"});
  EXPECT_EQ(failed, (std::vector<int>{0}));
  EXPECT_EQ(fetched, 0);
  EXPECT_TRUE(log().Contains(LogType::Log, "Store: not ready, reason 0"));
  package_.CompleteInitialization(true);
  // Now that the package is ready, and does not hold its answers, the same ask succeeds inside the
  // call. The failure count stays at the one from before.
  store.FetchProducts({"gems"});
  EXPECT_EQ(fetched, 1);
  EXPECT_EQ(failed.size(), 1u);
}

TEST_F(StoreEventsTest, NonConsumablesAreAnyProductNotOfTheConsumableType) {
  struct Case {
    std::vector<int> types;
    bool initialise;
    bool expected;
  };
  // Type 0 is the consumable one. In {0, 2} the 2 is enough for true, {0, 0} has nothing but
  // consumables, and an empty list has no product to find. The last case has two matching types
  // but is never initialised, so the answer is still false.
  const Case cases[] = {
      {{0, 0}, true, false}, {{0, 2}, true, true}, {{1}, true, true}, {{}, true, false},
      {{1, 2}, false, false},  // not ready: no catalogue
  };
  for (const Case& c : cases) {
    // A package of its own for each case, since one completed for an earlier case would no longer
    // be held.
    StorePackage package;
    package.SetHoldInitialization(true);
    std::vector<StoreProductDefinition> definitions;
    // The size is read before the push, so the ids run p0, p1 and so on without repeats.
    for (int type : c.types) definitions.push_back({"p" + std::to_string(definitions.size()), type});
    StoreAdapter store(definitions, &package);
    if (c.initialise) package.CompleteInitialization(true);
    EXPECT_EQ(store.HasNonConsumables(), c.expected) << c.types.size() << " products";
  }
}

TEST_F(StoreEventsTest, APurchaseBeforeInitialisationFailsWithReasonZeroAndAsksNothing) {
  StoreAdapter store({{"gems", 0}}, &package_);
  std::vector<std::pair<std::string, int>> failed;
  int started = 0;
  store.PurchaseFailed.Add(this, [&](const std::string& id, int reason) { failed.emplace_back(id, reason); });
  store.PurchaseStarted.Add(this, [&](const std::string&) { ++started; });
  // Cleared after the construction, so the empty Infos() at the end speaks for the purchase alone.
  log().Clear();
  store.Purchase("gems");
  EXPECT_EQ(failed, (std::vector<std::pair<std::string, int>>{{"gems", 0}}));
  EXPECT_EQ(started, 0);
  EXPECT_TRUE(package_.PurchaseRequests().empty());
  EXPECT_TRUE(Infos().empty());
}

TEST_F(StoreEventsTest, APurchaseIsStartedBeforeThePackageIsAsked) {
  StoreAdapter store({{"gems", 0}}, &package_);
  package_.CompleteInitialization(true);
  std::vector<size_t> requestsWhenStarted;
  store.PurchaseStarted.Add(this, [&](const std::string&) {
    // Reads the request count from inside the handler. A 0 here followed by one request after the
    // call proves that the event comes first and the request second.
    requestsWhenStarted.push_back(package_.PurchaseRequests().size());
  });
  store.Purchase("gems");
  EXPECT_EQ(requestsWhenStarted, (std::vector<size_t>{0}));
  EXPECT_EQ(package_.PurchaseRequests(), (std::vector<std::string>{"gems"}));
}

TEST_F(StoreEventsTest, TheAppleStoreListensForDeferredPurchasesOnlyAfterASuccess) {
  AppleStore store({{"pass", 1}}, &package_);
  std::vector<std::string> deferred;
  store.PurchaseDeferred.Add(this, [&](const std::string& id) { deferred.push_back(id); });
  // A failed answer must not install the listener. The success that follows on the same store
  // does, so a failure does not rule out a later start.
  package_.CompleteInitialization(false, 1);
  EXPECT_FALSE(package_.Apple().HasDeferredListener());
  package_.CompleteInitialization(true);
  ASSERT_TRUE(package_.Apple().HasDeferredListener());
  // The package defers its own product object, while the event carries only the id.
  EXPECT_TRUE(package_.Apple().DeferPurchase(*package_.Find("pass")));
  EXPECT_EQ(deferred, (std::vector<std::string>{"pass"}));
}

TEST_F(StoreEventsTest, ThePackageAnsweringAtOnceStillReachesTheAppleStep) {
  StorePackage package;  // not held: it answers inside the store's construction
  // In C++ a virtual call made while a base constructor runs does not reach the derived override,
  // so an answer arriving during construction could miss the Apple step. The listener being there
  // shows that the step ran.
  AppleStore store({}, &package);
  EXPECT_TRUE(package.Apple().HasDeferredListener());
  EXPECT_TRUE(store.CanMakePayments());
}

// A store without a restore operation answers a restore at once: its purchases came back when
// it started, or it cannot restore at all before it has.
TEST_F(StoreEventsTest, APlainStoreAnswersARestoreAtOnce) {
  // The uninitialised round goes first because both rounds share package_, and nothing in the loop
  // holds it again once it was completed.
  for (const bool initialised : {false, true}) {
    RecordingStore store({{"gems", 0}}, &package_);
    if (initialised) package_.CompleteInitialization(true);
    std::vector<std::string> heard;
    store.RestoreSucceeded.Add(this, [&] { heard.push_back("ok"); });
    store.RestoreFailed.Add(this, [&] { heard.push_back("failed"); });
    store.Restore();
    EXPECT_EQ(heard, (std::vector<std::string>{initialised ? "ok" : "failed"})) << initialised;
  }
}

// Before initialisation nothing reaches the extensions, but a restore still answers once,
// failed, as the plain store does: a caller waiting on it is never left waiting.
TEST_F(StoreEventsTest, AppleOperationsBeforeInitialisationDoNothingButARestoreAnswersFailed) {
  AppleStore store({}, &package_);
  std::vector<std::string> heard;
  store.RestoreSucceeded.Add(this, [&] { heard.push_back("ok"); });
  store.RestoreFailed.Add(this, [&] { heard.push_back("failed"); });
  store.Restore();
  // The setting is dropped rather than kept for later: both the package's flag and the store's
  // getter still read false below.
  store.SetAskToBuySimulation(true);
  EXPECT_EQ(package_.Apple().RestoreRequests(), 0);
  // No request reached the package, so it has nothing to answer and returns false. The list is
  // compared after this call, which means a second answer raised here would be caught too.
  EXPECT_FALSE(package_.Apple().AnswerRestore(true));
  EXPECT_FALSE(package_.Apple().simulateAskToBuy());
  EXPECT_FALSE(store.GetAskToBuySimulation());
  EXPECT_FALSE(store.CanMakePayments());
  EXPECT_EQ(heard, (std::vector<std::string>{"failed"}));
}

TEST_F(StoreEventsTest, AppleOperationsAfterInitialisationGoThroughTheExtensions) {
  // With answers held, the restore stays open until AnswerRestore closes it, which lets the test
  // count the request first and choose a failure afterwards.
  package_.SetHoldAnswers(true);
  AppleStore store({}, &package_);
  package_.CompleteInitialization(true);
  std::vector<std::string> heard;
  store.RestoreSucceeded.Add(this, [&] { heard.push_back("ok"); });
  store.RestoreFailed.Add(this, [&] { heard.push_back("failed"); });
  store.Restore();
  EXPECT_EQ(package_.Apple().RestoreRequests(), 1);
  EXPECT_TRUE(package_.Apple().AnswerRestore(false));
  EXPECT_EQ(heard, (std::vector<std::string>{"failed"}));
  store.SetAskToBuySimulation(true);
  EXPECT_TRUE(store.GetAskToBuySimulation());
  EXPECT_TRUE(store.CanMakePayments());
  // Changed after initialisation and seen by the next call, so the store asks the configuration
  // each time and keeps no copy from its start.
  package_.AppleConfig().set_canMakePayments(false);
  EXPECT_FALSE(store.CanMakePayments());
  EXPECT_TRUE(store.IsInitialized());  // readiness does not ask about payments
}

TEST_F(StoreEventsTest, TheSimulatedStoreAnswersAfterItsDelayOfGameTime) {
  Frame();
  SimulatedStore store;
  // This store is ready as soon as it is built; no frame has to pass first.
  EXPECT_TRUE(store.IsInitialized());
  // Stands in for a real credit and reports it as saved. The adapter does not announce a delivery
  // as completed when nothing credits it.
  store.UseCreditStep([](PurchaseRecord&) { return StoreAdapter::Credit::kSaved; });
  std::vector<std::string> started, completed;
  store.PurchaseStarted.Add(this, [&](const std::string& id) { started.push_back(id); });
  // Joins the record's three texts, so the expected "gems||" means the product id in text1 and
  // nothing in text2 and text3.
  store.PurchaseCompleted.Add(this, [&](PurchaseRecord& r) { completed.push_back(r.text1 + "|" + r.text2 + "|" + r.text3); });
  int fetched = 0;
  store.ProductsFetched.Add(this, [&] { ++fetched; });
  const float begin = engine::Time::time();
  store.Purchase("gems");
  store.FetchProducts({"gems"});
  // The start is announced inside the call; only the completion and the fetch answer wait for the
  // delay.
  EXPECT_EQ(started, (std::vector<std::string>{"gems"}));
  EXPECT_EQ(fetched, 0);
  // Leaves at the first completion, so the measured time is not stretched by extra frames. The
  // limit of 600 turns a missing answer into a failed assertion and not an endless loop.
  for (int frame = 0; frame < 600 && completed.empty(); ++frame) Frame();
  ASSERT_EQ(completed, (std::vector<std::string>{"gems||"}));
  EXPECT_EQ(fetched, 1);
  const float waited = engine::Time::time() - begin;
  // The lower bound catches an early answer. The upper one allows 0.1 of game time for the frame
  // in which the delay runs out.
  EXPECT_GE(waited, SimulatedStore::kDefaultDelay);
  EXPECT_LT(waited, SimulatedStore::kDefaultDelay + 0.1f);
}

// Without a step that credits it, a paid delivery is never announced as completed nor confirmed:
// it fails as a product nothing answers, and the store keeps offering it.
TEST_F(StoreEventsTest, ADeliveryNothingCreditsIsNeitherCompletedNorConfirmed) {
  StoreAdapter store({{"gems", 0}}, &package_);
  package_.CompleteInitialization(true);
  std::vector<std::pair<std::string, int>> failed;
  int completed = 0;
  store.PurchaseFailed.Add(this, [&](const std::string& id, int reason) { failed.emplace_back(id, reason); });
  store.PurchaseCompleted.Add(this, [&](PurchaseRecord&) { ++completed; });
  // Pending tells the package to keep the purchase, which is why it is still listed below and can
  // be offered again.
  EXPECT_EQ(package_.DeliverPurchase("gems", "T-1", "r"), engine::StoreListener::kPending);
  EXPECT_EQ(completed, 0);
  EXPECT_EQ(failed, (std::vector<std::pair<std::string, int>>{{"gems", StoreAdapter::kProductUnavailable}}));
  EXPECT_TRUE(package_.Confirmed().empty());
  EXPECT_EQ(package_.PendingPurchases().size(), 1u);
  // A credit that did not reach the disk is announced but not confirmed either.
  store.UseCreditStep([](PurchaseRecord&) { return StoreAdapter::Credit::kUnsaved; });
  package_.DeliverPurchase("gems", "T-2", "r");
  EXPECT_EQ(completed, 1);
  EXPECT_TRUE(package_.Confirmed().empty());
  store.UseCreditStep([](PurchaseRecord&) { return StoreAdapter::Credit::kSaved; });
  package_.DeliverPurchase("gems", "T-3", "r");
  // Three deliveries were made, but only T-3 had a saved credit, so there is one entry. The list
  // holds product ids, not transaction ids.
  EXPECT_EQ(package_.Confirmed(), (std::vector<std::string>{"gems"}));
}

TEST_F(StoreEventsTest, TheSimulatedStoreWithoutDelayAnswersInsideTheCall) {
  // The delay belongs to the class and not to an object, so it is in place before the store is
  // built.
  SimulatedStore::SetDelay(0.0f);
  SimulatedStore store;
  int restored = 0;
  store.RestoreSucceeded.Add(this, [&] { ++restored; });
  store.Restore();
  // Checked with no frame run in between: with a delay of 0 the answer comes before Restore
  // returns.
  EXPECT_EQ(restored, 1);
  store.Initialize({"gems"});
  EXPECT_TRUE(log().Contains(LogType::Log, "Store: initialised"));
  int fetched = 0;
  store.ProductsFetched.Add(this, [&] { ++fetched; });
  store.FetchProducts({"gems"});
  EXPECT_EQ(fetched, 1);
}

TEST_F(StoreEventsTest, TheSimulatedStoreNeverAnswersWhileGameTimeStands) {
  Frame();
  SimulatedStore store;
  int restored = 0;
  store.RestoreSucceeded.Add(this, [&] { ++restored; });
  // At scale 0 frames still run but game time stays put, so a delay counted in frames or real time
  // would show up as an early answer.
  engine::Time::set_timeScale(0.0f);
  store.Restore();
  Frames(600);
  EXPECT_EQ(restored, 0);
  engine::Time::set_timeScale(1.0f);
  // The restore asked for before the stop was kept waiting, not dropped, and ends once time moves
  // again.
  for (int frame = 0; frame < 600 && restored == 0; ++frame) Frame();
  EXPECT_EQ(restored, 1);
}

TEST_F(StoreEventsTest, ASimulatedStepOutlivingItsStoreDoesNothing) {
  Frame();
  // Declared outside the store's scope because the handler holds a reference to it: a late call
  // would then be counted, where a variable of the inner scope would already be gone.
  int restored = 0;
  {
    SimulatedStore store;
    store.RestoreSucceeded.Add(this, [&] { ++restored; });
    store.Restore();
  }
  // Runs frames after the store is destroyed with its restore still open. The waiting step has to
  // notice that and raise nothing.
  Frames(200);
  EXPECT_EQ(restored, 0);
}

TEST_F(StoreEventsTest, TheSimulatedDelayJobCannotBeReset) {
  SimulatedStore::DelayJob job([] {});
  // The job is built directly with an empty action, so the exception comes from Reset itself and
  // not from a store.
  EXPECT_THROW(job.Reset(), NotSupportedException);
}

}  // namespace
}  // namespace riposte

namespace riposte {
namespace {

// Every one of the ten events a store raises, as one line each.
std::vector<std::string>& Listen(StoreEvents& store, const void* owner, std::vector<std::string>& heard) {
  // The lambdas refer to the caller's list, not to this function's parameter, so they remain
  // usable after the return for as long as that list lives. Each line carries the event's
  // arguments, for example "failed gems 0" for an id and a reason.
  store.ProductsFetched.Add(owner, [&] { heard.push_back("fetched"); });
  store.ProductsFetchFailed.Add(owner, [&](int r) { heard.push_back("fetch failed " + std::to_string(r)); });
  store.PurchaseStarted.Add(owner, [&](const std::string& id) { heard.push_back("started " + id); });
  store.PurchaseCompleted.Add(owner, [&](PurchaseRecord& r) { heard.push_back("completed " + r.text1); });
  store.PurchaseFailed.Add(owner, [&](const std::string& id, int r) {
    heard.push_back("failed " + id + " " + std::to_string(r));
  });
  store.PurchaseDeferred.Add(owner, [&](const std::string& id) { heard.push_back("deferred " + id); });
  store.RestoreSucceeded.Add(owner, [&] { heard.push_back("restored"); });
  store.RestoreFailed.Add(owner, [&] { heard.push_back("restore failed"); });
  store.AppReceiptRefreshed.Add(owner, [&](const std::string& r) { heard.push_back("receipt " + r); });
  store.AppReceiptRefreshFailed.Add(owner, [&] { heard.push_back("receipt failed"); });
  return heard;
}

// Before the package has answered, each ask ends at once with reason 0 or does nothing, and
// none of them reaches the package.
TEST_F(StoreEventsTest, AnAppleStoreBeforeInitialisationAnswersEachAskWithoutThePackage) {
  struct Case {
    const char* name;
    std::function<void(AppleStore&)> ask;
    std::vector<std::string> heard;
  };
  // Three of the asks end with a failure line. The receipt refresh is the one that raises nothing
  // at all, hence its empty list.
  const std::vector<Case> cases = {
      {"purchase", [](AppleStore& s) { s.Purchase("gems"); }, {"failed gems 0"}},
      {"fetch", [](AppleStore& s) { s.FetchProducts({}); }, {"fetch failed 0"}},
      {"restore", [](AppleStore& s) { s.Restore(); }, {"restore failed"}},
      {"receipt refresh", [](AppleStore& s) { s.RefreshAppReceipt(); }, {}},
  };
  // Set on the fixture's package, which is used only after the loop. The receipt is there from the
  // start, so the empty answer below comes from the store holding it back.
  package_.AppleConfig().set_appReceipt("receipt-before");
  for (const Case& c : cases) {
    StorePackage package;
    package.SetHoldInitialization(true);
    AppleStore store({{"gems", 0}}, &package);
    std::vector<std::string> heard;
    Listen(store, this, heard);
    c.ask(store);
    EXPECT_EQ(heard, c.heard) << c.name;
    EXPECT_TRUE(package.PurchaseRequests().empty()) << c.name;
    EXPECT_TRUE(package.FetchRequests().empty()) << c.name;
    EXPECT_EQ(package.Apple().RestoreRequests() + package.Apple().RefreshRequests(), 0) << c.name;
  }
  AppleStore store({}, &package_);
  EXPECT_EQ(store.AppReceipt(), "") << "no receipt before initialisation";
  package_.CompleteInitialization(true);
  EXPECT_EQ(store.AppReceipt(), "receipt-before");
}

TEST_F(StoreEventsTest, AFetchAsksForTheKnownIdsOrEveryProductAndPassesItsReasonOn) {
  struct Case {
    const char* name;
    std::vector<std::string> ids;
    std::optional<int> failure;
    std::vector<std::string> asked;
    std::vector<std::string> heard;
  };
  // No ids means all three products in the order of their definitions. An id without a definition
  // is filtered out before the package is asked, so {"pass", "unknown"} becomes {"pass"}. In the
  // last case the package's reason reaches the event unchanged, as the 2 in the text.
  const Case cases[] = {
      {"none: every product", {}, std::nullopt, {"gems", "pass", "season"}, {"fetched"}},
      {"known ones only", {"pass", "unknown"}, std::nullopt, {"pass"}, {"fetched"}},
      {"a failure's reason", {"gems"}, engine::StoreInitFailure::kAppNotKnown, {"gems"}, {"fetch failed 2"}},
  };
  for (const Case& c : cases) {
    // Initialisation is not held here, so the store is ready when its constructor returns.
    StorePackage package;
    package.SetFetchFailure(c.failure);
    AppleStore store({{"gems", 0}, {"pass", 1}, {"season", 2}}, &package);
    std::vector<std::string> heard;
    Listen(store, this, heard);
    store.FetchProducts(c.ids);
    ASSERT_EQ(package.FetchRequests().size(), 1u) << c.name;
    EXPECT_EQ(package.FetchRequests()[0], c.asked) << c.name;
    EXPECT_EQ(heard, c.heard) << c.name;
  }
}

// Held, the fetch and the refresh end when the package answers; a store gone by then hears nothing.
TEST_F(StoreEventsTest, TheReceiptRefreshAndAHeldFetchEndWithTheirAnswer) {
  package_.SetHoldAnswers(true);
  package_.AppleConfig().set_appReceipt("old");
  std::vector<std::string> heard;
  {
    AppleStore store({{"gems", 0}}, &package_);
    package_.CompleteInitialization(true);
    Listen(store, this, heard);
    store.RefreshAppReceipt();
    EXPECT_TRUE(heard.empty());
    // A successful refresh hands over a new receipt and replaces the old one. The failed refresh
    // after it leaves that receipt alone, which the AppReceipt check further down confirms.
    ASSERT_TRUE(package_.Apple().AnswerRefresh(true, "new"));
    store.RefreshAppReceipt();
    ASSERT_TRUE(package_.Apple().AnswerRefresh(false));
    store.FetchProducts({});
    EXPECT_TRUE(package_.AnswerFetch(false, engine::StoreInitFailure::kNoProductsAvailable));
    EXPECT_EQ(heard, (std::vector<std::string>{"receipt new", "receipt failed", "fetch failed 1"}));
    EXPECT_EQ(store.AppReceipt(), "new");
    // These two asks are left open on purpose: the store goes out of scope before the package
    // answers them.
    store.FetchProducts({});
    store.RefreshAppReceipt();
  }
  heard.clear();
  // False means that nobody waits any more, so destroying the store withdrew both of its open
  // asks.
  EXPECT_FALSE(package_.AnswerFetch(true));
  EXPECT_FALSE(package_.Apple().AnswerRefresh(true));
  EXPECT_TRUE(heard.empty());
}

TEST_F(StoreEventsTest, TheGooglePlayStoreStartsOnlyWithItsPublicKeyAndNeverLogsIt) {
  struct Case {
    const char* name;
    std::map<std::string, std::string> settings;
    bool initialised;
  };
  // The third case has the same text under another entry name, which shows that the entry is found
  // by its name and not by its content.
  const Case cases[] = {
      {"no settings", {}, false},
      {"an empty key", {{GoogleStore::kPublicKeyEntry, ""}}, false},
      {"another entry", {{"other", "MIIB-KEY"}}, false},
      {"the key", {{GoogleStore::kPublicKeyEntry, "MIIB-KEY"}}, true},
  };
  for (const Case& c : cases) {
    StorePackage package;
    log().Clear();
    GoogleStore store({{"gems", 0}}, c.settings, &package);
    std::vector<std::string> heard;
    Listen(store, this, heard);
    EXPECT_EQ(store.IsInitialized(), c.initialised) << c.name;
    EXPECT_EQ(package.GoogleConfig().publicKey(), c.initialised ? "MIIB-KEY" : "") << c.name;
    EXPECT_EQ(log().Contains(LogType::Error, "no public key"), !c.initialised) << c.name;
    // Goes through entries of each type, errors included, because the key must not leak through a
    // failure message either.
    for (const auto& entry : log().entries()) {
      EXPECT_EQ(entry.message.find("MIIB-KEY"), std::string::npos) << c.name << ": " << entry.message;
    }
    store.Purchase("gems");
    store.Restore();
    if (c.initialised) {
      // Restore is answered inside the call, as with the plain store, since this store has no
      // restore operation of its own to wait for.
      EXPECT_EQ(heard, (std::vector<std::string>{"started gems", "restored"})) << c.name;
      EXPECT_EQ(package.PurchaseRequests(), (std::vector<std::string>{"gems"})) << c.name;
    } else {
      EXPECT_EQ(heard, (std::vector<std::string>{"failed gems 0", "restore failed"})) << c.name;
      EXPECT_TRUE(package.Products().empty()) << c.name << ": the package was never started";
    }
  }
}

}  // namespace
}  // namespace riposte
