// Screen 3 over the rules on a small catalogue: its tabs stand for their kinds and list their
// category; a purchase confirmed in window 3 goes through the shop, and equip, take-off and sale
// through the rules' dispatcher, the panels showing what each changed; a refusal asks nothing,
// changes nothing and leaves the not-enough notice; the
// sell price is shown as the rules pay it, 0 included, before the player sells.
#include "screens/inventory_screen.h"

#include "screens/inventory/inventory_panels.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "data/master_settings.h"
#include "platform/engine/game_object.h"
#include "profile/inventory.h"
#include "profile/item_record.h"
#include "rules/game_rules.h"
#include "tests/support/confirmation_answer.h"
#include "tests/support/recorded_window_host.h"
#include "tests/support/shop_profile_fixture.h"
#include "ui/ui_hosts.h"
#include "screens/inventory/inventory_purchase_host.h"
#include "services/services_hosts.h"
#include "ui/text/localization.h"

namespace riposte {
namespace {

class InventoryScreenTest : public testing::ShopProfileTest {
 protected:
  void SetUp() override {
    ShopProfileTest::SetUp();
    shield_ = Add("buckler", "armor", 30, 0);
    tonic_ = Add("tonic", "tonic", 20, 0);
    factor_ = MasterSettings::Current().PriceFactor;
    MasterSettings::Current().PriceFactor = 1.0f;
    // The shipped language files, so the panels' texts read as a player reads them.
    std::filesystem::copy_file(testing::SourceAssets() / "data" / "languages.xml", resources() / "data" / "languages.xml");
    std::filesystem::copy(testing::SourceAssets() / "data" / "languages", resources() / "data" / "languages",
                          std::filesystem::copy_options::recursive);
    Localization::ResetForTests();
    Localization::Init();
    windows_ = std::make_shared<testing::RecordedWindowHost>();
    UiHosts::Modify([this](UiHosts& hosts) { hosts.windows = windows_; });
    // As the game wires it: the panel reaches this screen through its host.
    ServicesHosts::Modify([](ServicesHosts& hosts) { hosts.purchaseScreen = std::make_shared<InventoryPurchaseHost>(); });
    go_ = engine::GameObject::Create("InventoryScreen");
    screen_ = go_->AddComponent<InventoryScreen>();
    screen_->EnsurePanels();
  }
  void TearDown() override {
    WindowManager::Instance().CloseAll();
    UiHosts::Modify([](UiHosts& hosts) { hosts.windows = nullptr; });
    ServicesHosts::Modify([](ServicesHosts& hosts) { hosts.purchaseScreen = nullptr; });
    engine::Object::DestroyImmediate(go_);
    MasterSettings::Current().PriceFactor = factor_;
    Localization::ResetForTests();
    ShopProfileTest::TearDown();
  }
  std::vector<std::string> Listed() const {
    std::vector<std::string> ids;
    for (const auto& product : screen_->itemList->Entries()) ids.push_back(product->Id);
    return ids;
  }
  std::string RowState(const std::string& id) const {
    const auto row = screen_->itemList->RowOf(id);
    return row && row->state ? row->state->text() : "<no row>";
  }
  bool Shown(const engine::Ref<engine::Button>& button) const {
    return button && button->gameObject()->activeSelf();
  }

  ShopItemPtr shield_, tonic_;
  float factor_ = 1.0f;
  engine::Ref<engine::GameObject> go_;
  engine::Ref<InventoryScreen> screen_;
  std::shared_ptr<testing::RecordedWindowHost> windows_;
};

TEST_F(InventoryScreenTest, TabsStandForTheirKindsAndListTheirCategory) {
  const struct {
    int index;
    int kind;
  } kinds[] = {{0, 1}, {1, 2}, {2, 3}, {3, 4}, {4, 5}, {5, 6}, {6, 8}, {7, 7}, {-1, 0}, {8, 0}};
  for (const auto& c : kinds) EXPECT_EQ(InventoryScreen::KindOfTab(c.index), c.kind) << c.index;

  EXPECT_EQ(screen_->GetTabKind(), 1);
  EXPECT_EQ(Listed(), (std::vector<std::string>{"sword", "axe", "fist"}));
  screen_->SelectTab(2, "");
  EXPECT_EQ(screen_->CurrentTab(), 1);
  EXPECT_EQ(Listed(), (std::vector<std::string>{"buckler"}));
  // The store's kind is 7 on the last tab; a kind no tab has changes nothing.
  screen_->SelectTab(7, "");
  EXPECT_EQ(screen_->CurrentTab(), 7);
  screen_->SelectTab(42, "");
  EXPECT_EQ(screen_->CurrentTab(), 7);
  // A filter keeps the products whose id or title holds it; a product it refuses is not shown.
  // The tab change details its first row.
  screen_->SelectTab(1, "ax");
  EXPECT_EQ(Listed(), (std::vector<std::string>{"axe"}));
  EXPECT_EQ(screen_->get_Selected().definition, axe_);
  screen_->ShowProduct(sword_);
  EXPECT_EQ(screen_->get_Selected().definition, axe_);
  screen_->ShowProduct(axe_);
  EXPECT_EQ(screen_->get_Selected().definition, axe_);
  // A product of another tab's category selects that tab.
  screen_->SelectTab(1, "");
  screen_->SelectSlotEntry(0, "tonic");
  EXPECT_EQ(screen_->CurrentTab(), 4);
  EXPECT_EQ(screen_->get_Selected().definition, tonic_);
}

// The list gives every cell it creates the unselected level, its flag and its size; the selected
// cell alone takes the selected level, and becoming selected is told once.
TEST_F(InventoryScreenTest, TheListGivesItsCellsTheirLevelFlagAndSize) {
  const auto fresh = engine::GameObject::Create("FreshList")->AddComponent<ItemListView>();
  EXPECT_EQ(fresh->unselectedLevel, 0.5f);
  EXPECT_EQ(fresh->selectedLevel, 1.0f);
  EXPECT_TRUE(fresh->cellFlag);
  EXPECT_EQ(fresh->cellSize.x, 0.0f);
  EXPECT_EQ(fresh->cellSize.y, 0.0f);
  EXPECT_TRUE(fresh->Entries().empty());
  engine::Object::DestroyImmediate(fresh->gameObject());

  std::vector<std::string> told;
  screen_->itemList->ItemSelected.Add(go_.get(), [&told](ShopItemPtr product) { told.push_back(product->Id); });
  screen_->SelectTab(0, "");
  screen_->SelectSlotEntry(0, "axe");
  screen_->SelectSlotEntry(0, "axe");
  for (const auto& row : screen_->itemList->Rows()) {
    ASSERT_TRUE(row);
    EXPECT_EQ(row->Level(), row->Product()->Id == "axe" ? 1.0f : 0.5f) << row->Product()->Id;
    EXPECT_TRUE(row->cellFlag);
  }
  EXPECT_EQ(std::count(told.begin(), told.end(), "axe"), 1) << told.size();
}

TEST_F(InventoryScreenTest, EachActionGoesThroughTheRulesAndThePanelsShowItsOutcome) {
  const int64_t coins = profile_->GetCoins();
  screen_->SelectSlotEntry(0, "axe");
  EXPECT_EQ(RowState("axe"), "");
  EXPECT_FALSE(Shown(screen_->detailPanel->equipButton)) << "nothing to put on before it is owned";
  EXPECT_TRUE(screen_->purchasePanel->gameObject()->activeSelf());
  screen_->purchasePanel->buyButton->onClick().Invoke();
  EXPECT_EQ(profile_->GetCoins(), coins) << "nothing before window 3's confirm";
  ASSERT_TRUE(testing::AnswerConfirmation(1));
  EXPECT_EQ(profile_->GetCoins(), coins - 40);
  ASSERT_TRUE(Owned(axe_));
  EXPECT_EQ(screen_->get_Selected().record, Owned(axe_)) << "the shown record follows the purchase";
  // A bought weapon goes on at once, and is not offered again.
  EXPECT_EQ(Equipped(), "axe;");
  EXPECT_EQ(RowState("axe"), "Worn");
  EXPECT_EQ(RowState("fist"), "Owned") << "one weapon is worn";
  EXPECT_FALSE(screen_->purchasePanel->gameObject()->activeSelf());
  ASSERT_TRUE(Shown(screen_->detailPanel->takeOffButton));

  screen_->detailPanel->takeOffButton->onClick().Invoke();
  EXPECT_EQ(Equipped(), "fist;") << "the kind's default goes back on";
  EXPECT_EQ(RowState("axe"), "Owned");
  ASSERT_TRUE(Shown(screen_->detailPanel->equipButton));
  screen_->detailPanel->equipButton->onClick().Invoke();
  EXPECT_EQ(Equipped(), "axe;");
  EXPECT_EQ(RowState("axe"), "Worn");

  // The sale pays the coin price times the whole factor, and says so first.
  EXPECT_EQ(screen_->detailPanel->sellCaption->text(), "Sell for 40");
  EXPECT_EQ(screen_->detailPanel->sellPrice->text(), "Sells for 40 coins");
  screen_->detailPanel->sellButton->onClick().Invoke();
  EXPECT_EQ(profile_->GetCoins(), coins - 40 + 40);
  EXPECT_FALSE(Owned(axe_) && Owned(axe_)->Count() > 0);
  EXPECT_FALSE(Shown(screen_->detailPanel->sellButton)) << "nothing left to sell";
  EXPECT_EQ(Equipped(), "fist;");
}

// The shipped factor 0.5 is truncated to 0: the panel says a sale pays 0 before the player sells,
// and the sale pays exactly that.
TEST_F(InventoryScreenTest, ASaleThatPaysNothingSaysSoAndPaysNothing) {
  MasterSettings::Current().PriceFactor = 0.5f;
  GameData::GiveItem("buckler", 1);
  const int64_t coins = profile_->GetCoins();
  screen_->SelectSlotEntry(1, "buckler");
  EXPECT_EQ(shield_->GetSellPrice(), 0);
  ASSERT_TRUE(Shown(screen_->detailPanel->sellButton));
  EXPECT_EQ(screen_->detailPanel->sellPrice->text(), "Sells for 0 coins");
  EXPECT_EQ(screen_->detailPanel->sellCaption->text(), "Sell for 0");
  screen_->detailPanel->sellButton->onClick().Invoke();
  EXPECT_EQ(profile_->GetCoins(), coins);
  EXPECT_FALSE(Owned(shield_) && Owned(shield_)->Count() > 0);
}

// The sell price is the player's to read only for what they own: an item they do not own shows
// no sale line, neither under its detail nor in its information popup, in either language.
TEST_F(InventoryScreenTest, OnlyAnOwnedItemShowsWhatItSellsFor) {
  const struct {
    const char* language;
    bool owned;
    const char* line;
  } cases[] = {
      {"en", false, nullptr},
      {"de", false, nullptr},
      {"en", true, "Sells for 30 coins"},
      {"de", true, "Verkaufswert: 30 Münzen"},
  };
  for (const auto& c : cases) {
    Localization::SetLanguage(Localization::FindLanguage(c.language), false);
    if (c.owned && !Owned(shield_)) GameData::GiveItem("buckler", 1);
    screen_->SelectSlotEntry(1, "buckler");
    screen_->detailPanel->Refresh(shield_, Owned(shield_));
    const auto& label = screen_->detailPanel->sellPrice;
    ASSERT_TRUE(label);
    EXPECT_EQ(label->gameObject()->activeSelf(), c.line != nullptr) << c.language << " owned " << c.owned;
    if (c.line) {
      EXPECT_EQ(label->text(), c.line);
    }
    screen_->detailPanel->ShowPopup(shield_);
    const std::string popup = screen_->detailPanel->popupText->text();
    const std::string sellsFor = Localization::Get("shop_sells_for", {"30"});
    EXPECT_EQ(popup.find(sellsFor) != std::string::npos, c.line != nullptr) << c.language << ": " << popup;
    screen_->detailPanel->ClosePopup();
  }
}

// Short of coins, the purchase is refused: nothing changes and the not-enough notice is set.
TEST_F(InventoryScreenTest, ARefusedPurchaseChangesNothingAndLeavesTheNotice) {
  profile_->SetCoins(10);
  screen_->SelectSlotEntry(0, "sword");
  screen_->purchasePanel->buyButton->onClick().Invoke();
  EXPECT_FALSE(testing::OpenConfirmation()) << "a price the coins do not cover is not asked";
  EXPECT_EQ(profile_->GetCoins(), 10);
  EXPECT_FALSE(Owned(sword_));
  EXPECT_EQ(scripts_->slots[GameRules::kNoticeTextSlot], "notEnoughCoins");
  EXPECT_EQ(RowState("sword"), "");
}

}  // namespace
}  // namespace riposte
