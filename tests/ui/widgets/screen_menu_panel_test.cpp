// The screen menu as a player drives it with actions: 23 opens it (not while it moves), the
// directions step through the entries, confirm jumps to a screen or, on the screen shown now,
// closes the menu; a running fight is paused and its HUD hidden while the menu is open; opened
// for a script's value, the menu ignores the player until a direct close.
#include "ui/widgets/screen_menu_panel.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/input/handler_registry.h"
#include "core/screens/screen_manager.h"
#include "tests/support/localized_fixture.h"
#include "ui/ui_hosts.h"

namespace riposte {
namespace {

class RecordingMenuHooks : public ScreenMenuPanel::Hooks {
 public:
  bool FightRunning() override { return fight; }
  void SetFightPaused(bool paused) override { calls.push_back(paused ? "pause" : "resume"); }
  void SetFightHudEnabled(bool enabled) override { calls.push_back(enabled ? "hud on" : "hud off"); }
  void ShowFixedNotice() override { calls.push_back("notice"); }
  bool fight = false;
  std::vector<std::string> calls;
};

class ScreenMenuPanelTest : public testing::LocalizedEngineTest {
 protected:
  void SetUp() override {
    LocalizedEngineTest::SetUp();
    registry = HandlerRegistry::Instance();
    hooks = std::make_shared<RecordingMenuHooks>();
    UiHosts::Modify([&](UiHosts& hosts) { hosts.screenMenu = hooks; });
    ScreenManager::Instance().ShowRequested.Add(
        engine::Delegate<void(const ScreenState&)>(this, [this](const ScreenState& s) { shown.push_back(s.current); }));
    auto canvas = engine::GameObject::CreateWith<engine::RectTransform>("Canvas");
    menu = ScreenMenuPanel::Create(canvas->transform().get());
    menu->stateEvent.Add(engine::Delegate<void(int)>(this, [this](int s) { states.push_back(s); }));
  }
  void TearDown() override {
    UiHosts::Modify([](UiHosts& hosts) { hosts.screenMenu = nullptr; });
    LocalizedEngineTest::TearDown();
  }
  void Press(int action) { registry->RaisePressed(InputSource::Keyboard, 0, action, false); }
  void Release(int action) { registry->RaiseReleased(InputSource::Keyboard, 0, action); }
  // A key down and up again: a held direction holds back the others of its group.
  void Tap(int action) {
    Press(action);
    Release(action);
  }
  // The tween runs on real time: a second is more than its half second.
  void Settle() { Frames(70); }

  engine::Ref<HandlerRegistry> registry;
  std::shared_ptr<RecordingMenuHooks> hooks;
  engine::Ref<ScreenMenuPanel> menu;
  std::vector<int> states;
  std::vector<int> shown;
};

TEST_F(ScreenMenuPanelTest, FourEntriesOpenToFourTimesTheirHeightAndTheFrame) {
  ASSERT_TRUE(menu);
  EXPECT_EQ(ScreenMenuPanel::Instance(), menu);
  ASSERT_EQ(menu->entries.size(), 4u);
  const float h = engine::RefCast<engine::RectTransform>(menu->entries[0]->transform())->sizeDelta().y;
  const float frame = menu->header->sizeDelta().y + menu->footer->sizeDelta().y;
  EXPECT_EQ(menu->openSize.y, 4 * h + frame);
  EXPECT_EQ(menu->closedSize.y, frame);
  EXPECT_FALSE(menu->gameObject()->activeSelf());
  EXPECT_EQ(menu->entries[3]->label->GetText(), "Collection");
}

TEST_F(ScreenMenuPanelTest, ActionTwentyThreeOpensOnlyWhenClosedAndTheLayersEndBalanced) {
  Release(23);
  EXPECT_EQ(menu->State(), ScreenMenuPanel::kOpening);
  EXPECT_TRUE(InputBlock::IsBlocked(1));
  Release(23);  // while opening: nothing
  EXPECT_EQ(menu->State(), ScreenMenuPanel::kOpening);
  Settle();
  EXPECT_EQ(menu->State(), ScreenMenuPanel::kOpen);
  EXPECT_EQ(menu->panel->sizeDelta().y, menu->openSize.y);
  Release(23);
  EXPECT_EQ(menu->State(), ScreenMenuPanel::kClosing);
  Release(23);  // while closing: nothing
  Settle();
  EXPECT_EQ(states, (std::vector<int>{0, 1, 2, 3}));
  EXPECT_FALSE(InputBlock::IsBlocked(1));
  EXPECT_FALSE(menu->gameObject()->activeSelf());
  Release(22);
  EXPECT_EQ(hooks->calls, std::vector<std::string>{"notice"});
}

TEST_F(ScreenMenuPanelTest, DirectionsStepTheEntriesAndConfirmJumpsToTheScreen) {
  menu->Open(0);
  Settle();
  EXPECT_EQ(menu->currentEntry, menu->entries[0]);
  Tap(4);
  Tap(4);
  Tap(4);
  EXPECT_EQ(menu->currentEntry->screenId, 6);
  Tap(12);  // wraps to the first
  EXPECT_EQ(menu->currentEntry->screenId, 2);
  Tap(9);  // and back to the last
  EXPECT_EQ(menu->currentEntry->screenId, 6);
  Release(0);
  EXPECT_EQ(shown, std::vector<int>{6});
}

TEST_F(ScreenMenuPanelTest, TheCurrentScreensEntryClosesTheMenu) {
  ScreenManager::Instance().Show(4);
  shown.clear();
  menu->Open(0);
  Settle();
  const int current = ScreenManager::Instance().GetCurrentScreen();
  menu->SelectScreen(current);
  ASSERT_TRUE(menu->currentEntry);
  ASSERT_EQ(menu->currentEntry->screenId, current) << "the screens know screen " << current;
  menu->currentEntry->OnClick();
  EXPECT_TRUE(shown.empty());
  EXPECT_EQ(menu->State(), ScreenMenuPanel::kClosing);
}

TEST_F(ScreenMenuPanelTest, AScriptsOpeningIgnoresThePlayerUntilADirectClose) {
  menu->Open(5);
  Settle();
  EXPECT_EQ(menu->OpenedFor(), 5);
  Press(4);
  Release(23);
  Release(0);
  menu->entries[2]->OnClick();
  EXPECT_EQ(menu->State(), ScreenMenuPanel::kOpen);
  EXPECT_EQ(menu->currentEntry, menu->entries[0]);
  EXPECT_TRUE(shown.empty());
  menu->Close();
  Settle();
  EXPECT_EQ(menu->State(), ScreenMenuPanel::kClosed);
  EXPECT_EQ(menu->OpenedFor(), 0);
}

TEST_F(ScreenMenuPanelTest, ARunningFightIsPausedAndItsHudHiddenWhileTheMenuIsOpen) {
  hooks->fight = true;
  menu->Toggle();
  Settle();
  EXPECT_EQ(hooks->calls, (std::vector<std::string>{"pause", "hud off"}));
  menu->Toggle();
  Settle();
  EXPECT_EQ(hooks->calls, (std::vector<std::string>{"pause", "hud off", "hud on", "resume"}));
}

}  // namespace
}  // namespace riposte
