// The sample fighters' body files and the sample moves' frames files, as the generator in
// tools/fight_data writes them: the frames must fit the bodies point for point.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "fight/body/skeleton.h"
#include "fight/fight_names.h"
#include "content/moves/move_frames.h"
#include "platform/engine/debug.h"
#include "platform/engine/resources.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/source_files.h"

namespace riposte {
namespace {

// Puts the assets folder under the source root, so the test reads the committed files whatever the
// working directory is.
std::filesystem::path BodyAssetsAssets() {
  const std::filesystem::path base = ::riposte::testing::SourceRoot();
  return base / "assets";
}

// A file that cannot be opened gives an empty vector, not an error, because the stream iterators
// meet at once. Callers must check for empty bytes themselves.
std::vector<std::uint8_t> ReadBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The sample fighters and their body files.
const std::vector<std::vector<std::string>> kFighters = {{"fighter_a.xml"},
                                                         {"fighter_b.xml", "fighter_b_gear.xml"}};
// Names of frames files in data/fights, which have no extension. A move is checked against the
// bodies only if it is listed here.
const char* kMoves[] = {"idle",  "intro", "walk",     "punch", "block",
                        "evade", "hit",   "knockout", "knockdown", "outro"};

// The resource root and the file cache are static state shared by the whole process. The cache is
// cleared on both sides of a test because the tests expect exact file counts, which a document
// left by another test would raise.
class BodyAssetsTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine::Resources::SetRoot(BodyAssetsAssets().string());
    SkeletonFileCache::Clear();
  }
  void TearDown() override {
    SkeletonFileCache::Clear();
    EngineTest::TearDown();
  }
};

TEST_F(BodyAssetsTest, SampleBodiesLoadWithoutErrors) {
  for (const auto& files : kFighters) {
    // A new capture for each body, so an error counts against the fighter that caused it.
    engine::LogCapture log;
    Skeleton body;
    body.Load(files);
    EXPECT_EQ(log.Count(engine::LogType::Error), 0u) << files[0];
    ASSERT_FALSE(body.GetNodes().empty()) << files[0];
    ASSERT_NE(body.GetRoot(), nullptr);
    EXPECT_EQ(body.GetCentreNodes().size(), 2u);
    EXPECT_GT(body.GetTotalMass(), 0.0f);
    EXPECT_FALSE(body.GetMirrorPairs().empty());
    EXPECT_FALSE(body.GetWeightedNodes().empty());
    EXPECT_FALSE(body.GetHittableLinks().empty());
    EXPECT_FALSE(body.GetLimbs().empty());
    EXPECT_FALSE(body.GetTriangles().empty());
    bool head = false;
    // One hittable link on the head part is enough; the other links may belong to other parts.
    for (const BodyLink* link : body.GetHittableLinks()) {
      head = head || link->GetPart() == FightNames::HeadPartName;
    }
    EXPECT_TRUE(head) << files[0];
    EXPECT_NE(body.FindLink("fist_2"), nullptr);
    EXPECT_NE(body.FindLink("kick_2"), nullptr);
  }
  // One file for the first fighter and two for the second. The cache counts files, not bodies, and
  // keeps them between passes of the loop.
  EXPECT_EQ(SkeletonFileCache::Count(), 3u);
}

TEST_F(BodyAssetsTest, FilesAreReadOnceAndAMissingFileIsNotTriedAgain) {
  Skeleton twice;
  twice.Load({"fighter_a.xml", "fighter_a.xml"});
  Skeleton once;
  once.Load({"fighter_a.xml"});
  EXPECT_EQ(twice.GetNodes().size(), 2 * once.GetNodes().size());  // read twice: duplicated
  // With two nodes named chest, the lookup gives the first, at index 2, not the copy from the
  // second reading.
  EXPECT_EQ(twice.FindNodeByName("chest"), twice.GetNodes()[2]);
  EXPECT_EQ(SkeletonFileCache::Count(), 1u);

  // The second pass finds the missing file already noted in the cache, yet the error must be
  // logged again for the new body.
  for (int i = 0; i < 2; ++i) {
    engine::LogCapture log;
    Skeleton body;
    body.Load({"missing.xml", "fighter_a.xml"});
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "missing.xml"));
    EXPECT_EQ(body.GetNodes().size(), once.GetNodes().size());  // built from the other file
  }
  // The failed file holds an entry of its own beside fighter_a.xml. That entry has no document, so
  // asking for it gives null.
  EXPECT_EQ(SkeletonFileCache::Count(), 2u);
  EXPECT_EQ(SkeletonFileCache::GetDocument("data/bodies/", "missing.xml"), nullptr);
}

TEST_F(BodyAssetsTest, EveryFramesFileHasOnePointPerBodyNode) {
  std::vector<std::unique_ptr<Skeleton>> bodies;
  for (const auto& files : kFighters) {
    bodies.push_back(std::make_unique<Skeleton>());
    bodies.back()->Load(files);
  }
  for (const char* move : kMoves) {
    const auto bytes = ReadBytes(BodyAssetsAssets() / "data" / "fights" / std::string(move));
    ASSERT_FALSE(bytes.empty()) << move;
    const StoredFrames frames = FramesReader::Parse(bytes);
    ASSERT_FALSE(frames.empty()) << move;
    for (const auto& body : bodies) {
      for (const StoredFrame& frame : frames) {
        // Frames carry no node names, so a point belongs to a node by its index alone. Since each
        // frame must fit both bodies, the two fighters need equal node counts, the second one's
        // summed over its two files.
        ASSERT_EQ(frame.size(), body->GetNodes().size()) << move;
      }
    }
  }
  // Node order: the idle pose starts at the first fighter's rest pose, node by node.
  const StoredFrames idle =
      FramesReader::Parse(ReadBytes(BodyAssetsAssets() / "data" / "fights" / "idle"));
  const auto& nodes = bodies[0]->GetNodes();
  // The index stays in range because idle is one of the moves whose frames were matched to this
  // body's node count above. Only x and y are compared.
  for (std::size_t i = 0; i < nodes.size(); ++i) {
    const Point3& rest = nodes[i]->GetRestPosition();
    EXPECT_NEAR(idle[0][i].x, rest.x, 1e-4f) << nodes[i]->GetName();
    EXPECT_NEAR(idle[0][i].y, rest.y, 1e-4f) << nodes[i]->GetName();
  }
}

}  // namespace
}  // namespace riposte
