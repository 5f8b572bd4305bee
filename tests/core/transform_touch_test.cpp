/*
 * Exercises the rectangle helpers and the touch and pointer queries on a 100 x 100 box in the
 * middle of a 1024 x 768 canvas. Input is queued on InputDriver and becomes visible to TouchInput
 * after Frame(), so the tests queue first, run a frame and then ask. The expected numbers follow
 * from the box's world edges, with x from 462 to 562 and y from 334 to 434.
 */
#include <gtest/gtest.h>

#include <vector>

#include "core/input/touch_input.h"
#include "core/util/transform_extensions.h"
#include "platform/engine/input.h"
#include "platform/ui/ui_fixture.h"

namespace riposte {
namespace {

using engine::InputDriver;
using engine::Touch;
using engine::TouchPhase;
using engine::Vector2;
using engine::Vector3;

class TransformTouchTest : public engine::testing::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    // 100 x 100 in the middle of 1024 x 768: world x 462..562, y 334..434.
    box_ = MakeRect("box", canvasRect());
  }
  engine::Ref<engine::RectTransform> box_;
};

TEST_F(TransformTouchTest, WorldRectEdgesAndBuffers) {
  TransformExtensions::Corners four(4);
  const engine::Rect r = TransformExtensions::GetWorldRect(*box_, &four);
  EXPECT_FLOAT_EQ(r.x, 462);
  EXPECT_FLOAT_EQ(r.height, 100);
  EXPECT_FLOAT_EQ(four[2].x, 562);  // the caller's buffer holds the corners
  // Three slots cannot take four corners. The buffer is left alone, so the 7 written here must
  // survive the call.
  TransformExtensions::Corners three(3, Vector3(7, 7, 7));
  TransformExtensions::GetWorldRect(*box_, &three);
  EXPECT_FLOAT_EQ(three[0].x, 7);
  struct {
    float x, y;
    // Lower edges belong to the rectangle and upper edges do not: x = 462 and y = 334 are in, x =
    // 562 and y = 434 are out. Neighbours that share an edge therefore never both claim a point.
    bool in;
  } points[] = {{462, 334, true}, {462, 433.9f, true}, {562, 400, false}, {500, 434, false},
                {461.9f, 400, false}};
  for (const auto& p : points) {
    EXPECT_EQ(TransformExtensions::WorldRectContains(*box_, nullptr, p.x, p.y), p.in) << p.x << "," << p.y;
  }
  auto right = MakeRect("right", canvasRect());
  right->set_anchoredPosition({100, 0});  // shares the edge x = 562
  EXPECT_FALSE(TransformExtensions::WorldRectsOverlap(*box_, *right, nullptr));
  // The tested area runs from 561 to 566 and from 433 to 438, so it shares one unit with the box
  // on each axis.
  EXPECT_TRUE(TransformExtensions::WorldRectOverlaps(*box_, nullptr, 561, 433, 5, 5));
}

TEST_F(TransformTouchTest, ComponentSettersAndMatchRect) {
  TransformExtensions::SetAnchoredX(*box_, 12);
  EXPECT_FLOAT_EQ(box_->anchoredPosition().x, 12);
  EXPECT_FLOAT_EQ(box_->anchoredPosition().y, 0);
  TransformExtensions::SetSizeDeltaY(*box_, 40);
  EXPECT_FLOAT_EQ(box_->sizeDelta().x, 100);
  TransformExtensions::SetLocalPositionZ(*box_, 3);
  TransformExtensions::AddLocalPositionZ(*box_, 2);
  EXPECT_FLOAT_EQ(box_->localPosition().z, 5);
  TransformExtensions::SetUniformScale(*box_, 2);
  EXPECT_FLOAT_EQ(box_->localScale().y, 2);
  auto target = MakeRect("target", canvasRect());
  box_->set_pivot({1, 0});
  TransformExtensions::MatchRect(*target, *box_);
  EXPECT_FLOAT_EQ(target->sizeDelta().y, 40);
  // The numbers are size times the pivot's distance from the middle: 100 * (1 - 0.5) = 50 and 40 *
  // (0 - 0.5) = -20. The box's own anchored x of 12 does not show up in them.
  EXPECT_FLOAT_EQ(target->anchoredPosition().x, 50);
  EXPECT_FLOAT_EQ(target->anchoredPosition().y, -20);
  // Relative to the canvas: its own scale is divided out.
  canvasRect()->set_localScale({2, 2, 1});
  // The box has scale 2 under a canvas of scale 2, so 4 in the world divided by the canvas's 2
  // leaves 2.
  EXPECT_FLOAT_EQ(TransformExtensions::GetRelativeScale(*box_).x, 2);
}

TEST_F(TransformTouchTest, DestroyChildrenOfFive) {
  // References are kept here because the children can no longer be reached through the box once
  // they are detached.
  std::vector<engine::Ref<engine::GameObject>> children;
  for (int i = 0; i < 5; ++i) children.push_back(MakeRect("child", box_)->gameObject());
  TransformExtensions::DestroyChildren(*box_);
  EXPECT_EQ(box_->childCount(), 0);
  for (const auto& c : children) {
    ASSERT_TRUE(c);  // destroyed at the end of the frame
    EXPECT_FALSE(c->activeSelf());
  }
  Frame();
  // A reference turns false when its object is destroyed, which takes the frame that has just run.
  for (const auto& c : children) EXPECT_FALSE(c);
}

TEST_F(TransformTouchTest, TouchesOutsideAndInside) {
  const TouchInput::Rects rects = {box_};
  InputDriver::AddTouch(Touch(0, {10, 10}, TouchPhase::Moved));  // far outside, not began
  Frame();
  EXPECT_FALSE(TouchInput::TouchBeganOutside(rects, false));
  InputDriver::AddTouch(Touch(0, {500, 400}, TouchPhase::Began));
  Frame();
  // This touch did begin, but at a point inside the box.
  EXPECT_FALSE(TouchInput::TouchBeganOutside(rects, false));
  EXPECT_TRUE(TouchInput::IsInsideAny(rects, false));
  box_->gameObject()->SetActive(false);
  EXPECT_TRUE(TouchInput::TouchBeganOutside(rects, true));  // inactive counts as outside
  EXPECT_FALSE(TouchInput::IsInsideAny(rects, true));
  TouchInput::Corners corners(4);
  // With no rectangles there is nothing to be inside of, so the point counts as outside all.
  EXPECT_TRUE(TouchInput::IsOutsideAll({}, corners, false, {500, 400, 0}));
  // One listed phase is enough: the touch from the last frame is still in Began.
  EXPECT_TRUE(TouchInput::AnyTouchInPhase({TouchPhase::Ended, TouchPhase::Began}));
}

TEST_F(TransformTouchTest, PointerTestsMouseAndFingers) {
  InputDriver::SetMouseButton(0, true);
  Frame();
  EXPECT_TRUE(TouchInput::PointerPressed(0));
  Frame();
  EXPECT_TRUE(TouchInput::PointerHeld(0));
  // Pressed holds for the first frame of the button alone; from the next frame on it is held.
  EXPECT_FALSE(TouchInput::PointerPressed(0));
  // Two fingers: every pointer test is false, whatever the mouse did.
  InputDriver::SetMouseButton(0, false);
  InputDriver::AddTouch(Touch(0, {1, 1}, TouchPhase::Began));
  InputDriver::AddTouch(Touch(1, {2, 2}, TouchPhase::Ended));
  // The mouse release and the two touch phases would each satisfy one of the tests below if two
  // fingers did not silence them all.
  Frame();
  EXPECT_FALSE(TouchInput::PointerPressed(0));
  EXPECT_FALSE(TouchInput::PointerHeld(0));
  EXPECT_FALSE(TouchInput::PointerReleased(0));
  InputDriver::AddTouch(Touch(0, {1, 1}, TouchPhase::Canceled));
  Frame();
  // One finger is left, and its cancelled touch counts as a release just as an ended one would.
  EXPECT_TRUE(TouchInput::PointerReleased(0));
}

}  // namespace
}  // namespace riposte
