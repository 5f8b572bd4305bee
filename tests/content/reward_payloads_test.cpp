// The reward record's three payload lists: everything, or only what is flagged, in list order.
#include "content/rules/reward_totals.h"

#include <gtest/gtest.h>

namespace riposte {
namespace {

TEST(RewardPayloadsTest, OnlyFlaggedEntriesPassTheFilterAndAllPassWithout) {
  RewardRecord record;
  record.items = {{"sword", 1, nullptr, false}, {"shield", 2, nullptr, true}, {"axe", 3, nullptr, false}};
  record.currencies = {{false, "coins", 10}, {false, "gems", 2}};
  record.counters = {{true, "wins", 1}};
  ASSERT_EQ(record.FirstPayloads(true).size(), 1u);
  EXPECT_EQ(record.FirstPayloads(true)[0].itemId, "shield");
  ASSERT_EQ(record.FirstPayloads(false).size(), 3u);
  EXPECT_EQ(record.FirstPayloads(false)[2].itemId, "axe");
  // Every flag clear: nothing for the filter, everything without it.
  EXPECT_TRUE(record.SecondPayloads(true).empty());
  EXPECT_EQ(record.SecondPayloads(false).size(), 2u);
  EXPECT_EQ(record.ThirdPayloads(true).size(), 1u);
  EXPECT_EQ(record.GetExtra(), nullptr);
}

}  // namespace
}  // namespace riposte
