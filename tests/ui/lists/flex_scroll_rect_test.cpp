/*
 * Feeds press, drag, release and wheel events straight to a scroll rect and reads back the
 * content's vertical position. The fixture wires a fresh view, content and scroll rect before a
 * test and runs one frame, so the body starts from a settled layout. Most tests pick a movement
 * type first, then go through the drag helpers in the order press, drag, release. The last two
 * leave the pointer alone and check the share of room given by a parent layout and the visibility
 * of scrollbars.
 */
#include "ui/lists/flex_scroll_rect.h"

#include <gtest/gtest.h>

#include "platform/ui/graphic.h"
#include "platform/ui/layout_group.h"
#include "platform/ui/scrollbar.h"
#include "tests/platform/ui/ui_fixture.h"

namespace riposte {
namespace {

using engine::PointerEventData;
using engine::Ref;
using engine::Vector2;

class FlexScrollRectTarget : public engine::MaskableGraphic {};

// A 200 x 200 view in the middle of the screen over a content 600 high pinned at its top.
class FlexScrollRectTest : public engine::testing::UiTest {
 protected:
  // The base fixture has to run first, because the view is parented to its canvas.
  void SetUp() override {
    UiTest::SetUp();
    view_ = MakeRect("View", canvasRect(), {0.5f, 0.5f}, {0.5f, 0.5f}, {200.0f, 200.0f});
    view_->gameObject()->AddComponent<FlexScrollRectTarget>();
    // The anchors span the view's whole width, so a width delta of 0 gives a content exactly as
    // wide as the view, with nothing to scroll sideways.
    content_ = MakeRect("Content", view_, {0.0f, 1.0f}, {1.0f, 1.0f}, {0.0f, 600.0f});
    // With the pivot on the top edge, y() is 0 when the two tops meet and grows as the list
    // scrolls on, up to 600 - 200 = 400 at the bottom.
    content_->set_pivot({0.5f, 1.0f});
    scroll_ = view_->gameObject()->AddComponent<FlexScrollRect>();
    scroll_->set_content(content_);
    scroll_->set_horizontal(false);
    Frame();
  }

  // The press point stays fixed, so dy is the whole distance from the press and not a step from
  // the previous drag.
  PointerEventData At(float dy) {
    PointerEventData d;
    d.position = {512.0f, 384.0f + dy};
    d.pressPosition = {512.0f, 384.0f};
    return d;
  }
  void Begin() {
    PointerEventData d = At(0.0f);
    scroll_->OnInitializePotentialDrag(d);
    scroll_->OnBeginDrag(d);
  }
  void DragTo(float dy) {
    PointerEventData d = At(dy);
    scroll_->OnDrag(d);
  }
  void End(float dy) {
    PointerEventData d = At(dy);
    scroll_->OnEndDrag(d);
  }
  float y() const { return content_->anchoredPosition().y; }

  Ref<engine::RectTransform> view_;
  Ref<engine::RectTransform> content_;
  Ref<FlexScrollRect> scroll_;
};

TEST_F(FlexScrollRectTest, TheDragFactorScalesThePointersMovement) {
  scroll_->set_movementType(engine::ScrollRect::MovementType::Unrestricted);
  scroll_->SetDragFactor(2.0f);
  Begin();
  DragTo(10.0f);
  EXPECT_FLOAT_EQ(y(), 20.0f);
  // The factor applies to the whole distance from the press: 35 x 2 = 70. Adding it to the 20
  // already reached would give 90.
  DragTo(35.0f);
  EXPECT_FLOAT_EQ(y(), 70.0f);
  End(35.0f);
}

TEST_F(FlexScrollRectTest, WithDraggingOffOnlyTheWheelScrolls) {
  scroll_->set_movementType(engine::ScrollRect::MovementType::Unrestricted);
  scroll_->SetDragEnabled(false);
  Begin();  // the press still clears the velocity: only the drag itself is off
  // Set after the press, which would have wiped it; finding 33 unchanged below shows that the
  // refused drag leaves the velocity alone.
  scroll_->set_velocity({0.0f, 33.0f});
  DragTo(50.0f);
  EXPECT_EQ(y(), 0.0f);
  EXPECT_EQ(scroll_->velocity(), Vector2(0.0f, 33.0f));
  EXPECT_FALSE(scroll_->IsDragging());
  PointerEventData wheel;
  // A negative wheel delta scrolls towards the end, so -15 raises y by 15.
  wheel.scrollDelta = {0.0f, -15.0f};
  scroll_->OnScroll(wheel);
  EXPECT_FLOAT_EQ(y(), 15.0f);
}

TEST_F(FlexScrollRectTest, SwitchingDraggingOffMidDragStopsTheContentAndTheEndStillClears) {
  scroll_->set_movementType(engine::ScrollRect::MovementType::Unrestricted);
  Begin();
  DragTo(20.0f);
  EXPECT_FLOAT_EQ(y(), 20.0f);
  scroll_->SetDragEnabled(false);
  DragTo(80.0f);
  EXPECT_FLOAT_EQ(y(), 20.0f);
  // The switch blocks movement only. A drag that has begun stays open until its end event arrives.
  EXPECT_TRUE(scroll_->IsDragging());
  End(80.0f);
  EXPECT_FALSE(scroll_->IsDragging());
}

TEST_F(FlexScrollRectTest, TheFreeTypeClampsTheDragAndLeavesTheContentAfterIt) {
  scroll_->set_movementType(FlexScrollRect::kFree);
  Begin();
  DragTo(-50.0f);  // pulled down past the top: held in full, no rubber band
  EXPECT_FLOAT_EQ(y(), 0.0f);
  DragTo(100.0f);
  EXPECT_FLOAT_EQ(y(), 100.0f);
  Frame();
  End(100.0f);
  scroll_->set_velocity({0.0f, 500.0f});
  Frames(5);
  // No inertia and no clamping after the drag; the velocity stays what it was.
  EXPECT_FLOAT_EQ(y(), 100.0f);
  EXPECT_EQ(scroll_->velocity(), Vector2(0.0f, 500.0f));
  // The wheel is not clamped either.
  PointerEventData wheel;
  // From y = 100 a delta of 300 leads to 100 - 300 = -200, well past the top limit of 0 that held
  // the drag.
  wheel.scrollDelta = {0.0f, 300.0f};
  scroll_->OnScroll(wheel);
  EXPECT_FLOAT_EQ(y(), -200.0f);
}

TEST_F(FlexScrollRectTest, AParentLayoutGivesTheViewItsFlexibleShare) {
  struct Case {
    float flexible;
    float width;
  };
  // The label takes its preferred 100 of the row's 300 and leaves 200. A flexible width of 1
  // claims all of that, while 0 and the negative value claim nothing.
  const Case cases[] = {{-1.0f, 0.0f}, {0.0f, 0.0f}, {1.0f, 200.0f}};
  for (const Case& c : cases) {
    auto row = MakeRect("Row", canvasRect(), {0.5f, 0.5f}, {0.5f, 0.5f}, {300.0f, 100.0f});
    auto group = row->gameObject()->AddComponent<engine::HorizontalLayoutGroup>();
    group->set_childControlWidth(true);
    // Forced expansion would hand spare room to children that never asked for it and hide the
    // effect of the flexible width.
    group->set_childForceExpandWidth(false);
    auto label = MakeRect("Label", row);
    label->gameObject()->AddComponent<engine::LayoutElement>()->set_preferredWidth(100.0f);
    auto view = MakeRect("List", row);
    view->gameObject()->AddComponent<FlexScrollRect>()->SetFlexibleWidth(c.flexible);
    engine::LayoutRebuilder::ForceRebuildLayoutImmediate(row);
    EXPECT_FLOAT_EQ(view->rect().width, c.width) << c.flexible;
  }
}

TEST_F(FlexScrollRectTest, OnlyANonPermanentScrollbarFollowsTheNeedToScroll) {
  auto permanent = MakeRect("Permanent", view_)->gameObject()->AddComponent<engine::Scrollbar>();
  auto automatic = MakeRect("Auto", view_)->gameObject()->AddComponent<engine::Scrollbar>();
  scroll_->set_verticalScrollbar(permanent);
  scroll_->set_horizontalScrollbar(automatic);
  scroll_->set_horizontalScrollbarVisibility(engine::ScrollRect::ScrollbarVisibility::AutoHide);
  // Horizontal scrolling is already off from the setup, so now neither axis scrolls; the permanent
  // bar must stay active even so.
  scroll_->set_vertical(false);
  Frame();
  EXPECT_TRUE(permanent->gameObject()->activeSelf());
  EXPECT_FALSE(automatic->gameObject()->activeSelf());  // the content is not wider than the view
}

}  // namespace
}  // namespace riposte
