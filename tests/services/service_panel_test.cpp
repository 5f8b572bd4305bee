// The store's busy overlay: a purchase through the store ends in trigger 10 with the bought
// item in the script context (none for a product no item stands for), failures in trigger 20
// with their text, a cancel in nothing, a restore ends when the store answers it;
// the spinner goes away in every case.
#include "services/service_panel.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <utility>
#include <string>
#include <vector>

#include "core/util/stage_variables.h"
#include "platform/engine/game_object.h"
#include "platform/engine/store_package.h"
#include "profile/game_services.h"
#include "profile/player_profile.h"
#include "services/internal/purchase_ledger.h"
#include "services/internal/store_events.h"
#include "services/store_setup.h"
#include "tests/support/game_services_fake.h"
#include "tests/support/shop_profile_fixture.h"
#include "tests/support/game_services_install.h"

namespace riposte {
namespace {

using engine::StorePackage;

class ServicePanelTest : public testing::ShopProfileTest {
 protected:
  void SetUp() override {
    ShopProfileTest::SetUp();
    ResetStore();
    services_ = std::make_shared<testing::RecordingGameServices>();
    services_->context = std::make_shared<StageVariables>();
    InstallTestGameServices(services_);
    auto item = Add("gems_small", ShopItem::kRealMoneyCategory, 0, 0);
    item->StoreProductId = "com.riposte.gems";
    item->GemAmount = 80;
    item->GrantsOnPurchase = true;
    item->Consumable = true;
    gems_ = item;
    // A product whose unlock key the player lacks: nothing in the catalogue answers it.
    locked_ = Add("vip_gems", ShopItem::kRealMoneyCategory, 0, 0);
    locked_->StoreProductId = "com.riposte.vip";
    locked_->GemAmount = 5;
    locked_->UnlockKey = "vip";
    locked_->Consumable = true;
    StoreSetup::Initialize();
    panel_ = engine::GameObject::Create("ServicePanel")->AddComponent<ServicePanel>();
    panel_->Show();
  }
  void TearDown() override {
    InstallTestGameServices(nullptr);
    ResetStore();
    ShopProfileTest::TearDown();
  }
  static void ResetStore() {
    StoreSetup::ResetForTests();
    PurchaseLedger::ResetForTests();
    StorePackage::ResetForTests();
    PlayerProfile::GetSharedValues().Pending().clear();
    PlayerProfile::GetSharedValues().Finished().clear();
  }

  std::shared_ptr<testing::RecordingGameServices> services_;
  ShopItemPtr gems_, locked_;
  engine::Ref<ServicePanel> panel_;
};

TEST_F(ServicePanelTest, ACompletedPurchaseFiresTheItemTrigger) {
  EXPECT_TRUE(ServicePanel::IsStoreReady());
  panel_->Buy(*gems_);
  EXPECT_TRUE(panel_->Busy());
  ASSERT_EQ(StorePackage::Instance().PurchaseRequests(), (std::vector<std::string>{"com.riposte.gems"}));
  StorePackage::Instance().DeliverPurchase("com.riposte.gems", "T-1", "receipt");
  EXPECT_EQ(services_->fired, (std::vector<int>{ServicePanel::kPurchaseTrigger}));
  EXPECT_EQ(services_->context->subject, std::optional<std::string>("gems_small"));
  EXPECT_FALSE(panel_->Busy());
}

// Paid but nothing to credit: the player hears that the purchase failed, and nothing is granted.
TEST_F(ServicePanelTest, APaidProductNothingAnswersTellsThePlayer) {
  engine::LogCapture log;
  const int64_t gems = profile_->GetGems();
  panel_->Buy(*locked_);
  StorePackage::Instance().DeliverPurchase("com.riposte.vip", "T-5", "receipt");
  EXPECT_EQ(services_->fired, (std::vector<int>{ServicePanel::kFailureTrigger}));
  EXPECT_EQ(services_->context->textB, ServicePanel::kFailureTextA);
  EXPECT_FALSE(panel_->Busy());
  EXPECT_EQ(profile_->GetGems(), gems);
}

TEST_F(ServicePanelTest, FailuresFireTheFailureTriggerWithTheirTexts) {
  struct Case {
    int reason;
    std::vector<int> fired;
    const char* text;
  };
  const Case cases[] = {{1, {ServicePanel::kFailureTrigger}, ServicePanel::kFailureTextA},
                        {ServicePanel::kCancelledReason, {}, ""}};
  for (const auto& c : cases) {
    services_->fired.clear();
    services_->context->textB.clear();
    panel_->Buy(*gems_);
    StorePackage::Instance().FailPurchase("com.riposte.gems", c.reason);
    EXPECT_EQ(services_->fired, c.fired) << c.reason;
    EXPECT_EQ(services_->context->textB, c.text) << c.reason;
    EXPECT_FALSE(panel_->Busy()) << c.reason;
  }
  // A failed restore: the trigger without a text; a failed product fetch: the second text.
  services_->fired.clear();
  services_->context->textB.clear();
  PurchaseLedger::First()->RestoreFailed.Invoke();
  PurchaseLedger::First()->ProductsFetchFailed.Invoke(2);
  EXPECT_EQ(services_->fired, (std::vector<int>{20, 20}));
  EXPECT_EQ(services_->context->textB, ServicePanel::kFailureTextB);
}

// The headless store answers a restore at once; held for a driver, the spinner waits for the
// answer, and either answer takes it away (a failed one with the failure trigger).
TEST_F(ServicePanelTest, ARestoreEndsTheSpinnerWhenTheStoreAnswers) {
  panel_->Restore();
  EXPECT_FALSE(panel_->Busy());
  EXPECT_TRUE(services_->fired.empty());
  StorePackage::Instance().SetHoldAnswers(true);
  for (const bool success : {true, false}) {
    services_->fired.clear();
    panel_->Restore();
    EXPECT_TRUE(panel_->Busy()) << success;
    ASSERT_TRUE(StorePackage::Instance().Apple().AnswerRestore(success)) << success;
    EXPECT_FALSE(panel_->Busy()) << success;
    EXPECT_EQ(services_->fired, success ? std::vector<int>{} : std::vector<int>{ServicePanel::kFailureTrigger});
  }
}

// An overlay opened for one purchase stays while the store works and goes with its answer,
// whichever it is; without a store none opens.
TEST_F(ServicePanelTest, AnOverlayOpenedForAPurchaseGoesWithTheStoresAnswer) {
  const std::vector<std::pair<const char*, std::function<void()>>> answers = {
      {"delivered", [] { StorePackage::Instance().DeliverPurchase("com.riposte.gems", "T-2", "r"); }},
      {"failed", [] { StorePackage::Instance().FailPurchase("com.riposte.gems", 1); }},
      {"cancelled", [] { StorePackage::Instance().FailPurchase("com.riposte.gems", ServicePanel::kCancelledReason); }},
      {"deferred", [] { StorePackage::Instance().Apple().DeferPurchase(*StorePackage::Instance().Find("com.riposte.gems")); }},
  };
  engine::Object::Destroy(panel_->gameObject());
  Frame();
  for (const auto& [name, answer] : answers) {
    ASSERT_TRUE(ServicePanel::OpenForPurchase(*gems_)) << name;
    Frame();
    EXPECT_TRUE(engine::GameObject::Find("ServicePanel")) << name << ": waits for the store";
    answer();
    Frame();
    EXPECT_FALSE(engine::GameObject::Find("ServicePanel")) << name;
  }
  EXPECT_EQ(StorePackage::Instance().PurchaseRequests().size(), answers.size());
  PurchaseLedger::ResetForTests();
  EXPECT_FALSE(ServicePanel::OpenForPurchase(*gems_));
  EXPECT_FALSE(engine::GameObject::Find("ServicePanel"));
}

TEST_F(ServicePanelTest, AProductNoItemStandsForClearsTheContextItem) {
  services_->context->subject = "earlier_item";
  PurchaseRecord record;
  record.text1 = "com.riposte.unknown";
  PurchaseLedger::First()->PurchaseCompleted.Invoke(record);
  EXPECT_EQ(services_->fired, (std::vector<int>{ServicePanel::kPurchaseTrigger}));
  EXPECT_FALSE(services_->context->subject.has_value());
  // Stages started by the trigger run at once.
  services_->stageTriggers.insert(ServicePanel::kPurchaseTrigger);
  PurchaseLedger::First()->PurchaseCompleted.Invoke(record);
  EXPECT_EQ(services_->scriptRuns, 1);
}

}  // namespace
}  // namespace riposte
