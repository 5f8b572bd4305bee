/*
 * Checks the physics step of a body: gravity, floor and wall collisions, link constraints, ragdoll
 * mode and the push of a hit. Each test builds a small skeleton from XML text and runs either a
 * whole Step or one stage of it, such as Integrate, CollideNode or SatisfyConstraints, to see that
 * stage alone. The floor is at y 0 and positive y is below it. Friction and the time divisor live
 * in settings shared by all bodies, so a test that changes them relies on the fixture to put them
 * back.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include <pugixml.hpp>

#include "fight/body/body_physics.h"
#include "fight/body/skeleton.h"

namespace riposte {
namespace {

// Goes through the skeleton's own reader, then Finish. Nodes and links keep the order of the text,
// and the tests pick them by index. Malformed text is reported as a failure but does not stop the
// test.
std::unique_ptr<Skeleton> PhysicsBody(const char* nodes, const char* links = "") {
  const std::string text =
      std::string("<skeleton><nodes>") + nodes + "</nodes><links>" + links + "</links></skeleton>";
  pugi::xml_document doc;
  EXPECT_TRUE(doc.load_string(text.c_str()));
  auto skeleton = std::make_unique<Skeleton>();
  skeleton->ReadDocument(doc, "test.xml");
  skeleton->Finish();
  return skeleton;
}

class BodyPhysicsTest : public ::testing::Test {
 protected:
  // The settings outlive the test's objects. Without the reset, a friction or a time divisor set
  // here would carry over into the next test.
  void TearDown() override { BodyPhysics::ResetSettings(); }
};

// No SetBounds call is made, so the bounds are still equal and count as no arena at all. If they
// were applied, x would be pulled away from -50 and the floor would hold y at 0.
TEST_F(BodyPhysicsTest, EqualBoundsLetNodesFallThroughTheFloorUnclamped) {
  auto body = PhysicsBody(R"(<a type="point" x="-50" y="0" simulated="1" collide="1" mass="1"/>)");
  BodyPhysics physics(body.get());
  for (int i = 0; i < 5; ++i) physics.Step();
  const Point3& p = body->GetNodes()[0]->GetPosition();
  EXPECT_GT(p.y, 0.0f);
  EXPECT_FLOAT_EQ(p.x, -50.0f);
}

TEST_F(BodyPhysicsTest, FloorFrictionSlidesOrSticksByDepth) {
  struct Case {
    float friction;
    float expected_x;
  };
  // Friction takes up to friction * depth off the sideways move. At 0.2 that is 0.2 * 2 = 0.4, so
  // x ends at 11 - 0.4 = 10.6. At 0.6 it is 1.2, more than the move of 1, so the node sticks at
  // its previous x of 10 and is not pushed backwards.
  for (const Case& c : {Case{0.2f, 10.6f}, Case{0.6f, 10.0f}}) {
    BodyPhysics::Settings().friction = c.friction;
    auto body = PhysicsBody(R"(<a type="point" collide="1" mass="1"/>)");
    BodyNode& node = *body->GetNodes()[0];
    node.SetPreviousPosition(Point3(10.0f, 1.0f, 0.0f));
    node.SetPosition(Point3(11.0f, 2.0f, 0.0f));  // 2 below the floor, 1 sideways
    BodyPhysics physics(body.get());
    // Bounds must differ for collisions to work, and these are wide enough that the x clamp plays
    // no part in the result.
    physics.SetBounds(-100.0f, 100.0f);
    physics.CollideNode(node);
    EXPECT_FLOAT_EQ(node.GetPosition().x, c.expected_x) << "friction " << c.friction;
    EXPECT_FLOAT_EQ(node.GetPosition().y, 0.0f);
  }
}

TEST_F(BodyPhysicsTest, BoundsClampX) {
  auto body = PhysicsBody(R"(<a type="point" x="-7" y="5" mass="1"/>)");
  BodyPhysics physics(body.get());
  physics.SetBounds(-5.0f, 5.0f);
  // The clamp at the walls works although the node does not ask for floor collision with the
  // collide attribute.
  physics.CollideNode(*body->GetNodes()[0]);
  EXPECT_FLOAT_EQ(body->GetNodes()[0]->GetPosition().x, -5.0f);
}

TEST_F(BodyPhysicsTest, SlowMotionDividesGravityBySquare) {
  // At half speed a step covers half the time, and distance under gravity goes with time squared,
  // so 0.4 becomes 0.4 / 4 = 0.1.
  BodyPhysics::Settings().timeDivisor = [] { return 2.0f; };
  auto body = PhysicsBody(R"(<a type="point" simulated="1" mass="1"/>)");
  BodyPhysics physics(body.get());
  physics.Integrate();
  EXPECT_FLOAT_EQ(body->GetNodes()[0]->GetPosition().y, 0.4f / 4.0f);
  // The divisor is asked for anew at each Integrate. Zero must not be divided by, so full gravity
  // applies: the velocity of 0.1 kept from the first step plus 0.4.
  BodyPhysics::Settings().timeDivisor = [] { return 0.0f; };  // no divisor: normal play
  physics.Integrate();
  EXPECT_FLOAT_EQ(body->GetNodes()[0]->GetVelocity().y, 0.1f + 0.4f);
}

TEST_F(BodyPhysicsTest, OutsideRagdollOnlyFreePhysicsNodesMove) {
  auto body = PhysicsBody(R"(
      <sim type="point" simulated="1" mass="1"/>
      <anim type="point" mass="1"/>
      <pinned type="point" simulated="1" fixed="1" mass="1"/>
      <loose type="point" limp="1" mass="1"/>)");
  BodyPhysics physics(body.get());
  physics.Step();
  // Indexes follow the XML: 0 is sim, 1 anim, 2 pinned and 3 loose.
  const auto& n = body->GetNodes();
  EXPECT_GT(n[0]->GetPosition().y, 0.0f);
  EXPECT_FLOAT_EQ(n[1]->GetPosition().y, 0.0f);
  EXPECT_FLOAT_EQ(n[2]->GetPosition().y, 0.0f);
  EXPECT_FLOAT_EQ(n[3]->GetPosition().y, 0.0f);
  EXPECT_FALSE(n[1]->IsInContact());
  EXPECT_FALSE(n[2]->IsInContact());

  body->SetLimp(true);  // limp nodes join in
  physics.Step();
  EXPECT_GT(n[3]->GetPosition().y, 0.0f);
  EXPECT_FLOAT_EQ(n[1]->GetPosition().y, 0.0f);

  physics.Start();  // a ragdoll moves every free node that is not fixed
  physics.Step();
  physics.Step();
  EXPECT_GT(n[1]->GetPosition().y, 0.0f);
  EXPECT_FLOAT_EQ(n[2]->GetPosition().y, 0.0f);
  // Only steps since Start are counted, not the two taken before it; Stop sets the count back to
  // zero.
  EXPECT_EQ(physics.GetRagdollTicks(), 2);
  physics.Stop();
  EXPECT_FALSE(physics.IsRagdoll());
  EXPECT_EQ(physics.GetRagdollTicks(), 0);
}

TEST_F(BodyPhysicsTest, LimpLooseLinksAreLeftAloneWhileLimp) {
  auto body = PhysicsBody(R"(<a type="point" simulated="1" mass="1"/>
                      <b type="point" x="4" simulated="1" mass="1"/>)",
                   R"(<ab type="bone" from="a" to="b" length="2" limp="1"/>)");
  BodyPhysics physics(body.get());
  physics.Stop();
  body->SetLimp(true);
  // The nodes are 4 apart on a link of length 2, so a link that was not skipped would move b.
  physics.SatisfyConstraints();
  EXPECT_FLOAT_EQ(body->GetNodes()[1]->GetPosition().x, 4.0f);
  body->SetLimp(false);
  physics.SatisfyConstraints();
  // Only the distance is checked, since the correction may move both ends.
  EXPECT_FLOAT_EQ(body->GetNodes()[1]->GetPosition().x - body->GetNodes()[0]->GetPosition().x,
                  2.0f);
}

TEST_F(BodyPhysicsTest, StartKeepsACopyOfTheRagdollData) {
  auto body = PhysicsBody(R"(<a type="point" mass="1"/>)");
  BodyPhysics physics(body.get());
  RagdollData data{std::any(3)};
  physics.Start(&data);
  // Empties the caller's list to show that the physics does not point into it.
  data.clear();
  ASSERT_EQ(physics.GetRagdollData().size(), 1u);
  // Starting without data replaces the old copy with an empty list, so nothing from the last
  // ragdoll remains.
  physics.Start();
  EXPECT_TRUE(physics.GetRagdollData().empty());
}

// Link from A (0,0) to B (4,0), both of mass 2; the push is (8, 0, 0).
struct PushCase {
  const char* name;
  Point3 hit;
  // Expected shift of each end in x. The push of 8 over a mass of 2 makes 4 to share out.
  float a_extra;
  float b_extra;
};

TEST_F(BodyPhysicsTest, HitPushSharesThePushByDistanceAlongTheLink) {
  const PushCase cases[] = {
      {"beyond the link: all to B", Point3(9.0f, 0.0f, 0.0f), 0.0f, 4.0f},
      {"at A: all to A", Point3(0.0f, 0.0f, 0.0f), 4.0f, 0.0f},
      {"a quarter along", Point3(1.0f, 0.0f, 0.0f), 3.0f, 1.0f},
  };
  for (const PushCase& c : cases) {
    auto body = PhysicsBody(R"(<a type="point" mass="2"/><b type="point" x="4" mass="2"/>)",
                     R"(<ab type="bone" from="a" to="b" length="4"/>)");
    BodyImpulse impulse(body.get());
    // The share of B is how far along the link the hit lies, limited to the link's ends. A hit at
    // 1 of 4 gives B a quarter, 4 * 0.25 = 1, and A the other 3. A hit at 9 lies past B and counts
    // as a hit on B.
    impulse.ApplyHitPush(*body->GetLinks()[0], c.hit, Point3(8.0f, 0.0f, 0.0f));
    EXPECT_FLOAT_EQ(body->GetNodes()[0]->GetPosition().x, 0.0f + c.a_extra) << c.name;
    EXPECT_FLOAT_EQ(body->GetNodes()[1]->GetPosition().x, 4.0f + c.b_extra) << c.name;
  }
}

TEST_F(BodyPhysicsTest, HitPushHalvesVelocitiesAndSkipsFixedOrMasslessEnds) {
  auto body = PhysicsBody(R"(<a type="point" mass="0"/><b type="point" mass="2"/>
                      <c type="point" x="3" mass="1" fixed="1"/>)",
                   R"(<ab type="bone" from="a" to="b"/><bc type="bone" from="b" to="c"/>)");
  const auto& n = body->GetNodes();
  n[2]->SetPreviousPosition(Point3(1.0f, 0.0f, 0.0f));  // moving 2 per tick
  BodyImpulse impulse(body.get());
  // a and b coincide: a link of no length gives B the whole push, never a NaN share.
  impulse.ApplyHitPush(*body->GetLinks()[0], Point3(0.0f, 0.0f, 0.0f), Point3(4.0f, 0.0f, 0.0f));
  EXPECT_FLOAT_EQ(n[0]->GetPosition().x, 0.0f);
  // The whole push goes to b, divided by its mass: 4 / 2 = 2.
  EXPECT_FLOAT_EQ(n[1]->GetPosition().x, 2.0f);
  // The halving reaches all of the body, not just the link that was hit: c is fixed and no part of
  // ab, yet its velocity falls from 2 to 1.
  EXPECT_FLOAT_EQ(n[2]->GetVelocity().x, 1.0f);

  // b is the only movable end of bc; a massless a end of ab takes nothing.
  impulse.ApplyHitPush(*body->GetLinks()[0], Point3(9.0f, 0.0f, 0.0f), Point3(0.0f, 4.0f, 0.0f));
  EXPECT_FLOAT_EQ(n[0]->GetPosition().y, 0.0f);
  // A NaN from the zero-length link would stay in the position through later pushes, so this also
  // covers the first hit.
  EXPECT_TRUE(std::isfinite(n[0]->GetPosition().x));
  impulse.ApplyHitPush(*body->GetLinks()[1], Point3(3.0f, 0.0f, 0.0f), Point3(0.0f, 6.0f, 0.0f));
  // The hit is right at c, but a fixed end does not move however large its share.
  EXPECT_FLOAT_EQ(n[2]->GetPosition().y, 0.0f);
}

}  // namespace
}  // namespace riposte
