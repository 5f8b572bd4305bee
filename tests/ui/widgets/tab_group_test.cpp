/*
 * Checks how a tab group switches pages and reports to its owner, using four tabs of which index 2
 * has no page. The fixture adds plain engine buttons to the group in index order, and the owner
 * writes its callbacks into one list of strings, so a test compares both which callbacks ran and
 * in what order. Tests clear that list between steps to look at a single selection alone. The last
 * test drives a two-image button directly and does not use the group.
 */
#include "ui/widgets/tab_group.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/game_object.h"
#include "platform/ui/image.h"
#include "support/engine_fixture.h"
#include "ui/internal/widgets/two_image_button.h"

namespace riposte {
namespace {

using engine::Ref;

// Turns callbacks into text, so a single vector comparison proves order as well as content. The
// button and panel arguments of a change are dropped; only the two indices are kept.
class RecordingOwner : public ITabGroupOwner {
 public:
  std::vector<std::string> calls;
  void OnTabSelected(int32_t i) override { calls.push_back("selected " + std::to_string(i)); }
  void OnTabDeselected(int32_t i) override { calls.push_back("deselected " + std::to_string(i)); }
  void OnTabNotice(int32_t i) override { calls.push_back("notice " + std::to_string(i)); }
  void OnTabChanging(engine::Button*, TabPanel*, int32_t from, engine::Button*, TabPanel*,
                     int32_t to) override {
    calls.push_back("changing " + std::to_string(from) + ">" + std::to_string(to));
  }
};

class TabGroupTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    group_.Init(&owner_);
    for (int i = 0; i < 4; ++i) {
      auto button = engine::GameObject::CreateWith<engine::RectTransform>("tab" + std::to_string(i));
      button->AddComponent<engine::Image>();
      auto b = button->AddComponent<engine::Button>();
      Ref<TabPanel> panel;
      if (i != 2) {  // tab 2 has no page
        auto page = engine::GameObject::CreateWith<engine::RectTransform>("page" + std::to_string(i));
        panel = page->AddComponent<TabPanel>();
      }
      group_.AddTab(b, panel);
    }
  }
  // Must not be asked about tab 2: its panel reference is empty and would be dereferenced here.
  bool Shown(int i) const { return group_.GetPanel(i)->gameObject()->activeSelf(); }
  // Declared before the group that is given its address, so it is destroyed after it.
  RecordingOwner owner_;
  TabGroup group_;
};

TEST_F(TabGroupTest, AddingHidesEveryPageUntilTheFirstSelect) {
  EXPECT_EQ(group_.Count(), 4);
  for (const int i : {0, 1, 3}) EXPECT_FALSE(Shown(i));
  EXPECT_EQ(group_.SelectedIndex(), -1);
  // Read from tab 2, so the dimmed alpha of 80/255, about 0.314, is shown to reach a button that
  // has no page.
  EXPECT_NEAR(group_.GetButton(2)->gameObject()->GetComponent<engine::Image>()->color().a,
              80.0f / 255.0f, 1e-6f);
}

TEST_F(TabGroupTest, SelectingSwitchesPagesAndTellsTheOwner) {
  group_.Select(1);
  EXPECT_TRUE(Shown(1));
  group_.Select(3);
  EXPECT_FALSE(Shown(1));
  EXPECT_TRUE(Shown(3));
  // Nothing is selected at first, so the first change starts from -1 and has no "deselected"
  // entry. The second change names both tabs before the old one is left and the new one entered.
  EXPECT_EQ(owner_.calls, (std::vector<std::string>{"changing -1>1", "selected 1", "changing 1>3",
                                                    "deselected 1", "selected 3"}));
  owner_.calls.clear();
  group_.SelectTab(3);  // reselect: silent, nobody told
  EXPECT_TRUE(owner_.calls.empty());
  EXPECT_FALSE(log().Contains(engine::LogType::Error, "tab 3"));
  EXPECT_TRUE(Shown(3));
  for (const int bad : {4, 5, -1}) group_.SelectTab(bad);  // at or above the count, or below 0
  EXPECT_TRUE(owner_.calls.empty());
  EXPECT_TRUE(log().Contains(engine::LogType::Error, "tab 4"));
  EXPECT_EQ(group_.SelectedIndex(), 3);
  EXPECT_EQ(group_.Select(4), nullptr);
}

TEST_F(TabGroupTest, APagelessTabOnlyReportsItsNotice) {
  group_.Select(0);
  owner_.calls.clear();
  group_.SelectTab(2);
  EXPECT_EQ(owner_.calls, (std::vector<std::string>{"changing 0>2"}));  // no notice set
  group_.SetTabNotice(2, "new!");
  owner_.calls.clear();
  // Goes through the button's click event instead of SelectTab, which shows that the group listens
  // to its buttons. The notice arrives with 0, not with the clicked index 2, and the selection
  // stays at 0.
  group_.GetButton(2)->onClick().Invoke();
  EXPECT_EQ(owner_.calls, (std::vector<std::string>{"changing 0>2", "notice 0"}));
  EXPECT_EQ(group_.SelectedIndex(), 0);
}

TEST_F(TabGroupTest, NeighbourGoesBackExceptFromTheFirst) {
  group_.Select(0);
  // Index 0 has no lower neighbour, so the step goes up to 1. From 3 it goes down to 2.
  group_.SelectNeighbour();
  EXPECT_EQ(group_.SelectedIndex(), 1);
  group_.Select(3);
  group_.SelectNeighbour();
  EXPECT_EQ(group_.SelectedIndex(), 3);  // tab 2 has no page: the selection stays
}

TEST_F(TabGroupTest, TwoImageButtonSwapsOrLaysOverItsImages) {
  auto object = engine::GameObject::CreateWith<engine::RectTransform>("button");
  auto normal = engine::GameObject::CreateWith<engine::RectTransform>("normal", object->transform());
  auto pressed = engine::GameObject::CreateWith<engine::RectTransform>("pressed", object->transform());
  object->AddComponent<engine::Image>();
  auto button = object->AddComponent<TwoImageButton>();
  button->normalImage = normal->AddComponent<ResolutionImage>();
  button->pressedImage = pressed->AddComponent<ResolutionImage>();
  using S = engine::Selectable::SelectionState;
  // Mode 0 hides the normal image while the pressed one shows; mode 1 keeps it visible under the
  // pressed one. Leaving the pressed state gives the same picture in both modes.
  for (const int mode : {0, 1}) {
    button->displayMode = mode;
    button->DoStateTransition(S::Pressed, true);
    EXPECT_TRUE(pressed->activeSelf());
    EXPECT_EQ(normal->activeSelf(), mode == 1);
    button->DoStateTransition(S::Highlighted, true);
    EXPECT_FALSE(pressed->activeSelf());
    EXPECT_TRUE(normal->activeSelf());
  }
}

}  // namespace
}  // namespace riposte
