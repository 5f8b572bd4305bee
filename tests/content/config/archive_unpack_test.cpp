// A compressed file unpacked into the folder's text file; damaged input and names that leave
// the folder write nothing.
#include "content/internal/config/archive_unpack.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "device/lzma_helper.h"
#include "platform/engine/debug.h"
#include "tests/support/engine_fixture.h"

namespace riposte {
namespace {

// Fixture for an unpack that runs inside the temporary folder supplied by the base fixture.
class ArchiveUnpackTest : public engine::testing::EngineTest {
 protected:
  // Ends in a slash because callers append file names by plain concatenation.
  std::string folder() const { return tempDir().string() + "/"; }
  // Binary mode keeps the bytes exactly as given; the temporary stream closes the file before this
  // returns, so an unpack that follows sees all of it.
  void Write(const std::string& name, const std::vector<std::uint8_t>& bytes) const {
    std::ofstream(folder() + name, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
  }
  // A target that does not exist reads as an empty string, so an absent file and an empty one look
  // alike here; the damaged case therefore asks the file system instead.
  std::string Target() const {
    std::ifstream in(folder() + ArchiveUnpack::kTargetName, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
};

TEST_F(ArchiveUnpackTest, UnpacksIntoTheFoldersTextFile) {
  const std::string text = "line one\nline two\n";
  Write("packed.bin", LzmaHelper::Compress(std::vector<std::uint8_t>(text.begin(), text.end())));
  // Construction does the unpacking; the object is only asked afterwards how it went.
  const ArchiveUnpack unpack(folder(), "packed.bin");
  EXPECT_TRUE(unpack.Succeeded());
  EXPECT_EQ(Target(), text);
}

TEST_F(ArchiveUnpackTest, DamagedInputOrAPathInTheNameWritesNothing) {
  engine::LogCapture log;
  Write("damaged.bin", {1, 2, 3, 4, 5});
  for (const char* name : {"damaged.bin", "missing.bin", "../packed.bin", "sub/x.bin", ""}) {
    const ArchiveUnpack unpack(folder(), name);
    EXPECT_FALSE(unpack.Succeeded()) << name;
  }
  // Checked once after the loop, so one stray write by any of the names fails it.
  EXPECT_FALSE(std::filesystem::exists(folder() + ArchiveUnpack::kTargetName));
}

}  // namespace
}  // namespace riposte
