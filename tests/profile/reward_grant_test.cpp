// The server's reward grant: parsing its status, items and defaults, crediting once after the
// confirmation, and the save it asks for.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "content/items/shop_catalog.h"
#include "content/items/shop_item.h"
#include "profile/game_data.h"
#include "profile/inventory.h"
#include "profile/player_profile.h"
#include "profile/profile_hosts.h"
#include "profile/reward_grant.h"
#include "storage/stored_data.h"
#include "tests/support/engine_fixture.h"

namespace riposte {
namespace {

// Gives each test one known shop item and a profile with 10 coins and 5 gems, the balances that
// the expected numbers start from.
class RewardGrantTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    engine::testing::EngineTest::SetUp();
    auto blade = std::make_shared<ShopItem>();
    blade->Id = "blade";
    ShopCatalog::Instance().Add(blade);
    document_.load_string(R"(<User coins="10" gems="5"/>)");
    // first_child() is only a handle into document_, which is why the document is a member and not
    // a local.
    GameData::SetProfile(std::make_shared<PlayerProfile>(document_.first_child()));
    // Starting clean makes a later save request attributable to the grant.
    GameData::Profile()->MarkClean();
  }
  void TearDown() override {
    // A test's hook captures its local counter by reference, so it must not stay installed after
    // the test.
    ProfileHosts::Modify([&](ProfileHosts& hosts) { hosts.hubRefresh = nullptr; });
    engine::testing::EngineTest::TearDown();
  }
  pugi::xml_document document_;
};

// A grant becomes pending only with the status "granted" and a reward that has content. What
// counts is that a field is there: gems of "lots" still make it pending, with an amount of 0.
TEST_F(RewardGrantTest, ParseTakesOnlyGrantedRewardsWithUsableItems) {
  struct Case {
    const char* json;
    bool pending;
    int64_t gems, coins;
    std::size_t items;
  };
  // The text "7.9" is read as a number and cut to 7. Of the five listed items two remain.
  const Case cases[] = {
      {R"({"status":"granted","data":{"reward":{"gems":3,"coins":"7.9"}}})", true, 3, 7, 0},
      {R"({"status":"other","data":{"reward":{"gems":3}}})", false, 0, 0, 0},
      {R"({"data":{"reward":{"gems":3}}})", false, 0, 0, 0},
      {R"({"status":"granted","data":{"reward":{}}})", false, 0, 0, 0},
      {R"({"status":"granted","data":{"reward":{"items":[{"tag":"blade"},{"tag":""},
          {"tag":"blade","count":0},{"count":2},{"tag":"blade","count":"x"}]}}})", true, 0, 0, 2},
      {R"({"status":"granted","data":{"reward":{"gems":"lots"}}})", true, 0, 0, 0},
      {R"(not json at all [[[)", false, 0, 0, 0},
  };
  for (const Case& c : cases) {
    RewardGrant grant;
    grant.ParseText(c.json);
    EXPECT_EQ(grant.pending, c.pending) << c.json;
    EXPECT_EQ(grant.gems, c.gems) << c.json;
    EXPECT_EQ(grant.coins, c.coins) << c.json;
    EXPECT_EQ(grant.items.size(), c.items) << c.json;
  }
  RewardGrant grant;
  grant.ParseText(R"({"status":"granted","data":{"reward":{"items":[{"tag":"blade","equip":1,"grade":2}]}}})");
  ASSERT_EQ(grant.items.size(), 1u);
  EXPECT_EQ(grant.items[0].count, 1);  // the default count
  EXPECT_TRUE(grant.items[0].flag);
  EXPECT_EQ(grant.items[0].amount, 2);
}

// The test plays the server: Report hands over an answer function, which is then called with
// failing, refusing and confirming replies in turn.
TEST_F(RewardGrantTest, AConfirmedGrantCreditsOnceAndSaves) {
  RewardGrant grant;
  grant.ParseText(R"({"status":"granted","data":{"reward":{"gems":4,"coins":-20,"items":[{"tag":"blade","count":2}]}}})");
  RewardGrant::Answer answer;
  // Keeps the answer function beyond Report, so that it can be called several times.
  grant.reporter = [&](RewardGrant::Answer a) { answer = std::move(a); };
  int refreshes = 0;
  ProfileHosts::Modify([&](ProfileHosts& hosts) { hosts.hubRefresh = [&] { ++refreshes; }; });
  grant.Report();
  ASSERT_TRUE(answer);
  answer(false, R"({"status":"confirmed"})");  // a failed answer is ignored
  answer(true, R"({"status":"refused"})");
  // Neither the failed call nor the refused status has credited anything, and the grant can still
  // be confirmed.
  EXPECT_EQ(GameData::Profile()->GetGems(), 5);
  answer(true, R"({"status":"confirmed"})");
  PlayerProfile& profile = *GameData::Profile();
  // The 5 gems at the start plus 4 granted; 10 coins minus 20 would give -10 and stop at 0.
  EXPECT_EQ(profile.GetGems(), 9);
  EXPECT_EQ(profile.GetCoins(), 0);  // never below 0
  EXPECT_EQ(profile.GetInventory().FindItem("blade")->Count(), 2);
  EXPECT_FALSE(grant.pending);
  EXPECT_TRUE(grant.hasContent);
  EXPECT_EQ(refreshes, 1);
  EXPECT_EQ(profile.GetState(), StoredData::kSaveRequested);
  // A second confirmation credits nothing.
  answer(true, R"({"status":"confirmed"})");
  EXPECT_EQ(profile.GetGems(), 9);
  EXPECT_EQ(profile.GetInventory().FindItem("blade")->Count(), 2);
}

// The same grant read twice lists its items once: one grant of 2 gives 2.
TEST_F(RewardGrantTest, ASecondParseReplacesTheFirst) {
  RewardGrant grant;
  const char* text = R"({"status":"granted","data":{"reward":{"gems":1,"items":[{"tag":"blade","count":2}]}}})";
  grant.ParseText(text);
  // If parsing appended to the list, it would now hold two entries and the credit would be 4
  // blades.
  grant.ParseText(text);
  ASSERT_EQ(grant.items.size(), 1u);
  RewardGrant::Answer answer;
  grant.reporter = [&](RewardGrant::Answer a) { answer = std::move(a); };
  grant.Report();
  ASSERT_TRUE(answer);
  answer(true, R"({"status":"confirmed"})");
  EXPECT_EQ(GameData::Profile()->GetInventory().FindItem("blade")->Count(), 2);
}

// Items alone are enough to mark the grant as having content, even though both balances stay as
// they were.
TEST_F(RewardGrantTest, AGrantOfItemsOnlyHasContent) {
  RewardGrant grant;
  grant.ParseText(R"({"status":"granted","data":{"reward":{"items":[{"tag":"blade"}]}}})");
  // Credits directly, without the round trip through Report and an answer.
  grant.Apply();
  EXPECT_TRUE(grant.hasContent);
  EXPECT_EQ(GameData::Profile()->GetGems(), 5);
  grant.Report();  // clears the content mark; not pending, so nothing is sent
  EXPECT_FALSE(grant.hasContent);
}

}  // namespace
}  // namespace riposte
