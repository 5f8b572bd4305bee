/*
 * Exercises the on-screen fight controls with a real FightHud and FightButtonPanel: scale, bar
 * values, the count label, the two layouts, enabling and press events. Build wires the objects by
 * hand under an inactive root and activates it last, so the components wake with their references
 * set. Values then enter through HudStateHost, switches through the HUD and pointer input through
 * the panel, and the tests read bars, active flags or recorded events. The switch flags and the
 * large-controls setting are static and are reset around each test.
 */
#include "fight_view/fight_hud.h"

#include <gtest/gtest.h>

#include <vector>

#include "base/switch_flags.h"
#include "hud_test_support.h"

namespace riposte {
namespace {

class HudControlsTest : public testing::HudTest {
 protected:
  void SetUp() override {
    HudTest::SetUp();
    SwitchFlags::ResetForTests();
  }
  void TearDown() override {
    SwitchFlags::ResetForTests();
    // One test turns large controls on. Left on, the setting would carry over to later tests,
    // where the default scale of 0.75 is expected.
    FightHud::SetLargeControls(false);
    HudTest::TearDown();
  }
  // The HUD with its panel of five bars, built inactive and woken by the activation.
  void Build(bool touchControls) {
    // The flag is written before the root is activated, so whatever the components read on waking
    // already sees the chosen layout.
    SwitchFlags::Mutable().get4 = touchControls;
    root = UiObject("Hud");
    root->SetActive(false);
    auto panelObject = UiObject("Panel", root->transform());
    panel = panelObject->AddComponent<FightButtonPanel>();
    float x = 0.0f;
    // The slot order fixes the start positions, since x grows before it is used: button10 at 100,
    // button9 at 200, button11 at 300, button12 at 400 and button13 at 500. The reduced layout
    // test relies on the 300.
    for (auto* slot : {&panel->button10, &panel->button9, &panel->button11, &panel->button12, &panel->button13}) {
      auto go = UiObject("Button", panelObject->transform());
      go->transform()->set_localPosition({x += 100.0f, 0.0f, 0.0f});
      *slot = go->AddComponent<ValueBar>();
    }
    panel->countLabel = UiObject("Count", panelObject->transform())->AddComponent<LabelAlias>();
    hud = root->AddComponent<FightHud>();
    hud->panel = panel;
    hud->stickArea = UiObject("StickArea", root->transform());
    root->SetActive(true);
  }

  engine::Ref<engine::GameObject> root;
  engine::Ref<FightButtonPanel> panel;
  engine::Ref<FightHud> hud;
};

TEST_F(HudControlsTest, TheInstanceLivesWithTheHudAndTheScaleFollowsTheSetting) {
  Build(true);
  EXPECT_EQ(FightHud::Instance(), hud.get());
  EXPECT_FLOAT_EQ(hud->stickArea->transform()->localScale().x, 0.75f);
  FightHud::SetLargeControls(true);
  // The setting is static while the scale sits on this HUD's objects, so it is applied here after
  // the change. The scale goes from 0.75 to 1.
  hud->ApplyControlScale();
  EXPECT_FLOAT_EQ(panel->transform()->localScale().x, 1.0f);
  // The immediate form is needed because the next line expects the instance to be cleared without
  // a frame in between.
  engine::Object::DestroyImmediate(root);
  EXPECT_EQ(FightHud::Instance(), nullptr);
}

TEST_F(HudControlsTest, IndicatorValuesMoveTheirBars) {
  Build(true);
  HudStateHost host;
  struct Case {
    int32_t kind;
    float percent;
    // A pointer to member lets the table name a bar without a panel; the check below applies it to
    // this test's panel.
    engine::Ref<ValueBar> FightButtonPanel::*bar;
    float shown;
  };
  // Kinds 9, 12 and 13 land on the bar with the same number, but kind 14 lands on button10. The
  // last row gives 150 and expects 100, the upper limit of a bar.
  for (const Case& c : {Case{9, 40.0f, &FightButtonPanel::button9, 40.0f},
                        Case{14, 55.0f, &FightButtonPanel::button10, 55.0f},
                        Case{12, 97.0f, &FightButtonPanel::button12, 97.0f},
                        Case{12, 100.0f, &FightButtonPanel::button12, 100.0f},
                        Case{13, 150.0f, &FightButtonPanel::button13, 100.0f}}) {
    host.SetIndicator(c.kind, c.percent, 0.0f);
    EXPECT_FLOAT_EQ(((*panel).*(c.bar))->GetValue(), c.shown) << c.kind << " " << c.percent;
  }
  host.SetIndicator(20, 50.0f, 0.0f);  // no button: nothing
}

TEST_F(HudControlsTest, CountsShowOnlyForButtonThirteen) {
  Build(true);
  // The label starts with a known text, so a count for button 12 that wrongly got through would
  // show as "5".
  panel->countLabel->SetText("0");
  panel->SetCount(12, 5);
  EXPECT_EQ(panel->countLabel->GetText(), "0");
  panel->SetCount(13, 5);
  EXPECT_EQ(panel->countLabel->GetText(), "5");
}

TEST_F(HudControlsTest, TheReducedLayoutMovesTwoButtonsAndHidesThree) {
  Build(false);
  EXPECT_FLOAT_EQ(panel->button11->transform()->position().x, panel->button10->transform()->position().x);
  EXPECT_FLOAT_EQ(panel->button12->transform()->position().x, panel->button9->transform()->position().x);
  // Equal positions alone would also hold if button10 had moved to button11. Leaving 300 proves
  // that button11 is the one that moved, here to button10's place at 100.
  EXPECT_NE(panel->button11->transform()->localPosition().x, 300.0f);
  EXPECT_FALSE(panel->button10->gameObject()->activeSelf());
  EXPECT_FALSE(panel->button9->gameObject()->activeSelf());
  EXPECT_FALSE(panel->button13->gameObject()->activeSelf());
  // Even with all three arguments true the HUD stays invisible in this layout.
  hud->PrepareForFight(true, true, true);
  EXPECT_FALSE(hud->IsVisible());
}

TEST_F(HudControlsTest, SwitchedOffControlsAreHiddenAndIgnoredUntilTheNextRound) {
  Build(true);
  // The third argument is false, which hides button13 together with its count label.
  hud->PrepareForFight(true, true, false);
  EXPECT_TRUE(hud->IsVisible());
  EXPECT_FALSE(panel->button13->gameObject()->activeSelf());
  EXPECT_FALSE(panel->countLabel->gameObject()->activeSelf());
  hud->SetButton11Enabled(false);
  EXPECT_FALSE(hud->IsControlEnabled(11));
  EXPECT_FALSE(panel->button11->gameObject()->activeSelf());
  struct Case {
    int32_t code;
    bool enabled;
  };
  hud->SetStickEnabled(false);
  // Code 3 is off through the stick, 11 through its own switch and 13 since PrepareForFight. Code
  // 0 still reads as enabled although the stick is off.
  for (const Case& c : {Case{0, true}, Case{3, false}, Case{9, true}, Case{11, false}, Case{13, false}, Case{14, true}}) {
    EXPECT_EQ(hud->IsControlEnabled(c.code), c.enabled) << c.code;
  }
  // One call brings back both the stick and button11, and button11's object becomes active again.
  hud->SetControlsEnabled(true, true, true);
  EXPECT_TRUE(hud->IsControlEnabled(11));
  EXPECT_TRUE(hud->IsControlEnabled(3));
  EXPECT_TRUE(panel->button11->gameObject()->activeSelf());
}

TEST_F(HudControlsTest, ButtonPressesBecomePanelEventsWithTheirCode) {
  Build(true);
  std::vector<int> pressed, released;
  panel->Pressed.Add(engine::Delegate<void(const ControlEvent&)>([&](const ControlEvent& e) { pressed.push_back(e.code); }));
  panel->Released.Add(engine::Delegate<void(const ControlEvent&)>([&](const ControlEvent& e) { released.push_back(e.code); }));
  panel->PointerDown(9);
  panel->PointerUp(9);
  panel->SetButton10Visible(false);
  // Button10 was hidden on the line before, so this press must raise no event; the exact
  // comparison below would catch an extra 10.
  panel->PointerDown(10);
  EXPECT_EQ(pressed, (std::vector<int>{9}));
  EXPECT_EQ(released, (std::vector<int>{9}));
  // Without a fight controller the HUD drops them silently.
  hud->OnControlPressed(ControlEvent(9));
  hud->OnControlReleased(ControlEvent(0));
}

}  // namespace
}  // namespace riposte
