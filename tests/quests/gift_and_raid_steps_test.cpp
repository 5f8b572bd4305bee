// The free gift on the inventory screen's purchase panel and the guided raid window, on fakes of
// the panel, the hub and the raid window: the gift is bought once for coins from either marked
// button, never when owned already, and nothing is left marked or subscribed; the raid window
// marks its card's button once the card is laid out and ends on the button or on its result.
#include <gtest/gtest.h>

#include <pugixml.hpp>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "content/items/shop_catalog.h"
#include "content/items/shop_item.h"
#include "platform/engine/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"
#include "profile/player_profile.h"
#include "quests/steps/guide_steps.h"
#include "rules/game_rules.h"
#include "tests/quests/step_kind_fixture.h"
#include "ui/ui_hosts.h"
#include "ui/widgets/ui_element.h"
#include "ui/widgets/ui_overlay.h"
#include "ui/windows/feature_windows.h"
#include "ui/windows/guided_raid_window.h"
#include "ui/windows/ui_root.h"
#include "ui/windows/window_base.h"
#include "ui/windows/window_manager.h"

namespace riposte {
namespace {

// A button the markers reach, as the screens' buttons are.
engine::Ref<engine::Button> NewButton(const char* name) {
  auto go = engine::GameObject::CreateWith<engine::RectTransform>(name);
  go->AddComponent<MarkerFlag>();
  return go->AddComponent<UiElement>();
}

class FakeGiftPanel : public GiftPurchaseView {
 public:
  void SelectSlotEntry(int slot, const std::string& key) override { selected.emplace_back(slot, key); }
  engine::Ref<engine::Button> BuyButton() override { return buy; }
  void RefreshPurchasePanel() override { ++refreshes; }
  engine::Ref<engine::Button> buy = NewButton("buy");
  std::vector<std::pair<int, std::string>> selected;
  int refreshes = 0;
};

class RaidWindow : public WindowBase, public GuidedRaidWindow {
 public:
  void SetGuided(bool on) override { guided = on; }
  engine::Ref<engine::GameObject> GetHighlight() override { return highlight; }
  engine::Ref<engine::Button> CardButton() override { return card; }
  int AddCardReady(std::function<void()> handler) override {
    ready.push_back(std::move(handler));
    return static_cast<int>(ready.size());
  }
  void RemoveCardReady(int) override {}
  void ResetCard() override { ++resets; }
  void CardLaidOut() {
    for (const auto& handler : ready) handler();
  }
  bool guided = false;
  engine::Ref<engine::GameObject> highlight = NewButton("highlight")->gameObject();
  engine::Ref<engine::Button> card = NewButton("card");
  std::vector<std::function<void()>> ready;
  int resets = 0;
};

class RaidHost : public WindowHost {
 public:
  WindowRef CreateWindow(const std::string& typeName) override {
    return engine::GameObject::Create(typeName)->AddComponent<RaidWindow>();
  }
};

class GiftAndRaidStepsTest : public testing::StepKindTest {
 protected:
  void SetUp() override {
    StepKindTest::SetUp();
    hooks->hubTour = hub;
    hub->panel = NewButton("panel");
    UiHosts::Modify([&](UiHosts& hosts) { hosts.windows = std::make_shared<RaidHost>(); });
  }
  void TearDown() override {
    UiHosts::Modify([&](UiHosts& hosts) { hosts.windows = nullptr; });
    StepKindTest::TearDown();
  }
  static bool Marked(const engine::Ref<engine::Button>& button) { return MarkerFlag::IsMarked(button.get()); }
  static bool Dimmed() {
    auto overlay = UiOverlay::Existing();
    return overlay && overlay->IsShown();
  }
  void AddGift(std::int64_t coins) {
    auto product = std::make_shared<ShopItem>();
    product->Id = hooks->giftItem;
    product->CoinPrice = coins;
    ShopCatalog::Instance().Add(product);
  }
  bool OwnsGift() { return profile().GetInventory().FindItem(hooks->giftItem) != nullptr; }
  // A blank profile of its own, so a case starts without the gift.
  void FreshProfile() {
    docs_.push_back(std::make_unique<pugi::xml_document>());
    docs_.back()->load_string("<User/>");
    GameData::SetProfile(std::make_shared<PlayerProfile>(docs_.back()->first_child()));
  }

  std::shared_ptr<testing::FakeHubTour> hub = std::make_shared<testing::FakeHubTour>();
  std::vector<std::unique_ptr<pugi::xml_document>> docs_;
};

TEST_F(GiftAndRaidStepsTest, TheGiftIsBoughtForCoinsFromEitherMarkedButtonAndNothingStaysMarked) {
  struct Case {
    bool fromPanel;
    std::int64_t coins;
    bool bought;
  } cases[] = {{false, 100, true}, {true, 100, true}, {false, 5, false}};
  AddGift(20);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fromPanel * 10 + c.bought);
    FreshProfile();
    profile().SetCoins(c.coins);
    finished = 0;
    auto panel = std::make_shared<FakeGiftPanel>();
    hooks->giftPurchase = panel;
    // A listener the panel had is taken off: the button only buys the gift now.
    int older = 0;
    panel->buy->onClick().AddListener([&older] { ++older; });
    Run("<giftPurchase/>");
    EXPECT_EQ(panel->selected, (std::vector<std::pair<int, std::string>>{{0, "potion"}}));
    EXPECT_TRUE(Dimmed());
    EXPECT_TRUE(Marked(panel->buy));
    EXPECT_TRUE(Marked(hub->panel));
    EXPECT_EQ(finished, 0);
    (c.fromPanel ? hub->panel : panel->buy)->onClick().Invoke();
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(older, 0);
    EXPECT_EQ(OwnsGift(), c.bought);
    EXPECT_EQ(profile().GetCoins(), c.bought ? c.coins - 20 : c.coins);
    EXPECT_EQ(panel->refreshes, 1);
    EXPECT_FALSE(Dimmed());
    EXPECT_FALSE(Marked(panel->buy));
    EXPECT_FALSE(Marked(hub->panel));
    // Both buttons are let go: another press buys nothing more.
    panel->buy->onClick().Invoke();
    hub->panel->onClick().Invoke();
    EXPECT_EQ(finished, 1);
  }
}

TEST_F(GiftAndRaidStepsTest, AnOwnedGiftOrAMissingPanelFinishesAtOnceWithoutDimming) {
  AddGift(20);
  profile().SetCoins(100);
  hooks->giftPurchase = std::make_shared<FakeGiftPanel>();
  GameRules::PerformItemAction(ShopCatalog::Instance().FindById("potion"), nullptr, 1, 1, std::string());
  ASSERT_TRUE(OwnsGift());
  Run("<giftPurchase/>");
  EXPECT_EQ(finished, 1);
  EXPECT_FALSE(Dimmed());
  EXPECT_EQ(log().Count(engine::LogType::Error), 0u);
  FreshProfile();
  hooks->giftPurchase = nullptr;
  Run("<giftPurchase/>");
  EXPECT_EQ(finished, 2);
  EXPECT_FALSE(Dimmed());
  EXPECT_EQ(log().Count(engine::LogType::Error), 1u);
}

TEST_F(GiftAndRaidStepsTest, TheRaidWindowMarksItsCardsButtonOnceLaidOutAndEndsOnTheButtonOrItsResult) {
  for (bool byButton : {true, false}) {
    SCOPED_TRACE(byButton);
    finished = 0;
    auto* window = dynamic_cast<RaidWindow*>(WindowManager::Open(29).get());
    ASSERT_NE(window, nullptr);
    auto* step = dynamic_cast<RaidWindowTutorialStep*>(Run("<raidWindowTutorial/>"));
    ASSERT_NE(step, nullptr);
    EXPECT_TRUE(window->guided);
    EXPECT_EQ(window->resets, 1);
    EXPECT_FALSE(Marked(window->card));
    window->CardLaidOut();
    EXPECT_TRUE(Marked(window->card));
    EXPECT_EQ(finished, 0);
    if (byButton) {
      window->card->onClick().Invoke();
    } else {
      window->CloseWithResult(WindowResult(1));
    }
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(Marked(window->card));
    EXPECT_FALSE(step->CardButton());
    if (byButton) window->CloseWithResult(WindowResult(0));
  }
}

TEST_F(GiftAndRaidStepsTest, ARaidWindowClosedBeforeItsCardIsReadyEndsTheStepAndNeverShowsTheButton) {
  auto* window = dynamic_cast<RaidWindow*>(WindowManager::Open(29).get());
  ASSERT_NE(window, nullptr);
  Run("<raidWindowTutorial/>");
  window->CloseWithResult(WindowResult(0));
  EXPECT_EQ(finished, 1);
  // The card's layout finishing afterwards marks nothing.
  window->CardLaidOut();
  EXPECT_FALSE(Marked(window->card));
  // No raid window: logged, finished at once.
  Run("<raidWindowTutorial/>");
  EXPECT_EQ(finished, 2);
  EXPECT_EQ(log().Count(engine::LogType::Error), 1u);
}

// The interface's window 29 (until the raids bring theirs) answers the step: guided, its
// highlight shown, its card's button marked once the card is laid out the next frame, and the
// card's press ends the step.
TEST_F(GiftAndRaidStepsTest, TheInterfacesRaidWindowIsGuidedAndItsCardEndsTheStep) {
  UiHosts::Modify([](UiHosts& hosts) { hosts.windows = UiRoot::MakeWindowHost(); });
  FeatureWindow::RegisterMissing();
  auto window = engine::RefCast<RaidWindowStandIn>(WindowManager::Open(29));
  ASSERT_TRUE(window);
  Frame();
  ASSERT_TRUE(window->card);
  EXPECT_EQ(window->card->gameObject()->name(), RaidWindowStandIn::kCardName);
  Run("<raidWindowTutorial/>");
  EXPECT_TRUE(window->guided);
  EXPECT_FALSE(Marked(window->card));
  Frame();
  EXPECT_TRUE(Marked(window->card));
  EXPECT_TRUE(window->highlight->activeSelf());
  EXPECT_EQ(finished, 0);
  window->card->onClick().Invoke();
  EXPECT_EQ(finished, 1);
  EXPECT_FALSE(Marked(window->card));
  window->RequestClose(0);
  Frame();
  WindowManager::ResetForTests();
  UiRoot::ResetForTests();
  UiRoot::ClearRegisteredPrefabs();
}

}  // namespace
}  // namespace riposte
