// The listed digests of downloaded content and the seed hash of their assets: known values, the
// file reading beside the bytes, and what an unreadable file gives.
#include "foundation/crypto/salted_digest.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "foundation/text/string_utils.h"
#include "platform/engine/debug.h"

namespace riposte {
namespace {

std::span<const std::uint8_t> BytesOf(std::string_view text) {
  return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

TEST(SaltedDigestTest, TheSaltedFormIsTheMd5OfThePlainHexAndTheSalt) {
  struct Case {
    std::string_view bytes;
    std::string_view salt;
    std::string_view digest;
  } cases[] = {
      {"abc", "", "900150983CD24FB0D6963F7D28E17F72"},
      {"abc", "pepper", "3E5BD966CA7968643BDF6B72549B6E07"},
  };
  const auto dir = std::filesystem::temp_directory_path() /
                   ("salted_digest_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
  std::filesystem::create_directories(dir);
  for (const Case& c : cases) {
    EXPECT_EQ(SaltedDigest::OfBytes(BytesOf(c.bytes), c.salt), c.digest) << c.salt;
    const std::string path = (dir / "file").string();
    std::ofstream(path, std::ios::binary) << c.bytes;
    EXPECT_EQ(SaltedDigest::OfFile(path, c.salt), c.digest) << c.salt;
  }
  // Longer than one read of the file.
  const std::string large((1 << 17) + 5, 'x');
  std::ofstream((dir / "large").string(), std::ios::binary) << large;
  EXPECT_EQ(SaltedDigest::OfFile((dir / "large").string(), "s"), SaltedDigest::OfBytes(BytesOf(large), "s"));

  engine::LogCapture log;
  EXPECT_EQ(SaltedDigest::OfFile((dir / "none").string(), "s"), "");
  EXPECT_EQ(SaltedDigest::OfFile(dir.string(), "s"), "") << "a folder is no file";
  EXPECT_GE(log.Count(engine::LogType::Error), 1u);
  std::filesystem::remove_all(dir);
}

TEST(SaltedDigestTest, TheSeedHashStepsOverUtf16Units) {
  struct Case {
    std::string_view text;
    std::uint32_t hash;
  } cases[] = {
      {"", 2166136261u},
      {"a", 3826002220u},
      {"salt-two", 3922401406u},
      {"\xC3\xA9", 1812687940u},            // one unit, not two bytes
      {"x\xF0\x9F\x98\x80", 1908804170u},   // a surrogate pair
      {"\xFF" "a", 1327362045u},            // a stray byte counts as itself
  };
  for (const Case& c : cases) EXPECT_EQ(StringUtils::Fnv1a32(c.text), c.hash) << c.text;
}

}  // namespace
}  // namespace riposte
