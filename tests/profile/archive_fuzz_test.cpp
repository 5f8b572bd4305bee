// Drives the backup archive's and the data packs' fuzz entries with mutations of small archives
// and packs.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/game_constants.h"
#include "platform/engine/debug.h"
#include "profile/backup_archive.h"
#include "profile/profile_names.h"
#include "tests/data/binary_block_builder.h"
#include "tests/support/source_files.h"

namespace riposte::testing {
// Each test builds a few well-formed seeds in memory or reads them from the source tree, then
// passes them with one of these three entry points to ReplaySeedMutations, which drives the entry
// with altered copies. The entry points are only declared here, so their definitions must be
// linked into the test binary. A LogCapture lives for the length of each test, and the pack test
// also resets GameConstants at its end.
int FuzzBackupArchive(const std::uint8_t* data, std::size_t size);
int FuzzDataPack(const std::uint8_t* data, std::size_t size);
int FuzzPlatformProgress(const std::uint8_t* data, std::size_t size);
}

namespace riposte {
namespace {

std::string ArchiveFuzzText(const std::vector<std::uint8_t>& bytes) {
  return std::string(bytes.begin(), bytes.end());
}

TEST(ArchiveFuzzTest, MutatedBackupArchivesAreRefusedOrReadBackWhole) {
  engine::LogCapture log;
  const std::string user(profile_names::kUserFile);
  const std::string doc = "<UserData version=\"1\"><LaunchCounter value=\"2\"/><UserList/></UserData>";
  // Plain seeds carry the compress-first bit; the written archive and the older fixture do not.
  const std::vector<std::string> seeds = {
      "\x02" + user + "\n" + doc + "\n",
      "\x02" + user + "\n" + doc + "\n" + std::string(profile_names::kBackupFile) + "\n" + doc +
          "\n",
      "\x03" + std::string(profile_names::kBackupFile) + "\n" + doc,
      "\x00" + ArchiveFuzzText(BackupArchive::Write({{user, doc}})),
      "\x01" + testing::ReadSourceFile("tests/profile/fixtures/legacy_backup.bin"),
  };
  // The last argument gathers bytes the format itself uses: line breaks between names and texts,
  // markup, and pieces of file names and paths.
  testing::ReplaySeedMutations(testing::FuzzBackupArchive, seeds, 3000, 145, false,
                               "\n\r<>/\"= UserDatauser_.xml../");
}

TEST(ArchiveFuzzTest, MutatedPlatformProgressIsRefusedOrReadBackWhole) {
  engine::LogCapture log;
  const std::vector<std::string> seeds = {
      testing::ReadSourceFile("assets/data/backup/sample_progress.backup"),
      testing::ReadSourceFile("assets/data/backup/bad_name_progress.backup"),
      testing::ReadSourceFile("tests/profile/fixtures/legacy_backup.bin"),
  };
  // Stops before the replay when the first sample came back empty, since there would be no real
  // content to mutate.
  ASSERT_FALSE(seeds[0].empty());
  testing::ReplaySeedMutations(testing::FuzzPlatformProgress, seeds, 2000, 147, false, std::string("\x00\x01\x78\xff", 4));
}

TEST(ArchiveFuzzTest, MutatedPackRecordsAreRefusedOrRegisteredWhole) {
  engine::LogCapture log;
  const auto block = ArchiveFuzzText(testing::SampleBlock());
  // Four bytes, lowest first: 258 becomes 02 01 00 00. The cast to unsigned comes before the shift
  // so that a negative value shifts as plain bits.
  auto le = [](std::int32_t v) {
    std::string s(4, '\0');
    for (int i = 0; i < 4; ++i) s[static_cast<std::size_t>(i)] = static_cast<char>(static_cast<std::uint32_t>(v) >> (8 * i));
    return s;
  };
  const std::string len = le(static_cast<std::int32_t>(block.size()));
  // Two names, each closed by a zero byte, then the block's length and the block. The length must
  // match the block, or the unmutated seed would already be malformed.
  const std::string pair = le(1) + "ken" + '\0' + "ryu" + '\0' + len + block;
  // Two records in a row: the second starts right after the first one's block, and its le(4) is
  // the size of the four-byte payload le(0).
  const std::string single = le(2) + "ryu" + '\0' + len + block + le(7) + "objects" + '\0' + le(4) + le(0);
  const std::vector<std::string> seeds = {
      std::string("\x01") + pair, std::string("\x03") + pair, std::string("\x04") + single,
      std::string("\x00", 1) + single,
  };
  testing::ReplaySeedMutations(testing::FuzzDataPack, seeds, 3000, 146, false, std::string("\x00\x01\x07\xff", 4));
  // GameConstants outlives the test, so it is reset before another test can see what a mutated
  // pack left there.
  GameConstants::ResetForTests();
}

}  // namespace
}  // namespace riposte
