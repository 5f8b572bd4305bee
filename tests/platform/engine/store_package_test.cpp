// The headless store package: fetches, restores and receipt refreshes are recorded and answered
// at once unless held for the driver; a restore hands back only the non-consumables the store
// finished; nothing reaches a listener that has gone.
#include "platform/engine/store_package.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using engine::StoreListener;
using engine::StorePackage;
using engine::StoreProduct;

// Answers every purchase with a fixed result and keeps what it heard.
class RecordingListener : public StoreListener {
 public:
  int answer = kComplete;
  std::vector<std::string> processed;
  void OnInitialized() override {}
  void OnInitializeFailed(int) override {}
  int ProcessPurchase(const StoreProduct& product) override {
    processed.push_back(product.definition.id + "/" + product.transactionId);
    return answer;
  }
  void OnPurchaseFailed(const StoreProduct&, int) override {}
};

class StorePackageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    package.Initialize(&listener, {{"gems", 0}, {"pass", 1}, {"season", 2}});
    ASSERT_TRUE(package.IsInitialized());
  }
  // "fetched", "failed N" or "" while unanswered.
  std::string Fetch(std::vector<std::string> ids) {
    auto heard = std::make_shared<std::string>();
    package.FetchAdditionalProducts(
        std::move(ids), [heard] { *heard = "fetched"; },
        [heard](int reason) { *heard = "failed " + std::to_string(reason); });
    last = heard;
    return *heard;
  }

  RecordingListener listener;
  StorePackage package;
  std::shared_ptr<std::string> last;
};

TEST_F(StorePackageTest, AFetchIsRecordedAndAnsweredAsTheDriverSays) {
  struct Case {
    const char* name;
    bool hold;
    std::optional<int> failure;
    const char* atOnce;
    // Held only: the driver's answer and what it gives.
    bool answer;
    int reason;
    const char* answered;
  };
  const Case cases[] = {
      {"at once", false, std::nullopt, "fetched", false, 0, "fetched"},
      {"failing at once", false, engine::StoreInitFailure::kNoProductsAvailable, "failed 1", false, 0, "failed 1"},
      {"held, then fetched", true, std::nullopt, "", true, 0, "fetched"},
      {"held, then failed", true, std::nullopt, "", false, engine::StoreInitFailure::kAppNotKnown, "failed 2"},
  };
  for (const Case& c : cases) {
    StorePackage fresh;
    fresh.Initialize(&listener, {{"gems", 0}});
    fresh.SetHoldAnswers(c.hold);
    fresh.SetFetchFailure(c.failure);
    auto heard = std::make_shared<std::string>();
    fresh.FetchAdditionalProducts(
        {"gems"}, [heard] { *heard = "fetched"; }, [heard](int reason) { *heard = "failed " + std::to_string(reason); });
    EXPECT_EQ(*heard, c.atOnce) << c.name;
    EXPECT_EQ(fresh.FetchRequests(), (std::vector<std::vector<std::string>>{{"gems"}})) << c.name;
    if (c.hold) {
      EXPECT_TRUE(fresh.AnswerFetch(c.answer, c.reason)) << c.name;
      EXPECT_FALSE(fresh.AnswerFetch(true)) << c.name << ": answered once";
    }
    EXPECT_EQ(*heard, c.answered) << c.name;
  }
}

TEST_F(StorePackageTest, ARestoreHandsBackOnlyFinishedNonConsumables) {
  // Finished: the pass by a complete answer, the season pass by a confirmation. The consumable
  // and the pass still pending are not the store's to give back.
  package.DeliverPurchase("pass", "T-1", "r1");
  package.DeliverPurchase("gems", "T-2", "r2");
  listener.answer = StoreListener::kPending;
  package.DeliverPurchase("season", "T-3", "r3");
  ASSERT_TRUE(package.ConfirmPendingPurchase("season", "T-3"));
  package.DeliverPurchase("pass", "T-4", "r4");
  listener.processed.clear();

  std::vector<bool> results;
  package.Apple().RestoreTransactions([&](bool ok) { results.push_back(ok); });
  EXPECT_EQ(listener.processed, (std::vector<std::string>{"pass/T-1", "season/T-3"}));
  EXPECT_EQ(results, (std::vector<bool>{true}));
  EXPECT_EQ(package.Apple().RestoreRequests(), 1);

  // Held: nothing comes back until the driver answers, and a failed restore hands back nothing.
  package.SetHoldAnswers(true);
  listener.processed.clear();
  package.Apple().RestoreTransactions([&](bool ok) { results.push_back(ok); });
  EXPECT_TRUE(listener.processed.empty());
  EXPECT_TRUE(package.Apple().AnswerRestore(false));
  EXPECT_TRUE(listener.processed.empty());
  EXPECT_FALSE(package.Apple().AnswerRestore(true));
  EXPECT_EQ(results, (std::vector<bool>{true, false}));
}

TEST_F(StorePackageTest, AReceiptRefreshKeepsTheNewReceiptOnlyOnSuccess) {
  package.AppleConfig().set_appReceipt("old");
  std::vector<std::string> heard;
  const auto refresh = [&] {
    package.Apple().RefreshAppReceipt([&] { heard.push_back("ok " + package.AppleConfig().appReceipt()); },
                                      [&] { heard.push_back("failed"); });
  };
  refresh();
  EXPECT_EQ(heard, (std::vector<std::string>{"ok old"}));
  package.SetHoldAnswers(true);
  refresh();
  EXPECT_TRUE(package.Apple().AnswerRefresh(false, "ignored"));
  refresh();
  EXPECT_TRUE(package.Apple().AnswerRefresh(true, "new"));
  EXPECT_FALSE(package.Apple().AnswerRefresh(true));
  EXPECT_EQ(heard, (std::vector<std::string>{"ok old", "failed", "ok new"}));
  EXPECT_EQ(package.Apple().RefreshRequests(), 3);
}

// A store that goes away while its requests wait is never called back.
TEST_F(StorePackageTest, ADetachedListenerHearsNoWaitingAnswer) {
  package.SetHoldAnswers(true);
  package.DeliverPurchase("pass", "T-1", "r");
  Fetch({});
  int answers = 0;
  package.Apple().RestoreTransactions([&](bool) { ++answers; });
  package.Apple().RefreshAppReceipt([&] { ++answers; }, [&] { ++answers; });
  package.Detach(&listener);
  listener.processed.clear();
  EXPECT_FALSE(package.AnswerFetch(true));
  EXPECT_FALSE(package.Apple().AnswerRestore(true));
  EXPECT_FALSE(package.Apple().AnswerRefresh(true));
  EXPECT_EQ(*last, "");
  EXPECT_EQ(answers, 0);
  EXPECT_TRUE(listener.processed.empty());
}

TEST(StorePackageReset, TheSharedPackageForgetsEverythingAndStillRestores) {
  RecordingListener listener;
  StorePackage& package = StorePackage::Instance();
  package.Initialize(&listener, {{"pass", 1}});
  package.DeliverPurchase("pass", "T-1", "r");
  package.SetHoldAnswers(true);
  StorePackage::ResetForTests();
  EXPECT_TRUE(package.Products().empty());
  EXPECT_TRUE(package.Owned().empty());
  EXPECT_FALSE(package.HoldsAnswers());
  // The extensions still answer through this package after the reset.
  package.Initialize(&listener, {{"pass", 1}});
  package.DeliverPurchase("pass", "T-2", "r");
  listener.processed.clear();
  bool restored = false;
  package.Apple().RestoreTransactions([&](bool ok) { restored = ok; });
  EXPECT_TRUE(restored);
  EXPECT_EQ(listener.processed, (std::vector<std::string>{"pass/T-2"}));
  StorePackage::ResetForTests();
}

}  // namespace
