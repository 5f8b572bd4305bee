#include "services/internal/store_events.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "foundation/job_runner.h"
#include "platform/engine/store_package.h"
#include "platform/engine/time.h"
#include "services/internal/apple_store.h"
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
  std::vector<bool> results;

 protected:
  void OnInitializeResult(bool success) override { results.push_back(success); }
};

class StoreEventsTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    package_.SetHoldInitialization(true);
  }
  void TearDown() override {
    engine::Time::set_timeScale(1.0f);
    EngineTest::TearDown();
  }
  std::vector<std::string> Infos() {
    std::vector<std::string> lines;
    for (const auto& entry : log().entries()) {
      if (entry.type == LogType::Log) lines.push_back(entry.message);
    }
    return lines;
  }

  StorePackage package_;
};

TEST_F(StoreEventsTest, InitialisationGivesOneTrueResultAndALaterFailureKeepsTheState) {
  RecordingStore store({{"gems", 0}}, &package_);
  EXPECT_FALSE(store.IsInitialized());
  package_.CompleteInitialization(true);
  EXPECT_EQ(store.results, (std::vector<bool>{true}));
  EXPECT_TRUE(store.IsInitialized());
  package_.CompleteInitialization(false, 3);
  EXPECT_EQ(store.results, (std::vector<bool>{true, false}));
  EXPECT_TRUE(store.IsInitialized());
  EXPECT_TRUE(log().Contains(LogType::Error, "reason 3"));
}

TEST_F(StoreEventsTest, AFreshStoreOnlyLogsItsFetchAndRestoreAnswers) {
  AppleStore store({}, &package_);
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
  store.FetchProducts({"gems"});
  EXPECT_EQ(failed, (std::vector<int>{0}));
  EXPECT_EQ(fetched, 0);
  EXPECT_TRUE(log().Contains(LogType::Log, "Store: not ready, reason 0"));
  package_.CompleteInitialization(true);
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
  const Case cases[] = {
      {{0, 0}, true, false}, {{0, 2}, true, true}, {{1}, true, true}, {{}, true, false},
      {{1, 2}, false, false},  // not ready: no catalogue
  };
  for (const Case& c : cases) {
    StorePackage package;
    package.SetHoldInitialization(true);
    std::vector<StoreProductDefinition> definitions;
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
  package_.CompleteInitialization(false, 1);
  EXPECT_FALSE(package_.Apple().HasDeferredListener());
  package_.CompleteInitialization(true);
  ASSERT_TRUE(package_.Apple().HasDeferredListener());
  EXPECT_TRUE(package_.Apple().DeferPurchase(*package_.Find("pass")));
  EXPECT_EQ(deferred, (std::vector<std::string>{"pass"}));
}

TEST_F(StoreEventsTest, ThePackageAnsweringAtOnceStillReachesTheAppleStep) {
  StorePackage package;  // not held: it answers inside the store's construction
  AppleStore store({}, &package);
  EXPECT_TRUE(package.Apple().HasDeferredListener());
  EXPECT_TRUE(store.CanMakePayments());
}

// A store without a restore operation answers a restore at once: its purchases came back when
// it started, or it cannot restore at all before it has.
TEST_F(StoreEventsTest, APlainStoreAnswersARestoreAtOnce) {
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
  store.SetAskToBuySimulation(true);
  EXPECT_EQ(package_.Apple().RestoreRequests(), 0);
  EXPECT_FALSE(package_.Apple().AnswerRestore(true));
  EXPECT_FALSE(package_.Apple().simulateAskToBuy());
  EXPECT_FALSE(store.GetAskToBuySimulation());
  EXPECT_FALSE(store.CanMakePayments());
  EXPECT_EQ(heard, (std::vector<std::string>{"failed"}));
}

TEST_F(StoreEventsTest, AppleOperationsAfterInitialisationGoThroughTheExtensions) {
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
  package_.AppleConfig().set_canMakePayments(false);
  EXPECT_FALSE(store.CanMakePayments());
  EXPECT_TRUE(store.IsInitialized());  // readiness does not ask about payments
}

TEST_F(StoreEventsTest, TheSimulatedStoreAnswersAfterItsDelayOfGameTime) {
  Frame();
  SimulatedStore store;
  EXPECT_TRUE(store.IsInitialized());
  store.UseCreditStep([](PurchaseRecord&) { return StoreAdapter::Credit::kSaved; });
  std::vector<std::string> started, completed;
  store.PurchaseStarted.Add(this, [&](const std::string& id) { started.push_back(id); });
  store.PurchaseCompleted.Add(this, [&](PurchaseRecord& r) { completed.push_back(r.text1 + "|" + r.text2 + "|" + r.text3); });
  int fetched = 0;
  store.ProductsFetched.Add(this, [&] { ++fetched; });
  const float begin = engine::Time::time();
  store.Purchase("gems");
  store.FetchProducts({"gems"});
  EXPECT_EQ(started, (std::vector<std::string>{"gems"}));
  EXPECT_EQ(fetched, 0);
  for (int frame = 0; frame < 600 && completed.empty(); ++frame) Frame();
  ASSERT_EQ(completed, (std::vector<std::string>{"gems||"}));
  EXPECT_EQ(fetched, 1);
  const float waited = engine::Time::time() - begin;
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
  EXPECT_EQ(package_.Confirmed(), (std::vector<std::string>{"gems"}));
}

TEST_F(StoreEventsTest, TheSimulatedStoreWithoutDelayAnswersInsideTheCall) {
  SimulatedStore::SetDelay(0.0f);
  SimulatedStore store;
  int restored = 0;
  store.RestoreSucceeded.Add(this, [&] { ++restored; });
  store.Restore();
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
  engine::Time::set_timeScale(0.0f);
  store.Restore();
  Frames(600);
  EXPECT_EQ(restored, 0);
  engine::Time::set_timeScale(1.0f);
  for (int frame = 0; frame < 600 && restored == 0; ++frame) Frame();
  EXPECT_EQ(restored, 1);
}

TEST_F(StoreEventsTest, ASimulatedStepOutlivingItsStoreDoesNothing) {
  Frame();
  int restored = 0;
  {
    SimulatedStore store;
    store.RestoreSucceeded.Add(this, [&] { ++restored; });
    store.Restore();
  }
  Frames(200);
  EXPECT_EQ(restored, 0);
}

TEST_F(StoreEventsTest, TheSimulatedDelayJobCannotBeReset) {
  SimulatedStore::DelayJob job([] {});
  EXPECT_THROW(job.Reset(), NotSupportedException);
}

}  // namespace
}  // namespace riposte
