/*
 * Checks that a raid notice added to the queue stays unfinished until its group is released, and
 * that a default loot summary tuning has its expected values.
 */
#include "rules/internal/clan_raid_notice.h"

#include <gtest/gtest.h>

#include <memory>

#include "content/config/loot_summary_tuning.h"

namespace riposte {
namespace {

TEST(ClanRaidNoticeTest, ARaidNoticeWaitsForItsGroupAndFinishesOncePerShow) {
  auto notice = std::make_shared<ClanRaidNotice>();
  EXPECT_EQ(notice->Group(), 2);
  EXPECT_EQ(notice->Order, 0);
  int finished = 0;
  notice->AddFinished(engine::Delegate<void(QueuedNotice&)>([&finished](QueuedNotice&) { ++finished; }));
  NoticeQueue queue;
  // Nothing has released group 2 yet, so adding alone must not fire the finished delegate.
  queue.Add(notice, true);
  EXPECT_EQ(finished, 0);
  queue.Release(2);
  EXPECT_EQ(finished, 1);

  const LootSummaryTuning tuning;
  EXPECT_EQ(tuning.valueAttribute, "value");
  EXPECT_TRUE(tuning.entries.empty());
}

}  // namespace
}  // namespace riposte
