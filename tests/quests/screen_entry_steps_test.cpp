// The screen steps as the recording screens show them: a section's entry selected only on its
// own screen (at once, or at the next screen change while the screen comes), the inventory tab
// selected or asked for, and the overlay child of the open windows by name.
#include "quests/internal/steps/screen_entry_steps.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <cmath>

#include "generic/name_code_table.h"
#include "platform/engine/game_object.h"
#include "tests/quests/step_kind_fixture.h"
#include "ui/widgets/pointer_overlay.h"
#include "ui/widgets/ui_element.h"

namespace riposte {
namespace {

// A detail screen that records the tab entries it shows.
class FakeDetail : public DetailTutorialView {
 public:
  void ShowTabEntry(int tab, const std::string& key) override { shown.push_back(std::to_string(tab) + " " + key); }
  engine::Ref<engine::Button> ActionButton() override { return nullptr; }
  std::vector<std::string> shown;
};

class ScreenEntryStepsTest : public testing::StepKindTest {
 protected:
  static std::string Select(int code, const char* entry) {
    return "<selectScreenEntry section='" + NameCodeTable::GetName(code) + "' entry='" + entry + "'/>";
  }
  std::shared_ptr<FakeDetail> detail = std::make_shared<FakeDetail>();
  std::shared_ptr<testing::FakeInventoryScreen> inventory = std::make_shared<testing::FakeInventoryScreen>();
};

TEST_F(ScreenEntryStepsTest, ASectionEntryIsSelectedOnlyOnTheScreenThatShowsIt) {
  ASSERT_EQ(NameCodeTable::GetScreen(11), 6);
  ASSERT_EQ(NameCodeTable::GetScreen(2), 3);
  hooks->detailTutorial = detail;
  hooks->inventoryScreen = inventory;
  hooks->currentScreen = 3;
  Run(Select(11, "blade"));  // a screen 6 section while screen 3 shows
  EXPECT_TRUE(detail->shown.empty());
  Run(Select(2, "blade"));
  EXPECT_EQ(inventory->selections, std::vector<std::string>{"slot 1 blade"});
  Run("<selectScreenEntry section='no such section'/>");  // code 0: screen 10, not shown
  hooks->currentScreen = 6;
  Run(Select(14 - 3, "helm"));
  EXPECT_EQ(detail->shown, std::vector<std::string>{"1 helm"});
  EXPECT_EQ(finished, 4);
}

TEST_F(ScreenEntryStepsTest, ASectionEntryWaitsForItsScreensObjectUntilTheNextScreenChange) {
  hooks->currentScreen = 6;
  auto* step = dynamic_cast<SelectScreenEntryStep*>(Run(Select(12, "spear")));
  ASSERT_NE(step, nullptr);
  EXPECT_TRUE(step->IsWaiting());
  hooks->detailTutorial = detail;
  hooks->screenChanged.Invoke(6);
  hooks->screenChanged.Invoke(6);
  EXPECT_EQ(detail->shown, std::vector<std::string>{"2 spear"});
  EXPECT_EQ(finished, 1);
  EXPECT_EQ(SelectScreenEntryStep::SlotOf(7), 7);
  EXPECT_EQ(SelectScreenEntryStep::SlotOf(8), 6);
  EXPECT_EQ(SelectScreenEntryStep::SlotOf(9), 8);
}

TEST_F(ScreenEntryStepsTest, TheInventoryTabIsSelectedAtOnceOrAskedForFromAnotherScreen) {
  const std::string tab = NameCodeTable::GetName(3);
  hooks->inventoryScreen = inventory;
  Run("<showScreenTab tab='" + tab + "' item='blade'/>");
  EXPECT_EQ(inventory->selections, (std::vector<std::string>{"tab 3", "entry blade"}));
  EXPECT_EQ(finished, 1);

  hooks->inventoryScreen = nullptr;
  hooks->currentScreen = 2;  // from the hub
  Run("<showScreenTab tab='" + tab + "' item='helm'/>");
  EXPECT_EQ(hooks->inventoryTabs, std::vector<std::string>{"3 helm"});
  EXPECT_EQ(finished, 1);
  hooks->screenChanged.Invoke(3);
  EXPECT_EQ(finished, 2);
}

TEST_F(ScreenEntryStepsTest, TheOverlayChildFollowsTheWindowNameOrEveryWindow) {
  hooks->openWindows = {"riposte::InfoWindow", "riposte::ShopWindow", "InfoWindow"};
  Run("<windowChildToggle window='infowindow' show='true'/>");
  EXPECT_EQ(hooks->overlays, std::vector<std::string>{"riposte::InfoWindow on"});
  hooks->overlays.clear();
  Run("<windowChildToggle window='InfoWindow' mode='all'/>");
  EXPECT_EQ(hooks->overlays, (std::vector<std::string>{"riposte::InfoWindow off", "InfoWindow off"}));
  hooks->overlays.clear();
  Run("<windowChildToggle window='all' show='true'/>");
  EXPECT_EQ(hooks->overlays.size(), 3u);
  hooks->openWindows.clear();
  Run("<windowChildToggle window='all'/>");  // none open, nothing to show: no error
  EXPECT_EQ(finished, 4);
}

class LeaguePointerTest : public ScreenEntryStepsTest {
 protected:
  void SetUp() override {
    ScreenEntryStepsTest::SetUp();
    auto go = engine::GameObject::CreateWith<engine::RectTransform>("League");
    go->AddComponent<MarkerFlag>();
    go->transform()->set_position(engine::Vector3(300.0f, 200.0f, 0.0f));
    button = go->AddComponent<UiElement>();
    hub->league = button;
    hooks->hubTour = hub;
    hooks->listNotices = notices;
    hooks->onlineClient = online;
    hooks->raidAvailable = true;
    baseListeners = button->onClick().runtimeListenerCount();
  }
  bool Marked() const { return MarkerFlag::IsMarked(static_cast<const engine::Component*>(button.get())); }
  static bool PointerShown() {
    auto pointer = PointerOverlay::Existing();
    auto marker = pointer ? pointer->marker() : nullptr;
    return marker && marker->gameObject()->activeSelf();
  }
  // Nothing of the step is left on the button, the screen, the client or the pointer.
  void ExpectReleased() {
    EXPECT_FALSE(Marked());
    EXPECT_EQ(button->onClick().runtimeListenerCount(), baseListeners);
    EXPECT_TRUE(notices->handlers.empty());
    EXPECT_TRUE(online->offline.empty());
    EXPECT_FALSE(PointerShown());
  }
  engine::Ref<UiElement> button;
  int baseListeners = 0;
  std::shared_ptr<testing::FakeHubTour> hub = std::make_shared<testing::FakeHubTour>();
  std::shared_ptr<testing::FakeListNotices> notices = std::make_shared<testing::FakeListNotices>();
  std::shared_ptr<testing::FakeOnlineClient> online = std::make_shared<testing::FakeOnlineClient>();
};

TEST_F(LeaguePointerTest, ByDefaultThePointerSitsFiftyUnitsLeftOfTheButtonUnrotated) {
  auto* step = dynamic_cast<HubButtonPointerStep*>(Run("<hubButtonPointer/>"));
  ASSERT_NE(step, nullptr);
  EXPECT_TRUE(step->IsWaiting());
  EXPECT_TRUE(Marked());
  ASSERT_TRUE(PointerShown());
  auto marker = PointerOverlay::Existing()->marker();
  const engine::Vector3 at = marker->transform()->position();
  // The pointer bobs along its own axis (unrotated: up and down) by up to its amplitude.
  EXPECT_NEAR(at.x, 250.0f, 0.01f);
  EXPECT_LE(std::abs(at.y - 200.0f), PointerOverlay::kAmplitude);
  EXPECT_EQ(finished, 0);
}

// A press of the button, a notice of the list screen and going offline end the step alike, and
// leave nothing behind.
TEST_F(LeaguePointerTest, APressANoticeOrGoingOfflineEndTheStepAndLeaveNothing) {
  const std::function<void()> ends[] = {
      [this] { button->onClick().Invoke(); },
      [this] { notices->Notice(); },
      [this] { testing::FakeOnlineClient::Raise(online->offline); },
  };
  int expected = 0;
  for (const auto& end : ends) {
    auto* step = dynamic_cast<HubButtonPointerStep*>(Run("<hubButtonPointer x='10' y='20' angle='90'/>"));
    ASSERT_TRUE(step->IsWaiting());
    end();
    EXPECT_EQ(finished, ++expected);
    EXPECT_FALSE(step->IsWaiting());
    EXPECT_EQ(step->PointedButton(), nullptr);
    ExpectReleased();
    end();  // a second end finds nothing to end
    EXPECT_EQ(finished, expected);
  }
}

TEST_F(LeaguePointerTest, WithoutTheListScreenTheRaidsOrTheLeagueButtonItFinishesAtOnceWithoutAPointer) {
  struct Case {
    const char* name;
    bool notices;
    bool raids;
    bool league;
    bool hub;
  } cases[] = {
      {"no list screen", false, true, true, true},
      {"raids unavailable", true, false, true, true},
      {"no league panel", true, true, false, true},
      {"no hub", true, true, true, false},
  };
  int expected = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    hooks->listNotices = c.notices ? notices : nullptr;
    hooks->raidAvailable = c.raids;
    hub->league = c.league ? button : nullptr;
    hooks->hubTour = c.hub ? hub : nullptr;
    Run("<hubButtonPointer/>");
    EXPECT_EQ(finished, ++expected);
    ExpectReleased();
  }
}

}  // namespace
}  // namespace riposte
