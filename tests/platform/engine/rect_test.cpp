/*
 * Pins down the arithmetic of Rect and RectOffset: which edge an edge setter holds still, which
 * edges count as inside, and how negative sizes and margins behave. The tests are independent, but
 * the first one chains setters on a single rect, so its later checks rest on the steps before
 * them.
 */
#include "platform/engine/rect.h"

#include <gtest/gtest.h>

namespace {

using engine::Rect;
using engine::RectOffset;
using engine::Vector2;

TEST(RectTest, EdgeSettersKeepTheOppositeEdge) {
  Rect r(10, 20, 100, 50);
  EXPECT_EQ(r.xMax(), 110.0f);
  EXPECT_EQ(r.yMax(), 70.0f);
  r.set_xMin(30);  // the right edge stays
  EXPECT_EQ(r.x, 30.0f);
  EXPECT_EQ(r.width, 80.0f);
  EXPECT_EQ(r.xMax(), 110.0f);
  r.set_yMax(100);  // the bottom edge stays
  EXPECT_EQ(r.y, 20.0f);
  EXPECT_EQ(r.height, 80.0f);
  r.set_center({0, 0});  // the size stays
  EXPECT_TRUE(r == Rect(-40, -40, 80, 80));
  // Both far edges stay at 40, so each side becomes 40 - (-50) = 90.
  r.set_min({-50, -50});
  EXPECT_TRUE(r == Rect(-50, -50, 90, 90));
  EXPECT_TRUE(Rect::MinMaxRect(1, 2, 4, 8) == Rect(1, 2, 3, 6));
  EXPECT_TRUE(r.position().Equals({-50, -50}));
  EXPECT_TRUE(r.size().Equals({90, 90}));
}

TEST(RectTest, ContainsIncludesMinEdgesOnly) {
  Rect r(0, 0, 10, 10);
  EXPECT_TRUE(r.Contains(Vector2(0, 0)));
  EXPECT_TRUE(r.Contains(Vector2(9.99f, 5)));
  EXPECT_FALSE(r.Contains(Vector2(10, 5)));
  EXPECT_FALSE(r.Contains(Vector2(5, 10)));
  EXPECT_FALSE(r.Contains(Vector2(-0.01f, 5)));
  Rect inverted(10, 10, -10, -10);
  // The negative size spans 0..10 here, but contains nothing unless the flag is passed.
  EXPECT_FALSE(inverted.Contains(engine::Vector3(5, 5, 0)));
  EXPECT_TRUE(inverted.Contains(engine::Vector3(5, 5, 0), true));
}

TEST(RectTest, TouchingRectsDoNotOverlap) {
  Rect a(0, 0, 10, 10);
  EXPECT_TRUE(a.Overlaps(Rect(9, 9, 5, 5)));
  EXPECT_FALSE(a.Overlaps(Rect(10, 0, 5, 5)));
  EXPECT_FALSE(a.Overlaps(Rect(0, -5, 5, 5)));
  Rect inverted(14, 14, -5, -5);  // covers 9..14
  EXPECT_FALSE(a.Overlaps(inverted));
  EXPECT_TRUE(a.Overlaps(inverted, true));
}

TEST(RectTest, NormalizedPointsAndText) {
  Rect r(10, 20, 100, 50);
  // The 2 is clamped to 1: y is 20 + 1 * 50 = 70, not 120.
  EXPECT_TRUE(Rect::NormalizedToPoint(r, {0.5f, 2}).Equals({60, 70}));
  EXPECT_TRUE(Rect::PointToNormalized(r, {35, 20}).Equals({0.25f, 0}));
  EXPECT_EQ(Rect(1, 2.5f, 3, 4).ToString(), "(x:1.00, y:2.50, width:3.00, height:4.00)");
}

TEST(RectOffsetTest, AddGrowsAndRemoveShrinks) {
  RectOffset o(1, 2, 3, 4);
  EXPECT_EQ(o.horizontal(), 3);
  EXPECT_EQ(o.vertical(), 7);
  Rect r(10, 10, 20, 20);
  // x is 10 - 1 = 9, y is 10 - 3 = 7, width 20 + 3 and height 20 + 7.
  EXPECT_TRUE(o.Add(r) == Rect(9, 7, 23, 27));
  EXPECT_TRUE(o.Remove(r) == Rect(11, 13, 17, 13));
  EXPECT_TRUE(o.Remove(o.Add(r)) == r);
  EXPECT_EQ(o.ToString(), "RectOffset (l:1 r:2 t:3 b:4)");
}

}  // namespace
