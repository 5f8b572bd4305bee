/*
 * Opens the player preview panel from its registered prefab and checks three parts of it: the
 * showcase fighter built from the profile's loadout, the tabs, and closing. Each test calls Show
 * with a player first, since that call fills the info text, the showcase and the tabs together.
 * Whether the player carries a loadout decides whether there is a fighter.
 */
#include "fight_view/internal/player_preview_panel.h"

#include <gtest/gtest.h>

#include "hud_test_support.h"
#include "platform/engine/prefabs.h"
#include "platform/ui/canvas.h"
#include "ui/text/localization.h"

namespace riposte {
namespace {

using engine::Ref;

class PlayerPreviewPanelTest : public testing::HudTest {
 protected:
  void SetUp() override {
    HudTest::SetUp();
    Localization::ResetForTests();
    Localization::Init();
    // Instantiate copies a registered template, so registration has to come before the
    // Prefabs::Template lookup below.
    PlayerPreviewPanel::RegisterPrefabs();
    auto canvas = UiObject("Canvas");
    canvas->AddComponent<engine::Canvas>();
    auto go = engine::Object::Instantiate(engine::Prefabs::Template(PlayerPreviewPanel::kPrefab), canvas->transform(), false);
    panel = go->GetComponent<PlayerPreviewPanel>();
    ASSERT_TRUE(panel);
  }
  void TearDown() override {
    Localization::ResetForTests();
    HudTest::TearDown();
  }
  static PreviewedPlayer Player(bool withProfile) {
    PreviewedPlayer player;
    player.name = "Rook";
    player.level = 7;
    if (withProfile) player.profileLoadout = std::make_shared<FighterLoadout>();
    return player;
  }
  Ref<PlayerPreviewPanel> panel;
};

TEST_F(PlayerPreviewPanelTest, TheFighterStandsInAShowcaseBuiltFromTheProfile) {
  panel->Show(Player(true));
  ASSERT_TRUE(panel->GetShowcase());
  EXPECT_EQ(panel->GetShowcase()->GetLoadout(), panel->GetPreviewLoadout());
  EXPECT_EQ(panel->GetShowcase()->GetFightState(), PlayerPreviewPanel::kShowcaseFightState);
  EXPECT_EQ(panel->GetShowcase()->GetContextKey(), PlayerPreviewPanel::kShowcaseContext);
  EXPECT_EQ(panel->infoPanel->text(), Localization::Get(PlayerPreviewPanel::kInfoAlias, {"Rook", "7"}));
  // Shown again: one showcase, the earlier one gone.
  auto first = panel->GetShowcase();
  panel->Show(Player(true));
  Frames(1);
  // The handle itself turns false once its object is destroyed, and the frame run before gives
  // that destruction time to happen.
  EXPECT_FALSE(first);
  EXPECT_TRUE(panel->GetShowcase());
  // Closed: the showcase goes and the listeners hear it once.
  int closed = 0;
  // The closing press must raise Closed exactly once, so a counter is used and not a flag.
  panel->Closed.Add(engine::Delegate<void()>(panel.get(), [&closed] { ++closed; }));
  panel->closeButton->onClick().Invoke();
  Frames(1);
  EXPECT_EQ(closed, 1);
  EXPECT_FALSE(panel->GetShowcase());
}

TEST_F(PlayerPreviewPanelTest, WithoutAClientProfileThereIsNoFighter) {
  panel->Show(Player(false));
  EXPECT_FALSE(panel->GetShowcase());
  EXPECT_FALSE(panel->GetPreviewLoadout());
  EXPECT_EQ(panel->Tabs().SelectedIndex(), 0) << "the tabs are built all the same";
}

// The first tab is chosen while the tabs are built; tabs 1, 2 and 4 have no content and only
// say so; the fourth tab shows its page and the first button can be pressed again.
TEST_F(PlayerPreviewPanelTest, TabsWithoutContentAnswerWithANotice) {
  panel->Show(Player(true));
  EXPECT_FALSE(panel->IsFillingTabs());
  EXPECT_EQ(panel->Tabs().SelectedIndex(), 0);
  EXPECT_TRUE(panel->firstTabContent->gameObject()->activeSelf());
  EXPECT_EQ(panel->firstTabContent->FilledName(), "Rook");
  EXPECT_FALSE(panel->tabButtons[0]->interactable());
  // Indexes count from 0, so 3, the fourth tab, is the one left out. Each of these presses adds
  // exactly one notice and leaves tab 0 selected.
  for (int index : {1, 2, 4}) {
    const int before = panel->NoticeCount();
    panel->tabButtons[static_cast<std::size_t>(index)]->onClick().Invoke();
    EXPECT_EQ(panel->NoticeCount(), before + 1) << index;
    EXPECT_EQ(panel->Tabs().SelectedIndex(), 0) << index;
  }
  panel->tabButtons[3]->onClick().Invoke();
  EXPECT_EQ(panel->Tabs().SelectedIndex(), 3);
  EXPECT_TRUE(panel->fourthTabContent->gameObject()->activeSelf());
  EXPECT_FALSE(panel->firstTabContent->gameObject()->activeSelf());
  // The selected tab's button is the one that cannot be pressed, so moving from tab 0 to tab 3
  // frees button 0 and locks button 3.
  EXPECT_TRUE(panel->tabButtons[0]->interactable());
  EXPECT_FALSE(panel->tabButtons[3]->interactable());
}

}  // namespace
}  // namespace riposte
