// Pose files onto a skeleton: one running node index over the files, y turned, the fixed kind's
// extra values, and entries, names and comments that outside files may hold.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "fight/body/body_node.h"
#include "fight/body/skeleton.h"
#include "fight/internal/body/skeleton_pose_loader.h"
#include "platform/engine/debug.h"
#include "platform/engine/resources.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/source_files.h"

namespace riposte {
namespace {

class SkeletonPoseLoaderTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine::Resources::SetRoot((testing::SourceRoot() / "assets").string());
    // The cache is static and outlives a test, so it is emptied on both sides: no test sees files
    // that another one read.
    SkeletonFileCache::Clear();
  }
  void TearDown() override {
    SkeletonFileCache::Clear();
    EngineTest::TearDown();
  }

  // A body of n point nodes named n0, n1, ...
  void MakeBody(Skeleton& body, int n) {
    std::string text = "<skeleton><nodes>";
    // The mass of 3 is a marker: a test can tell a mass left alone from one that a pose has
    // written.
    for (int i = 0; i < n; ++i) text += "<n" + std::to_string(i) + " type='point' x='0' y='0' mass='3'/>";
    text += "</nodes></skeleton>";
    ASSERT_TRUE(bodyDoc.load_string(text.c_str()));
    body.ReadDocument(bodyDoc, "test.xml");
    body.Finish();
    // Fails here if a node was dropped, since the tests index the nodes by number.
    ASSERT_EQ(body.GetNodes().size(), static_cast<size_t>(n));
  }
  // A pose container of entries first .. first + count - 1, with a comment between them.
  pugi::xml_node Poses(pugi::xml_document& doc, int first, int count, const std::string& extra = "") {
    // The returned node is only a handle into doc, so the caller must keep doc alive for as long
    // as it uses the container.
    std::string text = "<pose><nodes>";
    for (int i = first; i < first + count; ++i) {
      // Entry i gets x = i, so a node's x tells which entry reached it. The comment after each
      // entry is a sibling node in the XML tree and must not use up an index.
      text += "<n" + std::to_string(i) + " x='" + std::to_string(i) + "' y='2'/><!-- note -->";
    }
    text += extra + "</nodes></pose>";
    // EXPECT is needed here because ASSERT returns without a value, which a function returning a
    // node cannot do.
    EXPECT_TRUE(doc.load_string(text.c_str()));
    return doc.child("pose").child("nodes");
  }

  pugi::xml_document bodyDoc;
};

TEST_F(SkeletonPoseLoaderTest, TheShippedGuardStanceFitsTheSampleBody) {
  Skeleton body;
  body.Load({"fighter_b.xml"});
  engine::LogCapture log;
  // With no files nothing is applied, and the result is 0 without an error.
  EXPECT_EQ(SkeletonPoseLoader::ApplyPoses(body, {}), 0);
  EXPECT_EQ(SkeletonPoseLoader::ApplyPoses(body, {"pose_guard_upper.xml", "pose_guard_lower.xml"}), 1);
  EXPECT_EQ(log.Count(engine::LogType::Error), 0u);
  const BodyNode* hand = body.FindNode("hand_1");
  const BodyNode* knee = body.FindNode("knee_2");
  const BodyNode* belt = body.FindNode("belt");
  ASSERT_TRUE(hand && knee && belt);
  EXPECT_FLOAT_EQ(hand->GetPosition().x, -12.0f);
  EXPECT_FLOAT_EQ(hand->GetPosition().y, -118.0f) << "up in the file is down in the skeleton";
  EXPECT_FLOAT_EQ(knee->GetPosition().y, -37.4375f);
  // Equal previous and current positions mean that the pose leaves the hand with no velocity.
  EXPECT_EQ(hand->GetPreviousPosition().y, hand->GetPosition().y);
  EXPECT_TRUE(belt->GetFixedFlag());
  EXPECT_FLOAT_EQ(belt->GetMass(), 0.5f);
}

TEST_F(SkeletonPoseLoaderTest, EntriesRunOnOverFilesAndThoseBeyondTheLastNodeAreDropped) {
  Skeleton body;
  MakeBody(body, 15);
  // Both documents must live until ApplyNodes is done, as the containers point into them.
  pugi::xml_document a, b;
  // 10 and 5 entries, then a sixteenth.
  std::vector<pugi::xml_node> containers = {Poses(a, 0, 10), Poses(b, 10, 5, "<n15 x='99' y='99'/>")};
  engine::LogCapture log;
  // Sixteen entries meet fifteen nodes, so one is dropped and the result is still 1.
  EXPECT_EQ(SkeletonPoseLoader::ApplyNodes(body, containers), 1);
  EXPECT_EQ(log.Count(engine::LogType::Error), 1u) << "one line for the dropped entry";
  for (int i = 0; i < 15; ++i) {
    const BodyNode& node = *body.GetNodes()[static_cast<size_t>(i)];
    // The index does not restart with the second container: its first entry, with x = 10, goes to
    // node 10 and not to node 0.
    EXPECT_FLOAT_EQ(node.GetPosition().x, static_cast<float>(i)) << i;
    EXPECT_FLOAT_EQ(node.GetPosition().y, -2.0f) << i;
    EXPECT_FLOAT_EQ(node.GetPreviousPosition().y, -2.0f) << i;
  }
}

TEST_F(SkeletonPoseLoaderTest, OnlyTheFixedKindSetsTheExtraValuesAndAMismatchIsAppliedAnyway) {
  Skeleton body;
  MakeBody(body, 1);
  BodyNode& node = *body.GetNodes()[0];
  pugi::xml_document doc;
  // The first entry has the wrong name and a kind other than fixed, the second the right name and
  // the fixed kind. Both carry fixed and mass, so only the kind can explain why one of them sets
  // these.
  ASSERT_TRUE(doc.load_string("<e><other kind='loose' fixed='1' mass='9' damping='0.5' physics='1'/>"
                              "<n0 kind='fixed' fixed='1' mass='7'/></e>"));
  engine::LogCapture log;
  SkeletonPoseLoader::ApplyNode(node, doc.first_child().first_child());
  // The mismatch is only reported; the damping and physics checked below still arrive.
  EXPECT_EQ(log.Count(engine::LogType::Error), 1u) << "the names differ";
  EXPECT_FALSE(node.GetFixedFlag());
  EXPECT_FLOAT_EQ(node.GetMass(), 3.0f) << "another kind leaves the mass";
  EXPECT_FLOAT_EQ(node.GetDamping(), 0.5f);
  EXPECT_TRUE(node.GetPhysics());
  SkeletonPoseLoader::ApplyNode(node, doc.first_child().last_child());
  EXPECT_TRUE(node.GetFixedFlag());
  EXPECT_FLOAT_EQ(node.GetMass(), 7.0f);
  // The second entry has no physics attribute, which reads as false and undoes the true from the
  // first entry. A pose file that leaves physics out therefore switches it off.
  EXPECT_FALSE(node.GetPhysics()) << "always read";
}

TEST_F(SkeletonPoseLoaderTest, NamesOutsideTheFolderAndMissingFilesAreSkipped) {
  std::vector<pugi::xml_node> containers;
  engine::LogCapture log;
  SkeletonPoseLoader::CollectNodes(containers, {"../secrets.txt", "a/b.xml", "", "missing_pose.xml",
                                                "pose_guard_lower.xml", "fighter_b.xml"});
  // The first four names give one error each. The body file is read without an error, but adds no
  // container.
  EXPECT_EQ(log.Count(engine::LogType::Error), 4u);
  ASSERT_EQ(containers.size(), 1u) << "a body file has no pose container";
  // The surviving container is the one from the lower guard file, so a bad name earlier in the
  // list does not stop later ones.
  EXPECT_STREQ(containers[0].first_child().name(), "knee_1");
}

}  // namespace
}  // namespace riposte
