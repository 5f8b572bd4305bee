/*
 * Pins down the arithmetic of the float colour and the byte colour: conversion, blending,
 * comparison, indexing and text. Conversion to bytes clamps and then cuts off the fraction rather
 * than rounding, which is what many of the expected values turn on. Both types convert to each
 * other implicitly, and the tests use that.
 */
#include "platform/engine/color.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

using engine::Color;
using engine::Color32;

TEST(ColorTest, Color32FromColorTruncates) {
  struct Case {
    float in;
    uint8_t out;
  };
  // 0.999 x 255 = 254.7 gives 254 and 0.5 x 255 = 127.5 gives 127; values outside 0 to 1 end at 0
  // or 255.
  const Case cases[] = {{0.0f, 0},  {1.0f, 255}, {0.999f, 254}, {0.5f, 127},
                        {-1.0f, 0}, {2.0f, 255}, {0.2f, 51},    {0.00392f, 0}};
  for (const Case& c : cases) {
    Color32 c32 = Color(c.in, c.in, c.in, c.in);
    EXPECT_EQ(c32.r, c.out) << c.in;
    EXPECT_EQ(c32.a, c.out) << c.in;
  }
  Color back = Color32(255, 51, 0, 128);
  EXPECT_TRUE(back.Equals({1.0f, 0.2f, 0.0f, 128 / 255.0f}));
}

TEST(ColorTest, Color32LerpClampsAndTruncates) {
  Color32 from(0, 255, 10, 200);
  Color32 to(255, 0, 20, 200);
  EXPECT_EQ(Color32::Lerp(from, to, 0.5f), Color32(127, 127, 15, 200));
  EXPECT_EQ(Color32::Lerp(from, to, 2.0f), to);
  EXPECT_EQ(Color32::Lerp(from, to, -1.0f), from);
  // 250 + (255 - 250) x 2 = 260, and 260 - 256 = 4.
  EXPECT_EQ(Color32::LerpUnclamped(Color32(250, 0, 0, 0), Color32(255, 0, 0, 0), 2.0f).r,
            4);  // 260 wraps like a byte cast
}

TEST(ColorTest, EqualityIsApproximateLikeVector4) {
  EXPECT_TRUE(Color(1, 0, 0, 1) == Color(1, 0, 0, 1.000005f));
  // Equals compares exactly, while == forgives a difference as small as 0.000005.
  EXPECT_FALSE(Color(1, 0, 0, 1).Equals(Color(1, 0, 0, 1.000005f)));
  EXPECT_FALSE(Color(1, 0, 0, 1) == Color(1, 0, 0, 0.99f));
  EXPECT_TRUE(Color::red() == Color(1, 0, 0));
}

TEST(ColorTest, NamedColoursAndHelpers) {
  // Yellow is not pure (1, 1, 0): its green is 235/255 and its blue 4/255.
  EXPECT_TRUE(Color::yellow().Equals({1.0f, 0.921568632f, 0.0156862754f, 1.0f}));
  EXPECT_TRUE(Color::clear().Equals({0, 0, 0, 0}));
  EXPECT_TRUE(Color::grey().Equals(Color::gray()));
  EXPECT_TRUE(Color::black().Equals({0, 0, 0, 1}));
  EXPECT_FLOAT_EQ(Color::red().grayscale(), 0.299f);
  EXPECT_FLOAT_EQ(Color::white().grayscale(), 1.0f);
  EXPECT_TRUE(Color::Lerp(Color::black(), Color::white(), 0.5f).Equals({0.5f, 0.5f, 0.5f, 1}));
  EXPECT_TRUE(Color::Lerp(Color::black(), Color::white(), 3.0f).Equals(Color::white()));
  EXPECT_TRUE(Color::LerpUnclamped(Color::clear(), Color(1, 1, 1, 1), 2.0f).Equals({2, 2, 2, 2}));
  EXPECT_TRUE((Color(0.5f, 1, 1, 1) * Color(0.5f, 0.5f, 0, 1)).Equals({0.25f, 0.5f, 0, 1}));
  // A scalar scales alpha too, unlike a change of brightness alone.
  EXPECT_TRUE((Color::white() * 0.5f).Equals({0.5f, 0.5f, 0.5f, 0.5f}));
  EXPECT_FLOAT_EQ(Color(0.1f, 0.7f, 0.3f, 1).maxColorComponent(), 0.7f);
  engine::Vector4 v = Color(1, 2, 3, 4);
  EXPECT_TRUE(v.Equals({1, 2, 3, 4}));
}

TEST(ColorTest, IndexerAndText) {
  Color c(0.1f, 0.2f, 0.3f, 0.4f);
  c[2] = 0.5f;
  EXPECT_EQ(c.b, 0.5f);
  // The message is checked as well as the type, so the exception is caught by hand; FAIL reports
  // an index that was let through.
  try {
    c[4] = 0;
    FAIL() << "no throw";
  } catch (const std::out_of_range& e) {
    EXPECT_STREQ(e.what(), "Invalid Color index(4)!");
  }
  Color32 c32(1, 2, 3, 4);
  EXPECT_EQ(c32[3], 4);
  EXPECT_THROW(c32[-1], std::out_of_range);
  EXPECT_EQ(Color(1, 0.5f, 0, 1).ToString(), "RGBA(1.000, 0.500, 0.000, 1.000)");
  EXPECT_EQ(c32.ToString(), "RGBA(1, 2, 3, 4)");
}

}  // namespace
