/*
 * Checks the state a body node carries from tick to tick, and two classes built on nodes. A node
 * stores its current and previous positions, and its velocity is the difference between them, so
 * what is written to either one changes the next Integrate. Further tests cover which flags win
 * over others, what a reset restores and what a copy shares. Weighted nodes take their position
 * from other nodes when Update runs, and the mesh builder turns triangles of nodes into indexed
 * vertices. Positive y points down, so gravity raises y.
 */
#include <gtest/gtest.h>

#include "fight/body/body_mesh_builder.h"
#include "fight/body/body_node.h"

namespace riposte {
namespace {

// Clears the fixed flag so that the node counts as movable; physics and damping are left to the
// caller.
BodyNode FreeNode(bool physics = false, float damping = 0.0f) {
  BodyNode node("n", Point3(0.0f, 0.0f, 0.0f));
  node.SetPhysics(physics);
  node.SetDamping(damping);
  node.SetFixedFlag(false);
  return node;
}

TEST(BodyNodeTest, GravityFromRestAddsUpTickByTick) {
  BodyNode node = FreeNode();
  node.Integrate(0.5f);
  EXPECT_FLOAT_EQ(node.GetPosition().y, 0.5f);
  // The first step left a velocity of 0.5, so this one moves 0.5 + 0.5 = 1 and y goes from 0.5 to
  // 1.5.
  node.Integrate(0.5f);
  EXPECT_FLOAT_EQ(node.GetPosition().y, 1.5f);  // g, then 2g
  EXPECT_FLOAT_EQ(node.GetVelocity().y, 1.0f);
}

TEST(BodyNodeTest, DampingOnlySlowsPhysicsDrivenNodes) {
  struct Case {
    bool physics;
    float expected_x;
  };
  // The node moves 4 per tick. With damping 0.25 a physics-driven node keeps three quarters of
  // that, 4 + 3 = 7; the other ignores its damping and reaches 4 + 4 = 8.
  for (const Case& c : {Case{true, 7.0f}, Case{false, 8.0f}}) {
    BodyNode node = FreeNode(c.physics, 0.25f);
    node.SetPreviousPosition(Point3(0.0f, 0.0f, 0.0f));
    node.SetPosition(Point3(4.0f, 0.0f, 0.0f));
    node.Integrate(0.0f);
    EXPECT_FLOAT_EQ(node.GetPosition().x, c.expected_x) << "physics " << c.physics;
  }
}

TEST(BodyNodeTest, SyncPreviousThenMoveGivesExactlyThatVelocity) {
  BodyNode node = FreeNode();
  node.SetPreviousPosition(Point3(-3.0f, 2.0f, 1.0f));
  // Drops the old velocity by making the previous position equal to the current one. Without it
  // the earlier offset would be added to the move below.
  node.SyncPrevious();
  node.GetPosition().AddInPlaceXYZ(1.5f, -2.0f, 0.0f);
  EXPECT_EQ(node.GetVelocity(), Point3(1.5f, -2.0f, 0.0f));
}

TEST(BodyNodeTest, WeightedKindIsAlwaysFixedAndNeverPhysicsDriven) {
  BodyNode node = FreeNode(true);
  ASSERT_TRUE(node.IsPhysicsDriven());
  ASSERT_FALSE(node.IsFixed());
  // The kind outranks both flags: from here on, clearing the fixed flag or setting physics has no
  // effect on what the queries answer.
  node.SetKind(BodyNode::kWeightedKind);
  EXPECT_FALSE(node.IsFree());
  EXPECT_TRUE(node.IsFixed());
  EXPECT_FALSE(node.IsPhysicsDriven());
  node.SetFixedFlag(false);
  EXPECT_TRUE(node.IsFixed());
  node.SetPhysics(true);
  EXPECT_FALSE(node.IsPhysicsDriven());
}

TEST(BodyNodeTest, ResetRestoresRestValuesButNotContactFlagsOrTwin) {
  BodyNode twin("t", Point3());
  BodyNode node("n", Point3(1.0f, -2.0f, 0.0f));
  node.SetRestMass(3.0f);
  node.SetRestDamping(0.1f);
  node.SetRestFixed(false);
  node.SetRestPhysics(true);
  // Each live value is set apart from its rest value, so a field the reset forgets shows up below.
  node.SetMass(9.0f);
  node.SetDamping(0.9f);
  node.SetFixedFlag(true);
  node.SetPhysics(false);
  node.SetPosition(Point3(5.0f, 5.0f, 5.0f));
  node.SetDetachable(true);
  node.SetFloorContact(true);
  node.SetReleasable(true);
  node.SetInContact(true);
  node.SetTwin(&twin);

  node.ResetToRest();
  EXPECT_EQ(node.GetPosition(), Point3(1.0f, -2.0f, 0.0f));
  // Both positions return to rest, so the node starts again without velocity.
  EXPECT_EQ(node.GetPreviousPosition(), Point3(1.0f, -2.0f, 0.0f));
  EXPECT_FLOAT_EQ(node.GetMass(), 3.0f);
  EXPECT_FLOAT_EQ(node.GetDamping(), 0.1f);
  EXPECT_FALSE(node.IsFixed());
  EXPECT_TRUE(node.IsPhysicsDriven());
  // These flags and the twin have no rest value here and must come through the reset as they were
  // set.
  EXPECT_TRUE(node.IsDetachable());
  EXPECT_TRUE(node.HasFloorContact());
  EXPECT_TRUE(node.IsReleasable());
  EXPECT_TRUE(node.IsInContact());
  EXPECT_EQ(node.GetTwin(), &twin);
}

TEST(BodyNodeTest, CopyHasPointsOfItsOwn) {
  BodyNode node("n", Point3(1.0f, 1.0f, 1.0f));
  BodyNode copy(node);
  // GetPosition gives a reference to the node's own point, so a copy sharing its point would move
  // the original too.
  copy.GetPosition().x = 7.0f;
  EXPECT_FLOAT_EQ(node.GetPosition().x, 1.0f);
  EXPECT_EQ(copy.GetName(), "n");
}

TEST(WeightedNodeTest, SumsWeightedPositionsAndSkipsOneUpdateOnRequest) {
  BodyNode a("a", Point3(2.0f, 0.0f, 0.0f));
  BodyNode b("b", Point3(0.0f, 4.0f, 0.0f));
  WeightedNode w("w", Point3(9.0f, 9.0f, 9.0f));
  w.AddWeight(&a, 0.5f);
  w.AddWeight(&b, 0.5f);
  // Half of (2, 0, 0) plus half of (0, 4, 0) gives (1, 2, 0). The old position becomes the
  // previous one, which gives the node a velocity.
  w.Update();
  EXPECT_EQ(w.GetPosition(), Point3(1.0f, 2.0f, 0.0f));
  EXPECT_EQ(w.GetPreviousPosition(), Point3(9.0f, 9.0f, 9.0f));

  a.SetPosition(Point3(10.0f, 0.0f, 0.0f));
  // The request is used up by the next Update, which leaves the position alone although a has
  // moved. The Update after that follows a again: 10 * 0.5 = 5.
  w.SetSkipUpdate(true);
  w.Update();
  EXPECT_EQ(w.GetPosition(), Point3(1.0f, 2.0f, 0.0f));
  EXPECT_FALSE(w.GetSkipUpdate());
  w.Update();
  EXPECT_EQ(w.GetPosition(), Point3(5.0f, 2.0f, 0.0f));
}

TEST(BodyMeshBuilderTest, SharedNodesReuseTheirVertex) {
  BodyNode a("a", Point3(1.0f, 2.0f, 3.0f));
  BodyNode b("b", Point3());
  BodyNode c("c", Point3());
  BodyNode d("d", Point3());
  BodyMeshBuilder mesh;
  mesh.AddTriangle(&a, &b, &c);
  mesh.AddTriangle(&c, &b, &d);
  mesh.Build();
  // Vertices are numbered in order of first use: a, b, c are 0, 1, 2. The second triangle reuses c
  // and b and adds only d, as 3.
  EXPECT_EQ(mesh.GetIndices(), (std::vector<int>{0, 1, 2, 2, 1, 3}));
  EXPECT_EQ(mesh.GetVertices().size(), 4u);
  EXPECT_TRUE(mesh.GetTriangleIndices().empty());
  mesh.UpdateVertices();
  EXPECT_FLOAT_EQ(mesh.GetVertices()[0].x, 1.0f);
  EXPECT_FLOAT_EQ(mesh.GetVertices()[0].y, 2.0f);
  EXPECT_FLOAT_EQ(mesh.GetVertices()[0].z, 0.0f);  // flat
  mesh.Build();
  EXPECT_EQ(mesh.GetIndices().size(), 6u);  // a second build keeps the mesh
}

}  // namespace
}  // namespace riposte
