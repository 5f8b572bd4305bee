// The game state's item jobs bought and applied through the rules' item processes, as the
// start-up installs them.
#include "app/item_job_host.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "profile/game_data.h"
#include "profile/item_job_host.h"
#include "profile/item_process.h"
#include "profile/profile_hosts.h"
#include "tests/support/item_process_fixture.h"

namespace riposte {
namespace {

// The app's item job host goes in after the base SetUp and comes out before the base TearDown, so
// BuyItemJob and ApplyItemJob work through it for the length of one test and it does not stay
// installed for the next.
class ItemJobHostTest : public testing::ItemProcessProfileTest {
 protected:
  void SetUp() override {
    ItemProcessProfileTest::SetUp();
    ProfileHosts::Modify([](ProfileHosts& hosts) { hosts.itemJobs = app::MakeItemJobHost(); });
  }
  void TearDown() override {
    ProfileHosts::Modify([&](ProfileHosts& hosts) { hosts.itemJobs = nullptr; });
    ItemProcessProfileTest::TearDown();
  }
};

TEST_F(ItemJobHostTest, AnInstantJobIsBoughtPaidAndGivesItsPerk) {
  EXPECT_EQ(GameData::BuyItemJob(record_, "hone"), 1);
  EXPECT_EQ(record_->Perks().size(), 1u);
  // The price is 2 dust, so 3 left means the profile began with 5 and paid once.
  EXPECT_EQ(profile_->GetCounter("dust"), 3);
  EXPECT_EQ(Fired(ItemProcess::kTriggerStarted), 1);
}

TEST_F(ItemJobHostTest, ATimedJobIsAppliedOnceAndASecondStartIsNoSuccess) {
  GameData::SetClock(1000);
  const auto job = GameRules::CreateItemProcess(record_, "temper");
  ASSERT_TRUE(job);
  EXPECT_TRUE(GameData::ApplyItemJob(job));
  EXPECT_EQ(record_->GetProcess(), job);
  EXPECT_EQ(profile_->GetCounter("dust"), 4);
  // This is a new process of the same scheme, not the first object again. The record still holds
  // its job, so the start fails and the dust stays at 4 instead of being charged twice.
  EXPECT_FALSE(GameData::ApplyItemJob(GameRules::CreateItemProcess(record_, "temper")))
      << "the item already runs a job";
  EXPECT_EQ(profile_->GetCounter("dust"), 4);
}

TEST_F(ItemJobHostTest, RefusedAndUnknownJobsChangeNothing) {
  profile_->SetCounterByName("dust", 1);
  EXPECT_EQ(GameData::BuyItemJob(record_, "hone"), 0) << "hone asks for 2 dust";
  // Counted before the unknown job is tried, so this one refusal belongs to hone.
  EXPECT_EQ(Fired(GameRules::kTriggerProcessRefused), 1);
  EXPECT_EQ(GameData::BuyItemJob(record_, "polish"), 0) << "no scheme of that name";
  EXPECT_TRUE(record_->Perks().empty());
  EXPECT_EQ(profile_->GetCounter("dust"), 1);
}

}  // namespace
}  // namespace riposte
