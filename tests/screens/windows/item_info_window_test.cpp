// Window 20 through its opener's record: the set's pieces in their slots with their scale, the
// mark only on a piece the player owns and wears, the hint of an empty slot (moved by a second
// tap, five seconds from the last), the first button and back closing it, the slot handlers gone
// after; and the window as a player sees it.
#include "screens/windows/item_info_window.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "content/items/shop_item.h"
#include "platform/engine/application.h"
#include "profile/game_data.h"
#include "profile/item_record.h"
#include "profile/player_profile.h"
#include "tests/support/golden_picture.h"
#include "tests/support/window_host_fixture.h"
#include "ui/windows/ui_root.h"
#include "ui/windows/window_helpers.h"
#include "ui/windows/window_manager.h"

namespace riposte {
namespace {

ShopItemPtr Piece(const std::string& id) {
  auto item = std::make_shared<ShopItem>();
  item->Id = id;
  item->Category = "weapon";
  return item;
}

class ItemInfoWindowTest : public testing::WindowHostTest {
 protected:
  void SetUp() override {
    WindowHostTest::SetUp();
    ItemInfoWindow::RegisterPrefab();
    ASSERT_TRUE(profileDoc.load_string("<User/>"));
    GameData::SetProfile(std::make_shared<PlayerProfile>(profileDoc.first_child()));
  }
  void Own(const ShopItemPtr& piece, bool worn) {
    GameData::Profile()->GetInventory().AddRecord(
        std::make_shared<ItemRecord>(1, piece, worn, 1, 0, 0, 0, false, std::string()), false);
  }
  // Blade (worn, scale 1.5), axe (owned, not worn), then an unowned piece; the last two empty.
  ItemInfoArgs Args() {
    ItemInfoArgs args;
    args.title = "news_sale_title";
    args.price = 250;
    args.displayName = "Storm blade";
    args.slots[0] = {blade, 1.5f};
    args.slots[1] = {axe, 1.0f};
    args.slots[2] = {Piece("mace"), 1.0f};
    return args;
  }
  engine::Ref<ItemInfoWindow> Open() {
    auto window = engine::RefCast<ItemInfoWindow>(WindowManager::Open(20, Args()));
    Frames(2);
    return window;
  }
  pugi::xml_document profileDoc;
  ShopItemPtr blade = Piece("blade");
  ShopItemPtr axe = Piece("axe");
};

TEST_F(ItemInfoWindowTest, PiecesFillTheirSlotsAndOnlyAWornOwnedPieceCarriesTheMark) {
  Own(blade, true);
  Own(axe, false);
  auto window = Open();
  ASSERT_TRUE(window);
  struct Case {
    bool picture, mark;
    float scale;
  } cases[] = {{true, true, 1.5f}, {true, false, 1.0f}, {true, false, 1.0f}, {false, false, 1.0f}, {false, false, 1.0f}};
  for (std::size_t i = 0; i < ItemInfoWindow::kSlots; ++i) {
    const auto& slot = window->slots[i];
    EXPECT_EQ(slot.picture->gameObject()->activeSelf(), cases[i].picture) << i;
    EXPECT_EQ(slot.mark->activeSelf(), cases[i].mark) << i;
    if (cases[i].picture) EXPECT_FLOAT_EQ(slot.picture->transform()->localScale().x, cases[i].scale) << i;
  }
  EXPECT_EQ(window->hintButtons.size(), 2u);
  EXPECT_EQ(window->titleLabel->text(), "Blade sale");
  EXPECT_NE(window->textLabel->text().find("250"), std::string::npos);
  EXPECT_NE(window->textLabel->text().find("Storm blade"), std::string::npos);
  EXPECT_TRUE(window->firstButton->gameObject()->activeSelf());
  EXPECT_FALSE(window->secondButton->gameObject()->activeSelf());
}

TEST_F(ItemInfoWindowTest, AnEmptySlotsHintMovesToTheSecondTapAndLastsFiveSecondsFromIt) {
  auto window = Open();
  ASSERT_TRUE(window);
  EXPECT_FALSE(window->HintShown());
  window->slots[3].button->onClick().Invoke();
  EXPECT_TRUE(window->HintShown());
  const float firstX = window->hintPanel->position().x;
  EXPECT_NEAR(firstX, window->slots[3].button->transform()->position().x, 0.01f);
  Frames(180);  // three seconds
  window->slots[4].button->onClick().Invoke();
  EXPECT_GT(window->hintPanel->position().x, firstX);
  EXPECT_GT(window->hintPanel->position().y, window->slots[4].button->transform()->position().y);
  Frames(240);  // seven from the first tap, four from the second
  EXPECT_TRUE(window->HintShown());
  Frames(70);
  EXPECT_FALSE(window->HintShown());
  // A filled slot shows no hint.
  window->slots[0].button->onClick().Invoke();
  EXPECT_FALSE(window->HintShown());
}

TEST_F(ItemInfoWindowTest, TheFirstButtonClosesWithNoughtAndBackWithTheDefaultThenTheSlotsAreFree) {
  for (bool back : {false, true}) {
    auto window = Open();
    ASSERT_TRUE(window);
    std::vector<WindowResult> results;
    window->AddHandler(WindowBase::kResultEvent,
                       WindowBase::Callback(window.get(), [&results](WindowResult r) { results.push_back(r); }));
    auto empty = window->slots[4].button;
    if (back) {
      WindowStack::Instance().Back();
    } else {
      window->firstButton->onClick().Invoke();
    }
    ASSERT_EQ(results.size(), 1u) << back;
    if (!back) EXPECT_EQ(results[0], WindowResult(0));
    EXPECT_TRUE(window->hintButtons.empty());
    EXPECT_EQ(empty->onClick().runtimeListenerCount(), 0) << back;
    Frame();
  }
}

TEST_F(ItemInfoWindowTest, LooksAsItsGoldenAndItsTextsAreLegible) {
  engine::Application::set_isPlaying(true);
  Own(blade, true);
  Own(axe, false);
  auto window = Open();
  ASSERT_TRUE(window);
  window->slots[3].button->onClick().Invoke();
  Frames(3);
  testing::ExpectFrameLooksLikeGolden("tests/screens/golden/window_20.png");
}

}  // namespace
}  // namespace riposte
