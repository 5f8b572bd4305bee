// The shop offer step on a window 18 with its own three buttons: close and use run the two
// chains, buy asks for the purchase of the offer's product. Paid, the rules hand it over and the
// offer closes; short of gems, the not-enough page offers the shop, which taken closes
// both windows; a declined confirmation or page leaves the offer open. Without the product the
// step closes the offer it opened and finishes.
#include <gtest/gtest.h>

#include <any>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "content/items/shop_catalog.h"
#include "content/items/shop_item.h"
#include "platform/engine/game_object.h"
#include "platform/ui/button.h"
#include "quests/steps/guide_steps.h"
#include "tests/quests/step_kind_fixture.h"
#include "ui/ui_hosts.h"
#include "ui/windows/shop_offer_controls.h"
#include "ui/windows/window_base.h"
#include "ui/windows/window_helpers.h"
#include "ui/windows/window_manager.h"

namespace riposte {
namespace {

// Window 18 as the step meets it, with plain buttons the tests press themselves and a count of the
// refreshes asked for.
class OfferWindow : public WindowBase, public ShopOfferControls {
 public:
  engine::Ref<engine::Button> close;
  engine::Ref<engine::Button> use;
  engine::Ref<engine::Button> buy;
  int refreshes = 0;
  engine::Ref<engine::Button> CloseButton() override { return close; }
  engine::Ref<engine::Button> UseButton() override { return use; }
  engine::Ref<engine::Button> BuyButton() override { return buy; }
  void RefreshOwnedCount() override { ++refreshes; }
};

// Has no offer controls; the confirmation and the not-enough page are of this type and are
// answered through their records, not by buttons.
class ShopOfferStepPlainWindow : public WindowBase {};

// Window 18 with its three buttons, any other window plain; keeps each window's record.
class OfferHost : public WindowHost {
 public:
  // The game object takes the type name as its own name, which is how TypeName and the fixture's
  // Open tell windows apart.
  WindowRef CreateWindow(const std::string& typeName) override {
    auto go = engine::GameObject::Create(typeName);
    if (typeName != WindowManager::WindowTypeFor(18))
      return go->AddComponent<ShopOfferStepPlainWindow>();
    auto window = go->AddComponent<OfferWindow>();
    // The buttons exist before the window is returned, so whoever opens it can attach handlers
    // straight away.
    for (auto* slot : {&window->close, &window->use, &window->buy}) {
      *slot = engine::GameObject::Create("button", go->transform())->AddComponent<engine::Button>();
    }
    return window;
  }
  // Keeps a copy of the arguments under the window's address, so a test can call their callback
  // later.
  void OpenWindow(const WindowRef& window, const std::any& args) override { records[window.get()] = args; }
  std::string TypeName(const WindowRef& window) override { return window ? window->gameObject()->name() : ""; }
  std::map<const void*, std::any> records;
};

// Puts the host in place before any step runs and takes it out again before the base fixture is
// torn down.
class ShopOfferStepTest : public testing::StepKindTest {
 protected:
  void SetUp() override {
    StepKindTest::SetUp();
    UiHosts::Modify([&](UiHosts& hosts) { hosts.windows = host; });
  }
  void TearDown() override {
    UiHosts::Modify([&](UiHosts& hosts) { hosts.windows = nullptr; });
    StepKindTest::TearDown();
  }
  // Adds the offer's product with both prices; a price of 0 leaves that currency out, as in the
  // cases that pay in gems alone.
  void AddProduct(std::int64_t gems, std::int64_t coins) {
    auto product = std::make_shared<ShopItem>();
    product->Id = ShopOfferControls::kOfferProduct;
    product->GemPrice = gems;
    product->CoinPrice = coins;
    ShopCatalog::Instance().Add(product);
  }
  // The onFirst chain is the step's ChainA and onSecond its ChainB, each with a single step. The
  // check is an EXPECT because a gtest ASSERT cannot be used in a function that returns a value.
  ShopOfferStep* Offer() {
    auto* step = dynamic_cast<ShopOfferStep*>(
        Run("<shopOffer text='offer'><onFirst><saveStageProgress/></onFirst><onSecond><empty/></onSecond></shopOffer>"));
    EXPECT_NE(step, nullptr);
    return step;
  }
  // Null when the step has no window or the window is not an OfferWindow, so tests assert on it
  // before pressing a button.
  OfferWindow* Window(ShopOfferStep* step) { return dynamic_cast<OfferWindow*>(step->Window().get()); }
  // The open window of the id, the last one opened.
  WindowRef Open(int id) const {
    WindowRef found;
    for (const WindowRef& window : WindowManager::Instance().OpenWindows()) {
      if (window->gameObject()->name() == WindowManager::WindowTypeFor(id)) found = window;
    }
    return found;
  }
  // Answers the open window of the id through its record's callback, as its buttons would.
  template <class Args>
  void Answer(int id, int result) {
    // A failed ASSERT leaves only this helper, and the calling test goes on.
    const WindowRef window = Open(id);
    ASSERT_TRUE(window) << id;
    // The pointer form of any_cast gives null for arguments of another type instead of throwing.
    const auto* args = std::any_cast<Args>(&host->records[window.get()]);
    ASSERT_NE(args, nullptr) << id;
    args->callback(WindowResult(result));
  }
  // Tells whether the product is owned, not how many: two purchases would still give 1.
  int OfferPurchases() const {
    const auto owned = GameData::Profile()->GetInventory().FindItem(ShopOfferControls::kOfferProduct);
    return owned ? 1 : 0;
  }

  std::shared_ptr<OfferHost> host = std::make_shared<OfferHost>();
};

TEST_F(ShopOfferStepTest, CloseAndUseRunTheirChainsOnceAndTheChainsEndFinishesTheStep) {
  AddProduct(5, 0);
  for (bool close : {true, false}) {
    SCOPED_TRACE(close);
    finished = 0;
    ShopOfferStep* step = Offer();
    OfferWindow* window = Window(step);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(finished, 0);
    (close ? window->close : window->use)->onClick().Invoke();
    // A second press, before the window went, answers nothing more.
    window->close->onClick().Invoke();
    EXPECT_EQ(finished, 1);
    // A chain that ran its one step stands at 1 and the other at 0. In the use case the later
    // press on close would move ChainA to 1 if it still counted.
    EXPECT_EQ(step->ChainA.Index, close ? 1 : 0);
    EXPECT_EQ(step->ChainB.Index, close ? 0 : 1);
  }
}

TEST_F(ShopOfferStepTest, BuyingPaysHandsTheProductOverAndClosesTheOffer) {
  AddProduct(5, 0);
  // With 12 gems and a price of 5 the purchase can be paid and leaves 7.
  profile().SetGems(12, 0);
  ShopOfferStep* step = Offer();
  OfferWindow* window = Window(step);
  ASSERT_NE(window, nullptr);
  window->buy->onClick().Invoke();
  // Declined: nothing bought, the offer stays.
  Answer<PurchaseConfirmArgs>(3, 0);
  EXPECT_EQ(profile().GetGems(), 12);
  EXPECT_FALSE(window->get_IsClosed());
  EXPECT_EQ(finished, 0);
  window->buy->onClick().Invoke();
  // The second press opens a new confirmation, and Open returns the latest window of that id, so
  // this is not the declined one.
  const auto* confirm = std::any_cast<PurchaseConfirmArgs>(&host->records[Open(3).get()]);
  ASSERT_NE(confirm, nullptr);
  EXPECT_EQ(confirm->amount, 5);
  EXPECT_EQ(confirm->priceKind, 1);
  Answer<PurchaseConfirmArgs>(3, 1);
  EXPECT_EQ(profile().GetGems(), 7);
  EXPECT_EQ(OfferPurchases(), 1);
  // Two presses but one refresh, since the declined purchase changed nothing.
  EXPECT_EQ(window->refreshes, 1);
  EXPECT_TRUE(window->get_IsClosed());
  EXPECT_EQ(finished, 1);
  EXPECT_TRUE(hooks->shownLists.empty());
}

TEST_F(ShopOfferStepTest, ShortOfThePriceTheNotEnoughPageOffersTheShop) {
  // Both cases ask 50 gems of a player who has 3; the second also sets a price of 900 coins and
  // still leads to the gems page. An answer of 1 takes the shop, 0 declines it.
  struct Case {
    std::int64_t gems, coins;
    int page;
    int answer;
  } cases[] = {
      {50, 0, ShopOfferStep::kGemsShortPage, 1},
      {50, 900, ShopOfferStep::kGemsShortPage, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.page * 10 + c.answer);
    // Each case adds a product with the same id, so the catalog has to be emptied first.
    ShopCatalog::ResetForTests();
    AddProduct(c.gems, c.coins);
    finished = 0;
    hooks->shownLists.clear();
    profile().SetGems(3, 0);
    ShopOfferStep* step = Offer();
    OfferWindow* window = Window(step);
    ASSERT_NE(window, nullptr);
    window->buy->onClick().Invoke();
    // The confirmation is accepted before the shortage shows, so the not-enough page comes second.
    Answer<PurchaseConfirmArgs>(3, 1);
    const WindowRef page = step->NotEnoughWindow();
    ASSERT_TRUE(page);
    const auto* paged = std::any_cast<PagedDialogArgs>(&host->records[page.get()]);
    ASSERT_NE(paged, nullptr);
    ASSERT_FALSE(paged->entries.empty());
    EXPECT_EQ(paged->entries.front().title, c.page == 17 ? WindowHelpers::kRewardItem17 : WindowHelpers::kRewardItem18);
    paged->callback(WindowResult(c.answer));
    // Whatever the answer, the 3 gems stay and nothing is handed over.
    EXPECT_EQ(profile().GetGems(), 3);
    EXPECT_EQ(OfferPurchases(), 0);
    if (c.answer == 1) {
      EXPECT_EQ(hooks->shownLists, std::vector<int>{ShopOfferStep::kShopList});
      EXPECT_TRUE(window->get_IsClosed());
      EXPECT_TRUE(dynamic_cast<WindowBase*>(page.get())->get_IsClosed());
      EXPECT_EQ(finished, 1);
    } else {
      EXPECT_TRUE(hooks->shownLists.empty());
      EXPECT_FALSE(window->get_IsClosed());
      EXPECT_EQ(finished, 0);
      // After declining, the offer still works: its close button runs the chain and finishes the
      // step.
      window->close->onClick().Invoke();
      EXPECT_EQ(finished, 1);
    }
    // Windows left open must not be found by the next case.
    WindowManager::Instance().CloseAll();
  }
}

TEST_F(ShopOfferStepTest, WithoutTheOffersProductTheOpenedOfferClosesAndTheStepFinishes) {
  // No product was added here, so the step finishes inside this call and logs a single error.
  ShopOfferStep* step = Offer();
  EXPECT_EQ(finished, 1);
  EXPECT_EQ(log().Count(engine::LogType::Error), 1u);
  EXPECT_FALSE(step->Window());
  EXPECT_TRUE(WindowManager::Instance().OpenWindows().empty());
}

}  // namespace
}  // namespace riposte
