/*
 * Checks how a drawn prize becomes a credited, announced and journalled reward. Each prize test
 * loads a reward table from XML, lets BuildReward reduce it to a summary, and passes that to
 * ClaimPrize, which pays into the profile held by GameData. What the steps send to the script side
 * ends up in a recording fake, so slots, triggers and journal lines can be compared afterwards.
 * Both the fake and the profile are process-wide, so the fixture has to install them before a test
 * body runs.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "content/items/shop_catalog.h"
#include "content/rules/reward_bundle.h"
#include "content/rules/rule_state.h"
#include "profile/game_data.h"
#include "profile/game_services.h"
#include "profile/player_profile.h"
#include "profile/prize_draw.h"
#include "storage/stored_data.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/rule_hooks_fake.h"
#include "tests/support/game_services_install.h"

namespace riposte {
namespace {

class PrizeScripts : public GameServices {
 public:
  // The answer comes from a field a test can change. With the default of true, the claim test sees
  // exactly one RunPendingScripts call after the trigger.
  bool FireTrigger(int kind) override {
    fired.push_back(kind);
    return queues;
  }
  void RunPendingScripts() override { ++runs; }
  void SetScriptSlot(const std::string& slot, const std::string& value) override { slots[slot] = value; }
  void AddJournalEvent(int kind, const std::vector<std::string>& values) override {
    journal.emplace_back(kind, values);
  }
  std::vector<std::pair<int, std::vector<std::string>>> journal;
  std::vector<int> fired;
  std::map<std::string, std::string> slots;
  bool queues = true;
  int runs = 0;
};

class PrizeDrawTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    scripts_ = std::make_shared<PrizeScripts>();
    InstallTestGameServices(scripts_);
    // These 100 coins are the base of the credit checks: 100 + 50 = 150 in one test, 100 + 5 = 105
    // in the other.
    ASSERT_TRUE(user_.load_string("<User level='2' coins='100'/>"));
    GameData::SetProfile(std::make_shared<PlayerProfile>(user_.first_child()));
  }
  void TearDown() override {
    InstallTestGameServices(nullptr);
    EngineTest::TearDown();
  }
  // The XML is parsed into a fixture member, so its nodes outlive this call. A second call in the
  // same test replaces that tree.
  RewardTable Prize(const char* xml) {
    EXPECT_TRUE(prize_.load_string(xml));
    RewardTable table;
    table.Load(prize_.first_child(), 0, 0);
    return table;
  }

  std::shared_ptr<PrizeScripts> scripts_;
  pugi::xml_document user_;
  pugi::xml_document prize_;
};

TEST_F(PrizeDrawTest, ThePrizeAtThePlayersLevelIsCreditedAndItsItemAnnounced) {
  RewardTable prize = Prize(
      "<t><money amount='40'/><currency id='stars' amount='3'/><currency id='unknown' amount='9'/><item id='sword'/>"
      "<level min='2' max='3'><money amount='10'/></level><level min='4'><money amount='999'/></level></t>");
  testing::ScopedRuleHooks hooks;
  hooks->level = 2;
  hooks->catalogue = {"sword"};
  RuleState::CurrencyNames() = {"stars"};
  // Level 2 lies within min 2 and max 3, so money is 40 + 10 = 50, while the 999 waits for level
  // 4. Only "stars" was registered as a currency, so "unknown" is missing from the summary.
  RewardSummary summary = PrizeDrawSteps::BuildReward(prize);
  EXPECT_EQ(summary.money, 50) << "the base and the variant of level 2 only";
  ASSERT_EQ(summary.currencies.size(), 1u);
  EXPECT_EQ(summary.currencies[0].amount, 3);
  ASSERT_EQ(summary.items.size(), 1u);

  EXPECT_EQ(PrizeDrawSteps::ClaimPrize(summary), "sword@2") << "the item's variant for the level";
  EXPECT_EQ(GameData::Profile()->GetCoins(), 150);
  EXPECT_EQ(scripts_->slots[PrizeDrawSteps::kPrizeItemSlot], "sword@2");
  EXPECT_EQ(scripts_->fired, std::vector<int>{PrizeDrawSteps::kTriggerPrizeItem});
  EXPECT_EQ(scripts_->runs, 1);
}

TEST_F(PrizeDrawTest, APrizeWithoutItemsFiresNothingAndNoProfileCreditsNothing) {
  RewardTable prize = Prize("<t><money amount='5'/></t>");
  RewardSummary summary = PrizeDrawSteps::BuildReward(prize);
  EXPECT_EQ(PrizeDrawSteps::ClaimPrize(summary), "");
  EXPECT_EQ(GameData::Profile()->GetCoins(), 105);
  EXPECT_TRUE(scripts_->fired.empty());

  // The second half needs the summary built above, which still holds 5 money. That shows
  // ClaimPrize itself copes without a profile, and not merely that an empty summary pays nothing.
  GameData::SetProfile(nullptr);
  EXPECT_EQ(PrizeDrawSteps::BuildReward(prize).money, 0);
  RewardSummary orphan = summary;
  EXPECT_EQ(PrizeDrawSteps::ClaimPrize(orphan), "");
  EXPECT_TRUE(scripts_->fired.empty());
}

TEST_F(PrizeDrawTest, AClaimIsJournalledWithTheSetItsProductBelongsTo) {
  // Reloading the document destroys the nodes behind the profile made in SetUp, so a new profile
  // is installed right after it.
  ASSERT_TRUE(user_.load_string(
      "<User level='2' spentCounter='12'><Items><i id='helm'/><i id='shield'/>"
      "<i id='draw_ticket' count='4'/></Items></User>"));
  GameData::SetProfile(std::make_shared<PlayerProfile>(user_.first_child()));
  // The counter name is derived from the same title that JournalClaim receives below; a different
  // title would lose the "draws=7" line.
  GameData::Profile()->SetNamedInt(PrizeDrawSteps::DrawCounterName("wheel:Daily wheel"), 7);
  // The player holds helm and shield but not boots, hence "owned=2": the claimed product is not
  // counted before the player has it.
  ShopCatalog::Instance().GetItemSets().Add(
      ItemSet("guardian", {{"helm", nullptr}, {"shield", nullptr}, {"boots", nullptr}}));

  PrizeDrawSteps::JournalClaim("wheel:Daily wheel", "boots");
  ASSERT_EQ(scripts_->journal.size(), 1u);
  EXPECT_EQ(scripts_->journal[0].first, PrizeDrawSteps::kJournalKind);
  EXPECT_EQ(scripts_->journal[0].second,
            (std::vector<std::string>{"set=guardian", "product=boots", "owned=2", "draws=7", "tickets=4",
                                      "spent=12"}));

  PrizeDrawSteps::JournalClaim("wheel", "sword");
  EXPECT_EQ(scripts_->journal.size(), 1u) << "no set holds the product";
}

// The title is cut at the first colon, then "Draws" is appended. "wheel:Daily: wheel" gives
// "wheelDraws", a title without a colon is used whole, and an empty title leaves just "Draws".
TEST(PrizeDrawNamesTest, TheDrawCounterIsNamedAfterTheTitleUpToTheSeparator) {
  EXPECT_EQ(PrizeDrawSteps::DrawCounterName("wheel:Daily: wheel"), "wheelDraws");
  EXPECT_EQ(PrizeDrawSteps::DrawCounterName("wheel"), "wheelDraws");
  EXPECT_EQ(PrizeDrawSteps::DrawCounterName(":x"), "Draws");
}

}  // namespace
}  // namespace riposte
