// The purchase panel: which price buttons a product shows, how they are framed and dimmed, what
// window 3 asks before each kind of purchase, and what a confirm or a cancel buys.
#include "services/purchase_panel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "content/items/shop_catalog.h"
#include "core/screens/screen_manager.h"
#include "core/services/game_content.h"
#include "data/content_service.h"
#include "net/callbacks.h"
#include "platform/engine/game_object.h"
#include "profile/inventory.h"
#include "profile/offer_item.h"
#include "protocol/player_messages.h"
#include "rules/game_rules.h"
#include "rules/pack_shop.h"
#include "services/offerwall_service.h"
#include "services/services_hosts.h"
#include "services/shop.h"
#include "tests/support/confirmation_answer.h"
#include "tests/support/pack_shop_fake.h"
#include "tests/support/purchase_panel_host_fake.h"
#include "tests/support/recorded_window_host.h"
#include "tests/support/shop_profile_fixture.h"
#include "ui/ui_hosts.h"
#include "ui/windows/window_manager.h"

namespace riposte {
namespace {

using testing::RecordingPanelHost;

// An ad placement with no content: it records the keys it is asked for.
class RequestedPlacement : public IAdPlacement {
 public:
  // Never ready, so a press has to go through Request and then wait for the placement's callbacks.
  bool IsReady() override { return false; }
  void Show(int) override {}
  void Request(int key) override { requests.push_back(key); }
  std::vector<int> requests;
};

// Runs a real panel on a bare canvas with its surroundings replaced by recorders: the shop screen,
// the pack server and the window host. The tests keep shared pointers to these, so they can set
// balances and answers and read what the panel asked for.
class PurchasePanelTest : public testing::ShopProfileTest {
 protected:
  // The hosts are installed before the panel is built, so whatever the build step looks up is
  // already a fake.
  void SetUp() override {
    ShopProfileTest::SetUp();
    host_ = std::make_shared<RecordingPanelHost>();
    ServicesHosts::Modify([this](ServicesHosts& hosts) { hosts.purchaseScreen = host_; });
    packs_ = std::make_shared<testing::FakePackHost>();
    PackShop::Instance().SetHost(packs_);
    windows_ = std::make_shared<testing::RecordedWindowHost>();
    UiHosts::Modify([this](UiHosts& hosts) { hosts.windows = windows_; });
    canvas_ = engine::GameObject::CreateWith<engine::RectTransform>("Canvas");
    panel_ = PurchasePanel::Build(*canvas_->transform());
  }
  // Windows are closed while their host is still installed, and the canvas goes with the panel
  // beneath it before the pack and screen hosts are cleared.
  void TearDown() override {
    WindowManager::Instance().CloseAll();
    UiHosts::Modify([](UiHosts& hosts) { hosts.windows = nullptr; });
    engine::Object::DestroyImmediate(canvas_.get());
    PackShop::ResetForTests();
    ServicesHosts::Modify([](ServicesHosts& hosts) { hosts.purchaseScreen = nullptr; });
    ShopProfileTest::TearDown();
  }
  // Keeps the order in which the panel returns its visible buttons, so comparing with {19, 2} also
  // checks that the currency price comes first.
  std::vector<int> Kinds() const {
    std::vector<int> kinds;
    for (const auto* button : panel_->VisibleButtons()) kinds.push_back(button->kind);
    return kinds;
  }
  // "(none)" makes a missing button fail as a plain text mismatch instead of a null access.
  std::string Caption(int kind) const {
    const auto* button = panel_->FindButton(kind);
    return button ? button->caption->text() : "(none)";
  }
  const PurchaseConfirmArgs* Confirmation() const { return testing::OpenConfirmation(); }
  // A failed assertion returns from this helper alone. The calling test carries on, and its later
  // checks then run without a purchase.
  void Answer(int result) { ASSERT_TRUE(testing::AnswerConfirmation(result)) << "no window 3 is open"; }
  // A press confirmed in window 3.
  void PressAndConfirm(int kind) {
    panel_->Press(kind);
    Answer(1);
  }
  // The id "deal" matches the name of the entry that some tests put into the fake server's list. A
  // price of 0 makes a free pack.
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
  std::shared_ptr<testing::RecordedWindowHost> windows_;
  engine::Ref<engine::GameObject> canvas_;
  engine::Ref<PurchasePanel> panel_;
};

TEST_F(PurchasePanelTest, EachKindOfProductShowsItsOwnPriceButtons) {
  const auto money = Add("gemPile", ShopItem::kRealMoneyCategory, 0, 0);
  money->StorePriceText = "4.99";
  money->StoreCurrencyCode = "USD";
  const auto wall = Add("wall", ShopItem::kRealMoneyCategory, 0, 0);
  // The category alone would give the money button, kind 3; the subcategory turns it into the
  // alias button, kind 13.
  wall->SubCategory = PurchasePanel::kOfferwallKind;
  const auto bundle = Add("bundle", PurchasePanel::kBundleCategory, 0, 30);
  const auto freebie = Add("freebie", "weapon", 0, 0);
  const auto gift = Add("gift", PurchasePanel::kBundleCategory, 0, 30);
  // Priced at 30 gems like the bundle above, so only the subcategory can be what removes its
  // button.
  gift->SubCategory = PurchasePanel::kUnsoldBundleKind;
  const auto plain = Add("plainGood", PurchasePanel::kPlainCategory, 20, 0);
  const auto earned = Add("earned", PurchasePanel::kPlainCategory, 20, 0);
  // The price is still 20 coins, but a button text of its own replaces the coin button 1 with the
  // alias button 13.
  earned->DisplayText2 = "purchase_store";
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
      {"a catalogue pack given, never sold", gift, {}},
      {"a plain good", plain, {1}},
      {"a plain good with its own button text", earned, {13}},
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

// Bundles, plain goods and the offer wall's products say what they are in the second text, a
// video with the gems it gives; a product without a description keeps the other texts.
TEST_F(PurchasePanelTest, BundlesPlainGoodsAndOfferWallProductsShowTheirDescription) {
  const auto bundle = Add("bundle", PurchasePanel::kBundleCategory, 0, 30);
  bundle->Details = "A bundle of things";
  const auto plain = Add("plainGood", PurchasePanel::kPlainCategory, 20, 0);
  plain->Details = "A plain good";
  const auto video = Add("video", ShopItem::kRealMoneyCategory, 0, 0);
  video->SubCategory = PurchasePanel::kVideoKind;
  video->Details = "Watch a video";
  video->GemAmount = 5;
  const auto bare = Add("bare", PurchasePanel::kPlainCategory, 20, 0);
  // The video case also covers the added amount: 5 gems turn "Watch a video" into "Watch a video
  // (5)".
  const struct Case {
    ShopItemPtr product;
    const char* shown;  // null: the second text is hidden
  } cases[] = {{bundle, "A bundle of things"}, {plain, "A plain good"}, {video, "Watch a video (5)"}, {bare, nullptr}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.product->Id);
    panel_->SetProduct(c.product);
    EXPECT_EQ(panel_->secondTextLabel->gameObject()->activeSelf(), c.shown != nullptr);
    if (c.shown) EXPECT_EQ(panel_->secondTextLabel->text(), c.shown);
  }
}

// Without the shop screen a finished purchase is not reflected: nothing is re-selected or raised.
TEST_F(PurchasePanelTest, WithoutTheShopScreenARefreshDoesNothing) {
  // Overrides nothing, so the panel gets the base class's answers. It is installed after the panel
  // was built, so the panel has to look the host up when it refreshes and not hold on to the first
  // one.
  struct NoScreen : PurchasePanelHost {};
  ServicesHosts::Modify([](ServicesHosts& hosts) { hosts.purchaseScreen = std::make_shared<NoScreen>(); });
  int changes = 0;
  panel_->Changed().Add(this, [&changes] { ++changes; });
  panel_->SetProduct(sword_);
  PressAndConfirm(PurchasePanel::kGems);
  EXPECT_TRUE(Owned(sword_)) << "the purchase itself goes through";
  EXPECT_EQ(changes, 0);
  // The sword is owned by now, and a rebuilt view would reflect that. The unchanged pair of
  // buttons shows that the view is still the one from before the purchase.
  EXPECT_EQ(Kinds(), (std::vector<int>{1, 2})) << "the view is not rebuilt";
}

TEST_F(PurchasePanelTest, AFreePackShowsTheFreeAliasAndAPackThePlayerCannotPayIsRed) {
  panel_->SetProduct(Pack(0));
  EXPECT_EQ(Kinds(), (std::vector<int>{2}));
  EXPECT_EQ(panel_->FindButton(2)->caption->get_Alias(), PurchasePanel::kFreeAlias);
  // 10 gems against a price of 25, so the gem caption must turn red while the button itself stays.
  profile_->SetGems(10, 0);
  panel_->SetProduct(Pack(25, {{"tokens", 5}}));
  EXPECT_EQ(Caption(2), "25");
  EXPECT_EQ(panel_->FindButton(2)->caption->color(), PurchasePanel::kShort);
  packs_->currencies["tokens"] = 5;
  // Only the balance changed, not the product. UpdateView has to read the currency again, and 5
  // tokens for a price of 5 count as enough.
  panel_->UpdateView();
  EXPECT_EQ(panel_->FindButton(19)->caption->color(), PurchasePanel::kPackCovered);
  EXPECT_EQ(panel_->FindButton(19)->button->transform()->GetSiblingIndex(), 0) << "the currency price leads";
}

TEST_F(PurchasePanelTest, AProductAboveThePlayersLevelIsDimmedAndCannotBePressed) {
  // Serves as the player's level here. The gate is inclusive: a product gated at exactly this
  // value is open, one step above it is dimmed, and 0 means no gate.
  const int32_t level = profile_->GetProtectedInt();
  struct Case {
    int32_t gate;
    float dim;
  } cases[] = {{level + 1, 0.7f}, {level, 1.0f}, {0, 1.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.gate);
    sword_->PlayerLevel = c.gate;
    panel_->SetProduct(sword_);
    // Goes over the whole button list and not just the visible ones, so a hidden button must carry
    // the right dimming as well.
    for (const auto& button : panel_->Buttons()) {
      EXPECT_FLOAT_EQ(button.dim, c.dim);
      EXPECT_EQ(button.button->interactable(), c.dim == 1.0f);
    }
  }
  sword_->PlayerLevel = level + 1;
  panel_->SetProduct(sword_);
  const int64_t coins = profile_->GetCoins();
  // Calls the handler directly, past the button's interactable flag, so Press has to check the
  // level itself before it asks or charges anything.
  panel_->Press(PurchasePanel::kCoins);
  EXPECT_FALSE(Confirmation());
  EXPECT_EQ(profile_->GetCoins(), coins);
  EXPECT_FALSE(Owned(sword_));
}

TEST_F(PurchasePanelTest, OneButtonTwoAndMoreAreFramedToShareThePanel) {
  struct Case {
    // The place counts from 0 among the visible buttons. With three or more the frame's own offset
    // is 0, because SlotY then supplies the position.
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
  // The sword has two prices and the axe one, so the same panel has to go from the shared frame to
  // the full 320 high one when the product changes.
  const auto shown = panel_->VisibleButtons();
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[0]->frame->anchoredPosition(), engine::Vector2(0.0f, 25.0f));
  EXPECT_EQ(shown[1]->frame->sizeDelta(), engine::Vector2(540.0f, 180.0f));
  panel_->SetProduct(axe_);
  EXPECT_EQ(panel_->VisibleButtons().front()->frame->sizeDelta(), engine::Vector2(540.0f, 320.0f));
}

TEST_F(PurchasePanelTest, APressFiresTrigger11AndAStageThatStartsTakesThePurchaseOver) {
  panel_->SetProduct(axe_);
  // Makes the fake scripts report that a stage starts on this trigger. Press must then stop before
  // it sets a target or opens window 3, or the player would be asked to buy while the stage runs.
  scripts_->starting = {PurchasePanel::kPriceClickedTrigger};
  const int64_t coins = profile_->GetCoins();
  panel_->Press(PurchasePanel::kCoins);
  EXPECT_EQ(scripts_->fired, (std::vector<int>{PurchasePanel::kPriceClickedTrigger}));
  EXPECT_EQ(scripts_->runs, 1);
  EXPECT_EQ(profile_->GetCoins(), coins);
  EXPECT_FALSE(panel_->Target()) << "no purchase began";
  EXPECT_FALSE(Confirmation()) << "nor was anything asked";
  // With no stage starting, the same press goes on to the purchase and takes the axe's 40 coins.
  scripts_->starting.clear();
  PressAndConfirm(PurchasePanel::kCoins);
  EXPECT_EQ(profile_->GetCoins(), coins - 40);
  EXPECT_EQ(panel_->Target(), axe_);
}

TEST_F(PurchasePanelTest, EachKindBuysByItsOwnRoute) {
  // Coins and gems.
  int changes = 0;
  panel_->Changed().Add(this, [&changes] { ++changes; });
  // Both balances are read once, and later checks subtract what has been spent since: 20 gems for
  // the sword, then 25 more for the pack.
  const int64_t coins = profile_->GetCoins(), gems = profile_->GetGems();
  panel_->SetProduct(sword_);
  PressAndConfirm(PurchasePanel::kGems);
  EXPECT_EQ(profile_->GetGems(), gems - 20);
  ASSERT_TRUE(Owned(sword_));
  EXPECT_EQ(changes, 1);
  // The screen is told to remember the selection before it is told to restore it. Done the other
  // way round, there would be nothing to return to after the refresh.
  EXPECT_EQ(host_->calls, (std::vector<std::string>{"remember sword", "restore"}));
  panel_->SetProduct(axe_);
  PressAndConfirm(PurchasePanel::kCoins);
  EXPECT_EQ(profile_->GetCoins(), coins - 40);
  EXPECT_TRUE(Owned(axe_));
  EXPECT_TRUE(Kinds().empty()) << "owned and no next grade: nothing more to buy";

  // The offer wall's products open their placement with the busy blocker up until it answers.
  auto video = std::make_shared<RequestedPlacement>();
  // The placement is registered under the key the video product asks for, which is how the press
  // below reaches this object.
  OfferwallService::Create({{PurchasePanel::kVideoPlacement, video}});
  const auto wall = Add("wall", ShopItem::kRealMoneyCategory, 0, 0);
  wall->SubCategory = PurchasePanel::kVideoKind;
  panel_->SetProduct(wall);
  panel_->Press(PurchasePanel::kAlias);
  EXPECT_EQ(video->requests, (std::vector<int>{PurchasePanel::kVideoPlacement}));
  EXPECT_TRUE(ScreenManager::Instance().BlockerShown());
  // A failed load has to lift the blocker too. If only success did, the screen would stay blocked
  // when no video is available.
  Callbacks::SafeInvoke(video->LoadFailed, PurchasePanel::kVideoPlacement);
  EXPECT_FALSE(ScreenManager::Instance().BlockerShown());

  // An online pack goes to the game server, for gems or for its currency.
  PackEntry entry;
  entry.name = "deal";
  entry.gemPrice = 25;
  entry.currencyPrices = {{"tokens", 5}};
  packs_->packs["deal"] = entry;
  packs_->currencies["tokens"] = 9;
  // Lets the fake server accept a request. None is answered in this test, so the first purchase
  // stays open.
  packs_->canSend = true;
  panel_->SetProduct(Pack(25, {{"tokens", 5}}));
  PressAndConfirm(PurchasePanel::kGems);
  // 9 tokens cover the price of 5 and the dialog is confirmed, so the second request is held back
  // by the unanswered first one and not by a lack of currency.
  PressAndConfirm(PurchasePanel::kOnlineCurrency);
  ASSERT_EQ(packs_->requests.size(), 1u) << "one purchase at a time";
  EXPECT_EQ(packs_->requests.front().get_pack(), std::optional<std::string>("deal"));
  EXPECT_EQ(profile_->GetGems(), gems - 20 - 25) << "the pack shop holds the price until the answer";
}

TEST_F(PurchasePanelTest, ARentedItemShowsOnlyItsBuyOutAndCountsDownToItsExpiry) {
  const auto bow = Add("bow", "weapon", 30, 0);
  // 600 seconds make the item a rental, and the skip price of 7 is what the buy-out costs later.
  bow->Duration = 600;
  bow->SkipPrice = 7;
  panel_->SetProduct(bow);
  EXPECT_TRUE(panel_->IsRentable());
  PressAndConfirm(PurchasePanel::kCoins);
  ASSERT_TRUE(Owned(bow));
  ASSERT_GT(Owned(bow)->GetTimerEnd(), GameData::GetClock());
  // The rental replaces the 30 coin price with the buy-out button, so the item cannot be rented a
  // second time while it runs.
  panel_->UpdateView();
  EXPECT_TRUE(panel_->IsRented());
  EXPECT_EQ(Kinds(), (std::vector<int>{PurchasePanel::kBuyOut}));
  EXPECT_EQ(Caption(PurchasePanel::kBuyOut), "7");
  panel_->Update();
  ASSERT_TRUE(panel_->timerLabel->gameObject()->activeSelf());
  // Looks for the time as a part of the label, so the text around it is free to change; 600
  // seconds read as "10m".
  EXPECT_NE(panel_->timerLabel->text().find("10m"), std::string::npos) << panel_->timerLabel->text();
}

TEST_F(PurchasePanelTest, ATimedSaleCountsDownToItsEndAndAnEndYearsAwayShowsNone) {
  struct Case {
    const char* what;
    int64_t left;
    const char* shown;  // null: no count-down
  } const cases[] = {
      {"ten minutes", 600, "10m"},
      {"two days", 2 * 86400 + 60, "2d"},
      {"a real end two years ahead", 700LL * 86400, "700d"},
      {"the longest count-down", PurchasePanel::kLongestCountDownSeconds, "3650d"},
      {"a date far ahead for a sale without an end", 26663LL * 86400, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The distance from the start of the array is the case's index, which gives each case its own
    // product: tonic_0, tonic_1 and so on.
    const std::string id = "tonic_" + std::to_string(&c - cases);
    const auto tonic = Add(id.c_str(), "potion", 30, 0);
    tonic->Consumable = true;
    auto sale = std::make_shared<SaleOffer>();
    // In force from long ago; its end is counted from the game clock.
    sale->StartTime = -1000000000;
    // The end is relative to the game clock, since that is the clock the panel counts against. An
    // absolute date would make the cases depend on when the test runs.
    sale->EndTime = GameData::GetClock() + c.left;
    tonic->ScriptSale = sale;
    panel_->SetProduct(tonic);
    panel_->Update();
    EXPECT_EQ(panel_->timerLabel->gameObject()->activeSelf(), c.shown != nullptr) << panel_->timerLabel->text();
    if (c.shown) EXPECT_NE(panel_->timerLabel->text().find(c.shown), std::string::npos) << panel_->timerLabel->text();
  }
}

// A catalogue of each way to buy: a plain product, a rental, an upgrade to a rental (a renewal)
// and one to a permanent grade, and a bundle of the catalogue's pack category.
class PurchaseRouteTest : public PurchasePanelTest {
 protected:
  static constexpr int64_t kNow = 1000000;
  void SetUp() override {
    PurchasePanelTest::SetUp();
    // A fixed clock makes the rental ends predictable; Holding compares them with this same clock.
    GameData::SetClock(kNow);
    ASSERT_TRUE(products_.load_string(R"(<products>
        <product id="tonic" category="plain" coins="30" gems="6" />
        <product id="ring" category="ring" coins="100" gems="10" duration="600" skipPrice="15" />
        <product id="cloak" category="armor" coins="50" gems="8" level="0">
          <levels><level level="1" playerLevel="1" coins="70" gems="12" duration="300" skipPrice="9" /></levels>
        </product>
        <product id="mail" category="armor" coins="50" gems="8" guard="20" luck="5" level="0">
          <levels><level level="1" playerLevel="1" coins="80" gems="11" guard="26" luck="0" /></levels>
        </product>
        <product id="reset" category="pack" gems="10" kind="progressReset" />
      </products>)"));
    for (pugi::xml_node node : products_.child(catalog_names::kRoot).children()) {
      auto product = std::make_shared<ShopItem>(node);
      // The names pick which attributes are read as stats. The tonic has none of the four, which
      // is why it shows no stat rows.
      product->LoadFightValues(node, std::vector<std::string>{"power", "defence", "guard", "luck"});
      // Products without a levels element skip this and so have no next grade to offer.
      if (pugi::xml_node levels = node.child(catalog_names::kLevels)) {
        std::vector<ShopItemLevel> read;
        for (pugi::xml_node level : levels.children()) read.emplace_back(level, "");
        product->AddLevels(read);
        product->SortLevels();
      }
      product->Kind = node.attribute(catalog_names::kKind).value();
      ShopCatalog::Instance().Add(product);
    }
    // Enough for any single price in the catalogue, so a purchase fails for lack of money only
    // where a case lowers the balance.
    profile_->SetCoins(1000);
    profile_->SetGems(100, 0);
    profile_->SetShowUpgrades(true);
  }
  static ShopItemPtr Product(const std::string& id) { return ShopCatalog::Instance().FindById(id); }
  // A copy of the product under a new id, so that each case starts from nothing owned.
  ShopItemPtr Fresh(const char* id) {
    ShopItemPtr copy = Product(id)->NewInstance();
    copy->Id = std::string(id) + std::to_string(++copies_);
    ShopCatalog::Instance().Add(copy);
    return copy;
  }
  // Owned with its next grade worked out, as the shop leaves a bought product.
  void Own(const ShopItemPtr& product) {
    ASSERT_TRUE(Shop::CheckPrice2(product));
    Owned(product)->RecomputeVariant(profile_->GetLevel());
  }
  // Owned, its next grade with more guard and no luck (its stats set as the rules' stat
  // definitions would have read them from the level).
  void OwnWithStrongerGrade(const ShopItemPtr& product) {
    Own(product);
    // The next grade exists only after Own has worked it out, so the stats cannot be set any
    // earlier.
    const ShopItemPtr next = Owned(product)->GetNextVariant();
    ASSERT_TRUE(next);
    next->Stats.Set("guard", 26, false);
    next->Stats.Set("luck", 0, false);
  }
  // What the profile holds of the product: "none" or its count, whether it runs out, whether
  // it is upgraded.
  std::string Holding(const std::string& id) {
    const ItemRecordPtr record = Owned(Product(id));
    if (!record) return "none";
    const bool timed = record->GetTimerEnd() > GameData::GetClock();
    return "n=" + std::to_string(record->Count()) + (timed ? " timed" : "") + (record->IsUpgraded() ? " up" : "");
  }
  // Counts over everything fired since the fixture was set up, so a caller has to take the
  // difference between two readings.
  int NotEnough() const {
    return static_cast<int>(std::count(scripts_->fired.begin(), scripts_->fired.end(), GameRules::kTriggerNotEnough));
  }
  pugi::xml_document products_;
  int copies_ = 0;
};

TEST_F(PurchaseRouteTest, EachPriceKindAsksWindow3AndBuysOnlyOnItsConfirm) {
  constexpr int kNoDialog = -1;
  // What window 3 must be opened with. Variant 0 is a first purchase and 1 an upgrade or renewal;
  // currency 0 is coins and 1 is gems; the duration stays 0 for anything bought for good.
  struct Dialog {
    int variant = 0, currency = 0;
    int64_t amount = 0, duration = 0;
  };
  struct Case {
    const char* what;
    const char* product;
    std::function<void(const ShopItemPtr&)> before;
    // 1 and 2 buy with coins and gems, 8 and 9 upgrade with them, 11 buys a rental out and 18 buys
    // a bundle.
    int kind;
    int answer;  // 1 confirms, 0 cancels; kNoDialog: none may open
    Dialog dialog;
    int64_t coinsTaken, gemsTaken;
    const char* holding;
    bool notEnough;
  };
  using Step = std::function<void(const ShopItemPtr&)>;
  const Step nothing = [](const ShopItemPtr&) {};
  const Step own = [this](const ShopItemPtr& p) { Own(p); };
  // CheckPrice returns false for a rental even though the rental begins: the buy-out cases find
  // the item held as "n=0 timed" after this step.
  const Step rent = [](const ShopItemPtr& p) { ASSERT_FALSE(Shop::CheckPrice(p)); };
  const auto coins = [this](int64_t n) -> Step { return [this, n](const ShopItemPtr&) { profile_->SetCoins(n); }; };
  const auto gems = [this](int64_t n) -> Step { return [this, n](const ShopItemPtr&) { profile_->SetGems(n, 0); }; };
  // Runs the steps in order. This matters for an upgrade with too few coins, where the first
  // purchase must be paid before the balance drops to 79, one short of the upgrade's 80.
  const auto then = [](Step a, Step b) -> Step { return [a, b](const ShopItemPtr& p) { a(p), b(p); }; };
  const Case cases[] = {
      {"coins", "tonic", nothing, 1, 1, {0, 0, 30, 0}, 30, 0, "n=1", false},
      {"coins, cancelled", "tonic", nothing, 1, 0, {0, 0, 30, 0}, 0, 0, "none", false},
      {"coins, too few", "tonic", coins(29), 1, kNoDialog, {}, 0, 0, "none", true},
      {"gems", "tonic", nothing, 2, 1, {0, 1, 6, 0}, 0, 6, "n=1", false},
      {"gems, too few", "tonic", gems(5), 2, kNoDialog, {}, 0, 0, "none", true},
      {"a rental states its time", "ring", nothing, 1, 1, {0, 0, 100, 600}, 100, 0, "n=0 timed", false},
      {"an upgrade in coins", "mail", own, 8, 1, {1, 0, 80, 0}, 80, 0, "n=1 up", false},
      {"an upgrade in gems", "mail", own, 9, 1, {1, 1, 11, 0}, 0, 11, "n=1 up", false},
      {"an upgrade, cancelled", "mail", own, 9, 0, {1, 1, 11, 0}, 0, 0, "n=1", false},
      {"an upgrade, too few coins", "mail", then(own, coins(79)), 8, kNoDialog, {}, 0, 0, "n=1", true},
      {"a renewal states the next rental", "cloak", own, 8, 1, {1, 0, 70, 300}, 70, 0, "n=1 timed up", false},
      {"a buy-out asks nothing", "ring", rent, 11, kNoDialog, {}, 0, 15, "n=1", false},
      {"a buy-out, too few gems", "ring", then(rent, gems(14)), 11, kNoDialog, {}, 0, 0, "n=0 timed", true},
      {"a bundle", "reset", nothing, 18, 1, {0, 1, 10, 0}, 0, 10, "n=1", false},
      {"a bundle, cancelled", "reset", nothing, 18, 0, {0, 1, 10, 0}, 0, 0, "none", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const ShopItemPtr product = Fresh(c.product);
    // Each case starts from the same money, set before its own step so that the step can still
    // lower it.
    profile_->SetCoins(1000);
    profile_->SetGems(100, 0);
    c.before(product);
    panel_->SetProduct(product);
    // Read after the preparation, so the price of owning or renting the item beforehand does not
    // count as taken by the press.
    const int64_t coinsBefore = profile_->GetCoins(), gemsBefore = profile_->GetGems();
    const int notEnoughBefore = NotEnough();
    panel_->Press(c.kind);
    const PurchaseConfirmArgs* open = Confirmation();
    // Two outcomes share this branch: a price the player cannot pay, which fires the not-enough
    // trigger, and a buy-out, which charges its gems without asking.
    if (c.answer == kNoDialog) {
      EXPECT_FALSE(open);
    } else {
      ASSERT_TRUE(open);
      EXPECT_EQ(open->variant, c.dialog.variant);
      EXPECT_EQ(open->priceKind, c.dialog.currency);
      EXPECT_EQ(open->amount, c.dialog.amount);
      EXPECT_EQ(open->durationSeconds, c.dialog.duration);
      EXPECT_EQ(profile_->GetCoins(), coinsBefore) << "nothing is charged before the confirm";
      EXPECT_EQ(profile_->GetGems(), gemsBefore);
      Answer(c.answer);
    }
    EXPECT_EQ(coinsBefore - profile_->GetCoins(), c.coinsTaken);
    EXPECT_EQ(gemsBefore - profile_->GetGems(), c.gemsTaken);
    EXPECT_EQ(Holding(product->Id), c.holding);
    // The trigger has to fire exactly once when money is short, and not at all on a cancel or a
    // purchase.
    EXPECT_EQ(NotEnough() - notEnoughBefore, c.notEnough ? 1 : 0);
  }
}

TEST_F(PurchaseRouteTest, AConfirmBuysTheProductItsDialogWasOpenedForAndUpgradesWaitForTheSwitch) {
  panel_->SetProduct(Product("tonic"));
  panel_->Press(PurchasePanel::kCoins);
  // Changes the selection while the tonic's dialog is still open. The confirm must act on what the
  // dialog was opened for; reading the panel's current product would sell the ring instead.
  panel_->SetProduct(Product("ring"));
  Answer(1);
  EXPECT_EQ(Holding("tonic"), "n=1");
  EXPECT_EQ(Holding("ring"), "none");

  Own(Product("mail"));
  profile_->SetShowUpgrades(false);
  panel_->SetProduct(Product("mail"));
  EXPECT_TRUE(Kinds().empty()) << "an owned product offers no upgrade while the switch is off";
  EXPECT_FALSE(panel_->descriptionLabel->gameObject()->activeSelf());
  profile_->SetShowUpgrades(true);
  // Turning the switch on does not redraw the panel in this test, so the view is refreshed by hand
  // before the buttons are read.
  panel_->UpdateView();
  EXPECT_EQ(Kinds(), (std::vector<int>{PurchasePanel::kUpgradeCoins, PurchasePanel::kUpgradeGems}));
}

TEST_F(PurchasePanelTest, APackIsConfirmedThenBoughtFromTheServerAndItsLootShownWhenItAsks) {
  PackEntry entry;
  entry.name = "deal";
  entry.gemPrice = 25;
  entry.currencyPrices = {{"tokens", 5}};
  // The entry is filed under the pack's id, which is how the fake server's list and the offered
  // pack refer to the same deal.
  packs_->packs["deal"] = entry;
  PackDef def;
  def.id = "deal";
  def.title = "Deal";
  def.price = 25;
  def.currencyPrices = {{"tokens", 5}};
  def.showLoot = true;
  const auto pack = OfferItem::CreateFromPack(def);
  struct Case {
    const char* what;
    int kind;
    int64_t tokens, gems;
    // 1 confirms, 0 cancels and -1 means no dialog may open.
    int answer;
    // Has no effect in cases without a request, because the loop moves on before an answer is
    // built.
    bool ok;
    size_t requests;
    bool lootShown;
  } cases[] = {
      {"gems, cancelled", PurchasePanel::kGems, 0, 50, 0, true, 0, false},
      {"gems, bought", PurchasePanel::kGems, 0, 50, 1, true, 1, true},
      {"gems, the server refuses", PurchasePanel::kGems, 0, 50, 1, false, 1, false},
      {"its currency, bought", PurchasePanel::kOnlineCurrency, 5, 50, 1, true, 1, true},
      {"its currency without gems: the gems pay nothing", PurchasePanel::kOnlineCurrency, 5, 0, 1, true, 1, true},
      {"its currency, too little: no dialog", PurchasePanel::kOnlineCurrency, 4, 50, -1, true, 0, false},
  };
  // Asks the window manager for the type name of window 31, since the recorder lists opened
  // windows by type.
  const std::string lootWindow = WindowManager::WindowTypeFor(31);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The fakes are shared by the cases. Emptying their lists keeps request 0 and any loot window
    // tied to the current case.
    packs_->requests.clear();
    packs_->answers.clear();
    windows_->opened.clear();
    packs_->currencies["tokens"] = c.tokens;
    profile_->SetGems(c.gems, 0);
    panel_->SetProduct(pack);
    panel_->Press(c.kind);
    if (c.answer < 0) {
      EXPECT_FALSE(Confirmation());
    } else {
      ASSERT_TRUE(Confirmation());
      // Currency 3 is the pack's own currency, beside the 0 and 1 used for coins and gems.
      EXPECT_EQ(Confirmation()->priceKind, c.kind == PurchasePanel::kGems ? 1 : 3);
      EXPECT_EQ(Confirmation()->amount, c.kind == PurchasePanel::kGems ? 25 : 5);
      Answer(c.answer);
    }
    ASSERT_EQ(packs_->requests.size(), c.requests);
    if (c.requests == 0) continue;
    // A purchase with gems names no currency at all, so the missing value is read as an empty
    // text.
    EXPECT_EQ(packs_->requests.front().get_currency_name().value_or(""), c.kind == PurchasePanel::kGems ? "" : "tokens");
    PackAnswer answer;
    answer.ok = c.ok;
    answer.code = c.ok ? 0 : 1;
    // An accepted purchase carries a response with loot and a player; a refusal has a code of 1
    // and no response.
    if (c.ok) {
      answer.response = std::make_shared<protocol::BuyPackResponse>();
      answer.response->set_loot(std::make_shared<protocol::Loot>());
      answer.response->set_player(std::make_shared<protocol::Player>());
    }
    packs_->Answer(0, answer);
    // The loot window is looked for only after the waiting dialog has been closed as well as
    // answered.
    packs_->CloseDialog();
    const bool shown = std::count(windows_->opened.begin(), windows_->opened.end(), lootWindow) == 1;
    EXPECT_EQ(shown, c.lootShown);
    // From 50 gems an accepted gem purchase leaves 25 and a refused one 50. Paying in tokens
    // leaves the gems as they were, whatever the answer.
    EXPECT_EQ(profile_->GetGems(), c.ok && c.kind == PurchasePanel::kGems ? c.gems - 25 : c.gems)
        << "a refusal gives the gems back";
    WindowManager::Instance().CloseAll();
  }
}

// A pack names what it holds first: a counted item's amount after the title, the item's name at
// the end of the description (capitalised after its marker), bracketed numbers grouped and every
// bracket padded to the longest; a content the data does not name shows its amount instead.
TEST_F(PurchasePanelTest, APackNamesItsFirstContentInItsTitleAndDescription) {
  auto index = std::make_shared<ItemIndexTable>();
  ItemIndexEntry potion;
  potion.id = "potion";
  potion.title = "Potion";
  // The type decides whether the amount goes into the title: 1500 potions give "Deal (1,500)",
  // while the 2 charms leave "Deal" as it is.
  potion.type = PurchasePanel::kCountedKind;
  ItemIndexEntry charm;
  charm.id = "charm";
  charm.title = "Lucky charm";
  charm.type = "charm";
  index->items = {potion, charm};
  GameContent::Service()->SetItemIndex(index);
  struct Case {
    const char* what;
    std::string first;
    int amount;
    const char* title;
    const char* description;
  } cases[] = {
      {"a counted item", "potion", 1500, "Deal (1,500)", "Two potions (Potion)"},
      {"an item not counted", "charm", 2, "Deal", "Two potions (Lucky charm)"},
      {"a content the data does not name", "relic", 12000, "Deal", "Two potions (12,000)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PackDef def;
    def.id = "deal";
    def.title = "Deal";
    def.description = "^two potions";
    def.price = 25;
    // The charm comes second in each pack, and the expected texts show that it never affects them.
    def.contents = {{c.first, c.amount}, {"charm", 1}};
    panel_->SetProduct(OfferItem::CreateFromPack(def));
    EXPECT_EQ(panel_->titleLabel->text(), c.title);
    EXPECT_EQ(panel_->descriptionLabel->text(), c.description);
  }
  // 1200 becomes "1,200", five characters and the longest. "5" and "x" each get four spaces on the
  // left, so the contents line up on the right.
  EXPECT_EQ(PurchasePanel::AlignBrackets("(5) and (1200), (x)"), "(    5) and (1,200), (    x)");
  // A bracket that is never closed is left as plain text.
  EXPECT_EQ(PurchasePanel::AlignBrackets("no brackets (open"), "no brackets (open");
}

}  // namespace
}  // namespace riposte

namespace riposte {
namespace {

// The stat rows: a product's stats alone, its owned grade against the next while an upgrade is
// offered (a stat the grade takes away shows its fall), none for a product without stats or in
// the goods section; the buttons keep the panel's width only while no row shows.
TEST_F(PurchaseRouteTest, TheStatRowsCompareAnOwnedItemWithItsUpgradeOnlyWhileOneIsOffered) {
  struct Case {
    const char* what;
    const char* product;
    bool owned, upgradesShown;
    // What the screen host reports about the section being shown; the goods section hides the rows
    // even when an upgrade is on offer.
    int mode;
    const char* rows;  // "hidden" when none show
  };
  const Case cases[] = {
      {"on offer", "mail", false, true, 0, "stats guard=20 luck=5"},
      {"owned, an upgrade offered", "mail", true, true, 0, "compare guard=20>26 luck=5>0"},
      {"owned, upgrades not yet offered", "mail", true, false, 0, "stats guard=20 luck=5"},
      {"owned, in the goods section", "mail", true, true, PurchasePanel::kNoComparisonMode, "hidden"},
      {"no stats", "tonic", false, true, 0, "hidden"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const ShopItemPtr product = Fresh(c.product);
    // Only the owned cases get a next grade, with guard raised from 20 to 26 and luck dropped from
    // 5 to 0.
    if (c.owned) OwnWithStrongerGrade(product);
    profile_->SetShowUpgrades(c.upgradesShown);
    // Set before SetProduct, because the rows are worked out while the product is being shown.
    host_->mode = c.mode;
    panel_->SetProduct(product);
    const auto& view = panel_->comparisonView;
    const bool shown = view->gameObject()->activeSelf();
    EXPECT_EQ(shown ? view->DumpState() : std::string("hidden"), c.rows);
    // Tied to whether the rows really show, so a panel that hides them but leaves the buttons at
    // the narrower scale fails here.
    EXPECT_FLOAT_EQ(panel_->buttonContainer->localScale().x,
                    shown ? PurchasePanel::kBesideStatsScale : PurchasePanel::kContainerScale);
  }
  // The changes, in the rise's and the fall's colours.
  const ShopItemPtr mail = Fresh("mail");
  OwnWithStrongerGrade(mail);
  profile_->SetShowUpgrades(true);
  host_->mode = 0;
  panel_->SetProduct(mail);
  const auto& rows = panel_->comparisonView->Rows();
  ASSERT_GE(rows.size(), 2u);
  // Guard goes from 20 to 26, a rise of 6. Luck goes from 5 to 0 and must read "-5": a stat
  // missing from the next grade is a loss and keeps its row.
  EXPECT_EQ(rows[0].change->text(), "+6");
  EXPECT_EQ(rows[0].change->color(), StatComparisonView::kRise);
  EXPECT_EQ(rows[1].change->text(), "-5");
  EXPECT_EQ(rows[1].change->color(), StatComparisonView::kFall);
  EXPECT_FALSE(rows[2].object->activeSelf());
}

}  // namespace
}  // namespace riposte
