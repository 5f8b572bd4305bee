/*
 * Checks which parts of a FighterTracker survive Reset: the named values are emptied and the
 * counters go to zero, while the fighter and move lists stay as they were.
 */
#include <gtest/gtest.h>

#include "fight/fighter/fighter_tracker.h"

namespace riposte {
namespace {

TEST(FighterTrackerTest, AResetClearsTheTableAndTheCountsAndKeepsEveryList) {
  FighterTracker tracker;
  // Each list gets its own size, so a reset that swapped or cleared lists would show up.
  for (std::size_t i = 0; i < std::size(tracker.fighterLists); ++i) tracker.fighterLists[i].resize(i + 1);
  for (std::size_t i = 0; i < std::size(tracker.moveLists); ++i) tracker.moveLists[i].resize(i + 2);
  tracker.values["hits"] = 3;
  for (auto& counter : tracker.counters) counter.count = 7;
  tracker.Reset();
  EXPECT_TRUE(tracker.values.empty());
  for (std::size_t i = 0; i < std::size(tracker.fighterLists); ++i) {
    EXPECT_EQ(tracker.fighterLists[i].size(), i + 1);
  }
  for (std::size_t i = 0; i < std::size(tracker.moveLists); ++i) {
    EXPECT_EQ(tracker.moveLists[i].size(), i + 2);
  }
  for (const auto& counter : tracker.counters) EXPECT_EQ(counter.count, 0);
}

}  // namespace
}  // namespace riposte
