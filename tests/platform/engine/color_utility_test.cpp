/*
 * Checks the parsing of HTML colour strings and the writing of them. A parse reports success by
 * its return value and fills an output colour, which becomes clear on failure.
 */
#include "platform/engine/color_utility.h"

#include <gtest/gtest.h>

namespace {

using engine::Color;
using engine::Color32;
using engine::ColorUtility;

TEST(ColorUtilityTest, ParsesHexFormsAndNames) {
  struct Case {
    const char* text;
    Color32 want;
  };
  // Short forms double each digit: #F80 is FF 88 00, so green is 136, and a fourth digit 4 is 44
  // hex, or 68. Without alpha digits alpha is 255. Names ignore case.
  const Case cases[] = {
      {"#FF8000", {255, 128, 0, 255}},     {"#ff800040", {255, 128, 0, 64}},
      {"#F80", {255, 136, 0, 255}},        {"#f804", {255, 136, 0, 68}},
      {"red", {255, 0, 0, 255}},           {"Orange", {255, 165, 0, 255}},
      {"GREY", {128, 128, 128, 255}},      {"darkblue", {0, 0, 160, 255}},
      {"lightblue", {173, 216, 230, 255}}, {"#00000000", {0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    Color got(1, 1, 1, 1);
    ASSERT_TRUE(ColorUtility::TryParseHtmlString(c.text, got)) << c.text;
    EXPECT_EQ(Color32(got), c.want) << c.text;
  }
}

TEST(ColorUtilityTest, FailuresGiveClear) {
  for (const char* text : {"", "#", "FF0000", "#12", "#12345", "#1234567", "#GG0000", " red",
                           "red ", "gray", "#FF0000FF00", "rgb(1,2,3)"}) {
    // Starts as white, so a failed call that left it alone would be noticed.
    Color got(1, 1, 1, 1);
    EXPECT_FALSE(ColorUtility::TryParseHtmlString(text, got)) << text;
    EXPECT_TRUE(got.Equals(Color::clear())) << text;
  }
}

TEST(ColorUtilityTest, HtmlStringsRoundTripThroughBytes) {
  Color c(1.0f, 0.5f, 0.0f, 0.25f);
  // 0.5 x 255 = 127.5 is cut to 127, hex 7F; likewise 0.25 gives 63, hex 3F.
  EXPECT_EQ(ColorUtility::ToHtmlStringRGB(c), "FF7F00");
  EXPECT_EQ(ColorUtility::ToHtmlStringRGBA(c), "FF7F003F");
  Color back;
  ASSERT_TRUE(ColorUtility::TryParseHtmlString("#" + ColorUtility::ToHtmlStringRGBA(c), back));
  // Compared as bytes, since 0.5 comes back as 127/255 and the floats differ.
  EXPECT_EQ(Color32(back), Color32(c));
}

}  // namespace
