/*
 * Checks GameData::RefundJobCost, which asks the installed game services for the selected job's
 * cost, adds it to the profile's counters, marks the profile for saving and refreshes the screens.
 * A fake service supplies the selection and logs the calls it receives. The profile starts clean
 * with 5 dust, so any change seen afterwards comes from the refund.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "profile/game_data.h"
#include "profile/game_services.h"
#include "profile/player_profile.h"
#include "profile/profile_settings.h"
#include "storage/stored_data.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/game_services_install.h"

namespace riposte {
namespace {

// The list screen's selection as the scripted step finds it.
class SelectionServices : public GameServices {
 public:
  // The query is counted before the selection is checked, so a refused request shows up too.
  // Without a selection, out is left untouched.
  bool GetSelectedJobCost(std::vector<CounterEntry>& out) override {
    ++asked;
    if (!selected) return false;
    out = cost;
    return true;
  }
  // Both refresh methods log into one list, which lets a test check their order and not just their
  // number.
  void RefreshHubSecondPanel() override { calls.push_back("hub panel"); }
  void RefreshAfterJobRefund() override {
    ++refreshes;
    calls.push_back("list screen");
  }
  bool selected = true;
  std::vector<std::string> calls;
  std::vector<CounterEntry> cost;
  int asked = 0;
  int refreshes = 0;
};

CounterDef Def(const char* name, int kind) {
  CounterDef def;
  def.name = name;
  def.kind = kind;
  return def;
}

class JobRefundTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    services_ = std::make_shared<SelectionServices>();
    InstallTestGameServices(services_);
    ASSERT_TRUE(user_.load_string("<User/>"));
    GameData::SetProfile(std::make_shared<PlayerProfile>(user_.first_child()));
    GameData::Profile()->SetCounter(Def("dust", 0), 5);
    // Setting up the counter may itself mark the profile dirty; clearing that here ties the later
    // dirty checks to the refund.
    GameData::Profile()->MarkClean();
  }
  void TearDown() override {
    InstallTestGameServices(nullptr);
    EngineTest::TearDown();
  }
  std::shared_ptr<SelectionServices> services_;
  pugi::xml_document user_;
};

TEST_F(JobRefundTest, TheSelectedJobsCostIsGivenBackAndSaved) {
  // Every counter of the list comes back, also one the panel switch would keep out of rewards.
  services_->cost = {CounterEntry(Def("dust", 0), 3), CounterEntry(Def("essence", 2), 2),
                     CounterEntry(Def("dust", 0), 1)};
  EXPECT_TRUE(GameData::RefundJobCost());
  // Repeated entries for one counter add up: 5 + 3 + 1 = 9. Essence had no entry before and starts
  // from 0.
  EXPECT_EQ(GameData::Profile()->GetCounter("dust"), 9);
  EXPECT_EQ(GameData::Profile()->GetCounter("essence"), 2);
  EXPECT_TRUE(GameData::Profile()->IsDirty());
  EXPECT_EQ(services_->refreshes, 1);
  EXPECT_TRUE(GameData::Profile()->GetOptions().GetInventoryFlag()) << "the scripted step's switch";
  EXPECT_STREQ(user_.first_child().attribute(ProfileSettings::kInventoryAttribute).value(), "true");
  EXPECT_EQ(services_->calls, (std::vector<std::string>{"hub panel", "list screen"}));
}

TEST_F(JobRefundTest, NothingChangesWithoutASelectionOrAProfile) {
  services_->selected = false;
  EXPECT_FALSE(GameData::RefundJobCost());
  EXPECT_EQ(GameData::Profile()->GetCounter("dust"), 5);
  EXPECT_FALSE(GameData::Profile()->IsDirty());
  EXPECT_EQ(services_->refreshes, 0);
  EXPECT_FALSE(GameData::Profile()->GetOptions().GetInventoryFlag());
  EXPECT_TRUE(services_->calls.empty());

  services_->selected = true;
  services_->cost = {CounterEntry(Def("dust", 0), 3)};
  // The selection is valid again, so the missing profile is the sole reason for the refusal. The
  // asked count stays at 1 from the first call.
  GameData::SetProfile(nullptr);
  EXPECT_FALSE(GameData::RefundJobCost());
  EXPECT_EQ(services_->asked, 1) << "no profile: the selection is not even asked";
  EXPECT_EQ(services_->refreshes, 0);
}

}  // namespace
}  // namespace riposte
