/*
 * Checks a player profile built over an XML user element: what it reads from stored attributes,
 * how balances, level, energy and equipment change, and what it writes back. Each test hands its
 * XML to Make, which parses it into the fixture's document and installs the profile in GameData.
 * Results are then read twice, through the getters and as raw attributes of that same document.
 * Journal events and script slots sent out by the profile land in a recording service. Energy
 * rules, level tuning and the game clock are static state, so they must be set before the call
 * that depends on them.
 */
#include "profile/player_profile.h"

#include <gtest/gtest.h>

#include <climits>
#include <map>

#include <string>
#include <vector>

#include "content/rules/rule_state.h"
#include "fight/loadout/fighter_loadout.h"
#include "profile/game_data.h"
#include "profile/game_services.h"
#include "profile/profile_value_names.h"
#include "storage/stored_data.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/game_services_install.h"

namespace riposte {
namespace {

namespace v = profile_value_names;

// Keeps the journal events the profile writes.
class JournalServices : public GameServices {
 public:
  void AddJournalEvent(int kind, const std::vector<std::string>& values) override {
    events.push_back({kind, values});
  }
  struct Event {
    int kind;
    std::vector<std::string> values;
  };
  std::vector<Event> events;
  // Only the latest value of a slot is kept, unlike the events, which pile up in order until a
  // test clears them.
  void SetScriptSlot(const std::string& slot, const std::string& value) override { slots[slot] = value; }
  std::map<std::string, std::string> slots;
};

class PlayerProfileTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    engine::testing::EngineTest::SetUp();
    // The old limits are read before they are overwritten, so TearDown can give them back to
    // whatever test runs next in the process.
    saved_cap_ = RuleState::GetMaxEnergy();
    saved_interval_ = RuleState::GetEnergyRefillSeconds();
    RuleState::SetMaxEnergy(10);
    RuleState::SetEnergyRefillSeconds(60);
    PlayerProfile::GetTuning() = PlayerProfile::Tuning();
    PlayerProfile::GetTuning().levelThresholds = {100, 200, 300};
    journal_ = std::make_shared<JournalServices>();
    InstallTestGameServices(journal_);
  }
  void TearDown() override {
    RuleState::SetMaxEnergy(saved_cap_);
    RuleState::SetEnergyRefillSeconds(saved_interval_);
    PlayerProfile::GetTuning() = PlayerProfile::Tuning();
    InstallTestGameServices(nullptr);
    engine::testing::EngineTest::TearDown();
  }
  // Resetting the document frees the nodes the previous profile was built on, so a reference
  // returned by an earlier call must not be used after the next one.
  PlayerProfile& Make(const char* xml) {
    document_.reset();
    document_.load_string(xml);
    GameData::SetProfile(std::make_shared<PlayerProfile>(document_.first_child()));
    return *GameData::Profile();
  }
  // pugixml gives an empty string for a missing attribute, so this cannot tell an absent attribute
  // from an empty one.
  std::string Attr(const char* name) { return document_.first_child().attribute(name).value(); }

  int saved_cap_ = 0;
  int saved_interval_ = 0;
  std::shared_ptr<JournalServices> journal_;
  pugi::xml_document document_;
};

TEST_F(PlayerProfileTest, AnEmptyUserTakesTheDefaultsAndAsksForASave) {
  PlayerProfile& profile = Make("<User/>");
  EXPECT_EQ(profile.GetCoins(), 0);
  EXPECT_EQ(profile.GetGems(), 0);
  EXPECT_EQ(profile.GetExperience(), 0u);
  EXPECT_EQ(profile.GetEnergy(), 0);
  EXPECT_TRUE(profile.IsSettingsSwitch());
  EXPECT_TRUE(profile.IsPrefightHint());
  EXPECT_TRUE(profile.IsClanHint1());
  EXPECT_TRUE(profile.IsClanHint2());
  EXPECT_TRUE(profile.IsClanHint3());
  EXPECT_FALSE(profile.IsAlternateMode());
  EXPECT_FALSE(profile.IsPanelSwitch());
  EXPECT_TRUE(profile.GetSeasonView());
  // No setter has been called, so the request comes from building the profile and filling in what
  // the element lacked.
  EXPECT_EQ(profile.GetState(), StoredData::kSaveRequested);
  EXPECT_EQ(profile.GetSecondaryEntryKey().ToString(), v::kDefaultEntryKey);
  // The child lists the profile always keeps are there.
  for (const char* child : {v::kStore, v::kCounters, v::kShared, v::kMarks}) {
    EXPECT_TRUE(document_.first_child().child(child)) << child;
  }
}

TEST_F(PlayerProfileTest, StoredTextsReadAsTheirSwitchesAndImages) {
  struct Case {
    const char* xml;
    bool alternate;
    const char* image;
    engine::Color colour;
  };
  // The mode is matched with its exact case, so "Alternate" and "on" both read as off. An image
  // loses its extension and gains the icons folder unless it has it already, and a missing one
  // becomes the coin icon. Colours are red, green, blue, alpha in hex, so a last pair of 80 is 128
  // of 255; unreadable text gives transparent black.
  const std::vector<Case> cases = {
      {R"(<User mode="alternate" coinImage="gold.png" tagColor="#FF000080"/>)", true, "icons/gold",
       engine::Color(1, 0, 0, 128 / 255.0f)},
      {R"(<User mode="Alternate" coinImage="icons/gold" tagColor="0xFF0000FF"/>)", false, "icons/gold",
       engine::Color(1, 0, 0, 1)},
      {R"(<User mode="on" tagColor="not a colour"/>)", false, "icons/coin", engine::Color(0, 0, 0, 0)},
  };
  for (const Case& c : cases) {
    PlayerProfile& profile = Make(c.xml);
    EXPECT_EQ(profile.IsAlternateMode(), c.alternate) << c.xml;
    EXPECT_EQ(profile.GetCoinImage(), c.image) << c.xml;
    // The normalised image name must also be in the document, not just in the getter's answer.
    EXPECT_EQ(Attr(v::kCoinImage), c.image) << c.xml;
    EXPECT_FLOAT_EQ(profile.GetTagColor().r, c.colour.r) << c.xml;
    EXPECT_FLOAT_EQ(profile.GetTagColor().a, c.colour.a) << c.xml;
  }
}

TEST_F(PlayerProfileTest, CoinsAreStoredInTheSmallestUnitAndRoundUpWhenTheUnitGrows) {
  PlayerProfile& scaled = Make(R"(<User coinScale="2" coins="501"/>)");
  // Scale 2 means 100 units to a coin, so 501 units are 5.01 coins and read as 6. Setting 5 coins
  // writes 500.
  EXPECT_EQ(scaled.GetCoins(), 6);
  scaled.SetCoins(5);
  EXPECT_EQ(Attr(v::kCoins), "500");

  struct Case {
    std::int64_t coins;
    std::int64_t after;
  };
  for (const Case c : {Case{150, 2}, Case{200, 2}, Case{0, 0}, Case{1, 1}}) {
    PlayerProfile& profile = Make(R"(<User coinScale="1"/>)");
    profile.SetCoins(c.coins);
    profile.SetCoinScale(3);
    // The argument is the scale in use before the change. 150 coins at scale 1 are 1500 units; at
    // scale 3 a coin is 1000 units, so 1.5 rounds up to 2. A single coin is 10 units and still
    // reads as 1 instead of vanishing.
    profile.RescaleCoins(1);
    EXPECT_EQ(profile.GetCoins(), c.after) << c.coins;
  }
  // A smaller unit multiplies.
  PlayerProfile& finer = Make(R"(<User coinScale="1" coins="30"/>)");
  EXPECT_EQ(finer.GetCoins(), 3);
  finer.SetCoinScale(0);
  finer.RescaleCoins(1);
  EXPECT_EQ(finer.GetCoins(), 30);
}

TEST_F(PlayerProfileTest, GemChangesKeepThePaidPartAndJournalIncreases) {
  struct Case {
    const char* name;
    std::int64_t gems, paid, value;
    bool paidFlag;
    std::int64_t paidAfter;
    size_t journal;
  };
  // The first row goes from 100 to 250 with the paid flag, so the 150 gained are all paid. In the
  // third row only 50 gems remain of a balance with 80 paid, so the paid part falls to 50 and
  // nothing is free. In the last row 40 paid still fit into 50, so free gems are spent first.
  const std::vector<Case> cases = {
      {"bought gems raise the paid part", 100, 0, 250, true, 150, 1},
      {"won gems leave it", 100, 40, 180, false, 40, 1},
      {"spending below the paid part lowers it", 100, 80, 50, false, 50, 0},
      {"spending above it keeps it", 100, 40, 50, false, 40, 0},
  };
  for (const Case& c : cases) {
    PlayerProfile& profile = Make("<User/>");
    profile.SetGems(c.gems, PlayerProfile::kReasonNone);
    profile.SetPaidGems(c.paid);
    // Drops whatever the preparation above may have written, so the count below belongs to the one
    // change under test.
    journal_->events.clear();
    profile.SetGems(c.value, PlayerProfile::kReasonStore, c.paidFlag);
    EXPECT_EQ(profile.GetPaidGems(), c.paidAfter) << c.name;
    EXPECT_EQ(profile.GetFreeGems(), c.value - c.paidAfter) << c.name;
    ASSERT_EQ(journal_->events.size(), c.journal) << c.name;
    if (c.journal) {
      EXPECT_EQ(journal_->events[0].kind, 4) << c.name;
      // The journal carries the increase and not the new balance: "150" for the step from 100 to
      // 250.
      EXPECT_EQ(journal_->events[0].values[0], std::to_string(c.value - c.gems)) << c.name;
    }
  }
  // Reason 0 changes only the balance.
  PlayerProfile& profile = Make("<User/>");
  journal_->events.clear();
  profile.SetGems(70, PlayerProfile::kReasonNone, true);
  EXPECT_EQ(profile.GetPaidGems(), 0);
  EXPECT_TRUE(journal_->events.empty());
  EXPECT_EQ(Attr(v::kGems), "70");
  EXPECT_EQ(PlayerProfile::ReasonName(-1), PlayerProfile::ReasonName(15));
}

TEST_F(PlayerProfileTest, ExperienceRaisesLevelsUntilTheLast) {
  PlayerProfile::GetTuning().levelThresholds = {100, 200, 300, 400};
  PlayerProfile::GetTuning().experienceCarryLimit = 250;
  struct Case {
    const char* name;
    std::int32_t level;
    std::uint32_t experience;
    bool rose;
    std::int32_t levelAfter;
    std::uint32_t experienceAfter;
  };
  // The threshold of level n is entry n - 1. From level 1, 450 less 100 leaves 350, which the
  // carry limit cuts to 250; less 200 that gives level 3 with 50. Level 4 is the last with four
  // entries, and there the experience shown is fixed at the third threshold, 300, whatever was
  // set.
  const std::vector<Case> cases = {
      {"exactly the threshold", 1, 100, true, 2, 0},
      {"below it", 1, 99, false, 1, 99},
      {"two levels, the carry capped", 1, 450, true, 3, 50},
      {"overshooting the last level", 4, 5000, false, 4, 300},
      {"reaching the last level past its threshold", 3, 700, true, 4, 300},
      {"at the last level the previous threshold shows", 4, 10, false, 4, 300},
  };
  for (const Case& c : cases) {
    PlayerProfile& profile = Make(("<User level=\"" + std::to_string(c.level) + "\"/>").c_str());
    journal_->events.clear();
    EXPECT_EQ(profile.SetExperience(c.experience), c.rose) << c.name;
    EXPECT_EQ(profile.GetLevel(), c.levelAfter) << c.name;
    EXPECT_EQ(profile.GetExperience(), c.experienceAfter) << c.name;
    EXPECT_EQ(Attr(v::kLevel), std::to_string(c.levelAfter)) << c.name;
    // A level-up must be the latest event, and a change without one must not end on an event of
    // that kind.
    EXPECT_EQ(!journal_->events.empty() && journal_->events.back().kind == 5, c.rose) << c.name;
  }
  // Reaching the last level in one step past its threshold is a level-up too (its effects and
  // the progress sync follow it): from 3 with {10, 20, 30, 40}, 70 more reaches 4.
  PlayerProfile::GetTuning().levelThresholds = {10, 20, 30, 40};
  PlayerProfile::GetTuning().experienceCarryLimit = 1000;
  PlayerProfile& top = Make(R"(<User level="3"/>)");
  journal_->events.clear();
  EXPECT_TRUE(top.AddExperience(70));
  EXPECT_EQ(top.GetLevel(), 4);
  EXPECT_FALSE(journal_->events.empty());
  EXPECT_FALSE(top.AddExperience(70)) << "staying at the top is no level-up";
  PlayerProfile::GetTuning().levelThresholds = {100, 200, 300, 400};
  PlayerProfile::GetTuning().experienceCarryLimit = 250;

  // Lowered thresholds: the stored experience levels up on the next check.
  PlayerProfile& kept = Make(R"(<User level="1" experience="150"/>)");
  PlayerProfile::GetTuning().levelThresholds = {100, 200, 300, 400};
  // Loading alone does not raise the level; this call does. 150 less 100 leaves 50 at level 2,
  // which is short of 200, so the second call finds nothing to do and sets the slot back to 0.
  EXPECT_TRUE(kept.ReapplyExperience());
  EXPECT_EQ(kept.GetLevel(), 2);
  EXPECT_EQ(journal_->slots[PlayerProfile::kLevelUpSlot], "1");
  EXPECT_FALSE(kept.ReapplyExperience());
  EXPECT_EQ(journal_->slots[PlayerProfile::kLevelUpSlot], "0");

  PlayerProfile& profile = Make(R"(<User level="0"/>)");
  // No threshold belongs to level 0, and the answer is then the largest signed 32-bit number.
  EXPECT_EQ(profile.GetExperienceToNextLevel(), 2147483647);
  // The override is reported as it is, even though 7 lies beyond the four thresholds.
  profile.SetLevelOverride(true, 7);
  EXPECT_EQ(profile.GetLevel(), 7);

  // A negative amount takes nothing away and never wraps to a huge gain (it used to raise a
  // level-1 player to the top).
  for (const std::int32_t amount : {-1, -50, INT32_MIN}) {
    // A new capture for each amount, so each must log its own error. INT32_MIN matters most: added
    // to 50 as an unsigned number it gives 2147483698, whereas -1 would merely wrap round to 49.
    engine::LogCapture log;
    PlayerProfile& low = Make(R"(<User level="1" experience="50"/>)");
    EXPECT_FALSE(low.AddExperience(amount)) << amount;
    EXPECT_EQ(low.GetLevel(), 1) << amount;
    EXPECT_EQ(low.GetExperience(), 50u) << amount;
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "negative")) << amount;
  }
}

TEST_F(PlayerProfileTest, EnergyRegeneratesByWholeIntervalsAndStopsWhenFull) {
  PlayerProfile& profile = Make(R"(<User energy="4" energyTime="-1"/>)");
  // A clock of -1 is stopped. The first call starts it at the given time and adds nothing, with a
  // full interval still to wait.
  EXPECT_EQ(profile.RegenerateEnergy(1000), 4);
  EXPECT_EQ(profile.GetEnergyTime(), 1000);
  EXPECT_EQ(profile.GetNextEnergyTime(), 60);
  // 130 seconds hold two whole intervals of 60, so energy rises by 2 and the clock moves by 120
  // only. The remaining 10 seconds count towards the next point, which is why 50 are left.
  EXPECT_EQ(profile.RegenerateEnergy(1130), 6);
  EXPECT_EQ(profile.GetEnergyTime(), 1120);
  EXPECT_EQ(profile.GetNextEnergyTime(), 50);
  // A clock in the future restarts at now and adds nothing.
  profile.SetEnergyClock(5000);
  EXPECT_EQ(profile.RegenerateEnergy(2000), 6);
  EXPECT_EQ(profile.GetEnergyTime(), 2000);
  // Ten intervals would give 16, but energy stops at the cap of 10 and the clock is stopped again.
  EXPECT_EQ(profile.RegenerateEnergy(2000 + 60 * 10), 10);
  EXPECT_EQ(profile.GetEnergyTime(), -1);
  EXPECT_EQ(profile.GetNextEnergyTime(), -1);

  EXPECT_TRUE(profile.AddEnergy(0));
  // Spending more than there is gets refused as a whole; energy is not clamped to zero.
  EXPECT_FALSE(profile.AddEnergy(-11));
  EXPECT_EQ(profile.GetEnergy(), 10);
  EXPECT_TRUE(profile.AddEnergy(-10));
  EXPECT_EQ(profile.GetEnergy(), 0);

  // With an interval of zero there is nothing to divide the elapsed time by, so energy has to stay
  // as it was.
  RuleState::SetEnergyRefillSeconds(0);
  PlayerProfile& stuck = Make(R"(<User energy="1" energyTime="10"/>)");
  EXPECT_EQ(stuck.RegenerateEnergy(1000000), 1);
}

TEST_F(PlayerProfileTest, TheVisitStampMovesOnlyAfterFifteenMinutes) {
  PlayerProfile& profile = Make(R"(<User visitTime="1000"/>)");
  // 899 seconds after the stamp nothing moves; at exactly 900 it does, so the limit itself counts
  // as passed.
  GameData::SetClock(1899);
  profile.TouchVisitTime();
  EXPECT_EQ(profile.GetVisitTime(), 1000);
  GameData::SetClock(1900);
  profile.TouchVisitTime();
  EXPECT_EQ(profile.GetVisitTime(), 1900);
  EXPECT_EQ(Attr(v::kVisitTime), "1900");
}

TEST_F(PlayerProfileTest, DamagedBalancesReadAsZeroAndThePaidPartStaysWithinThem) {
  PlayerProfile& profile = Make(R"(<User coins="-5" gems="10" paidGems="40" paidCoins="-1"/>)");
  // A negative balance reads as zero, and a paid part of 40 is cut down to the 10 gems that exist,
  // which leaves no free gems.
  EXPECT_EQ(profile.GetCoins(), 0);
  EXPECT_EQ(profile.GetGems(), 10);
  EXPECT_EQ(profile.GetPaidGems(), 10);
  EXPECT_EQ(profile.GetPaidCoins(), 0);
  EXPECT_EQ(profile.GetFreeGems(), 0);
}

TEST_F(PlayerProfileTest, EquippingPutsTheItemInItsSlotAndWritesIt) {
  PlayerProfile& profile = Make(R"(<User><Items><Item id="blade" count="1"/></Items></User>)");
  auto blade = std::make_shared<ShopItem>();
  blade->Id = "blade";
  blade->Category = "weapon";
  ItemRecordPtr owned = profile.GetInventory().FindItem("blade");
  ASSERT_TRUE(owned);
  // The stored item carries just an id and a count. The test attaches the definition itself, and
  // its category decides both the loadout slot and the attribute that is written.
  owned->SetDefinition(blade);
  EXPECT_FALSE(profile.EquipItem(nullptr, true));
  ASSERT_TRUE(profile.EquipItem(owned, true));
  EXPECT_EQ(profile.GetLoadout()->GetSlotItem("weapon", ""), blade);
  EXPECT_EQ(Attr("weapon"), "blade");
  profile.UnequipSlot(*blade);
  EXPECT_EQ(profile.GetLoadout()->GetSlotItem("weapon", ""), nullptr);
  EXPECT_EQ(Attr("weapon"), "");
  // Clears earlier save requests, so the one seen below can only come from equipping nothing.
  profile.MarkClean();
  EXPECT_TRUE(profile.EquipItem(nullptr, false));
  EXPECT_EQ(profile.GetState(), StoredData::kSaveRequested);
}

}  // namespace
}  // namespace riposte
