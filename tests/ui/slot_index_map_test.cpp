/*
 * Checks the mapping between index and display slot both ways: the slot is index + 1 up to index
 * 5, then 6 gives 8 and 7 stays 7.
 */
#include "ui/internal/slot_index_map.h"

#include <gtest/gtest.h>

namespace riposte {
namespace {

TEST(SlotIndexMapTest, TheLastTwoSlotsSwapAndOtherValuesFallOutside) {
  const struct {
    int index, slot;
  } pairs[] = {{0, 1}, {1, 2}, {2, 3}, {3, 4}, {4, 5}, {5, 6}, {6, 8}, {7, 7}};
  for (const auto& p : pairs) {
    EXPECT_EQ(SlotIndexMap::ToDisplaySlot(p.index), p.slot) << p.index;
    EXPECT_EQ(SlotIndexMap::FromDisplaySlot(p.slot), p.index) << p.slot;
  }
  // 0 is not a slot and 8 is not an index, so neither answer can pass for a valid one.
  for (int outside : {-1, 8, 100}) EXPECT_EQ(SlotIndexMap::ToDisplaySlot(outside), 0) << outside;
  for (int outside : {0, 9, -5}) EXPECT_EQ(SlotIndexMap::FromDisplaySlot(outside), 8) << outside;
}

}  // namespace
}  // namespace riposte
