/*
 * Exercises parsing with fallbacks, text search, encoding, hashing and clean-up helpers, mostly as
 * one-line input and result pairs. The tests share no state, so they can run in any order.
 */
#include <gtest/gtest.h>

#include <string>

#include "foundation/text/parse_utils.h"
#include "foundation/text/string_utils.h"

namespace riposte {
namespace {

TEST(StringUtilsCodesTest, NumbersWithDefaults) {
  EXPECT_EQ(ParseUtils::IntOrDefault(std::string_view(" 42 "), -1), 42);
  // An integer parse does not cut a fraction: "4.2" yields the fallback -1, not 4.
  EXPECT_EQ(ParseUtils::IntOrDefault(std::string_view("4.2"), -1), -1);
  EXPECT_EQ(ParseUtils::IntOrDefault(std::nullopt, 7), 7);
  // The value lies below the 32-bit minimum of -2147483648, so it shows a 64-bit parse.
  EXPECT_EQ(ParseUtils::LongOrDefault(std::string_view("-9000000000"), 0), -9000000000LL);
  EXPECT_FLOAT_EQ(ParseUtils::FloatOrDefault(std::string_view("1.5"), 0.0f), 1.5f);
  EXPECT_FLOAT_EQ(ParseUtils::FloatOrDefault(std::string_view("x"), 2.0f), 2.0f);
}

TEST(StringUtilsCodesTest, CuttingAndSearching) {
  // A leading separator yields "0" for the absent whole part, while an empty input stays empty.
  struct {
    const char* in;
    const char* out;
  } cuts[] = {{"12.5", "12"}, {".5", "0"}, {",3", "0"}, {"17", "17"}, {"", ""}};
  for (const auto& c : cuts) EXPECT_EQ(StringUtils::CutAtSeparator(c.in), c.out) << c.in;
  EXPECT_TRUE(StringUtils::Contains(std::nullopt, std::string_view(""), true));
  EXPECT_FALSE(StringUtils::Contains(std::nullopt, std::string_view("a"), true));
  EXPECT_TRUE(StringUtils::Contains(std::string_view("Clan Name"), std::string_view("name"), true));
  EXPECT_FALSE(StringUtils::Contains(std::string_view("Clan Name"), std::string_view("name"), false));
  // The position counts characters: 'é' fills two UTF-8 bytes but one place, so the first 'l' is
  // at 2, not 3.
  EXPECT_EQ(StringUtils::IndexOfAny("héllo", "lo"), 2);
  EXPECT_EQ(StringUtils::IndexesOf("abab", U'b'), (std::vector<int32_t>{1, 3}));
}

TEST(StringUtilsCodesTest, EncodingAndHashing) {
  // With no bytes to mix in, the hash keeps its starting value.
  EXPECT_EQ(StringUtils::Fnv1aHash(""), 2166136261u);
  EXPECT_EQ(StringUtils::Fnv1aHash("a"), 0xE40C292Cu);  // the published FNV-1a of "a"
  EXPECT_EQ(StringUtils::FromBase64(StringUtils::ToBase64("Ünïcode")), "Ünïcode");
  EXPECT_EQ(StringUtils::FromBase64("%%%"), "");
  const auto padded = StringUtils::FromBase64Padded("YWI");  // "ab" without its '='
  ASSERT_TRUE(padded);
  EXPECT_EQ(std::string(padded->begin(), padded->end()), "ab");
  EXPECT_EQ(StringUtils::HexToBytes("0aFF"), (std::vector<uint8_t>{0x0a, 0xff}));
  // The high byte comes first, whatever the byte order of the machine.
  EXPECT_EQ(StringUtils::UInt16ToBytes(0x1234), (std::array<uint8_t, 2>{0x12, 0x34}));
}

TEST(StringUtilsCodesTest, ClanTextHelpers) {
  EXPECT_TRUE(StringUtils::ContainsOnly("abc 12"));  // lower case counts by its upper case
  EXPECT_TRUE(StringUtils::ContainsOnly(""));
  EXPECT_FALSE(StringUtils::ContainsOnly("a!"));
  std::string spaced = "a     b";
  // The result is false although five spaces became one, so it does not report whether the text
  // was changed.
  EXPECT_FALSE(StringUtils::CollapseRepeats(spaced));
  EXPECT_EQ(spaced, "a b");
  std::string t = "  x y \n";
  EXPECT_EQ(StringUtils::TrimInPlace(t), "x y");
  EXPECT_EQ(t, "x y");
}

}  // namespace
}  // namespace riposte
