// The once-a-second tick's end of item timers and jobs: the screen and fight gating, the due
// test, the upgrade and purchase paths, one list refresh per tick, and the pack shortcuts.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <pugixml.hpp>

#include "core/screens/screen_manager.h"
#include "foundation/event_hub.h"
#include "generic/profile_timers.h"
#include "profile/game_data.h"
#include "profile/game_services.h"
#include "profile/inventory.h"
#include "profile/item_process.h"
#include "profile/player_profile.h"
#include "profile/profile_hosts.h"
#include "storage/stored_data.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/game_services_fake.h"
#include "tests/support/item_job_host_fake.h"
#include "tests/support/game_services_install.h"

namespace riposte {
namespace {

using testing::ItemJobHostFake;
using testing::RecordingGameServices;

// Builds a profile over a bare User element, with fakes for the services, the job host and the
// purchase flow. Tests add items with chosen end times, run a tick or one expiry pass, and read
// what the fakes recorded. The fakes are installed in shared places, so TearDown takes them out
// again.
class ProfileTickTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // The hub's clock at a known second.
    EventHub::Instance()->OnServerTimeSeconds(1700000000);
    // The profile is built on a node of this document, so the document is a member and must
    // outlive the profile's use.
    document_.load_string("<User/>");
    GameData::SetProfile(std::make_shared<PlayerProfile>(document_.first_child()));
    profile_ = GameData::Profile().get();
    services_ = std::make_shared<RecordingGameServices>();
    InstallTestGameServices(services_);
    host_ = std::make_shared<ItemJobHostFake>();
    ProfileHosts::Modify([&](ProfileHosts& hosts) { hosts.itemJobs = host_; });
    GameData::PurchaseHooks hooks;
    // Records the product and price kind and leaves the owned item untouched, so any change to its
    // count or timer in a test comes from the code that called the hook.
    hooks.purchaseFlow = [this](const ShopItemPtr& product, const ItemRecordPtr& owned, int kind) {
      flows_.emplace_back(product ? product->Id : std::string(), kind);
      (void)owned;
      return 1;
    };
    ProfileHosts::Modify([&](ProfileHosts& hosts) { hosts.purchases = std::move(hooks); });
  }
  void TearDown() override {
    // The hook captures this fixture, so it must not stay installed once the fixture is gone.
    ProfileHosts::Modify([](ProfileHosts& hosts) { hosts.purchases = {}; });
    // One test turns this shared switch off; it is turned on here even if that test stops early.
    GameData::SetTimedItemsEnabled(true);
    ProfileHosts::Modify([&](ProfileHosts& hosts) { hosts.itemJobs = nullptr; });
    InstallTestGameServices(nullptr);
    EngineTest::TearDown();
  }
  // An owned item of the category whose timer ends at `end`.
  ItemRecordPtr Own(const char* id, const char* category, std::int64_t end, std::int32_t count = 1) {
    auto product = std::make_shared<ShopItem>();
    product->Id = id;
    product->Category = category;
    pugi::xml_node element = document_.first_child().append_child("Item");
    element.append_attribute("id").set_value(id);
    auto record = std::make_shared<ItemRecord>(element);
    // The definition gives the record its category, which decides between the purchase path and
    // the in-place upgrade when the timer ends.
    record->SetDefinition(product);
    record->SetCount(count);
    record->SetTimerEnd(end);
    return profile_->GetInventory().AddRecord(record, false);
  }
  // An owned item carrying a saved job that ends at `end`.
  std::shared_ptr<ItemProcess> OwnWithJob(const char* id, std::int64_t end) {
    // The job is written into the XML before the record is made, so it goes through the same
    // reading as a saved job. No definition is set for the item.
    pugi::xml_node element = document_.first_child().append_child("Item");
    element.append_attribute("id").set_value(id);
    pugi::xml_node job = element.append_child(ItemProcess::kElement);
    job.append_attribute("id").set_value("temper");
    job.append_attribute("timerEnd").set_value(std::to_string(end).c_str());
    auto record = profile_->GetInventory().AddRecord(std::make_shared<ItemRecord>(element), false);
    return record->GetProcess();
  }
  void ShowScreen(int screen) {
    ScreenManager::Instance().Show(screen, {}, nullptr, false);
    // Confirms that the change took effect at once; otherwise a case would be judged on the wrong
    // screen.
    ASSERT_EQ(ScreenManager::Instance().GetCurrentScreen(), screen);
  }

  pugi::xml_document document_;
  PlayerProfile* profile_ = nullptr;
  std::shared_ptr<RecordingGameServices> services_;
  std::shared_ptr<ItemJobHostFake> host_;
  std::vector<std::pair<std::string, int>> flows_;
};

TEST_F(ProfileTickTest, TimersAndJobsEndOffTheLoaderScreenAndInAFightOnlyOfKindZero) {
  struct Case {
    int screen;  // -1: no screen manager at all
    int setupKind;
    bool ends;
  };
  // Screen 0 and a missing screen manager block everything, whatever the kind. Screen 5 lets
  // timers end only with kind 0, so -1, 1 and 21 are all held back there. Screens 2 and 3 ignore
  // the kind.
  const Case cases[] = {
      {-1, 0, false}, {0, 0, false},  {0, -1, false}, {5, -1, false}, {5, 21, false},
      {5, 1, false},  {5, 0, true},   {2, -1, true},  {2, 21, true},  {3, -1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.screen) + " kind " + std::to_string(c.setupKind));
    // Drops the screen left by the previous case, so that a case with -1 really runs without a
    // manager.
    ScreenManager::ResetInstance();
    if (c.screen >= 0) ShowScreen(c.screen);
    services_->setupKind = c.setupKind;
    flows_.clear();
    host_->calls.clear();
    // The case's index comes from its address in the array, so the loop variable must stay a
    // reference. The third case, for instance, gets "box2", and no two cases share an id.
    const std::string id = "box" + std::to_string(&c - cases);
    // Due on this tick's second.
    const std::int64_t now = EventHub::Now();
    ASSERT_GT(now, 0);
    const ItemRecordPtr box = Own(id.c_str(), "box", now);
    const auto job = OwnWithJob(("job" + id).c_str(), now);
    ASSERT_TRUE(job);
    GameData::OnClockTick();
    EXPECT_EQ(box->TimerEnd() <= 0, c.ends);
    EXPECT_EQ(job->GetItem()->GetProcess() == nullptr, c.ends);
    EXPECT_EQ(flows_.size(), c.ends ? 1u : 0u);
    EXPECT_EQ(host_->calls.size(), c.ends ? 1u : 0u);
    // Leave nothing due for the next case.
    box->SetTimerEnd(0);
    job->GetItem()->SetProcess(nullptr);
  }
}

TEST_F(ProfileTickTest, WithTimedItemsOffOnlyTheClockMoves) {
  // Both the timer and the stored value are due now, so what stops them from ending on the first
  // tick is this switch alone.
  GameData::SetTimedItemsEnabled(false);
  ShowScreen(2);
  const std::int64_t now = EventHub::Now();
  const ItemRecordPtr box = Own("box", "box", now);
  profile_->GetValueStore().AddNew("gone", now);
  GameData::OnClockTick();
  EXPECT_EQ(GameData::GetClock(), now);
  EXPECT_EQ(box->TimerEnd(), now) << "the switch keeps item timers running";
  EXPECT_TRUE(profile_->GetValueStore().FindByName("gone")) << "the tick stops before the value store";
  EXPECT_TRUE(flows_.empty());
  GameData::SetTimedItemsEnabled(true);
  // The same second is ticked again: nothing was lost while the switch was off, and the overdue
  // timer and value end on the next allowed tick.
  GameData::OnClockTick();
  EXPECT_FALSE(profile_->GetValueStore().FindByName("gone"));
  EXPECT_LE(box->TimerEnd(), 0);
}

TEST_F(ProfileTickTest, ATimerEndsAtItsSecondAndNotBefore) {
  // The count starts at 0, so the 1 found after the expiry is the unit delivered by the end
  // handler.
  const ItemRecordPtr box = Own("box", "box", 100, 0);
  // One second early, nothing at all happens: no purchase flow, no refresh, and the end time stays
  // 100.
  GameData::ExpireItemTimers(99);
  EXPECT_EQ(box->TimerEnd(), 100);
  EXPECT_TRUE(flows_.empty());
  EXPECT_TRUE(services_->refreshes.empty());
  GameData::ExpireItemTimers(100);
  ASSERT_EQ(flows_.size(), 1u);
  EXPECT_EQ(flows_[0], std::make_pair(std::string("box"), GameData::kTimerEndPriceKind));
  // The end handler delivers the waiting unit and reports the expiry.
  EXPECT_EQ(box->Count(), 1);
  EXPECT_LE(box->TimerEnd(), 0);
  EXPECT_TRUE(services_->Fired(Inventory::kTriggerItemExpired));
  EXPECT_EQ(services_->slots["item"], "box");
}

TEST_F(ProfileTickTest, ItemsEndingTogetherAreAllHandledAndTheListRefreshesOnce) {
  // Of the five items, a, b and up are due at 50. The item ending at 51 is one second too late,
  // and an end time of 0 means that no timer runs.
  const ItemRecordPtr a = Own("a", "box", 50);
  const ItemRecordPtr b = Own("b", "box", 40, 3);
  const ItemRecordPtr later = Own("later", "box", 51);
  const ItemRecordPtr none = Own("none", "box", 0);
  const ItemRecordPtr up = Own("up", GameData::kUpgradeKind, 45);
  up->SetTargetLevel(4);
  std::vector<std::size_t> batches;
  profile_->GetInventory().ItemsExpired.Add(this, [&](const std::vector<ItemRecordPtr>& batch) {
    batches.push_back(batch.size());
  });
  GameData::ExpireItemTimers(50);
  // The upgrade goes in place without the purchase flow or the expiry report.
  const std::vector<std::pair<std::string, int>> expected = {{"a", 12}, {"b", 12}};
  EXPECT_EQ(flows_, expected);
  EXPECT_EQ(up->TimerEnd(), 0);
  // The stored target level of 4 is used up by the upgrade and goes back to -1.
  EXPECT_EQ(up->TargetLevel(), -1);
  EXPECT_EQ(later->TimerEnd(), 51);
  EXPECT_EQ(none->TimerEnd(), 0);
  // The event comes once with both items in one batch, not once per item; the upgrade is not among
  // them.
  EXPECT_EQ(batches, std::vector<std::size_t>{2});
  EXPECT_EQ(services_->refreshes.size(), 1u);
  // Each handled timer ended once: the next tick finds nothing due.
  flows_.clear();
  GameData::ExpireItemTimers(50);
  EXPECT_TRUE(flows_.empty());
  // A pass that ends nothing does not refresh the list, so the count stays at one.
  EXPECT_EQ(services_->refreshes.size(), 1u);
  // The handler writes to a local vector, so it is removed before that vector goes out of scope.
  profile_->GetInventory().ItemsExpired.RemoveAll(this);
}

TEST_F(ProfileTickTest, ADueJobRunsTheFinishFlowAndEndsOnceAsFinished) {
  const auto job = OwnWithJob("sword", 30);
  const auto waiting = OwnWithJob("axe", 31);
  ASSERT_TRUE(job && waiting);
  GameData::ExpireItemJobs(30);
  ASSERT_EQ(host_->calls.size(), 1u);
  EXPECT_EQ(host_->calls[0].what, "purchase");
  EXPECT_EQ(host_->calls[0].id, job->Id);
  EXPECT_EQ(host_->calls[0].number, GameData::kJobEndPriceKind);
  EXPECT_EQ(job->GetItem()->GetProcess(), nullptr);
  // The job due at 31 is still the same object on its item, so an early pass does not rebuild it
  // either.
  EXPECT_EQ(waiting->GetItem()->GetProcess(), waiting);
  // Taken by reference on purpose: the size is read again after the second pass, to show that the
  // job is not added twice.
  auto& completed = profile_->GetInventory().GetCompletedProcesses();
  ASSERT_EQ(completed.size(), 1u);
  EXPECT_EQ(completed[0], job);
  EXPECT_TRUE(services_->Fired(ItemProcess::kTriggerCompleted));
  EXPECT_EQ(services_->slots[Inventory::kProcessSlot], job->Id);
  host_->calls.clear();
  GameData::ExpireItemJobs(30);
  EXPECT_TRUE(host_->calls.empty());
  EXPECT_EQ(completed.size(), 1u);
}

TEST_F(ProfileTickTest, WithoutRulesATimerStillEndsAndNothingRunsWithoutAProfile) {
  ProfileHosts::Modify([](ProfileHosts& hosts) { hosts.purchases = {}; });
  const ItemRecordPtr box = Own("box", "box", 5, 2);
  GameData::ExpireItemTimers(5);
  EXPECT_LE(box->TimerEnd(), 0) << "a timer the handlers left as it was still ends";
  GameData::SetProfile(nullptr);
  GameData::ExpireItemTimers(100);
  GameData::ExpireItemJobs(100);
  // The single refresh comes from the pass at 5; the two passes without a profile return without
  // adding one.
  EXPECT_EQ(services_->refreshes.size(), 1u);
}

TEST_F(ProfileTickTest, PackRequestsGoToThePackShopAndFailWithoutOne) {
  // SetUp installs a purchase flow but no pack handler, so both requests have nothing to go to and
  // report false.
  EXPECT_FALSE(GameData::RequestPackPurchase("starter", "gems"));
  EXPECT_FALSE(GameData::RequestContentPackPurchase("arena", "tokens"));
  std::vector<std::pair<std::string, bool>> requests;
  GameData::PurchaseHooks hooks;
  hooks.requestPack = [&](const std::string& id, bool content) {
    requests.emplace_back(id, content);
    // Answers true for a plain pack and false for a content pack, so the results below show that
    // the handler's own answer is passed back.
    return !content;
  };
  ProfileHosts::Modify([&](ProfileHosts& hosts) { hosts.purchases = std::move(hooks); });
  EXPECT_TRUE(GameData::RequestPackPurchase("starter", "gems"));
  EXPECT_FALSE(GameData::RequestContentPackPurchase("arena", "tokens"));
  const std::vector<std::pair<std::string, bool>> expected = {{"starter", false}, {"arena", true}};
  EXPECT_EQ(requests, expected);
}

}  // namespace
}  // namespace riposte
