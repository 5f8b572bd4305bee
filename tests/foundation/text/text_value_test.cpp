/*
 * Pins how text turns into numbers, how plain integers compare with enum codes, when a set of
 * override texts counts as empty, and what a line's coefficients hold after construction.
 */
#include "foundation/text/text_value.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>

#include "foundation/internal/text/override_texts.h"

namespace riposte {
namespace {

TEST(TextValueTest, ReadsNumbersAndExpressions) {
  struct Case {
    std::optional<std::string> text;
    float as_float;
    int32_t as_int;
  };
  // The int result drops the fraction toward zero, so -2.9 gives -2, and saturates at the int32_t
  // limits, since casting an out-of-range float is undefined. A comma is skipped ("1,5" is 15) and
  // bare parentheses negate.
  const Case cases[] = {
      {"2.9", 2.9f, 2},
      {"-2.9", -2.9f, -2},
      {"3*2", 6, 6},
      {"abc", 0, 0},
      {"", 0, 0},
      {"1e3", 1000, 1000},
      {std::nullopt, 0, 0},
      {"1,5", 15, 15},
      {"(2)", -2, -2},
      {"1e20", 1e20f, std::numeric_limits<int32_t>::max()},
      {"-1e20", -1e20f, std::numeric_limits<int32_t>::min()},
      {"1+", 1, 1} /* a trailing sign */,
      {"2*(3", 0, 0},
  };
  for (const Case& c : cases) {
    TextValue v;
    v.text = c.text;
    EXPECT_EQ(v.ToFloat(), c.as_float) << c.text.value_or("(none)");
    EXPECT_EQ(v.ToInt(), c.as_int) << c.text.value_or("(none)");
  }
  EXPECT_EQ(TextValue().text, "");
  EXPECT_EQ(TextValue().escapeCount, 0);
}

enum class Code : int32_t { Ok = 0, Denied = -100 };
// The low 32 bits of 1 << 40 are all zero, so a comparison that narrowed to int32_t would wrongly
// match 0 below.
enum class Wide : int64_t { Huge = 1ll << 40 };

TEST(EnumUtilsTest, ComparesCodes) {
  EXPECT_TRUE(EnumUtils::Is(0, nullptr));
  EXPECT_TRUE(EnumUtils::Is(-100, Code::Denied));
  EXPECT_FALSE(EnumUtils::Is(0, Code::Denied));
  EXPECT_FALSE(EnumUtils::Is(0, Wide::Huge));
}

TEST(OverrideTextsTest, Emptiness) {
  OverrideTexts t;
  EXPECT_TRUE(t.IsEmpty());
  t.ValueText = "x";
  EXPECT_FALSE(t.IsEmpty());
  OverrideTexts none;
  // Absent texts must count as empty too.
  none.SwitchText = none.FirstNumberText = none.SecondNumberText = none.ValueText = std::nullopt;
  EXPECT_TRUE(none.IsEmpty());
}

TEST(Line2DTest, Coefficients) {
  const Line2D zero;
  EXPECT_EQ(zero.a + zero.b + zero.c, 0.0f);
  const Line2D l(1, 2, 3);
  EXPECT_EQ(l.c, 3.0f);
}

}  // namespace
}  // namespace riposte
