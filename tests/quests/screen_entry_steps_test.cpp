// The screen steps as the recording screens show them: a section's entry selected only on its
// own screen (at once, or at the next screen change while the screen comes), the inventory tab
// selected or asked for, and the overlay child of the open windows by name.
#include "quests/steps/screen_entry_steps.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "generic/name_code_table.h"
#include "tests/quests/step_kind_fixture.h"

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

}  // namespace
}  // namespace riposte
