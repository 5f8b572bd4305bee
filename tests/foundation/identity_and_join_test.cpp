/*
 * Checks three small helpers, one test apiece: the three-byte hash that starts a rolling hash, a
 * join that calls back once both halves are in, and a comparer that goes by address and not by
 * content. The tests share no state.
 */
#include "foundation/internal/callback_join.h"
#include "foundation/internal/lz_compressor.h"
#include "foundation/internal/reference_comparer.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace riposte {
namespace {

TEST(LzCompressor, InitialHashOfThreeBytes) {
  const std::vector<uint8_t> window = {0x61, 0x62, 0x63, 0xFF};
  // Worked through: 0x61, then 0x610 ^ 0x62 = 0x672, then 0x6720 ^ 0x63 = 0x6743, which the 0x7FF
  // mask cuts to 0x743.
  EXPECT_EQ(LzCompressor::InitialHash(window, 0), 0x743);
  // The rolling update from 0 reaches the same value.
  int32_t rolled = 0;
  for (size_t i = 1; i < 4; ++i) rolled = ((rolled << 4) ^ window[i]) & 0x7FF;
  EXPECT_EQ(LzCompressor::InitialHash(window, 1), rolled);
  // Three bytes are needed from the start position, and from 2 just two are left.
  EXPECT_THROW(LzCompressor::InitialHash(window, 2), std::out_of_range);
  EXPECT_THROW(LzCompressor::InitialHash(window, 9), std::out_of_range);
}

TEST(CallbackJoin, RunsOnTheSecondDeliveryInEitherOrder) {
  std::vector<std::pair<int, std::string>> calls;
  const auto record = [&](const int& first, const std::string& second) {
    calls.emplace_back(first, second);
  };
  CallbackJoin<int, std::string> first_then_second(record);
  first_then_second.OnFirst(1);
  EXPECT_TRUE(calls.empty());
  first_then_second.OnSecond("a");
  CallbackJoin<int, std::string> second_then_first(record);
  second_then_first.OnSecond("b");
  second_then_first.OnFirst(2);
  EXPECT_EQ(calls, (std::vector<std::pair<int, std::string>>{{1, "a"}, {2, "b"}}));
  // The extra parentheses keep the macro from splitting its arguments at the template's comma.
  EXPECT_THROW((CallbackJoin<int, int>(nullptr)), std::invalid_argument);
}

TEST(ReferenceComparer, IdentityNotValue) {
  const ReferenceComparer comparer;
  const std::string a = "x";
  const std::string b = "x";
  EXPECT_TRUE(comparer.Equals(&a, &a));
  EXPECT_FALSE(comparer.Equals(&a, &b));
  EXPECT_TRUE(comparer.Equals<std::string>(nullptr, nullptr));
  EXPECT_FALSE(comparer.Equals<std::string>(&a, nullptr));
  EXPECT_EQ(comparer.GetHashCode(&a), comparer.GetHashCode(&b));  // the object's own hash
  EXPECT_THROW(comparer.GetHashCode<std::string>(nullptr), std::invalid_argument);
}

}  // namespace
}  // namespace riposte
