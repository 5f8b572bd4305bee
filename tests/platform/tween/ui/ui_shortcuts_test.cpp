/*
 * Runs tweens on canvas groups, graphics and rects frame by frame and compares the values at known
 * frames. Once SetUp has used up the first frame, a frame lasts 1/60 s, so a duration turns into a
 * frame count: 0.5 s is 30 frames. Exact comparisons on the last frame check that a tween lands on
 * its target, not merely near it.
 */
#include "platform/tween/ui/ui_shortcuts.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "tests/platform/ui/ui_fixture.h"

namespace engine::tween {
namespace {

struct Box : MaskableGraphic {};

class UiTweenTest : public engine::testing::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    Frame();  // past the fixed first-frame delta
  }
};

TEST_F(UiTweenTest, FadeSequenceOfACanvasGroupReportsAtTheEnd) {
  // A panel that fades in, holds, fades out and reports: 0.5 + 1.5 + 1.0 s.
  auto rect = MakeRect("panel", canvasRect());
  auto group = rect->gameObject()->AddComponent<CanvasGroup>();
  group->set_alpha(0.0f);
  int done_frame = -1;
  // Declared outside the loops because the callback reads it by reference when it fires. The
  // second loop goes on from 31, so the two together run 180 frames, or 3 s.
  int frame = 0;
  auto seq = DOTween::Sequence()
                 ->Append(DOFade(group, 1.0f, 0.5f))
                 ->AppendInterval(1.5f)
                 ->Append(DOFade(group, 0.0f, 1.0f))
                 ->AppendCallback([&] { done_frame = frame; });
  EXPECT_FLOAT_EQ(seq->Duration(), 3.0f);
  for (frame = 1; frame <= 30; ++frame) Frame();
  EXPECT_EQ(group->alpha(), 1.0f);
  for (; frame <= 180; ++frame) Frame();
  EXPECT_EQ(done_frame, 180);
  EXPECT_EQ(group->alpha(), 0.0f);
}

TEST_F(UiTweenTest, GraphicFadeKeepsTheColourAndColourTweenEndsExactly) {
  auto rect = MakeRect("image", canvasRect());
  auto graphic = rect->gameObject()->AddComponent<Box>();
  graphic->set_color(Color(0.2f, 0.4f, 0.6f, 1.0f));
  DOFade(graphic, 0.25f, 0.5f);
  Frames(15);
  EXPECT_EQ(graphic->color().r, 0.2f);
  EXPECT_GT(graphic->color().a, 0.25f);
  Frames(15);
  EXPECT_EQ(graphic->color().a, 0.25f);
  const Color grey(0.5f, 0.5f, 0.5f, 1.0f);
  DOColor(graphic, grey, 0.5f);
  Frames(30);
  EXPECT_TRUE(graphic->color().Equals(grey));
}

TEST_F(UiTweenTest, AnchoredPositionAndSize) {
  auto rect = MakeRect("slide", canvasRect());
  rect->set_anchoredPosition(Vector2(7.0f, 1200.0f));
  DOAnchorPosY(rect, 0.0f, 0.5f);
  DOSizeDelta(rect, Vector2(300.0f, 40.0f), 0.25f)->SetEase(Ease::Linear);
  Frames(30);
  EXPECT_EQ(rect->anchoredPosition().y, 0.0f);
  EXPECT_EQ(rect->anchoredPosition().x, 7.0f);
  EXPECT_EQ(rect->sizeDelta().x, 300.0f);
  DOAnchorPos(rect, Vector2(-3.5f, 2.25f), 0.1f, true);
  Frames(3);
  // Frame 3 of 6: the tween has left x = 7 but not yet arrived.
  const float mid = rect->anchoredPosition().x;
  EXPECT_EQ(mid, std::round(mid));  // snapped to whole units at every step
  EXPECT_NE(mid, 7.0f);
  Frames(3);
  EXPECT_EQ(rect->anchoredPosition().x, -4.0f);  // halves round away from 0
  EXPECT_EQ(rect->anchoredPosition().y, 2.0f);
}

TEST_F(UiTweenTest, DestroyedGraphicStopsItsFade) {
  auto rect = MakeRect("gone", canvasRect());
  auto group = rect->gameObject()->AddComponent<CanvasGroup>();
  int completes = 0;
  auto fade = DOFade(group, 0.0f, 0.5f)->OnComplete([&] { ++completes; });
  Frames(5);
  Object::Destroy(rect->gameObject());
  // Twice the 30 frames the fade needed, so a count of zero means it was stopped, not that it was
  // still running.
  Frames(60);
  EXPECT_FALSE(fade->IsActive());
  EXPECT_EQ(completes, 0);
}

}  // namespace
}  // namespace engine::tween
