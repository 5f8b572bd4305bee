// Drives the body file reader's fuzz entry with mutations of the sample body files, so the
// sanitizer build checks it on every run (a libFuzzer build runs the same entry open-ended).
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/engine/debug.h"
#include "tests/support/source_files.h"

namespace riposte {
namespace testing {
int FuzzBodyFile(const std::uint8_t* data, std::size_t size);
}
namespace {

std::string Sample(const char* name) {
  return testing::ReadSourceFile(std::filesystem::path("assets") / "data" / "bodies" / name);
}

TEST(BodyFileFuzzTest, MutatedBodyFilesNeverCrashTheReader) {
  engine::LogCapture quiet;
  const std::string seed = Sample("fighter_a.xml");
  ASSERT_FALSE(seed.empty());
  const std::vector<std::string> pieces = {"<",
                                           ">",
                                           "/>",
                                           "\"",
                                           "type=\"weighted\"",
                                           "type=\"core\"",
                                           "count=\"2147483647\"",
                                           "copies=\"99999\"",
                                           "from=\"root\"",
                                           "to=\"hip\"",
                                           "mass=\"0\"",
                                           "length=\"nan\"",
                                           "x=\"1e38\"",
                                           "_1",
                                           "_2",
                                           "</nodes><nodes>",
                                           "type=\"limb\" bone=\"spine\""};
  testing::ReplayDocumentMutations(testing::FuzzBodyFile, seed, pieces, 300, 27);
}

}  // namespace
}  // namespace riposte
