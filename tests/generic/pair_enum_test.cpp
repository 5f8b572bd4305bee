#include <gtest/gtest.h>

#include <unordered_set>

#include "generic/enum_util.h"
#include "generic/pair.h"

namespace riposte::test_enums {
enum class Mode { Normal = 0, Raid = 1, Arena = 4 };
enum class Signed : int { Minus = -1, Zero = 0, One = 1 };
enum class Small : std::uint8_t { A = 1, B = 2 };
enum class Unnamed { X = 3 };
}  // namespace riposte::test_enums

RIPOSTE_ENUM_NAMES(riposte::test_enums::Mode, {"Normal", riposte::test_enums::Mode::Normal},
                   {"Raid", riposte::test_enums::Mode::Raid},
                   {"Arena", riposte::test_enums::Mode::Arena});
RIPOSTE_ENUM_NAMES(riposte::test_enums::Signed, {"Minus", riposte::test_enums::Signed::Minus},
                   {"Zero", riposte::test_enums::Signed::Zero},
                   {"One", riposte::test_enums::Signed::One});
RIPOSTE_ENUM_NAMES(riposte::test_enums::Small, {"A", riposte::test_enums::Small::A},
                   {"B", riposte::test_enums::Small::B});

namespace riposte {
namespace {

using test_enums::Mode;
using test_enums::Signed;
using test_enums::Small;

TEST(EnumUtilTest, ParseOrDefaultReadsNamesNumbersAndLists) {
  EXPECT_EQ(EnumUtil::ParseOrDefault("normal", Mode::Raid), Mode::Normal);
  EXPECT_EQ(EnumUtil::ParseOrDefault("  ARENA \t", Mode::Normal), Mode::Arena);
  // White space is the runtime's: a no-break space and a line separator count too.
  EXPECT_EQ(EnumUtil::ParseOrDefault("\xC2\xA0Raid\xE2\x80\xA8", Mode::Normal), Mode::Raid);
  EXPECT_EQ(EnumUtil::ParseOrDefault("7", Mode::Normal), static_cast<Mode>(7));
  EXPECT_EQ(EnumUtil::ParseOrDefault("-2", Mode::Normal), static_cast<Mode>(-2));
  EXPECT_EQ(EnumUtil::ParseOrDefault("Raid, Arena", Mode::Normal), static_cast<Mode>(5));
  for (NullableText bad : {NullableText(), NullableText(""), NullableText("  "),
                           NullableText("Unknown"), NullableText("Raid,"), NullableText("12abc")}) {
    EXPECT_EQ(EnumUtil::ParseOrDefault(bad, Mode::Raid), Mode::Raid);
  }
  EXPECT_EQ(EnumUtil::ParseOrDefault("256", Small::B), Small::B);  // out of the byte range
  EXPECT_EQ(EnumUtil::ParseOrDefault("3", test_enums::Unnamed::X), test_enums::Unnamed::X);
  EXPECT_EQ(EnumUtil::ParseOrDefault("X", static_cast<test_enums::Unnamed>(0)),
            static_cast<test_enums::Unnamed>(0));  // no names known: numbers only
}

TEST(EnumUtilTest, ParseFallsBackToTheSmallestUnsignedValue) {
  EXPECT_EQ(EnumUtil::Parse<Signed>("nothing"), Signed::Zero);  // -1 sorts last
  EXPECT_EQ(EnumUtil::Parse<Small>("nothing"), Small::A);
  EXPECT_EQ(EnumUtil::Parse<Mode>("raid"), Mode::Raid);
}

TEST(PairTest, PairsHoldTwoValuesAndFormatThem) {
  IntPair p(3, 7);
  EXPECT_EQ(p.First, 3);
  EXPECT_EQ(p.Second, 7);
  EXPECT_EQ(p.ToString(), "(3, 7)");
  EXPECT_EQ((Pair<std::string, bool>("x", true).ToString()), "(x, True)");
  EXPECT_EQ((Pair<Mode, float>(Mode::Raid, 0.5f).ToString()), "(Raid, 0.5)");
  EXPECT_EQ((Pair<std::shared_ptr<IntPair>, int>(nullptr, 1).ToString()), "(, 1)");
}

TEST(PairTest, ValuePairsCompareByValue) {
  const ValuePair<int, std::string> a(4, "message"), b(4, "message"), c(4, "other");
  EXPECT_EQ(a, b);
  EXPECT_EQ(a.GetHashCode(), b.GetHashCode());
  EXPECT_NE(a, c);
  std::unordered_set<ValuePair<int, std::string>> set{a, b, c};
  EXPECT_EQ(set.size(), 2u);
  EXPECT_EQ(a.ToString(), "[4, message]");
}

}  // namespace
}  // namespace riposte
