#include "platform/ui/scroll_rect.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/engine/time.h"
#include "platform/ui/event_system.h"
#include "platform/ui/graphic.h"
#include "ui_fixture.h"

namespace {

using namespace engine;

// A plain raycast target, so the event system finds the view.
class Panel : public MaskableGraphic {};

// A 200 x 200 view in the middle of the screen (x 412..612, y 284..484) over a content
// 600 high whose top starts at the view's top.
class ScrollRectTest : public engine::testing::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    view_ = MakeRect("View", canvasRect(), {0.5f, 0.5f}, {0.5f, 0.5f}, {200, 200});
    view_->gameObject()->AddComponent<Panel>();
    content_ = MakeRect("Content", view_, {0, 1}, {1, 1}, {0, 600});
    content_->set_pivot({0.5f, 1});
    content_->set_anchoredPosition({0, 0});
    scroll_ = view_->gameObject()->AddComponent<ScrollRect>();
    scroll_->set_content(content_);
    scroll_->set_horizontal(false);
    Frame();
  }

  PointerEventData At(Vector2 p) {
    PointerEventData d;
    d.position = p;
    d.pressPosition = p;
    return d;
  }
  // Begin at the view's centre, drag by dy, end.
  void DragBy(float dy, bool end = true) {
    PointerEventData d = At({512, 384});
    scroll_->OnInitializePotentialDrag(d);
    scroll_->OnBeginDrag(d);
    d.position = {512, 384 + dy};
    scroll_->OnDrag(d);
    if (end) scroll_->OnEndDrag(d);
  }
  float y() const { return content_->anchoredPosition().y; }

  Ref<RectTransform> view_;
  Ref<RectTransform> content_;
  Ref<ScrollRect> scroll_;
};

TEST_F(ScrollRectTest, ClampedDragStopsAtTheBounds) {
  scroll_->set_movementType(ScrollRect::MovementType::Clamped);
  DragBy(-100);  // content pulled down past its top: stays
  EXPECT_FLOAT_EQ(y(), 0.0f);
  DragBy(150);
  EXPECT_FLOAT_EQ(y(), 150.0f);
  DragBy(1000);  // past the bottom: the content's bottom meets the view's
  EXPECT_FLOAT_EQ(y(), 400.0f);
  Frames(5);
  EXPECT_FLOAT_EQ(y(), 400.0f);
}

TEST_F(ScrollRectTest, ElasticDragGivesARubberBandAndSpringsBackInUnscaledTime) {
  Time::set_timeScale(0.0f);  // the spring runs on unscaled time
  DragBy(-100, false);
  // Pulled 100 past the edge of a 200 view: (1 - 1 / (100 x 0.55 / 200 + 1)) x 200.
  float band = (1.0f - 1.0f / (100.0f * 0.55f / 200.0f + 1.0f)) * 200.0f;
  EXPECT_NEAR(y(), -band, 1e-3f);
  Frame();  // still dragging: no spring
  EXPECT_NEAR(y(), -band, 1e-3f);
  PointerEventData up = At({512, 284});
  scroll_->OnEndDrag(up);
  // The spring takes the drag's own speed with it, then brings the content back to the edge.
  int frames_away = 0;
  for (int i = 0; i < 120; ++i) {
    Frame();
    if (y() < -1.0f) ++frames_away;
  }
  EXPECT_GT(frames_away, 5);
  EXPECT_NEAR(y(), 0.0f, 0.5f);
  EXPECT_EQ(scroll_->velocity().y, 0.0f);
}

TEST_F(ScrollRectTest, InertiaDeceleratesByTheRatePerUnscaledSecond) {
  scroll_->set_movementType(ScrollRect::MovementType::Unrestricted);
  Time::set_timeScale(0.0f);
  scroll_->set_velocity({0, 1000});
  Frame(0.1);
  float v = 1000.0f * std::pow(0.135f, 0.1f);
  EXPECT_NEAR(scroll_->velocity().y, v, 1e-2f);
  EXPECT_NEAR(y(), v * 0.1f, 1e-2f);
  scroll_->StopMovement();
  float stopped = y();
  Frame();
  EXPECT_EQ(y(), stopped);
  scroll_->set_velocity({0, 0.9f});  // below 1 unit per second it stops
  Frame();
  EXPECT_EQ(scroll_->velocity().y, 0.0f);
}

TEST_F(ScrollRectTest, DragVelocityIsMeasuredAndCarriesOnAfterTheDrag) {
  scroll_->set_movementType(ScrollRect::MovementType::Unrestricted);
  PointerEventData d = At({512, 384});
  scroll_->OnBeginDrag(d);
  for (int i = 1; i <= 5; ++i) {
    d.position = {512, 384 + 10.0f * i};
    scroll_->OnDrag(d);
    Frame();
  }
  EXPECT_GT(scroll_->velocity().y, 0.0f);
  scroll_->OnEndDrag(d);
  float at_release = y();
  Frame();
  EXPECT_GT(y(), at_release);
}

TEST_F(ScrollRectTest, NormalizedPositionWheelAndScrollbar) {
  EXPECT_FLOAT_EQ(scroll_->verticalNormalizedPosition(), 1.0f);  // at the top
  scroll_->set_verticalNormalizedPosition(0.25f);
  EXPECT_NEAR(y(), 300.0f, 1e-3f);
  EXPECT_NEAR(scroll_->normalizedPosition().y, 0.25f, 1e-5f);

  scroll_->set_scrollSensitivity(10);
  PointerEventData wheel;
  wheel.scrollDelta = {0, 1};  // wheel up shows what is above
  scroll_->OnScroll(wheel);
  EXPECT_NEAR(y(), 290.0f, 1e-3f);
  wheel.scrollDelta = {3, 0};  // sideways on a vertical view counts as vertical, unflipped
  scroll_->OnScroll(wheel);
  EXPECT_NEAR(y(), 320.0f, 1e-3f);

  Ref<RectTransform> bar_rect = MakeRect("Bar", canvasRect(), {0, 0}, {0, 0}, {20, 200});
  Ref<Scrollbar> bar = bar_rect->gameObject()->AddComponent<Scrollbar>();
  bar->set_direction(Scrollbar::Direction::BottomToTop);
  scroll_->set_verticalScrollbar(bar);
  std::vector<Vector2> changes;
  scroll_->onValueChanged().AddListener([&](Vector2 v) { changes.push_back(v); });
  Frame();
  EXPECT_NEAR(bar->size(), 200.0f / 600.0f, 1e-5f);
  EXPECT_NEAR(bar->value(), (400.0f - 320.0f) / 400.0f, 1e-5f);
  bar->set_value(0.0f);  // the bar drives the view
  EXPECT_NEAR(y(), 400.0f, 1e-3f);
  Frame();
  ASSERT_FALSE(changes.empty());
  EXPECT_NEAR(changes.back().y, 0.0f, 1e-5f);
}

TEST_F(ScrollRectTest, AutoHiddenScrollbarsFollowTheNeedToScroll) {
  Ref<Scrollbar> hidden = MakeRect("Auto", canvasRect())->gameObject()->AddComponent<Scrollbar>();
  Ref<Scrollbar> permanent =
      MakeRect("Perm", canvasRect())->gameObject()->AddComponent<Scrollbar>();
  scroll_->set_verticalScrollbar(hidden);
  scroll_->set_verticalScrollbarVisibility(ScrollRect::ScrollbarVisibility::AutoHide);
  scroll_->set_horizontalScrollbar(permanent);
  permanent->gameObject()->SetActive(false);
  Frame();
  EXPECT_TRUE(hidden->gameObject()->activeSelf());
  content_->set_sizeDelta({0, 150});  // now smaller than the view
  Frame();
  EXPECT_FALSE(hidden->gameObject()->activeSelf());
  EXPECT_FALSE(permanent->gameObject()->activeSelf());  // permanent bars are left alone
}

TEST_F(ScrollRectTest, ThePointerDragsTheViewThroughTheEventSystem) {
  GameObject::Create("EventSystem")->AddComponent<EventSystem>();
  scroll_->set_movementType(ScrollRect::MovementType::Clamped);
  scroll_->set_inertia(false);
  Frame();
  // Six moves of 20: the drag begins at the first (past the 10 pixel threshold) and follows
  // the pointer from there.
  PointerSimulator::Drag({512, 300}, {512, 420}, 6, [this] { Frame(); });
  EXPECT_NEAR(y(), 100.0f, 1e-3f);
  EXPECT_FALSE(scroll_->IsDragging());
}

}  // namespace
