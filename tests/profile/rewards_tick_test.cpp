/*
 * Checks how GameData changes the current profile: balances, reward summaries, countdowns, the
 * tally after a fight, entries that wait for completion and the clock tick. The fixture sets
 * process-wide tuning, energy cap, counter definitions and services, and each test builds its
 * profile from a short XML text. Tests that expect a save start from a clean profile and read its
 * state afterwards. Countdowns depend on the clock held by GameData, which is set by hand or
 * follows the event hub once subscribed.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "content/config/counter_table.h"
#include "content/rules/rule_state.h"
#include "foundation/event_hub.h"
#include "fight/setup/fight_setup.h"
#include "generic/profile_timers.h"
#include "profile/game_data.h"
#include "profile/game_services.h"
#include "profile/map_node.h"
#include "profile/player_profile.h"
#include "storage/stored_data.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/game_services_install.h"

namespace riposte {
namespace {

// A catalogue of the ids it is given.
class CatalogueServices : public GameServices {
 public:
  // Builds a new item at each call and returns null for an id not listed, so a test decides
  // through ids which rewards can be resolved.
  ShopItemPtr FindShopItem(const std::string& id) override {
    for (const std::string& known : ids) {
      if (known == id) {
        auto item = std::make_shared<ShopItem>();
        item->Id = id;
        return item;
      }
    }
    return nullptr;
  }
  std::vector<std::string> ids;
};

// The tuning, cap and counter definitions set here are global, so everything SetUp changes is put
// back or cleared in TearDown.
class RewardsTickTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    engine::testing::EngineTest::SetUp();
    saved_cap_ = RuleState::GetMaxEnergy();
    RuleState::SetMaxEnergy(10);
    PlayerProfile::GetTuning() = PlayerProfile::Tuning();
    // Low thresholds let a single small reward reach the next level.
    PlayerProfile::GetTuning().levelThresholds = {100, 200, 300};
    services_ = std::make_shared<CatalogueServices>();
    InstallTestGameServices(services_);
    pugi::xml_document config;
    // Two counters that differ in kind: "plain" has none given, while "special" is of kind 1 and
    // is held back until the panel switch is on.
    config.load_string(R"(<c><d name="plain"/><d name="special" kind="1"/></c>)");
    CounterDefList::Instance().Load(config.first_child());
  }
  void TearDown() override {
    RuleState::SetMaxEnergy(saved_cap_);
    PlayerProfile::GetTuning() = PlayerProfile::Tuning();
    CounterDefList::Instance().Clear();
    InstallTestGameServices(nullptr);
    engine::testing::EngineTest::TearDown();
  }
  // Replaces the current profile and the document beneath it. A reference from an earlier call is
  // no longer valid after the next one.
  PlayerProfile& Make(const char* xml) {
    document_.reset();
    document_.load_string(xml);
    GameData::SetProfile(std::make_shared<PlayerProfile>(document_.first_child()));
    // Building the profile may leave it marked for saving; cleaning it lets a test see only its
    // own requests.
    GameData::Profile()->MarkClean();
    return *GameData::Profile();
  }
  int saved_cap_ = 0;
  std::shared_ptr<CatalogueServices> services_;
  pugi::xml_document document_;
};

// The rows run on one profile, and each starts from the balances the row before left. A refused
// change must leave both values untouched.
TEST_F(RewardsTickTest, BalanceShortcutsRefuseWhatWouldGoBelowZeroOrWrap) {
  PlayerProfile& profile = Make(R"(<User coins="10" gems="5"/>)");
  struct Case {
    const char* name;
    // A plain function pointer is enough, because the lambdas capture nothing and work on the
    // current profile.
    bool (*change)();
    bool accepted;
    std::int64_t coins, gems;
  };
  const std::vector<Case> cases = {
      {"all coins spent", [] { return GameData::AddCoins(-10); }, true, 0, 5},
      {"one coin more than there is", [] { return GameData::AddCoins(-1); }, false, 0, 5},
      {"a negative balance", [] { return GameData::SetCoins(-1); }, false, 0, 5},
      {"gems set to 0", [] { return GameData::SetGems(0, 6, false); }, true, 0, 0},
      {"gems set below 0", [] { return GameData::SetGems(-1, 6, false); }, false, 0, 0},
      {"the largest balance", [] { return GameData::SetCoins(INT64_MAX); }, true, INT64_MAX, 0},
      {"past the largest", [] { return GameData::AddCoins(1); }, false, INT64_MAX, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.change(), c.accepted) << c.name;
    EXPECT_EQ(profile.GetCoins(), c.coins) << c.name;
    EXPECT_EQ(profile.GetGems(), c.gems) << c.name;
  }
  EXPECT_TRUE(GameData::AddEnergy(0));
  // Energy differs from coins: too much is accepted and cut to the cap, so 50 more ends at 10 and
  // still returns true.
  EXPECT_TRUE(GameData::AddEnergy(50));
  EXPECT_EQ(profile.GetEnergy(), 10);
  // Without a profile the shortcuts refuse and do not fail.
  GameData::SetProfile(nullptr);
  EXPECT_FALSE(GameData::AddCoins(1));
  EXPECT_FALSE(GameData::ApplyReward(RewardSummary()));
}

TEST_F(RewardsTickTest, ARewardAppliesItsPartsInOrderAndAsksForOneSave) {
  PlayerProfile& profile = Make(R"(<User level="1" coins="3" gems="4"/>)");
  services_->ids = {"sword"};
  RewardSummary summary;
  summary.money = 20;
  summary.secondAmount = -5;
  // Reaches the first threshold of 100, which lifts the profile from level 1 to 2 and makes the
  // call return true.
  summary.intTotal = 100;
  summary.counters = {{false, "plain", 2}, {false, "special", 3}};
  summary.currencies = {{false, "tokens", 7}};
  // The unknown id in the middle must be skipped without ending the loop: the sword after it still
  // counts, which gives 1 + 1 = 2.
  summary.items = {{"sword", 1, nullptr, false}, {"unknown", 1, nullptr, false}, {"sword", 1, nullptr, false}};
  EXPECT_TRUE(GameData::ApplyRewardTotals(summary));
  EXPECT_EQ(profile.GetLevel(), 2);
  EXPECT_EQ(profile.GetCoins(), 23);
  // Negative amounts are not applied.
  EXPECT_EQ(profile.GetGems(), 4);
  EXPECT_EQ(profile.GetCounter("plain"), 2);
  // Counters of another kind wait for the panel switch.
  EXPECT_EQ(profile.GetCounter("special"), 0);
  EXPECT_EQ(profile.GetCounter("tokens"), 7);
  ItemRecordPtr sword = profile.GetInventory().FindItem("sword");
  ASSERT_TRUE(sword);
  EXPECT_EQ(sword->Count(), 2);
  EXPECT_EQ(profile.GetInventory().FindItem("unknown"), nullptr);
  EXPECT_EQ(profile.GetState(), StoredData::kSaveRequested);

  profile.SetPanelSwitch(true);
  RewardSummary nothing;
  nothing.counters = {{false, "special", 3}};
  // False because no level was raised, although the counter is credited.
  EXPECT_FALSE(GameData::ApplyReward(nothing));
  // It is 3 and not 6: the amount held back earlier was dropped and is not paid out later.
  EXPECT_EQ(profile.GetCounter("special"), 3);
}

TEST_F(RewardsTickTest, CountdownsNeverGoBelowZero) {
  PlayerProfile& profile = Make(R"(<User energy="10"/>)");
  GameData::SetClock(1000);
  // No deadline is set yet, which reads as 0.
  EXPECT_EQ(GameData::DeadlineCountdown(), 0);
  profile.SetDeadline(1030);
  EXPECT_EQ(GameData::DeadlineCountdown(), 30);
  // A deadline of 10 lies before the clock's 1000; the difference of -990 is shown as 0.
  profile.SetDeadline(10);
  EXPECT_EQ(GameData::DeadlineCountdown(), 0);
  // Energy is already at the cap of 10, so there is nothing to wait for.
  EXPECT_EQ(GameData::EnergyCountdown(), 0);
  // The cast picks the overload that returns a number; a bare nullptr would also fit the one that
  // takes a binding.
  EXPECT_EQ(GameData::ItemTimerCountdown(static_cast<const ItemRecord*>(nullptr)), 0);
  EXPECT_EQ(GameData::NamedTimeCountdown(static_cast<const std::string*>(nullptr)), 0);
  const std::string missing = "nothing";
  EXPECT_EQ(GameData::NamedTimeCountdown(&missing), 0);
  profile.GetValueStore().AddNew("bonus", 1045);
  const std::string bonus = "bonus";
  EXPECT_EQ(GameData::NamedTimeCountdown(&bonus), 45);
  GameData::SetClock(INT64_MIN);
  // The true difference does not fit into 64 bits, so it stops at the largest value and does not
  // wrap to a negative one.
  EXPECT_EQ(GameData::TimeLeft(INT64_MAX), INT64_MAX);
  GameData::SetClock(INT64_MAX);
  EXPECT_EQ(GameData::TimeLeft(INT64_MIN), 0);
}

TEST_F(RewardsTickTest, TheDeadlineAndTheTallyAfterAFight) {
  PlayerProfile& profile = Make("<User/>");
  PlayerProfile::GetTuning().deadlineDuration = 600;
  GameData::SetClock(1000);
  GameData::StartDeadline();
  // The clock's 1000 plus the duration of 600.
  EXPECT_EQ(profile.GetDeadline(), 1600);
  EXPECT_EQ(GameData::DeadlineCountdown(), 600);
  GameData::ClearDeadline();
  EXPECT_EQ(profile.GetDeadline(), 0);

  // Only records a set-up is linked to count the fight.
  ProgressRecordPtr linked = profile.AddChildRecord(TwoPartKey("g", "e", "a"));
  ProgressRecordPtr loose = profile.AddChildRecord(TwoPartKey("g", "e", "b"));
  FightSetup setup;
  linked->SetSetup(&setup);
  // Adding and linking the records may already ask for a save, so the state is cleaned right
  // before the call under test.
  profile.MarkClean();
  GameData::AfterFight();
  EXPECT_EQ(linked->GetTally(), 1);
  EXPECT_EQ(loose->GetTally(), 0);
  EXPECT_EQ(profile.GetState(), StoredData::kSaveRequested);
  // The set-up is a local and goes away before the profile, so the record must let go of its
  // pointer first.
  linked->SetSetup(nullptr);
}

TEST_F(RewardsTickTest, PendingEntriesCompleteOnceEachWhenFlushed) {
  PlayerProfile& profile = Make("<User/>");
  GameData::FlushPendingEntries();
  // Flushing an empty list must not cause a save.
  EXPECT_EQ(profile.GetState(), StoredData::kClean);

  auto node = std::make_shared<MapNode>("", "e1", "", "", "", 0, 0, 0.0f, 0.0f, "", "", "", "", "", "");
  const TwoPartKey key("g", "e1", "");
  node->SetProgress(profile.CreateEntryElement(key));
  GameData::AddPendingEntry(node);
  // The same node again and a null are both ignored, which is why the count stays 1 and the
  // entry's run count rises just once.
  GameData::AddPendingEntry(node);
  GameData::AddPendingEntry(nullptr);
  EXPECT_EQ(GameData::PendingEntryCount(), 1u);
  GameData::FlushPendingEntries();
  EXPECT_EQ(GameData::PendingEntryCount(), 0u);
  EXPECT_EQ(profile.FindEntry(key)->GetRunCount(), 1);
  EXPECT_EQ(profile.GetState(), StoredData::kSaveRequested);
}

// A tick subscription must neither double on a repeated call nor survive the game object, or one
// tick would be handled twice after a restart.
TEST_F(RewardsTickTest, AResetAndANewInstanceHearEachTickOnce) {
  Make(R"(<User energy="3" energyTime="-1"/>)");
  auto hub = EventHub::Instance();
  ASSERT_TRUE(hub);
  GameData::SubscribeClockTick();
  GameData::SubscribeClockTick();
  // The hub may have other listeners, so the checks compare with this number and not with a fixed
  // one.
  const std::size_t listeners = hub->ListenerCount(EventHub::kTickKey);
  GameData::Reset();
  EXPECT_FALSE(GameData::IsClockTickSubscribed());
  EXPECT_EQ(hub->ListenerCount(EventHub::kTickKey), listeners - 1);

  GameData::Instance();
  PlayerProfile& profile = Make(R"(<User energy="3" energyTime="-1"/>)");
  GameData::SubscribeClockTick();
  EXPECT_EQ(hub->ListenerCount(EventHub::kTickKey), listeners);
  // The first tick starts the regeneration clock at the hub's time.
  hub->Dispatch(EventHub::kTickKey);
  EXPECT_EQ(GameData::GetClock(), EventHub::Now());
  // The profile began with an energy time of -1, and the first tick replaces it with the current
  // time.
  EXPECT_EQ(profile.GetEnergyTime(), GameData::GetClock());
  GameData::UnsubscribeClockTick();
}

// Scripts that run while the profile loads set and read timers before the first tick: the
// clock is the hub's time from the subscription on, not the start of the epoch.
TEST_F(RewardsTickTest, TheClockIsCurrentFromTheSubscriptionOnBeforeAnyTick) {
  Make(R"(<User energy="3" energyTime="-1"/>)");
  ASSERT_TRUE(EventHub::Instance());
  // Puts the clock at a value the hub cannot have, so that only the subscription can make the two
  // equal.
  GameData::SetClock(0);
  GameData::SubscribeClockTick();
  EXPECT_GT(EventHub::Now(), 0);
  EXPECT_EQ(GameData::GetClock(), EventHub::Now());
  GameData::UnsubscribeClockTick();
}

}  // namespace
}  // namespace riposte
