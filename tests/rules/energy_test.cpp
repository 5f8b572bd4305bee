/*
 * Checks spending and refilling energy through the game rules, against a cap of 10 set for each
 * test. The fixture builds the profile on an XML node it owns, so a test can read a change both
 * from the profile and from the tree. Teardown puts back the cap and clears the shared game data.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

#include <pugixml.hpp>

#include "profile/game_data.h"
#include "profile/player_profile.h"
#include "storage/stored_data.h"
#include "rules/game_rules.h"

namespace riposte {
namespace {

class EnergyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_cap_ = RuleState::GetMaxEnergy();
    RuleState::SetMaxEnergy(10);
  }
  void TearDown() override {
    RuleState::SetMaxEnergy(saved_cap_);
    GameData::Reset();
    SaveScheduler::ResetForTests();
  }
  PlayerProfile& MakeProfile(int64_t energy) {
    // Starts from an empty document, so that child("User") finds the node of the current case and
    // not one left by an earlier case.
    doc_.reset();
    pugi::xml_node user = doc_.append_child("User");
    user.append_attribute("id").set_value("p1");
    user.append_attribute("energy").set_value(static_cast<long long>(energy));
    GameData::SetProfile(std::make_shared<PlayerProfile>(user));
    return *GameData::Profile();
  }
  int saved_cap_ = 0;
  pugi::xml_document doc_;
};

TEST_F(EnergyTest, SpendingNeverGoesBelowZeroOrAboveTheCap) {
  struct Case {
    const char* name;
    int64_t energy, amount;
    bool spent;
    int64_t after;
  };
  // The two extremes guard the arithmetic: 0 minus the lowest int64_t does not fit the type, so a
  // cost has to be judged before it is subtracted.
  const std::vector<Case> cases = {
      {"spends down to exactly zero", 5, 5, true, 0},
      {"not covered: refused, nothing taken", 2, 3, false, 2},
      {"nothing left", 0, 1, false, 0},
      // A negative spend would fill the energy for nothing: refused, nothing changes.
      {"a negative cost is refused", 8, -4, false, 8},
      {"the lowest cost is refused", 0, std::numeric_limits<int64_t>::min(), false, 0},
      {"the highest cost is refused", 3, std::numeric_limits<int64_t>::max(), false, 3},
  };
  for (const auto& c : cases) {
    PlayerProfile& profile = MakeProfile(c.energy);
    EXPECT_EQ(GameRules::SpendEnergy(c.amount), c.spent) << c.name;
    EXPECT_EQ(profile.GetEnergy(), c.after) << c.name;
    // The value reaches the save tree.
    EXPECT_EQ(doc_.child("User").attribute("energy").as_llong(), c.after) << c.name;
  }
}

TEST_F(EnergyTest, RefillFillsToTheCapAndAsksForASave) {
  PlayerProfile& profile = MakeProfile(3);
  // Cleared first, so that the dirty flag seen below can only come from the refill.
  profile.MarkClean();
  GameRules::RefillEnergy();
  EXPECT_EQ(profile.GetEnergy(), 10);
  EXPECT_TRUE(profile.IsDirty());
}

TEST_F(EnergyTest, NoProfileSpendsNothing) {
  EXPECT_FALSE(GameRules::SpendEnergy(1));
  GameRules::RefillEnergy();
}

}  // namespace
}  // namespace riposte
