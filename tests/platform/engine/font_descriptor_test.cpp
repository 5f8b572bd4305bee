// The stand-in font's descriptor: size and missing ranges, and what a font does with them.
#include "platform/engine/font_descriptor.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/engine/assets.h"
#include "tests/support/source_files.h"

namespace engine {
namespace {

using Ranges = std::vector<FontDescriptor::Range>;

// Both ends of a range belong to it: [65, 90] and [91, 96] merely touch, yet come back as {65,
// 96}. [250, 260] vanishes inside [200, 300], and [0, 0] stands for a single code point.
TEST(FontDescriptorTest, RangesComeBackSortedAndMerged) {
  auto d = FontDescriptor::Parse(R"({"size": 18, "missing": [[200, 300], [65, 90], [91, 96], [250, 260], [0, 0]]})");
  ASSERT_TRUE(d);
  EXPECT_EQ(d->size, 18);
  EXPECT_EQ(d->missing, (Ranges{{0, 0}, {65, 96}, {200, 300}}));
  auto plain = FontDescriptor::Parse(R"({"size": 16})");
  ASSERT_TRUE(plain);
  EXPECT_TRUE(plain->missing.empty());
  // A size that is not a number keeps the default, as descriptors always did.
  EXPECT_EQ(FontDescriptor::Parse(R"({"size": "big"})")->size, 16);
}

TEST(FontDescriptorTest, RefusesWhatIsNotADescriptorAndSaysWhy) {
  std::string many = R"({"missing": [)";
  // The loop includes i == kMaxRanges, so it writes one range too many. Each covers one even
  // number (0, 2, 4), which leaves a gap between neighbours: merging cannot bring the count back
  // under the limit.
  for (std::size_t i = 0; i <= FontDescriptor::kMaxRanges; ++i) many += (i ? ",[" : "[") + std::to_string(2 * i) + "," + std::to_string(2 * i) + "]";
  many += "]}";
  // 1114112 is 0x110000, one past the last Unicode code point, and [9, 3] runs backwards. The last
  // text is one byte longer than kMaxBytes.
  const std::string cases[] = {
      "",
      "[1, 2]",
      R"({"size": 0})",
      R"({"size": 16.5})",
      R"({"size": 5000})",
      R"({"missing": 5})",
      R"({"missing": [[1]]})",
      R"({"missing": [[1, 2, 3]]})",
      R"({"missing": [[9, 3]]})",
      R"({"missing": [[-1, 3]]})",
      R"({"missing": [[1, 1114112]]})",
      R"({"missing": [[1.5, 3]]})",
      R"({"missing": [["a", "b"]]})",
      many,
      std::string(FontDescriptor::kMaxBytes + 1, ' '),
  };
  for (const std::string& text : cases) {
    std::string error;
    // The message is cut to 60 characters because the last two cases are very long.
    EXPECT_FALSE(FontDescriptor::Parse(text, &error)) << text.substr(0, 60);
    EXPECT_FALSE(error.empty()) << text.substr(0, 60);
  }
}

TEST(FontDescriptorTest, AFontHasNoGlyphForItsMissingRanges) {
  Font font("Latin", 10);
  font.RequestCharactersInTexture("aq\u4e2d", 10);
  CharacterInfo info;
  ASSERT_TRUE(font.GetCharacterInfo(U'q', info, 10));
  // Set after a request: characters that were ready leave the font too.
  font.SetMissingRanges({{0x4E00, 0x9FFF}, {U'q', U'q'}});
  EXPECT_FALSE(font.HasCharacter(U'q'));
  EXPECT_FALSE(font.HasCharacter(U'\u4e2d'));
  // The neighbours of 'q' show that the range {q, q} takes out exactly one code point.
  EXPECT_TRUE(font.HasCharacter(U'p'));
  EXPECT_TRUE(font.HasCharacter(U'r'));
  EXPECT_FALSE(font.GetCharacterInfo(U'q', info, 10));
  // A new request does not bring missing characters back, while 'r' in the same text becomes
  // ready.
  font.RequestCharactersInTexture("q\u4e2dr", 10);
  EXPECT_FALSE(font.GetCharacterInfo(U'\u4e2d', info, 10));
  ASSERT_TRUE(font.GetCharacterInfo(U'r', info, 10));
  EXPECT_EQ(font.CharacterAdvance(U'q', 10, FontStyle::Normal), 0);
  EXPECT_EQ(font.CharacterAdvance(U'\t', 10, FontStyle::Normal), 4 * Font::Advance(U' ', 10, FontStyle::Normal));
}

// The fuzz target's checks, replayed over mutations of its seeds.
int CheckDescriptor(const std::uint8_t* data, std::size_t size) {
  std::string error;
  auto d = FontDescriptor::Parse(std::string_view(reinterpret_cast<const char*>(data), size), &error);
  // Refusing a mutated text is a valid outcome as long as a reason comes with it; the checks below
  // hold for accepted ones.
  if (!d) {
    EXPECT_FALSE(error.empty());
    return 0;
  }
  EXPECT_GE(d->size, 1);
  EXPECT_LE(d->missing.size(), FontDescriptor::kMaxRanges);
  for (std::size_t i = 0; i < d->missing.size(); ++i) {
    EXPECT_LE(d->missing[i].first, d->missing[i].second);
    EXPECT_LE(d->missing[i].second, FontDescriptor::kMaxCodePoint);
    if (i > 0) {
      // The + 1 also rules out ranges that touch: {65, 90} before {91, 96} would compare 91 < 91
      // and fail, since the parser should have merged them.
      EXPECT_LT(d->missing[i - 1].second + 1, d->missing[i].first);
    }
  }
  return 0;
}

TEST(FontDescriptorTest, MutatedDescriptorsNeverBreakTheReader) {
  const std::vector<std::string> seeds = {
      riposte::testing::ReadSourceFile("fuzz/corpus/font_descriptor/ranges.json"),
      riposte::testing::ReadSourceFile("assets/builtin/riposte/fonts/Main.font.json"),
  };
  riposte::testing::ReplaySeedMutations(CheckDescriptor, seeds, 400, 24001, false, "[]{},:-.0123456789\"");
}

}  // namespace
}  // namespace engine
