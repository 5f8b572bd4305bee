#include "ui/lists/snap_scroller.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/engine/application.h"
#include "platform/engine/game_object.h"
#include "platform/ui/event_system.h"
#include "platform/ui/layout_group.h"
#include "tests/platform/ui/ui_fixture.h"

namespace riposte {
namespace {

using engine::Ref;

// Five 100-wide panels in a row on a horizontal scroller at the middle of the screen.
class SnapScrollerTest : public engine::testing::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    engine::Application::set_isPlaying(true);
    auto view = MakeRect("View", canvasRect(), {0.5f, 0.5f}, {0.5f, 0.5f}, {300, 100});
    auto content = MakeRect("Content", view, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 100});
    list_ = content->gameObject()->AddComponent<PaddedList>();
    auto group = content->gameObject()->AddComponent<engine::HorizontalLayoutGroup>();
    group->set_childControlWidth(false);
    group->set_childControlHeight(false);
    list_->layoutGroup = group;
    for (int i = 0; i < 5; ++i) {
      auto panel = MakeRect("P" + std::to_string(i), content, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 100});
      list_->AddButton(panel->gameObject()->AddComponent<PanelBase>());
    }
    scroller_ = view->gameObject()->AddComponent<SnapScroller>();
    scroller_->set_content(content);
    scroller_->set_horizontal(true);
    scroller_->set_vertical(false);
    scroller_->flickThreshold = 500.0f;
    scroller_->SetContent(list_);
    engine::LayoutRebuilder::ForceRebuildLayoutImmediate(content);
    // The third panel at the scroller.
    SnapNow(2);
  }
  void SnapNow(int index) {
    scroller_->SnapTo(list_->Items()[index], 0.0f);
    list_->UpdateSelection();
  }
  void Release(float speed) {
    engine::PointerEventData data;
    scroller_->OnBeginDrag(data);
    scroller_->set_velocity({speed, 0.0f});
    scroller_->OnEndDrag(data);
  }
  float CentreOf(int index) const {
    return list_->Items()[index]->transform()->position().x - scroller_->transform()->position().x;
  }
  Ref<PaddedList> list_;
  Ref<SnapScroller> scroller_;
};

TEST_F(SnapScrollerTest, AReleaseAtAlmostNoSpeedDoesNotGlide) {
  EXPECT_NEAR(CentreOf(2), 0.0f, 0.01f);
  Release(0.001f);
  EXPECT_FALSE(scroller_->IsGliding());
  EXPECT_FALSE(scroller_->Dragging());
}

// The glide lasts ceil(d / speed) seconds, d the target's offset in the content, at most 0.5 s.
TEST_F(SnapScrollerTest, ASlowReleaseReturnsAndAFastOneGoesToTheNeighbourWithinHalfASecond) {
  scroller_->flickThreshold = 100.0f;
  // Moved a little to the left, let go slowly: the third panel again, at once (it is the
  // content's middle).
  auto content = list_->transform();
  content->set_position(content->position() + engine::Vector3(-30.0f, 0.0f, 0.0f));
  list_->UpdateSelection();
  Release(50.0f);
  EXPECT_FALSE(scroller_->IsGliding());
  EXPECT_NEAR(CentreOf(2), 0.0f, 0.5f);

  // A fast flick to the right: the panel on the left comes (against half the velocity), in a
  // glide cut to half a second.
  Release(240.0f);
  EXPECT_TRUE(scroller_->IsGliding());
  Frames(29);
  EXPECT_TRUE(scroller_->IsGliding());
  Frames(3);
  EXPECT_FALSE(scroller_->IsGliding());
  EXPECT_NEAR(CentreOf(1), 0.0f, 0.5f);

  // A fast flick to the left: the panel on the right of the current one.
  list_->UpdateSelection();
  Release(-240.0f);
  Frames(31);
  EXPECT_FALSE(scroller_->IsGliding());
  EXPECT_NEAR(CentreOf(2), 0.0f, 0.5f);
}

TEST_F(SnapScrollerTest, ASnapWhileTheFingerDragsIsIgnored) {
  engine::PointerEventData data;
  scroller_->OnBeginDrag(data);
  ASSERT_TRUE(scroller_->Dragging());
  scroller_->SnapTo(list_->Items()[4], 0.0f);
  EXPECT_NEAR(CentreOf(2), 0.0f, 0.01f);
  scroller_->OnEndDrag(data);
  scroller_->SnapTo(list_->Items()[4], 0.0f);
  EXPECT_NEAR(CentreOf(4), 0.0f, 0.01f);
}

}  // namespace
}  // namespace riposte
