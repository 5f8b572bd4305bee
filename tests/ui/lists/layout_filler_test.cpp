/*
 * Checks the placeholder that keeps room in a list for slots not yet taken. The fixture builds a
 * row 400 wide and 120 high with a spacing of 10 and attaches the filler to it. Panels are added
 * and laid out first, then Setup or Refresh works out the placeholder again from the number of
 * free slots.
 */
#include "ui/internal/lists/layout_filler.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/engine/application.h"
#include "platform/ui/layout_group.h"
#include "tests/platform/ui/ui_fixture.h"
#include "ui/pool_manager.h"

namespace riposte {
namespace {

using engine::Vector2;

class LayoutFillerTest : public engine::testing::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    engine::Application::set_isPlaying(true);
    auto view = MakeRect("View", canvasRect(), {0.5f, 0.5f}, {0.5f, 0.5f}, {400.0f, 120.0f});
    content_ = MakeRect("Content", view, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 0.0f});
    auto group = content_->gameObject()->AddComponent<engine::HorizontalLayoutGroup>();
    group->set_spacing(10.0f);
    group->set_childControlWidth(false);
    group->set_childControlHeight(false);
    group->set_childForceExpandWidth(false);
    group->set_childForceExpandHeight(false);
    list_ = view->gameObject()->AddComponent<LayoutContainer>();
    list_->set_content(content_);
    list_->set_viewport(view);
    list_->set_horizontal(true);
    list_->set_vertical(false);
    list_->SetViewRect(view);
    list_->Rebuild();
    filler_ = view->gameObject()->AddComponent<LayoutFiller>();
    filler_->container = list_;
  }
  // The shared pools are reset first, before the base fixture takes down the scene.
  void TearDown() override {
    PoolManager::ResetForTests();
    UiTest::TearDown();
  }
  void Add(int n) {
    for (int i = 0; i < n; ++i) {
      // The counter runs on across calls, so panels added later in a test still get names of their
      // own.
      auto object = engine::GameObject::CreateWith<engine::RectTransform>("P" + std::to_string(count_++));
      auto panel = object->AddComponent<PanelBase>();
      panel->SetSize(100.0f, 100.0f);
      panel->SetContent(engine::GameObject::CreateWith<engine::RectTransform>("C", object->transform())->transform());
      list_->AddChild(panel, true);
    }
    list_->ApplyPendingLayout();
  }
  engine::Ref<engine::RectTransform> content_;
  engine::Ref<LayoutContainer> list_;
  engine::Ref<LayoutFiller> filler_;
  int count_ = 0;
};

TEST_F(LayoutFillerTest, TheFillerTakesTheRoomOfTheFreeSlotsAndGoesWhenFull) {
  Add(3);
  filler_->Setup(5, 100.0f, 80.0f, 10.0f);
  auto filler = filler_->Filler();
  ASSERT_TRUE(filler);
  // Three of five slots are taken: 2 x 100 + 10 = 210. The height comes from the view's 120 and
  // not from the 80 passed to Setup.
  EXPECT_EQ(filler->sizeDelta(), Vector2(210.0f, 120.0f));  // two cells and one spacing; the view's height
  EXPECT_EQ(filler->parent(), engine::Ref<engine::Transform>(content_));
  // As the last sibling the filler keeps its room behind the real panels.
  EXPECT_EQ(filler->GetSiblingIndex(), content_->childCount() - 1);

  Add(1);
  filler_->Refresh();
  // A refresh resizes the existing filler rather than making a new one.
  ASSERT_EQ(filler_->Filler(), filler);
  EXPECT_EQ(filler->sizeDelta(), Vector2(100.0f, 120.0f));  // one free slot: one cell, no spacing

  Add(1);
  filler_->Refresh();
  // With all five slots taken the component drops its reference at once, but the object itself
  // disappears only with the next frame. Just the five panels are left then.
  EXPECT_FALSE(filler_->Filler());
  Frame();
  EXPECT_FALSE(filler);
  EXPECT_EQ(content_->childCount(), 5);
}

}  // namespace
}  // namespace riposte
