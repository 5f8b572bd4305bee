/*
 * Clicks through a control panel that owns three list containers and checks which one is shown,
 * what it holds and what the labels say. The fixture registers an item prefab, assembles the panel
 * while its object is inactive, then activates it and runs a frame so that it can start. Button
 * clicks act on the current container, except for the loop switch, which reaches all three, and
 * the next button, which changes the current one. The repeating job adds items over time, so its
 * test has to let frames pass.
 */
#include "ui/lists/layout_container_test_panel.h"

#include <gtest/gtest.h>

#include <string>

#include "foundation/job_runner.h"
#include "platform/engine/application.h"
#include "platform/engine/prefabs.h"
#include "platform/engine/resources.h"
#include "platform/ui/layout_group.h"
#include "platform/ui/text.h"
#include "tests/platform/ui/ui_fixture.h"
#include "ui/pool_manager.h"

namespace riposte {
namespace {

using engine::Vector2;

class TestPanelTest : public engine::testing::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    engine::Application::set_isPlaying(true);
    // Must be registered before the prefab is loaded by the same path further down. The label
    // doubles as the panel's content, so it is hidden together with it.
    engine::Prefabs::Register("test/item", "Item", [](engine::GameObject& root) {
      root.AddComponent<engine::RectTransform>();
      auto panel = root.AddComponent<PanelBase>();
      panel->SetSize(60.0f, 60.0f);
      auto label = engine::GameObject::CreateWith<engine::RectTransform>("Label", root.transform());
      label->AddComponent<engine::Text>();
      panel->SetContent(label->transform());
    });
    auto object = engine::GameObject::CreateWith<engine::RectTransform>("TestPanel", canvasRect());
    // Kept inactive while the parts are put together, so that the panel does not wake up before
    // its entries, prefab, buttons and labels are filled in.
    object->SetActive(false);
    panel_ = object->AddComponent<LayoutContainerTestPanel>();
    for (int i = 0; i < 3; ++i) {
      auto view = MakeRect("View" + std::to_string(i), object->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {300.0f, 80.0f});
      auto content = MakeRect("Content", view, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 0.0f});
      auto group = content->gameObject()->AddComponent<engine::HorizontalLayoutGroup>();
      group->set_childControlWidth(false);
      group->set_childControlHeight(false);
      auto list = view->gameObject()->AddComponent<LayoutContainer>();
      list->set_content(content);
      list->set_viewport(view);
      list->set_horizontal(true);
      list->set_vertical(false);
      list->SetViewRect(view);
      panel_->entries.push_back({view->gameObject(), list});
    }
    panel_->itemPrefab = engine::Resources::Load<engine::GameObject>("test/item")->GetComponent<PanelBase>();
    // Fills all button slots, since Click uses the operation's value as an index into this array.
    for (auto& button : panel_->buttons) {
      button = engine::GameObject::CreateWith<engine::RectTransform>("Button", object->transform())
                   ->AddComponent<engine::Button>();
    }
    panel_->snapLabel = MakeRect("Snap", object->transform())->gameObject()->AddComponent<LabelAlias>();
    panel_->loopLabel = MakeRect("Loop", object->transform())->gameObject()->AddComponent<LabelAlias>();
    object->SetActive(true);
    Frame();  // Start
  }
  void Click(LayoutContainerTestPanel::Operation op) { panel_->buttons[op]->onClick().Invoke(); }
  bool Shown(int i) const { return panel_->entries[static_cast<std::size_t>(i)].root->activeSelf(); }
  engine::Ref<LayoutContainerTestPanel> panel_;
};

TEST_F(TestPanelTest, TheButtonsShowFillEmptyAndFlipTheContainers) {
  EXPECT_EQ(panel_->CurrentIndex(), 0);
  EXPECT_TRUE(Shown(0));
  EXPECT_FALSE(Shown(1));
  Click(LayoutContainerTestPanel::kAddFive);
  Click(LayoutContainerTestPanel::kAddItem);
  auto list = panel_->GetCurrentContainer();
  ASSERT_EQ(list->ChildCount(), 6);
  // Names count from 1 while indexes count from 0: five items and then one more make "Item6" at
  // index 5.
  EXPECT_EQ(list->Children()[5]->gameObject()->name(), "Item6");
  // The argument true also searches inactive objects; the label is the item's content and may be
  // hidden when it lies outside the view.
  EXPECT_EQ(list->Children()[5]->GetComponentInChildren<engine::Text>(true)->text(), "Item 6");
  Click(LayoutContainerTestPanel::kClear);
  EXPECT_EQ(list->ChildCount(), 0);

  Click(LayoutContainerTestPanel::kToggleLoop);
  // Looping is switched in all three containers, not just the visible one, so it still holds after
  // moving on to the next.
  for (const auto& entry : panel_->entries) EXPECT_TRUE(entry.container->Loop());
  EXPECT_EQ(panel_->loopLabel->GetText(), "Loop: on");
  EXPECT_EQ(panel_->snapLabel->GetText(), "Snap: off");

  // The third step goes from 2 back to 0. The container after the current one must be hidden at
  // each stop.
  for (int expected : {1, 2, 0}) {
    Click(LayoutContainerTestPanel::kNext);
    EXPECT_EQ(panel_->CurrentIndex(), expected);
    EXPECT_TRUE(Shown(expected));
    EXPECT_FALSE(Shown((expected + 1) % 3));
  }
}

TEST_F(TestPanelTest, TheRepeatingJobAddsItemsUntilStopped) {
  // Set before the start click so that the job runs with the short interval from the beginning.
  panel_->repeatInterval = 0.5f;
  Click(LayoutContainerTestPanel::kStartRepeat);
  EXPECT_TRUE(panel_->IsRepeating());
  // Runs in steps of five frames until two items are there and gives up after 40 steps, so a job
  // that never adds anything fails the check below instead of hanging the test.
  for (int i = 0; i < 40 && panel_->GetCurrentContainer()->ChildCount() < 2; ++i) Frames(5);
  EXPECT_GE(panel_->GetCurrentContainer()->ChildCount(), 2);
  Click(LayoutContainerTestPanel::kStopRepeat);
  EXPECT_FALSE(panel_->IsRepeating());
  const int count = panel_->GetCurrentContainer()->ChildCount();
  // Long enough for several intervals of half a second, so a job still running would have changed
  // the count.
  Frames(120);
  EXPECT_EQ(panel_->GetCurrentContainer()->ChildCount(), count);
}

}  // namespace
}  // namespace riposte
