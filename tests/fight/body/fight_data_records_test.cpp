// Small records of the fight data: triangles that share their nodes, loadout snapshots, point
// segments.
#include <gtest/gtest.h>

#include "fight/body/body_link.h"
#include "fight/internal/body/point_segment.h"
#include "fight/internal/loadout/loadout_snapshot.h"

namespace riposte {
namespace {

TEST(BodyTriangleTest, CopiesShareTheirNodesAndPositionsCopyByIndex) {
  BodyTriangle own;
  // A default triangle already has nodes of its own, so the calls below need no null checks.
  for (BodyNode* node : own.GetNodes()) {
    ASSERT_TRUE(node);
    EXPECT_EQ(node->GetName(), BodyTriangle::kDefaultNodeName);
  }
  BodyTriangle copy(own);
  copy.GetNode(1)->SetPosition(Point3(4.0f, 5.0f, 6.0f));
  EXPECT_EQ(own.GetNode(1)->GetPosition().y, 5.0f) << "the copy moves the nodes it was copied from";
  // Comparing pointers proves the sharing; equal positions alone would not.
  EXPECT_EQ(own.GetNode(1), copy.GetNode(1));

  BodyTriangle other;
  other.GetNode(0)->SetPosition(Point3(1.0f, 2.0f, 3.0f));
  other.GetNode(2)->SetPosition(Point3(7.0f, 8.0f, 9.0f));
  own.CopyPositionsFrom(other);
  EXPECT_EQ(own.GetNode(0)->GetPosition().x, 1.0f);
  // Node 1 of the other triangle was never moved, so its 0 replaces the 5 set through the copy.
  EXPECT_EQ(own.GetNode(1)->GetPosition().y, 0.0f);
  // The copy was not touched by CopyPositionsFrom, yet reads 9 through the node it shares.
  EXPECT_EQ(copy.GetNode(2)->GetPosition().z, 9.0f);
  EXPECT_NE(own.GetNode(0), other.GetNode(0)) << "values are copied, nodes are not";
}

TEST(LoadoutSnapshotTest, ValuesOneToEightDecideAndReferencesCompareByIdentity) {
  int a = 0, b = 0;
  LoadoutSnapshot first;
  first.Set(1, 100.0f);
  first.Set(2, &a);
  first.Set(9, 3.0f);
  LoadoutSnapshot second = first.Clone();
  EXPECT_TRUE(first.Equals(second));
  second.Set(9, 4.0f);
  EXPECT_TRUE(first.Equals(second)) << "value 9 is not compared";
  // Both a and b hold 0, so only their addresses can make the snapshots differ.
  second.Set(2, &b);
  EXPECT_FALSE(first.Equals(second));
  second.Set(2, &a);
  second.Set(8, 0.5f);
  // Place 2 matches again here, which leaves place 8, the last compared one, as the only
  // difference.
  EXPECT_FALSE(first.Equals(second));
  second.Set(5, 1.0f);  // a number into a reference place is ignored
  EXPECT_TRUE(std::holds_alternative<const void*>(second.Get(5)));
}

TEST(PointSegmentTest, ItsPointsAreCopies) {
  Point3 a(1.0f, 2.0f, 3.0f), b(4.0f, 5.0f, 6.0f);
  PointSegment segment(a, b);
  // Changing a after the segment is built would show through if the segment kept a reference.
  a.x = 9.0f;
  EXPECT_EQ(segment.first.x, 1.0f);
  EXPECT_EQ(segment.second.z, 6.0f);
}

}  // namespace
}  // namespace riposte
