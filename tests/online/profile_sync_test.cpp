// Another player's client profile as the server hands it back: packed JSON whose sizes and
// nesting are bounded before it is read, and the last activity it records.
#include "online/profile_sync.h"

#include <gtest/gtest.h>

#include <string>

#include "core/system/compression.h"

namespace riposte {
namespace {

JsonNode::Ptr Decode(const std::string& text) {
  const Compression::Bytes packed = Compression::ZlibCompressText(text);
  return ProfileSync::ParseClientProfile(packed);
}

TEST(ProfileSyncTest, TheLastActivityIsReadFromFormat2Only) {
  struct Case {
    const char* text;
    std::int64_t seconds;
  } cases[] = {
      {R"({"version": 2, "lastActivity": 1700000000})", 1700000000},
      {R"({"version": 1, "lastActivity": 1700000000})", 0},
      {R"({"lastActivity": 1700000000})", 0},
      {R"({"version": 2})", 0},
      {R"({"version": 2, "lastActivity": "soon"})", 0},
      {R"({"version": 2, "lastActivity": -5})", 0},
      {R"({"version": 2, "lastActivity": 1e300})", INT64_MAX},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    auto profile = Decode(c.text);
    ASSERT_TRUE(profile);
    EXPECT_EQ(ProfileSync::GetLastActivity(profile), c.seconds);
  }
  EXPECT_EQ(ProfileSync::GetLastActivity(nullptr), 0);
}

TEST(ProfileSyncTest, RefusedProfilesDecodeToNothingAndLeaveTheBoundAsItWas) {
  const std::size_t bound = Compression::MaxOutput();
  EXPECT_FALSE(ProfileSync::ParseClientProfile({}));
  EXPECT_FALSE(Decode("[1, 2]")) << "not an object";
  EXPECT_FALSE(Decode("")) << "nothing in it";
  EXPECT_FALSE(Decode(std::string(40, '{') + std::string(40, '}'))) << "nested too deep";
  EXPECT_TRUE(Decode(std::string(R"({"a":)") + std::string(10, '[') + std::string(10, ']') + "}"));
  // Unpacks past its bound: a long run of one letter packs small.
  EXPECT_FALSE(Decode("{\"a\": \"" + std::string(ProfileSync::kMaxTextBytes, 'x') + "\"}"));
  const Compression::Bytes damaged = {0x78, 0x9c, 0x01, 0x02, 0x03};
  EXPECT_FALSE(ProfileSync::ParseClientProfile(damaged));
  EXPECT_FALSE(ProfileSync::ParseClientProfile(Compression::Bytes(ProfileSync::kMaxPackedBytes + 1, 0)));
  EXPECT_EQ(Compression::MaxOutput(), bound);
  // Brackets inside strings are no nesting.
  EXPECT_EQ(ProfileSync::NestingDepth(R"({"a": "[[[[\"[[[", "b": [1]})"), 2);
}

}  // namespace
}  // namespace riposte
