// Drives the pose files' fuzz entry with mutations of the shipped pose files.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/engine/debug.h"
#include "tests/support/source_files.h"

namespace riposte {
namespace testing {
// Declared by hand, so the parameter types must match the definition or the test will not link.
int FuzzPoseFile(const std::uint8_t* data, std::size_t size);
}
namespace {

TEST(PoseFileFuzzTest, MutatedPoseFilesNeverCrashTheLoader) {
  engine::LogCapture quiet;
  std::vector<std::string> seeds;
  for (const char* name : {"pose_guard_upper.xml", "pose_guard_lower.xml"}) {
    seeds.push_back(testing::ReadSourceFile(std::filesystem::path("assets") / "data" / "bodies" / name));
    // An empty seed would give the mutations nothing of the pose format to work on.
    ASSERT_FALSE(seeds.back().empty()) << name;
  }
  // Adds numbers that the shipped files lack a reason to hold: not-a-number, 1e39, which is beyond
  // a float's range, and minus infinity.
  seeds.push_back("<pose><nodes><n0 y='nan' x='1e39' kind='fixed' mass='-inf'/></nodes></pose>");
  testing::ReplaySeedMutations(&testing::FuzzPoseFile, seeds, 3000, 206);
}

}  // namespace
}  // namespace riposte
