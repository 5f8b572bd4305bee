// Currency cards and the display that picks a bar or a dropdown: the width estimate, the
// choice by count and screen aspect, the dropdown's two rows and minimum width, its close
// guard, and the new-currency marker.
#include "online/lists/currency_display.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "online/lists/list_screen_builder.h"
#include "online/online_session.h"
#include "platform/engine/engine_settings.h"
#include "platform/engine/game_object.h"
#include "platform/engine/input.h"
#include "platform/ui/canvas.h"
#include "tests/support/engine_fixture.h"

namespace riposte {
namespace {

class CurrencyDisplayTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    PlayerState::ClearCurrencies();
    CurrencyDefinition::Table().clear();
    for (const char* name : {"amber", "bronze", "coral", "event_dust", "ebony", "flint", "garnet", "nodef"}) {
      if (std::string(name) != "nodef") CurrencyDefinition::Table().push_back({name, "icon_" + std::string(name), name});
    }
  }
  void TearDown() override {
    PlayerState::ClearCurrencies();
    CurrencyDefinition::Table().clear();
    engine::EngineSettings::Current().screen_width = 1280;
    engine::EngineSettings::Current().screen_height = 720;
    EngineTest::TearDown();
  }
  void Aspect(int width, int height) {
    engine::EngineSettings::Current().screen_width = width;
    engine::EngineSettings::Current().screen_height = height;
  }
  engine::Ref<CurrencyDisplay> Make() {
    auto canvas = engine::GameObject::CreateWith<engine::RectTransform>("Canvas");
    canvas->AddComponent<engine::Canvas>();
    auto display = ListScreenBuilder::BuildCurrencyDisplay(canvas->transform());
    display->gameObject()->SetActive(true);
    return display;
  }
  static CurrencyEntry Entry(std::int32_t amount) { return CurrencyEntry("amber", amount, CurrencyDefinition::Find("amber")); }
};

TEST_F(CurrencyDisplayTest, CardWidthEstimates) {
  EXPECT_FLOAT_EQ(CurrencyCard::EstimateWidth(Entry(7)), 150.0f);
  EXPECT_FLOAT_EQ(CurrencyCard::EstimateWidth(Entry(12345)), 350.0f);
  EXPECT_FLOAT_EQ(CurrencyCard::EstimateWidth(Entry(0)), 0.0f);
}

TEST_F(CurrencyDisplayTest, BarOrDropdownByCountAndAspect) {
  // Five cards of one digit each: 5 x 150 + 4 x 10 spacing = 790.
  for (const char* name : {"amber", "bronze", "coral", "ebony", "flint"}) PlayerState::SetCurrency(name, 3);
  struct Case {
    int width, height;
    int mode;
  };
  const Case cases[] = {{1400, 1000, CurrencyDisplay::kBar},       // aspect 1.4: 825 available
                        {1200, 1000, CurrencyDisplay::kDropdown},  // aspect 1.2: 750
                        {1600, 1000, CurrencyDisplay::kBar}};      // aspect 1.6: 900
  for (const auto& c : cases) {
    Aspect(c.width, c.height);
    auto display = Make();
    EXPECT_EQ(display->Mode(), c.mode) << c.width;
    EXPECT_EQ(display->bar->gameObject()->activeSelf(), c.mode == CurrencyDisplay::kBar);
  }
  // A sixth always takes the dropdown; the empty and undefined ones are dropped.
  Aspect(1600, 1000);
  PlayerState::SetCurrency("garnet", 1);
  PlayerState::SetCurrency("nodef", 9);
  PlayerState::SetCurrency("event_dust", 0);
  auto display = Make();
  EXPECT_EQ(display->Mode(), CurrencyDisplay::kDropdown);
  EXPECT_EQ(display->Current()->Items().size(), 6u);
  EXPECT_EQ(display->Current()->Items()[0].name, "amber");
}

TEST_F(CurrencyDisplayTest, DropdownHoldsFiveThenTheRestAndOpensPastTheGuard) {
  for (const char* name : {"garnet", "flint", "ebony", "coral", "bronze", "amber"}) PlayerState::SetCurrency(name, 4);
  PlayerState::SetCurrency("event_dust", 2);  // a flagged currency arriving sets the marker
  auto display = Make();
  auto dropdown = display->dropdown;
  ASSERT_EQ(display->Mode(), CurrencyDisplay::kDropdown);
  EXPECT_EQ(dropdown->Row1Cards().size(), 5u);
  EXPECT_EQ(dropdown->Row2Cards().size(), 2u);
  EXPECT_EQ(dropdown->Row1Cards()[0]->Entry().name, "amber");
  EXPECT_TRUE(dropdown->MarkerShown());

  dropdown->Open();
  EXPECT_FALSE(dropdown->MarkerShown());
  EXPECT_FALSE(PlayerState::NewCurrencyFlag());
  Frames(6);
  EXPECT_GE(dropdown->panel->rect().width, 800.0f);
  EXPECT_FLOAT_EQ(dropdown->canvasGroup->alpha(), 1.0f);

  // Touches that begin in the first two updates after the opening keep it open; a later one
  // closes it.
  dropdown->Open();
  for (int frame = 1; frame <= 3; ++frame) {
    engine::InputDriver::AddTouch(engine::Touch(0, {10.0f, 10.0f}, engine::TouchPhase::Began));
    Frame();
    EXPECT_EQ(dropdown->panel->gameObject()->activeSelf(), frame < 3) << frame;
  }
}

TEST_F(CurrencyDisplayTest, ARefreshInTheSameModeKeepsThePanelAndReplacesItsCards) {
  PlayerState::SetCurrency("amber", 5);
  auto display = Make();
  const auto panel = display->Current();
  Frames(3);
  ASSERT_EQ(display->bar->row->transform()->childCount(), 1);
  PlayerState::SetCurrency("bronze", 7);
  EXPECT_EQ(display->Current(), panel);
  Frame();
  EXPECT_EQ(display->bar->row->transform()->childCount(), 2);
  // A tap shows the card's name; the next touch hides it.
  auto card = display->bar->row->transform()->GetChild(0)->gameObject()->GetComponent<CurrencyCard>();
  card->OnClick();
  EXPECT_TRUE(card->tooltip->activeSelf());
  engine::InputDriver::AddTouch(engine::Touch(0, {1.0f, 1.0f}, engine::TouchPhase::Began));
  Frame();
  EXPECT_TRUE(card->tooltip->activeSelf());
  engine::InputDriver::AddTouch(engine::Touch(0, {1.0f, 1.0f}, engine::TouchPhase::Began));
  Frame();
  EXPECT_FALSE(card->tooltip->activeSelf());
}

}  // namespace
}  // namespace riposte
