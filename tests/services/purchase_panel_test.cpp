// The purchase panel: which price buttons a product shows, how they are framed and dimmed, and
// where a press on each kind goes.
#include "services/purchase_panel.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/game_object.h"
#include "profile/offer_item.h"
#include "rules/pack_shop.h"
#include "services/services_hosts.h"
#include "tests/support/pack_shop_fake.h"
#include "tests/support/purchase_panel_host_fake.h"
#include "tests/support/shop_profile_fixture.h"

namespace riposte {
namespace {

using testing::RecordingPanelHost;

class PurchasePanelTest : public testing::ShopProfileTest {
 protected:
  void SetUp() override {
    ShopProfileTest::SetUp();
    host_ = std::make_shared<RecordingPanelHost>();
    ServicesHosts::Modify([this](ServicesHosts& hosts) { hosts.purchaseScreen = host_; });
    packs_ = std::make_shared<testing::FakePackHost>();
    PackShop::Instance().SetHost(packs_);
    canvas_ = engine::GameObject::CreateWith<engine::RectTransform>("Canvas");
    panel_ = PurchasePanel::Build(*canvas_->transform());
  }
  void TearDown() override {
    engine::Object::DestroyImmediate(canvas_.get());
    PackShop::ResetForTests();
    ServicesHosts::Modify([](ServicesHosts& hosts) { hosts.purchaseScreen = nullptr; });
    ShopProfileTest::TearDown();
  }
  std::vector<int> Kinds() const {
    std::vector<int> kinds;
    for (const auto* button : panel_->VisibleButtons()) kinds.push_back(button->kind);
    return kinds;
  }
  std::string Caption(int kind) const {
    const auto* button = panel_->FindButton(kind);
    return button ? button->caption->text() : "(none)";
  }
  static std::shared_ptr<OfferItem> Pack(int price, std::vector<std::pair<std::string, int>> currencies = {}) {
    PackDef pack;
    pack.id = "deal";
    pack.title = "Deal";
    pack.price = price;
    pack.currencyPrices = std::move(currencies);
    return OfferItem::CreateFromPack(pack);
  }

  std::shared_ptr<RecordingPanelHost> host_;
  std::shared_ptr<testing::FakePackHost> packs_;
  engine::Ref<engine::GameObject> canvas_;
  engine::Ref<PurchasePanel> panel_;
};

TEST_F(PurchasePanelTest, EachKindOfProductShowsItsOwnPriceButtons) {
  const auto money = Add("gemPile", ShopItem::kRealMoneyCategory, 0, 0);
  money->StorePriceText = "4.99";
  money->StoreCurrencyCode = "USD";
  const auto wall = Add("wall", ShopItem::kRealMoneyCategory, 0, 0);
  wall->SubCategory = PurchasePanel::kOfferwallKind;
  const auto bundle = Add("bundle", PurchasePanel::kBundleCategory, 0, 30);
  const auto freebie = Add("freebie", "weapon", 0, 0);
  struct Case {
    const char* what;
    ShopItemPtr product;
    std::vector<int> kinds;
  };
  const Case cases[] = {
      {"coins and gems", sword_, {1, 2}},
      {"coins only", axe_, {1}},
      {"no price", freebie, {}},
      {"a money product", money, {3}},
      {"an offer-wall product", wall, {13}},
      {"a catalogue pack", bundle, {18}},
      {"an online pack", Pack(25), {2}},
      {"an online pack with a currency price", Pack(25, {{"tokens", 5}}), {19, 2}},
      {"nothing", nullptr, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    panel_->SetProduct(c.product);
    EXPECT_EQ(Kinds(), c.kinds);
  }
  panel_->SetProduct(money);
  EXPECT_EQ(Caption(3), "4.99 USD");
  // The currency B price the player cannot pay is red, the one he can black.
  profile_->SetCoins(50);
  panel_->SetProduct(sword_);
  EXPECT_EQ(Caption(1), "100");
  EXPECT_EQ(panel_->FindButton(1)->caption->color(), PurchasePanel::kShort);
  EXPECT_EQ(panel_->FindButton(2)->caption->color(), PurchasePanel::kCovered);
}

TEST_F(PurchasePanelTest, AFreePackShowsTheFreeAliasAndAPackThePlayerCannotPayIsRed) {
  panel_->SetProduct(Pack(0));
  EXPECT_EQ(Kinds(), (std::vector<int>{2}));
  EXPECT_EQ(panel_->FindButton(2)->caption->get_Alias(), PurchasePanel::kFreeAlias);
  profile_->SetGems(10, 0);
  panel_->SetProduct(Pack(25, {{"tokens", 5}}));
  EXPECT_EQ(Caption(2), "25");
  EXPECT_EQ(panel_->FindButton(2)->caption->color(), PurchasePanel::kShort);
  packs_->currencies["tokens"] = 5;
  panel_->UpdateView();
  EXPECT_EQ(panel_->FindButton(19)->caption->color(), PurchasePanel::kPackCovered);
  EXPECT_EQ(panel_->FindButton(19)->button->transform()->GetSiblingIndex(), 0) << "the currency price leads";
}

TEST_F(PurchasePanelTest, AProductAboveThePlayersLevelIsDimmedAndCannotBePressed) {
  const int32_t level = profile_->GetProtectedInt();
  struct Case {
    int32_t gate;
    float dim;
  } cases[] = {{level + 1, 0.7f}, {level, 1.0f}, {0, 1.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.gate);
    sword_->PlayerLevel = c.gate;
    panel_->SetProduct(sword_);
    for (const auto& button : panel_->Buttons()) {
      EXPECT_FLOAT_EQ(button.dim, c.dim);
      EXPECT_EQ(button.button->interactable(), c.dim == 1.0f);
    }
  }
  sword_->PlayerLevel = level + 1;
  panel_->SetProduct(sword_);
  const int64_t coins = profile_->GetCoins();
  panel_->Press(PurchasePanel::kCoins);
  EXPECT_EQ(profile_->GetCoins(), coins);
  EXPECT_FALSE(Owned(sword_));
}

TEST_F(PurchasePanelTest, OneButtonTwoAndMoreAreFramedToShareThePanel) {
  struct Case {
    int place, count;
    float width, height, x, y;
  } cases[] = {
      {0, 1, 540, 320, 0, 20},
      {0, 2, 540, 180, 0, 25},
      {1, 2, 540, 180, 0, -25},
      {0, 3, 540, 100, 0, 0},
      {2, 4, 540, 70, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.place) + " of " + std::to_string(c.count));
    const PurchasePanel::Frame frame = PurchasePanel::FrameOf(c.place, c.count);
    EXPECT_EQ(frame.size, engine::Vector2(c.width, c.height));
    EXPECT_EQ(frame.position, engine::Vector2(c.x, c.y));
  }
  // The slots of more than two buttons split the height without overlapping.
  EXPECT_FLOAT_EQ(PurchasePanel::SlotY(0, 3), 120.0f);
  EXPECT_FLOAT_EQ(PurchasePanel::SlotY(2, 3), -120.0f);
  // As the panel lays them out.
  panel_->SetProduct(sword_);
  const auto shown = panel_->VisibleButtons();
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[0]->frame->anchoredPosition(), engine::Vector2(0.0f, 25.0f));
  EXPECT_EQ(shown[1]->frame->sizeDelta(), engine::Vector2(540.0f, 180.0f));
  panel_->SetProduct(axe_);
  EXPECT_EQ(panel_->VisibleButtons().front()->frame->sizeDelta(), engine::Vector2(540.0f, 320.0f));
}

TEST_F(PurchasePanelTest, APressFiresTrigger11AndAStageThatStartsTakesThePurchaseOver) {
  panel_->SetProduct(axe_);
  scripts_->starting = {PurchasePanel::kPriceClickedTrigger};
  const int64_t coins = profile_->GetCoins();
  panel_->Press(PurchasePanel::kCoins);
  EXPECT_EQ(scripts_->fired, (std::vector<int>{PurchasePanel::kPriceClickedTrigger}));
  EXPECT_EQ(scripts_->runs, 1);
  EXPECT_EQ(profile_->GetCoins(), coins);
  EXPECT_FALSE(panel_->Target()) << "no purchase began";
  scripts_->starting.clear();
  panel_->Press(PurchasePanel::kCoins);
  EXPECT_EQ(profile_->GetCoins(), coins - 40);
  EXPECT_EQ(panel_->Target(), axe_);
}

TEST_F(PurchasePanelTest, EachKindBuysByItsOwnRoute) {
  // Coins and gems.
  int changes = 0;
  panel_->Changed().Add(this, [&changes] { ++changes; });
  const int64_t coins = profile_->GetCoins(), gems = profile_->GetGems();
  panel_->SetProduct(sword_);
  panel_->Press(PurchasePanel::kGems);
  EXPECT_EQ(profile_->GetGems(), gems - 20);
  ASSERT_TRUE(Owned(sword_));
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(host_->calls, (std::vector<std::string>{"remember sword", "restore"}));
  panel_->SetProduct(axe_);
  panel_->Press(PurchasePanel::kCoins);
  EXPECT_EQ(profile_->GetCoins(), coins - 40);
  EXPECT_TRUE(Owned(axe_));
  EXPECT_TRUE(Kinds().empty()) << "owned and no next grade: nothing more to buy";

  // The offer wall's products open their placement.
  const auto wall = Add("wall", ShopItem::kRealMoneyCategory, 0, 0);
  wall->SubCategory = PurchasePanel::kVideoKind;
  panel_->SetProduct(wall);
  panel_->Press(PurchasePanel::kAlias);
  EXPECT_EQ(services_->offerwall, (std::vector<int>{PurchasePanel::kVideoPlacement}));

  // An online pack goes to the game server, for gems or for its currency.
  PackEntry entry;
  entry.name = "deal";
  entry.gemPrice = 25;
  entry.currencyPrices = {{"tokens", 5}};
  packs_->packs["deal"] = entry;
  packs_->currencies["tokens"] = 9;
  packs_->canSend = true;
  panel_->SetProduct(Pack(25, {{"tokens", 5}}));
  panel_->Press(PurchasePanel::kGems);
  panel_->Press(PurchasePanel::kOnlineCurrency);
  ASSERT_EQ(packs_->requests.size(), 1u) << "one purchase at a time";
  EXPECT_EQ(packs_->requests.front().get_pack(), std::optional<std::string>("deal"));
  EXPECT_EQ(profile_->GetGems(), gems - 20 - 25) << "the pack shop holds the price until the answer";
}

TEST_F(PurchasePanelTest, ARentedItemShowsOnlyItsBuyOutAndCountsDownToItsExpiry) {
  const auto bow = Add("bow", "weapon", 30, 0);
  bow->Duration = 600;
  bow->SkipPrice = 7;
  panel_->SetProduct(bow);
  EXPECT_TRUE(panel_->IsRentable());
  panel_->Press(PurchasePanel::kCoins);
  ASSERT_TRUE(Owned(bow));
  ASSERT_GT(Owned(bow)->GetTimerEnd(), GameData::GetClock());
  panel_->UpdateView();
  EXPECT_TRUE(panel_->IsRented());
  EXPECT_EQ(Kinds(), (std::vector<int>{PurchasePanel::kBuyOut}));
  EXPECT_EQ(Caption(PurchasePanel::kBuyOut), "7");
  panel_->Update();
  ASSERT_TRUE(panel_->timerLabel->gameObject()->activeSelf());
  EXPECT_NE(panel_->timerLabel->text().find("10m"), std::string::npos) << panel_->timerLabel->text();
}

}  // namespace
}  // namespace riposte
