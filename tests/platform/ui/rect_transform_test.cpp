#include "platform/ui/rect_transform.h"

#include <gtest/gtest.h>

#include "tests/platform/ui/ui_fixture.h"

namespace engine::testing {
namespace {

class RectTransformTest : public UiTest {};

void ExpectRect(const Rect& r, float x, float y, float w, float h) {
  EXPECT_FLOAT_EQ(r.x, x);
  EXPECT_FLOAT_EQ(r.y, y);
  EXPECT_FLOAT_EQ(r.width, w);
  EXPECT_FLOAT_EQ(r.height, h);
}

TEST_F(RectTransformTest, RootCanvasCoversTheScreenWithWorldInPixels) {
  auto root = canvasRect();
  ExpectRect(root->rect(), -512, -384, 1024, 768);
  const auto corners = root->GetWorldCorners();
  EXPECT_EQ(corners[0], Vector3(0, 0, 0));
  EXPECT_EQ(corners[2], Vector3(1024, 768, 0));

  canvas_->set_scaleFactor(2.0f);  // the canvas shrinks in units, not in pixels
  ExpectRect(root->rect(), -256, -192, 512, 384);
  EXPECT_EQ(root->GetWorldCorners()[2], Vector3(1024, 768, 0));
}

TEST_F(RectTransformTest, CanvasScalerFollowsTheScreen) {
  auto scaler = canvas_->gameObject()->AddComponent<CanvasScaler>();
  scaler->set_uiScaleMode(CanvasScaler::ScaleMode::ScaleWithScreenSize);
  scaler->set_referenceResolution({2730.6667f, 1536});
  struct Case {
    int w, h;
    float match;
    CanvasScaler::ScreenMatchMode mode;
    float width;  // the canvas width in units
  };
  const Case cases[] = {
      {2048, 1536, 1, CanvasScaler::ScreenMatchMode::MatchWidthOrHeight, 2048},  // height matched
      {2436, 1125, 1, CanvasScaler::ScreenMatchMode::MatchWidthOrHeight,
       3325.952f},  // wider than 16:9
      {1365, 768, 0, CanvasScaler::ScreenMatchMode::MatchWidthOrHeight, 2730.6667f},
      {2048, 1536, 0, CanvasScaler::ScreenMatchMode::Expand, 2730.6667f},
      {2048, 1536, 0, CanvasScaler::ScreenMatchMode::Shrink, 2048},
  };
  for (const Case& c : cases) {
    Screen::SetResolution(c.w, c.h, true);
    scaler->set_screenMatchMode(c.mode);
    scaler->set_matchWidthOrHeight(c.match);
    EXPECT_NEAR(canvasRect()->rect().width, c.width, 0.05f) << c.w << "x" << c.h;
  }
}

TEST_F(RectTransformTest, StretchedChildWithOffsetsAndPivot) {
  // Stretched over the canvas, 10 in from the left and bottom, 30 from the right, 20 from the top.
  auto child = MakeRect("child", canvasRect(), {0, 0}, {1, 1}, {0, 0});
  child->set_pivot({0.25f, 0.75f});
  child->set_offsetMin({10, 10});
  child->set_offsetMax({-30, -20});
  EXPECT_EQ(child->sizeDelta(), Vector2(-40, -30));
  ExpectRect(child->rect(), -0.25f * 984, -0.75f * 738, 984, 738);
  const auto corners = child->GetWorldCorners();
  EXPECT_EQ(corners[0], Vector3(10, 10, 0));    // bottom-left
  EXPECT_EQ(corners[1], Vector3(10, 748, 0));   // top-left
  EXPECT_EQ(corners[2], Vector3(994, 748, 0));  // top-right
  EXPECT_EQ(corners[3], Vector3(994, 10, 0));   // bottom-right
  EXPECT_EQ(child->offsetMin(), Vector2(10, 10));
  EXPECT_EQ(child->offsetMax(), Vector2(-30, -20));
}

TEST_F(RectTransformTest, AnchoredPositionIsMeasuredFromTheAnchorPointAtThePivot) {
  struct Case {
    Vector2 anchorMin, anchorMax, pivot, anchored;
    Vector3 expectedLocal;
  };
  // Canvas rect: (-512, -384) to (512, 384).
  const Case cases[] = {
      {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {0, 0, 0}},
      {{0, 1}, {0, 1}, {0, 1}, {5, -7}, {-507, 377, 0}},
      {{1, 0}, {1, 0}, {0.5f, 0.5f}, {0, 0}, {512, -384, 0}},
      // Stretched: the reference point lies between the anchors at the pivot fraction.
      {{0, 0}, {1, 1}, {0.25f, 0.5f}, {1, 2}, {-512 + 256 + 1, 2, 0}},
  };
  for (const Case& c : cases) {
    auto rt = MakeRect("r", canvasRect(), c.anchorMin, c.anchorMax, {10, 10});
    rt->set_pivot(c.pivot);
    rt->set_anchoredPosition(c.anchored);
    EXPECT_EQ(rt->localPosition(), c.expectedLocal) << c.anchored;
    EXPECT_EQ(rt->anchoredPosition(), c.anchored);
  }
}

TEST_F(RectTransformTest, ChildrenKeepTheirAnchoredPlaceWhenTheParentResizes) {
  auto panel = MakeRect("panel", canvasRect(), {0.5f, 0.5f}, {0.5f, 0.5f}, {200, 100});
  auto corner = MakeRect("corner", panel, {1, 1}, {1, 1}, {20, 20});
  corner->set_anchoredPosition({-10, -10});
  auto fill = MakeRect("fill", panel, {0, 0}, {1, 1}, {-20, -20});
  EXPECT_EQ(corner->localPosition(), Vector3(90, 40, 0));

  panel->set_sizeDelta({400, 300});
  EXPECT_EQ(corner->anchoredPosition(), Vector2(-10, -10));
  EXPECT_EQ(corner->localPosition(), Vector3(190, 140, 0));
  ExpectRect(fill->rect(), -190, -140, 380, 280);

  // Reparenting without keeping the world position keeps anchoredPosition and sizeDelta.
  corner->SetParent(canvasRect(), false);
  EXPECT_EQ(corner->anchoredPosition(), Vector2(-10, -10));
  EXPECT_EQ(corner->localPosition(), Vector3(502, 374, 0));
  // Keeping it keeps the world position; anchoredPosition follows.
  const Vector3 world = fill->position();
  fill->SetParent(corner, true);
  EXPECT_EQ(fill->position(), world);
}

// Counts the notices of its rectangle's changes.
class DimensionCount : public UIBehaviour {
 public:
  void OnRectTransformDimensionsChange() override { ++calls; }
  int calls = 0;
};

TEST_F(RectTransformTest, OnlyTheRectsThatMoveOrResizeHearOfTheirParentsChange) {
  // A list's content grows downwards from its top edge: rows pinned to the top stay, their
  // own parts are not told; a backdrop stretched over the content and a row pinned to the
  // bottom are.
  auto content = MakeRect("content", canvasRect(), {0, 1}, {1, 1}, {0, 100});
  content->set_pivot({0.5f, 1.0f});
  auto row = MakeRect("row", content, {0, 1}, {0, 1}, {200, 50});
  row->set_pivot({0, 1});
  auto label = MakeRect("label", row, {0, 0}, {1, 1}, {0, 0});
  auto backdrop = MakeRect("backdrop", content, {0, 0}, {1, 1}, {0, 0});
  auto footer = MakeRect("footer", content, {0, 0}, {0, 0}, {200, 20});
  auto count = [](const Ref<RectTransform>& rect) { return rect->gameObject()->AddComponent<DimensionCount>(); };
  auto rowCount = count(row);
  auto labelCount = count(label);
  auto backdropCount = count(backdrop);
  auto footerCount = count(footer);
  const Vector3 rowAt = row->localPosition();
  for (const auto& rect : {content, row, label, backdrop}) rect->set_hasChanged(false);

  content->set_sizeDelta({0, 400});
  // Resized in place: the rows keep their world place and are not marked as moved.
  EXPECT_TRUE(content->hasChanged());
  EXPECT_FALSE(row->hasChanged());
  EXPECT_FALSE(label->hasChanged());
  EXPECT_TRUE(backdrop->hasChanged());
  EXPECT_EQ(rowCount->calls, 0);
  EXPECT_EQ(labelCount->calls, 0);
  EXPECT_EQ(row->localPosition(), rowAt);
  EXPECT_EQ(backdropCount->calls, 1);
  ExpectRect(backdrop->rect(), -512, -200, 1024, 400);
  EXPECT_EQ(footerCount->calls, 1);
  EXPECT_EQ(footer->anchoredPosition(), Vector2(0, 0));
  EXPECT_FLOAT_EQ(footer->localPosition().y, -400);

  // Moving the content's pivot moves every child in the world: all below hear of it.
  content->set_pivot({0.5f, 0.5f});
  EXPECT_EQ(rowCount->calls, 1);
  EXPECT_EQ(labelCount->calls, 1);
  EXPECT_FLOAT_EQ(row->localPosition().y, 200);
}

TEST_F(RectTransformTest, EdgeInsetsAndSizeWithCurrentAnchors) {
  auto rt = MakeRect("r", canvasRect());
  rt->SetInsetAndSizeFromParentEdge(RectTransform::Edge::Top, 15, 40);
  rt->SetInsetAndSizeFromParentEdge(RectTransform::Edge::Left, 5, 60);
  const auto c = rt->GetWorldCorners();
  EXPECT_EQ(c[1], Vector3(5, 768 - 15, 0));
  EXPECT_EQ(c[3], Vector3(65, 768 - 55, 0));

  auto stretch = MakeRect("s", canvasRect(), {0, 0}, {0.5f, 1}, {0, 0});
  stretch->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 100);
  EXPECT_FLOAT_EQ(stretch->rect().width, 100);
  EXPECT_FLOAT_EQ(stretch->sizeDelta().x, 100 - 512);
}

TEST_F(RectTransformTest, ScreenPointToLocalPoint) {
  auto rt = MakeRect("r", canvasRect(), {0, 0}, {0, 0}, {100, 50});
  rt->set_pivot({0, 0});
  rt->set_anchoredPosition({200, 100});
  rt->set_localScale({2, 2, 1});
  Vector2 local;
  ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(rt.get(), {300, 150},
                                                                       nullptr, local));
  EXPECT_EQ(local, Vector2(50, 25));
  EXPECT_TRUE(RectTransformUtility::RectangleContainsScreenPoint(rt.get(), {399, 199}));
  EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(rt.get(), {401, 150}));

  // Edge-on: no point on the plane.
  rt->set_localEulerAngles({0, 90, 0});
  EXPECT_FALSE(RectTransformUtility::ScreenPointToLocalPointInRectangle(rt.get(), {300, 150},
                                                                        nullptr, local));
}

}  // namespace
}  // namespace engine::testing
