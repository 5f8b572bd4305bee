/*
 * Checks a scroll rect that can refuse or cut short a drag, a button that fires on press, and a
 * set of switches with shortcuts. The drag tests send pointer events straight to the scroll rect
 * and watch three things: the content's position, the count of refusals and the deltas that reach
 * the end-of-drag event. A drag has to be started with Begin before DragTo can move the content.
 * The switches need no scene and are tested from a table.
 */
#include "ui/internal/widgets/gated_widgets.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/ui/graphic.h"
#include "tests/platform/ui/ui_fixture.h"

namespace riposte {
namespace {

using engine::PointerEventData;
using engine::Ref;

// Adds nothing of its own; it gives the view object a graphic.
class GatedWidgetsTarget : public engine::MaskableGraphic {};

// A 200 x 200 view over a content 600 high, dragged vertically.
class DragGateTest : public engine::testing::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    view_ = MakeRect("View", canvasRect(), {0.5f, 0.5f}, {0.5f, 0.5f}, {200.0f, 200.0f});
    view_->gameObject()->AddComponent<GatedWidgetsTarget>();
    content_ = MakeRect("Content", view_, {0.0f, 1.0f}, {1.0f, 1.0f}, {0.0f, 600.0f});
    // With anchors and pivot on the top edge, the anchored y starts at 0 and grows by the distance
    // dragged upwards.
    content_->set_pivot({0.5f, 1.0f});
    scroll_ = view_->gameObject()->AddComponent<DragGateScrollRect>();
    scroll_->set_content(content_);
    scroll_->set_horizontal(false);
    // No limits and no spring back, so a drag of 30 moves the content by exactly 30.
    scroll_->set_movementType(engine::ScrollRect::MovementType::Unrestricted);
    scroll_->DragBlocked().Add(engine::Delegate<void()>(this, [this] { ++blocked_; }));
    // Keeps the delta each drag ended with, so a test sees both how often a drag ended and with
    // what.
    scroll_->onEndDrag.Add(
        engine::Delegate<void(PointerEventData&)>(this, [this](PointerEventData& d) { ends_.push_back(d.delta.y); }));
    Frame();
  }
  // The delta stays 5 whatever the distance, so an end event that passed it on unchanged would
  // record 5 and not 0.
  static PointerEventData At(float dy) {
    PointerEventData d;
    d.position = {512.0f, 384.0f + dy};
    d.pressPosition = {512.0f, 384.0f};
    d.delta = {0.0f, 5.0f};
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
  float y() const { return content_->anchoredPosition().y; }

  Ref<engine::RectTransform> view_;
  Ref<engine::RectTransform> content_;
  Ref<DragGateScrollRect> scroll_;
  int blocked_ = 0;
  std::vector<float> ends_;
};

// The refusal is counted when the drag begins. The two moves that follow add nothing, and a second
// begin counts again.
TEST_F(DragGateTest, ABlockedStartIsRefusedOnceAndNeverMovesTheContent) {
  scroll_->BlockDrag = true;
  Begin();
  DragTo(40.0f);
  DragTo(80.0f);
  EXPECT_EQ(blocked_, 1);
  EXPECT_FLOAT_EQ(y(), 0.0f);
  EXPECT_FALSE(scroll_->IsDragging());
  EXPECT_TRUE(ends_.empty());
  Begin();
  EXPECT_EQ(blocked_, 2);
}

// The first move after blocking ends the drag with a zero delta, the second finds no drag to end.
// The content stays at 30, and DragBlocked is not raised because the start was allowed.
TEST_F(DragGateTest, BlockingMidDragEndsTheDragOnceWithAZeroDelta) {
  Begin();
  DragTo(30.0f);
  EXPECT_FLOAT_EQ(y(), 30.0f);
  EXPECT_TRUE(scroll_->IsDragging());
  scroll_->BlockDrag = true;
  DragTo(60.0f);
  DragTo(90.0f);
  EXPECT_EQ(ends_, std::vector<float>{0.0f});
  EXPECT_FALSE(scroll_->IsDragging());
  EXPECT_FLOAT_EQ(y(), 30.0f);
  EXPECT_EQ(blocked_, 0);
}

TEST_F(DragGateTest, APressButtonFiresOnDownWhateverComesAfter) {
  auto button = MakeRect("Press", canvasRect())->gameObject()->AddComponent<PressButton>();
  int presses = 0;
  button->onPress().Add(engine::Delegate<void()>(this, [&] { ++presses; }));
  PointerEventData down;
  // A right press counts as well, so the button does not filter by mouse button.
  down.button = PointerEventData::InputButton::Right;
  button->OnPointerDown(down);
  EXPECT_EQ(presses, 1);
  PointerEventData up;
  up.position = {5.0f, 5.0f};  // released far outside
  button->OnPointerUp(up);
  EXPECT_EQ(presses, 1);
}

// Starting with everything on, the table shows what a shortcut turns off: SetFirst also drops
// Second and Third, SetSecond drops Third, while ClearSecond touches Second alone.
TEST(AttentionFlagsTest, ShortcutsSetSeveralSwitchesAtOnce) {
  struct Case {
    // A pointer to a member function lets one loop call each shortcut on a fresh object.
    void (AttentionFlags::*shortcut)();
    bool first, second, third, fourth;
  };
  // From all four on.
  const Case cases[] = {
      {&AttentionFlags::SetFirst, true, false, false, true},
      {&AttentionFlags::ClearFirst, false, false, false, true},
      {&AttentionFlags::SetSecond, true, true, false, true},
      {&AttentionFlags::ClearSecond, true, false, true, true},
      {&AttentionFlags::SetFourth, true, true, true, true},
      {&AttentionFlags::ClearFourth, true, true, true, false},
  };
  for (const Case& c : cases) {
    AttentionFlags flags;
    flags.First = flags.Second = flags.Third = flags.Fourth = true;
    (flags.*c.shortcut)();
    EXPECT_EQ(flags.First, c.first);
    EXPECT_EQ(flags.Second, c.second);
    EXPECT_EQ(flags.Third, c.third);
    EXPECT_EQ(flags.Fourth, c.fourth);
  }
  EXPECT_EQ(IndexTag().Value, -1);
}

}  // namespace
}  // namespace riposte
