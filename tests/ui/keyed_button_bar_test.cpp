/*
 * Exercises a bar that ties buttons to keys and runs clicks, visibility, badges and stepping
 * through them. A frame must pass after a bar is built, because its setup runs with Start. With a
 * container, showing buttons wraps them as items of a scrolling list, and Arrange then decides the
 * final layout: a short row returns to the plain parent, a long one stays in the list. Later
 * visibility changes still act but log an error.
 */
#include "ui/keyed_button_bar.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "platform/engine/prefabs.h"
#include "platform/engine/resources.h"
#include "platform/ui/layout_group.h"
#include "platform/ui/rect_transform.h"
#include "tests/support/engine_fixture.h"

namespace riposte {
namespace {

enum class Tab { Home, Shop, Bag, Clan };

class TabBar : public KeyedButtonBar<Tab> {
 public:
  void OnKeyClicked(const Tab& key) override {
    // The base handler still runs, so the record is added to the normal click handling instead of
    // replacing it.
    KeyedButtonBar<Tab>::OnKeyClicked(key);
    clicked.push_back(key);
  }
  // Indexing the map inserts 0 for a key without a count, so buttons a test does not mention
  // report no badge.
  int32_t GetBadgeCount(const Tab& key) override { return counts[key]; }
  std::vector<Tab> clicked;
  std::map<Tab, int32_t> counts;
};

class KeyedButtonBarTest : public engine::testing::EngineTest {
 protected:
  void TearDown() override {
    // The registry is cleared through a static call, before the engine's own teardown, so that
    // behaviours of one test do not reach the next.
    UiBehaviourBase::ClearRegistryForTests();
    EngineTest::TearDown();
  }
  // A bar with one button per key, the buttons under their own row object.
  engine::Ref<TabBar> MakeBar(const std::vector<Tab>& keys, bool withContainer) {
    auto root = engine::GameObject::CreateWith<engine::RectTransform>("bar");
    auto row = engine::GameObject::CreateWith<engine::RectTransform>("row", root->transform());
    auto bar = root->AddComponent<TabBar>();
    bar->buttonParent = row->transform();
    for (size_t i = 0; i < keys.size(); ++i) {
      auto object = engine::GameObject::CreateWith<engine::RectTransform>("b" + std::to_string(i), row->transform());
      // Wrapping a button disables this element and returning it to the row enables it again; the
      // arranging tests read that state.
      object->AddComponent<engine::LayoutElement>();
      // Buttons and keys grow together, as the same index in both lists pairs a button with its
      // key. Keys may repeat, and then one call by key acts on several buttons.
      bar->buttons.push_back(object->AddComponent<BadgeButton>());
      bar->keys.push_back(keys[i]);
    }
    if (withContainer) {
      auto holder = engine::GameObject::CreateWith<engine::RectTransform>("container", root->transform());
      // A horizontal list: the content with its layout group inside the holder as viewport.
      auto content = engine::GameObject::CreateWith<engine::RectTransform>("content", holder->transform());
      content->AddComponent<engine::HorizontalLayoutGroup>()->set_childAlignment(engine::TextAnchor::MiddleCenter);
      bar->container = holder->AddComponent<LayoutContainer>();
      bar->container->set_content(engine::RefCast<engine::RectTransform>(content->transform()));
      bar->container->set_viewport(engine::RefCast<engine::RectTransform>(holder->transform()));
      bar->container->set_vertical(false);
      bar->container->SetViewRect(engine::RefCast<engine::RectTransform>(holder->transform()));
      // Registered before the load below, which finds the prefab by the same path; the bar needs
      // the item component of the loaded object.
      engine::Prefabs::Register("test/tab_item", "item", [](engine::GameObject& item) {
        item.AddComponent<engine::RectTransform>();
        item.AddComponent<ButtonListItem>();
      });
      bar->itemPrefab = engine::Resources::Load<engine::GameObject>("test/tab_item")->GetComponent<ButtonListItem>();
      bar->itemSize = engine::Vector2(80.0f, 40.0f);
    }
    // No frame has run yet, so a test can still attach badges or set counts before the bar's setup
    // reads them.
    return bar;
  }
  int Errors() { return static_cast<int>(log().Count(engine::LogType::Error)); }
};

TEST_F(KeyedButtonBarTest, ClicksReachTheBarWithTheButtonsKey) {
  auto bar = MakeBar({Tab::Home, Tab::Shop}, false);
  Frame();  // Setup runs with Start
  // Clicked in reverse order, so the recorded keys must come from the buttons and not from the
  // order of the clicks.
  bar->buttons[1]->onClick().Invoke();
  bar->buttons[0]->onClick().Invoke();
  EXPECT_EQ(bar->clicked, (std::vector<Tab>{Tab::Shop, Tab::Home}));
  EXPECT_EQ(bar->FindButton(Tab::Shop), bar->buttons[1]);
  EXPECT_FALSE(bar->FindButton(Tab::Clan));
}

TEST_F(KeyedButtonBarTest, WithoutAContainerShowingAndHidingOnlyToggleTheButtons) {
  auto bar = MakeBar({Tab::Home, Tab::Shop, Tab::Shop}, false);
  Frame();
  EXPECT_FALSE(bar->CanWrap());
  bar->Arrange();  // does nothing, not even the arranged flag
  EXPECT_FALSE(bar->IsArranged());
  bar->Hide(Tab::Shop);  // both buttons of the shared key
  EXPECT_FALSE(bar->buttons[1]->gameObject()->activeSelf());
  EXPECT_FALSE(bar->buttons[2]->gameObject()->activeSelf());
  EXPECT_TRUE(bar->IsHidden(bar->buttons[2]));
  // Hides are not counted: after a second Hide of the same key, one ShowAll still brings both
  // buttons back.
  bar->Hide(Tab::Shop);
  bar->Hide(Tab::Clan);  // no button: ignored
  bar->ShowAll();
  for (const auto& b : bar->buttons) {
    EXPECT_TRUE(b->gameObject()->activeSelf());
    EXPECT_FALSE(bar->IsHidden(b));
  }
  EXPECT_EQ(Errors(), 0);
}

TEST_F(KeyedButtonBarTest, ArrangingAShortRowFallsBackToThePlainRow) {
  auto bar = MakeBar({Tab::Home, Tab::Shop, Tab::Bag}, true);
  Frame();
  bar->ShowAll();
  bar->ShowAll();  // a second show wraps nothing again
  EXPECT_EQ(bar->container->ChildCount(), 3);
  EXPECT_TRUE(bar->IsWrapped(bar->buttons[0]));
  // Hiding a wrapped button also takes its item out of the container, from 3 children to 2.
  bar->Hide(Tab::Shop);
  EXPECT_EQ(bar->container->ChildCount(), 2);
  bar->Arrange();
  EXPECT_FALSE(bar->container->gameObject()->activeSelf());
  auto row = bar->buttonParent->transform();
  // Each button, the hidden one included, must return to its old parent at its old index. Shop at
  // index 1 comes back too but stays inactive, so falling back to the row does not undo a Hide.
  for (int i = 0; i < 3; ++i) {
    const auto& b = bar->buttons[static_cast<size_t>(i)];
    EXPECT_FALSE(bar->IsWrapped(b));
    EXPECT_EQ(b->transform()->parent(), row);
    EXPECT_EQ(b->transform()->GetSiblingIndex(), i);
    EXPECT_EQ(b->gameObject()->activeSelf(), i != 1);
    EXPECT_TRUE(b->GetComponent<engine::LayoutElement>()->enabled());
  }
  EXPECT_EQ(Errors(), 0);
}

TEST_F(KeyedButtonBarTest, ALongRowKeepsTheScrollingContainer) {
  // Nine items of 80 units need at least 720 in width, which is enough here to keep the list. All
  // share one key, as only their number matters.
  std::vector<Tab> keys(9, Tab::Home);
  auto bar = MakeBar(keys, true);
  Frame();
  bar->ShowAll();
  auto rect = engine::RefCast<engine::RectTransform>(bar->buttons[0]->transform());
  // A wrapped button takes the bar's item size, and its own layout element is switched off so that
  // it no longer takes part in sizing.
  EXPECT_EQ(rect->sizeDelta(), engine::Vector2(80.0f, 40.0f));
  EXPECT_FALSE(bar->buttons[0]->GetComponent<engine::LayoutElement>()->enabled());
  bar->Arrange();
  EXPECT_TRUE(bar->container->gameObject()->activeSelf());
  EXPECT_EQ(bar->container->ChildCount(), 9);
  EXPECT_TRUE(bar->IsWrapped(bar->buttons[8]));
}

TEST_F(KeyedButtonBarTest, ChangingVisibilityAfterArrangingLogsOncePerCallAndStillActs) {
  auto bar = MakeBar({Tab::Home, Tab::Shop}, true);
  Frame();
  bar->ShowAll();
  bar->Arrange();
  ASSERT_EQ(Errors(), 0);
  // From here each Hide, Show or Arrange adds exactly one error, so the count runs 1, 2, 3, while
  // the button still switches off and on.
  bar->Hide(Tab::Home);
  EXPECT_EQ(Errors(), 1);
  EXPECT_FALSE(bar->buttons[0]->gameObject()->activeSelf());
  bar->Show(Tab::Home);
  EXPECT_EQ(Errors(), 2);
  EXPECT_TRUE(bar->buttons[0]->gameObject()->activeSelf());
  bar->Arrange();
  EXPECT_EQ(Errors(), 3);
}

TEST_F(KeyedButtonBarTest, BadgesRedrawOnlyOnAChange) {
  auto empty = MakeBar({}, false);
  Frame();
  // An empty bar must get through a refresh without any button or key to look at.
  empty->RefreshBadges();  // nothing to do

  auto bar = MakeBar({Tab::Home, Tab::Shop}, false);
  auto small = engine::GameObject::Create("small");
  auto large = engine::GameObject::Create("large");
  bar->buttons[0]->smallBadge = small;
  bar->buttons[0]->largeBadge = large;
  // Set before the frame, because the refresh in setup must already see the 3 and draw the small
  // badge once.
  bar->counts[Tab::Home] = 3;
  Frame();  // Setup refreshes once
  EXPECT_EQ(bar->buttons[0]->Redraws(), 1);
  EXPECT_TRUE(small->activeSelf());
  EXPECT_FALSE(large->activeSelf());
  // The count is still 3, so nothing is redrawn. The second button has had 0 from the start and is
  // not drawn even once.
  bar->RefreshBadges();
  EXPECT_EQ(bar->buttons[0]->Redraws(), 1);
  EXPECT_EQ(bar->buttons[1]->Redraws(), 0);
  // Going from 3 to 12 is a change, so there is one more redraw, and it swaps the small badge for
  // the large one.
  bar->counts[Tab::Home] = 12;
  bar->RefreshBadges();
  EXPECT_EQ(bar->buttons[0]->Redraws(), 2);
  EXPECT_FALSE(small->activeSelf());
  EXPECT_TRUE(large->activeSelf());
}

TEST_F(KeyedButtonBarTest, NextAndPreviousActiveStayInsideTheList) {
  auto bar = MakeBar({Tab::Home, Tab::Shop, Tab::Bag, Tab::Clan}, false);
  Frame();
  bar->Disable(Tab::Shop);
  bar->Hide(Tab::Bag);
  struct Case {
    bool next;
    int32_t from;
    int32_t expected;
  };
  // The search includes its starting index and skips disabled and hidden buttons. With 1 disabled
  // and 2 hidden, next from 1 gives 3 and prev from 2 gives 0. A start before the list counts as 0
  // for next, whereas prev from -1 finds nothing and returns the fallback, here -1.
  const Case cases[] = {
      {true, 0, 0},   {true, 1, 3},   {true, 4, -1},  {true, 9, -1}, {true, -3, 0},
      {false, 3, 3},  {false, 2, 0},  {false, -1, -1},
      // At or past the end: from the last button.
      {false, 4, 3},  {false, 100, 3},
  };
  for (const Case& c : cases) {
    const int32_t got = c.next ? bar->NextActive(c.from, -1) : bar->PrevActive(c.from, -1);
    EXPECT_EQ(got, c.expected) << (c.next ? "next " : "prev ") << c.from;
  }
  bar->EnableAll();
  EXPECT_EQ(bar->NextActive(1, -1), 1);
  // With every button disabled the search runs out and returns the caller's fallback; 7 is no
  // valid index, so it cannot be mistaken for a button.
  bar->DisableAll();
  EXPECT_EQ(bar->PrevActive(3, 7), 7);
}

}  // namespace
}  // namespace riposte
