/*
 * Checks the simple one-to-one case mappings over Latin, Greek and Cyrillic letters, and that the
 * case tests agree with them.
 */
#include <gtest/gtest.h>

#include "platform/engine/unicode.h"

namespace engine::unicode {
namespace {

TEST(UnicodeCaseTest, UpperAndLowerCaseArePairs) {
  // The distance between cases varies: 32 for A, 1 for 0x100, and 0xFF lies below its upper case
  // 0x178. Upper case is even at 0x14A but odd at 0x139, so parity alone cannot decide.
  const std::pair<char32_t, char32_t> pairs[] = {
      {U'A', U'a'}, {U'Z', U'z'}, {0xC4, 0xE4}, {0xDE, 0xFE}, {0x178, 0xFF}, {0x100, 0x101},
      {0x139, 0x13A}, {0x147, 0x148}, {0x14A, 0x14B}, {0x179, 0x17A}, {0x17D, 0x17E},
      {0x391, 0x3B1}, {0x3A3, 0x3C3}, {0x410, 0x430}, {0x42F, 0x44F}, {0x401, 0x451},
  };
  for (const auto& [upper, lower] : pairs) {
    EXPECT_EQ(ToUpper(lower), upper) << std::hex << static_cast<uint32_t>(lower);
    EXPECT_EQ(ToLower(upper), lower) << std::hex << static_cast<uint32_t>(upper);
    EXPECT_TRUE(IsUpper(upper) && !IsLower(upper)) << std::hex << static_cast<uint32_t>(upper);
    EXPECT_TRUE(IsLower(lower) && !IsUpper(lower)) << std::hex << static_cast<uint32_t>(lower);
  }
}

TEST(UnicodeCaseTest, CharactersWithoutAPairKeepTheirCase) {
  for (char32_t c : {U'1', U' ', char32_t{0xD7}, char32_t{0xF7}, char32_t{0xDF}, char32_t{0x138}, char32_t{0x4E00}}) {
    EXPECT_EQ(ToUpper(c), c) << std::hex << static_cast<uint32_t>(c);
    EXPECT_EQ(ToLower(c), c) << std::hex << static_cast<uint32_t>(c);
    EXPECT_FALSE(IsUpper(c) || IsLower(c)) << std::hex << static_cast<uint32_t>(c);
  }
  // These map one way only: 0x3A3 lowers to 0x3C3, never back to 0x3C2.
  EXPECT_EQ(ToUpper(0x131), U'I');    // dotless i
  EXPECT_EQ(ToUpper(0x3C2), 0x3A3u);  // final sigma
}

}  // namespace
}  // namespace engine::unicode
