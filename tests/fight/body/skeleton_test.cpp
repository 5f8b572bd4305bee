/*
 * Checks how body XML becomes a skeleton and how that skeleton then moves. The helpers parse text
 * into a Skeleton and call Finish, after which nodes, links, shapes, mirror pairs and the centre
 * can be queried. Many tests share one sample body that mixes valid entries with unknown types, a
 * repeated name and dangling references. Others build tiny bodies whose results can be worked out
 * by hand. The last group covers bad input, file names and what stays after Reset and Clear.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include <pugixml.hpp>

#include "fight/body/body_physics.h"
#include "fight/body/skeleton.h"
#include "platform/engine/debug.h"

namespace riposte {
namespace {

// Leaves Finish to the caller, so that an owner can be set first or a log capture opened. The
// document is gone when this returns, so the skeleton may not rely on it later.
void ReadSkeleton(Skeleton& skeleton, const std::string& text, const char* file = "body.xml") {
  pugi::xml_document doc;
  // A failed ASSERT leaves only this helper; the calling test goes on with an unread skeleton.
  ASSERT_TRUE(doc.load_string(text.c_str())) << text;
  skeleton.ReadDocument(doc, file);
}

// Gives a finished skeleton with no owner, so its links can find nodes only in the body itself.
std::unique_ptr<Skeleton> SkeletonBody(const std::string& inner) {
  auto skeleton = std::make_unique<Skeleton>();
  ReadSkeleton(*skeleton, "<skeleton>" + inner + "</skeleton>");
  skeleton->Finish();
  return skeleton;
}

// The nodes get the indices root 0, hip 1, arm_1 2, arm_2 3, leg_2 4, mid 5 and the second hip 6;
// the shadow node gets none. The tests below use these numbers, so adding or moving a node here
// shifts them. Only root and hip carry mass.
const char* kBody = R"(
  <nodes>
    <root type="point" y="10" mass="1" simulated="1" damping="0.5" fixed="1"/>
    <hip type="core" x="1" y="2" z="3" mass="3" count="2" node1="root" node2="hip"/>
    <arm_1 type="point" x="-1" y="4" limp="1" collide="1" releasable="1"/>
    <arm_2 type="point" x="1" y="4"/>
    <leg_2 type="point"/>
    <mid type="weighted" x="3" y="1" count="2" node1="root" weight1="0.5" node2="hip" weight2="0.5"/>
    <odd type="shadow"/>
    <hip type="point" x="99"/>
  </nodes>
  <links>
    <spine type="bone" from="root" to="hip" length="2" radius="0.5" trimStart="0.25"
           trimEnd="0.25" part="head" tag="cut" collide="2" limp="1"/>
    <reach type="bone" from="arm_1" to="arm_2" collide="0" copies="3"/>
    <guide type="guide" from="root" to="arm_1" collide="1"/>
    <odd type="chain" from="root" to="hip"/>
  </links>
  <shapes>
    <tri type="triangle" p1="root" p2="hip" p3="arm_1"/>
    <limb type="limb" bone="spine" width="1.5" trimStart="0.1"/>
    <nolimb type="limb" bone="missing"/>
    <notri type="triangle" p1="root" p2="hip" p3="missing"/>
  </shapes>)";

TEST(SkeletonTest, ReadsNodesWithNegatedYAndWeightedX) {
  auto body = SkeletonBody(kBody);
  const auto& nodes = body->GetNodes();
  ASSERT_EQ(nodes.size(), 7u);  // the unknown type is skipped, the duplicate name kept
  EXPECT_EQ(body->GetRoot(), nodes[0]);
  EXPECT_EQ(nodes[0]->GetRestPosition(), Point3(0.0f, -10.0f, 0.0f));
  EXPECT_EQ(nodes[1]->GetRestPosition(), Point3(1.0f, -2.0f, 3.0f));
  // The file gives x = 3 and y = 1. A weighted node has its x turned as well as its y, while the
  // core and point nodes keep their x.
  EXPECT_EQ(nodes[5]->GetRestPosition(), Point3(-3.0f, -1.0f, 0.0f));
  EXPECT_EQ(nodes[5]->GetKind(), BodyNode::kWeightedKind);
  // Indices stay without gaps although an entry between mid and the second hip was skipped.
  for (int i = 0; i < 7; ++i) EXPECT_EQ(nodes[i]->GetIndex(), i);

  EXPECT_TRUE(nodes[0]->IsPhysicsDriven());
  EXPECT_FLOAT_EQ(nodes[0]->GetDamping(), 0.5f);
  EXPECT_TRUE(nodes[0]->IsFixed());
  EXPECT_FALSE(nodes[1]->IsFixed());  // the file's fixed defaults to false
  // The file's limp, collide and releasable on arm_1 come out as these three flags.
  EXPECT_TRUE(nodes[2]->IsDetachable());
  EXPECT_TRUE(nodes[2]->HasFloorContact());
  EXPECT_TRUE(nodes[2]->IsReleasable());
  EXPECT_FLOAT_EQ(nodes[1]->GetMass(), 3.0f);
  EXPECT_FLOAT_EQ(nodes[1]->GetRestMass(), 3.0f);

  // Duplicate names: both listed, the first found.
  EXPECT_EQ(body->FindNodeByName("hip"), nodes[1]);
  EXPECT_EQ(body->IndexOfNode("hip"), 1);
  EXPECT_EQ(nodes[6]->GetName(), "hip");
  EXPECT_EQ(body->IndexOfNode("nobody"), -1);
}

TEST(SkeletonTest, CentreNodesMassAndCentre) {
  auto body = SkeletonBody(kBody);
  // The two centre nodes are the ones that the core node lists, and hip may list itself.
  ASSERT_EQ(body->GetCentreNodes().size(), 2u);
  EXPECT_FLOAT_EQ(body->GetTotalMass(), 4.0f);  // masses 1 and 3
  body->UpdateCentre();
  // (1 × (0, -10, 0) + 3 × (1, -2, 3)) / 4
  EXPECT_EQ(body->GetCentrePosition(), Point3(0.75f, -4.0f, 2.25f));
  EXPECT_EQ(body->GetCentre().GetName(), FightNames::CentreNodeName);
}

TEST(SkeletonTest, WithoutCoreNodesTheCentreIsTheMeanOfAllNodes) {
  auto body = SkeletonBody(R"(<nodes><a type="point" x="0" mass="1"/><b type="point" x="4" mass="3"/>
                      </nodes>)");
  // With no core node, all nodes take part in the centre.
  EXPECT_EQ(body->GetCentreNodes().size(), 2u);
  body->UpdateCentre();
  // The mean is weighted by mass: (1 × 0 + 3 × 4) / 4 = 3, where a plain mean would give 2.
  EXPECT_FLOAT_EQ(body->GetCentrePosition().x, 3.0f);
}

TEST(SkeletonTest, MasslessCentreStaysWhereItWas) {
  auto body = SkeletonBody(R"(<nodes><a type="point" x="4"/><b type="point" x="8"/></nodes>)");
  ASSERT_FLOAT_EQ(body->GetTotalMass(), 0.0f);
  // The getter hands out the centre's own point, so the test can put it somewhere that no average
  // of x = 4 and x = 8 would give.
  body->GetCentrePosition().Set(1.0f, 2.0f, 3.0f);
  // A total mass of 0 leaves nothing to divide by, so the update must keep the old point and not
  // yield not-a-number.
  body->UpdateCentre();
  EXPECT_EQ(body->GetCentrePosition(), Point3(1.0f, 2.0f, 3.0f));
  EXPECT_EQ(body->GetCentre().GetVelocity(), Point3());
}

TEST(SkeletonTest, WeightsResolveOnceAndPlaceTheNode) {
  auto body = SkeletonBody(kBody);
  // The call to at throws if the body has no weighted node, where an index would be undefined
  // behaviour.
  WeightedNode* mid = body->GetWeightedNodes().at(0);
  ASSERT_EQ(mid->GetWeights().size(), 2u);
  body->UpdateWeightedNodes();
  // 0.5 × (0, -10, 0) + 0.5 × (1, -2, 3)
  EXPECT_EQ(mid->GetPosition(), Point3(0.5f, -6.0f, 1.5f));
  body->Reset();
  // Finish has already resolved the weights, so a second call must not append the same two again.
  body->ResolveWeights();
  EXPECT_EQ(mid->GetWeights().size(), 2u);
}

TEST(SkeletonTest, MirrorPairs) {
  auto body = SkeletonBody(kBody);
  // Nodes pair up when their names differ only in the suffixes _1 and _2. Here that is arm_1 and
  // arm_2, with the first suffix's index in First.
  ASSERT_EQ(body->GetMirrorPairs().size(), 1u);
  EXPECT_EQ(body->GetMirrorPairs()[0].First, 2);
  EXPECT_EQ(body->GetMirrorPairs()[0].Second, 3);
  EXPECT_EQ(body->GetNodes()[2]->GetTwin(), body->GetNodes()[3]);
  EXPECT_EQ(body->GetNodes()[3]->GetTwin(), body->GetNodes()[2]);
  // The lookup works from either side of a pair: 3 gives 2.
  EXPECT_EQ(body->GetMirrorIndex(3), 2);
  EXPECT_EQ(body->GetMirrorIndex(4), -1);  // a lone second suffix
  EXPECT_EQ(body->GetNodes()[4]->GetTwin(), nullptr);
}

TEST(SkeletonTest, LinksKindsHitLevelsAndCopies) {
  // Opened before the body is built, because the error about the unknown link type is logged
  // during the reading.
  engine::LogCapture log;
  auto body = SkeletonBody(kBody);
  const auto& links = body->GetLinks();
  // With copies="3" the link appears three times in all: once under its plain name, then with the
  // numbers 1 and 2. The copies sit next to each other, which pushes guide to index 4.
  ASSERT_EQ(links.size(), 5u);  // spine, 3 × reach, guide; the unknown type dropped
  EXPECT_EQ(links[1]->GetName(), "reach");
  EXPECT_EQ(links[2]->GetName(), "reach" + std::string(FightNames::CopySeparator) + "1");
  EXPECT_EQ(links[3]->GetName(), "reach" + std::string(FightNames::CopySeparator) + "2");
  ASSERT_EQ(body->GetHittableLinks().size(), 1u);  // collide 2 bone; not collide 0, not a guide
  EXPECT_EQ(body->GetHittableLinks()[0]->GetName(), "spine");
  EXPECT_EQ(links[4]->GetKind(), BodyLink::kGuide);
  const BodyLink& spine = *links[0];
  EXPECT_EQ(spine.GetPart(), FightNames::HeadPartName);
  EXPECT_EQ(spine.GetTag(), "cut");
  EXPECT_TRUE(spine.IsLimpLoose());
  EXPECT_EQ(spine.GetHitLevel(), 2);
  // The link holds the address of the node's position, so it follows a moved node without being
  // told.
  EXPECT_EQ(spine.GetStart(), &body->GetNodes()[0]->GetPosition());  // the node's own point
  EXPECT_EQ(body->FindLink("guide"), links[4]);
  EXPECT_TRUE(log.Contains(engine::LogType::Error, "chain"));
}

TEST(SkeletonTest, ShapesSkipUnknownReferences) {
  auto body = SkeletonBody(kBody);
  ASSERT_EQ(body->GetLimbs().size(), 1u);
  // The file's width of 1.5 counts for each side of the bone, which makes 3 in full.
  EXPECT_FLOAT_EQ(body->GetLimbs()[0]->GetFullWidth(), 3.0f);
  // The limb has its own trim: 0.1 from the shape, not the 0.25 of the bone it lies on.
  EXPECT_FLOAT_EQ(body->GetLimbs()[0]->GetTrimStart(), 0.1f);
  EXPECT_EQ(body->GetLimbs()[0]->GetStyle().name, "limb");
  ASSERT_EQ(body->GetTriangles().size(), 1u);
  // The triangle refers to the skeleton's own node records, so it moves with them.
  EXPECT_EQ(body->GetTriangles()[0]->GetNodes()[2], body->GetNodes()[2]);
}

TEST(SkeletonTest, TrimmedHitPointsAndLine) {
  auto body = SkeletonBody(R"(<nodes><a type="point"/><b type="point" x="4"/></nodes>
      <links><ab type="bone" from="a" to="b" trimStart="0.25" trimEnd="0.25"/></links>)");
  BodyLink& link = *body->GetLinks()[0];
  // The hit points and line are worked out on this call. It has to be repeated after a node moves,
  // as below.
  link.UpdateHitGeometry();
  // The bone is 4 long, so 0.25 off each end leaves hit points at 1 and 3.
  EXPECT_EQ(link.GetHitStart(), Point3(1.0f, 0.0f, 0.0f));
  EXPECT_EQ(link.GetHitEnd(), Point3(3.0f, 0.0f, 0.0f));
  EXPECT_FLOAT_EQ(link.GetHitLine().a, 0.0f);
  // With a = 0, b = 1 and c = 0, the equation ax + by + c = 0 holds for points with y = 0, which
  // is where the bone lies.
  EXPECT_FLOAT_EQ(link.GetHitLine().b, 1.0f);
  EXPECT_FLOAT_EQ(link.GetHitLine().c, 0.0f);
  // Nodes on top of each other keep the last line instead of dividing by zero.
  body->GetNodes()[1]->SetPosition(Point3());
  link.UpdateHitGeometry();
  EXPECT_FLOAT_EQ(link.GetHitLine().b, 1.0f);
}

TEST(SkeletonTest, SatisfyLengthKeepsTheWeightedCentre) {
  auto body = SkeletonBody(R"(<nodes><a type="point" mass="1"/><b type="point" x="4" mass="3"/></nodes>
      <links><ab type="bone" from="a" to="b" length="2"/></links>)");
  BodyNode& a = *body->GetNodes()[0];
  BodyNode& b = *body->GetNodes()[1];
  BodyLink& link = *body->GetLinks()[0];
  link.SatisfyLength();  // neither end moving: nothing
  EXPECT_FLOAT_EQ(b.GetPosition().x, 4.0f);
  // The length is enforced here because the ends are in contact; the same call did nothing before.
  a.SetInContact(true);
  b.SetInContact(true);
  link.SatisfyLength();
  EXPECT_FLOAT_EQ(b.GetPosition().x - a.GetPosition().x, 2.0f);
  // The start gives 1 × 0 + 3 × 4 = 12, and the sum must stay the same when the length changes.
  EXPECT_FLOAT_EQ(1.0f * a.GetPosition().x + 3.0f * b.GetPosition().x, 12.0f);
  // The bone is 2 too long. The light end moves 2 × 3/4 = 1.5 and the heavy one 2 × 1/4 = 0.5, so
  // they end at 1.5 and 3.5.
  EXPECT_FLOAT_EQ(a.GetPosition().x, 1.5f);
}

TEST(SkeletonTest, SatisfyLengthWithNothingToDivideByKeepsThePositions) {
  struct Case {
    const char* name;
    float bx;
    float mass;
  };
  // Coinciding ends have a distance of 0 and massless ends a mass sum of 0. Either would be a
  // divisor of 0 in the correction.
  for (const Case& c : {Case{"coinciding", 0.0f, 1.0f}, Case{"massless", 4.0f, 0.0f}}) {
    auto body = SkeletonBody(std::string("<nodes><a type=\"point\" mass=\"") + std::to_string(c.mass) +
                     "\"/><b type=\"point\" x=\"" + std::to_string(c.bx) + "\" mass=\"" +
                     std::to_string(c.mass) +
                     "\"/></nodes><links><ab type=\"bone\" from=\"a\" to=\"b\" length=\"2\"/>"
                     "</links>");
    // Without contact the call would return early and the test would pass without reaching the
    // divisions.
    for (BodyNode* n : body->GetNodes()) n->SetInContact(true);
    body->GetLinks()[0]->SatisfyLength();
    EXPECT_EQ(body->GetNodes()[0]->GetPosition(), Point3()) << c.name;
    EXPECT_EQ(body->GetNodes()[1]->GetPosition(), Point3(c.bx, 0.0f, 0.0f)) << c.name;
  }
}

TEST(SkeletonTest, PlaceAtRemovesTheReferenceVelocityFromEveryNode) {
  auto body = SkeletonBody(R"(<nodes><root type="point"/><b type="point" x="2"/></nodes>)");
  BodyNode& root = *body->GetNodes()[0];
  BodyNode& b = *body->GetNodes()[1];
  root.SetPreviousPosition(Point3(-1.0f, 0.0f, 0.0f));  // velocity (1, 0)
  b.SetPreviousPosition(Point3(2.0f, 1.0f, 0.0f));      // velocity (0, -1)
  // The root's velocity (1, 0, 0) is taken from every node, so b goes from (0, -1, 0) to (-1, -1,
  // 0) and the root comes to rest.
  body->PlaceAt(Point3(10.0f, 0.0f, 0.0f));
  EXPECT_EQ(root.GetPosition(), Point3(10.0f, 0.0f, 0.0f));
  EXPECT_EQ(root.GetVelocity(), Point3());
  EXPECT_EQ(b.GetVelocity(), Point3(-1.0f, -1.0f, 0.0f));
}

TEST(SkeletonTest, SetPoseKeepsTheRootXZButNotItsY) {
  // The root is second in the list on purpose: it is found by its name, not by being first.
  auto body = SkeletonBody(R"(<nodes><a type="point"/><root type="point" x="5" y="-1" z="2"/></nodes>)");
  const int n =
      body->SetPose({Point3(1.0f, 1.0f, 1.0f), Point3(0.0f, 7.0f, 0.0f), Point3(9.0f, 9.0f, 9.0f)});
  // Three points meet two nodes; the extra point is ignored and the result counts the nodes
  // placed.
  EXPECT_EQ(n, 2);
  EXPECT_EQ(body->GetNodes()[1]->GetPosition(), Point3(5.0f, 7.0f, 2.0f));
  // The root stays at x = 5 and z = 2 while its pose point has 0 for both, so the pose shifts by
  // (5, 0, 2). Node a lands on (1, 1, 1) + (5, 0, 2) = (6, 1, 3).
  EXPECT_EQ(body->GetNodes()[0]->GetPosition(), Point3(6.0f, 1.0f, 3.0f));
  EXPECT_EQ(body->GetNodes()[0]->GetVelocity(), Point3());
}

TEST(SkeletonTest, TranslateMovesBothPositionsAndTheCentre) {
  auto body = SkeletonBody(R"(<nodes><a type="point" mass="1"/></nodes>)");
  body->GetNodes()[0]->SetPreviousPosition(Point3(-1.0f, 0.0f, 0.0f));
  body->Translate(Point3(3.0f, 0.0f, 0.0f));
  // Moving only the current position would have turned the shift into a velocity of 4.
  EXPECT_EQ(body->GetNodes()[0]->GetVelocity(), Point3(1.0f, 0.0f, 0.0f));
  // The centre moves along with the nodes, without a call to UpdateCentre.
  EXPECT_FLOAT_EQ(body->GetCentrePosition().x, 3.0f);
}

TEST(SkeletonTest, ParentBodyLendsNodesToLinksButNotToShapes) {
  auto parent = SkeletonBody(R"(<nodes><hand type="point" x="7"/></nodes>)");
  struct Child : BodyOwner {
    Skeleton* parent = nullptr;
    Skeleton* GetParentSkeleton() const override { return parent; }
  } owner;
  // The owner only borrows the parent. Both are declared before the child and so outlive it.
  owner.parent = parent.get();
  Skeleton child;
  // Has to come before the reading and Finish, since the link's end "hand" can only be found
  // through the owner.
  child.SetOwner(&owner);
  ReadSkeleton(child, R"(<skeleton><nodes><a type="point"/></nodes>
      <links><grip type="guide" from="a" to="hand"/></links>
      <shapes><t type="triangle" p1="a" p2="a" p3="hand"/></shapes></skeleton>)");
  child.Finish();
  ASSERT_EQ(child.GetLinks().size(), 1u);
  EXPECT_EQ(child.GetLinks()[0]->GetNodeB(), parent->GetNodes()[0]);
  parent->GetNodes()[0]->GetPosition().x = 8.0f;
  // The link refers to the parent's live node, so the parent's movement shows in the child's link
  // at once.
  EXPECT_FLOAT_EQ(child.GetLinks()[0]->GetPositionB().x, 8.0f);
  EXPECT_TRUE(child.GetTriangles().empty());
  // The search by name stays within the child's own nodes, and the triangle that names the
  // parent's hand is dropped.
  EXPECT_EQ(child.FindNodeByName("hand"), nullptr);
}

// Body files are outside input: every bad piece is skipped with an error naming file and element.
TEST(SkeletonTest, BadInputIsCutOrSkippedWithAnError) {
  struct Case {
    const char* name;
    const char* text;
    const char* message;  // part of the error
    std::size_t nodes;
    std::size_t links;
  };
  // Two kinds of outcome are mixed here. A broken element is dropped, while a count that is too
  // large is cut and its element kept: the core node still counts as the second node, and the
  // copies stop at the limit. Both huge numbers fit in 32 bits, so it is the limit that stops them
  // and not a failed parse.
  const Case cases[] = {
      {"no skeleton element", "<body><nodes><a type=\"point\"/></nodes></body>", "skeleton", 0, 0},
      {"node without type", "<skeleton><nodes><a x=\"1\"/></nodes></skeleton>", "'a'", 0, 0},
      {"count past the attributes",
       "<skeleton><nodes><a type=\"point\"/><c type=\"core\" count=\"1000000000\" node1=\"a\"/>"
       "</nodes></skeleton>",
       "'c'", 2, 0},
      {"link without ends",
       "<skeleton><nodes><a type=\"point\"/></nodes><links><l type=\"bone\" from=\"a\"/></links>"
       "</skeleton>",
       "'l'", 1, 0},
      {"link to nowhere",
       "<skeleton><nodes><a type=\"point\"/></nodes><links><l type=\"bone\" from=\"a\" "
       "to=\"zz\"/></links></skeleton>",
       "'l'", 1, 0},
      {"copies past the limit",
       "<skeleton><nodes><a type=\"point\"/></nodes><links><l type=\"guide\" from=\"a\" to=\"a\" "
       "copies=\"2000000000\"/></links></skeleton>",
       "'l'", 1, Skeleton::kMaxCopiesDefault},
  };
  for (const Case& c : cases) {
    engine::LogCapture log;
    Skeleton body;
    ReadSkeleton(body, c.text, "fighter.xml");
    // Finish must also cope with a body that has no nodes, as in the first two cases.
    body.Finish();
    EXPECT_EQ(body.GetNodes().size(), c.nodes) << c.name;
    EXPECT_EQ(body.GetLinks().size(), c.links) << c.name;
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "fighter.xml")) << c.name;
    EXPECT_TRUE(log.Contains(engine::LogType::Error, c.message)) << c.name;
  }
}

TEST(SkeletonTest, LoadRefusesNamesOutsideTheBodiesFolder) {
  // Covers steps to the parent folder, both kinds of slash, an absolute path and a bare "..".
  for (const char* name : {"../secret.xml", "a/b.xml", "a\\b.xml", "/etc/passwd", ".."}) {
    engine::LogCapture log;
    Skeleton body;
    body.Load({name});
    EXPECT_TRUE(body.GetNodes().empty()) << name;
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "refused")) << name;
  }
  // The cache is static, and the next test expects it to be empty.
  SkeletonFileCache::Clear();
}

TEST(SkeletonTest, NoFileNameReadsNothing) {
  engine::LogCapture log;
  Skeleton body;
  body.Load({std::string(FightNames::NoFileName)});
  EXPECT_TRUE(body.GetNodes().empty());
  // This name stands for having no file, so unlike a refused name it is no error and leaves no
  // entry in the cache.
  EXPECT_EQ(log.Count(engine::LogType::Error), 0u);
  EXPECT_EQ(SkeletonFileCache::Count(), 0u);
}

TEST(SkeletonTest, ResetAndClear) {
  auto body = SkeletonBody(kBody);
  body->SetLimp(true);
  body->GetNodes()[1]->SetPosition(Point3(50.0f, 0.0f, 0.0f));
  // Undoes both changes: the limp state ends and the moved node returns to its rest position.
  body->Reset();
  EXPECT_FALSE(body->IsLimp());
  EXPECT_EQ(body->GetNodes()[1]->GetPosition(), Point3(1.0f, -2.0f, 3.0f));
  // Taken before Clear, to show that the record can still be read once the list is empty. The
  // Skeleton itself is still alive at that point.
  BodyLink* kept = body->GetLinks()[0];
  body->Clear();
  EXPECT_TRUE(body->GetNodes().empty());
  EXPECT_TRUE(body->GetLinks().empty());
  EXPECT_EQ(body->GetRoot(), nullptr);
  EXPECT_EQ(kept->GetName(), "spine");  // still a live record for whoever held it
}

}  // namespace
}  // namespace riposte
