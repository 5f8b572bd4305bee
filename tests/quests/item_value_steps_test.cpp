// The item and profile-value steps as the inventory and the saved profile show them: items given
// with a level part, taken down to nothing and equipped, the coin precision, a named timer, the
// tag colour, and the steps that finish before what they start.
#include "quests/internal/steps/item_value_steps.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/items/shop_catalog.h"
#include "content/items/shop_item.h"
#include "generic/profile_timers.h"
#include "profile/inventory.h"
#include "profile/item_record.h"
#include "tests/quests/step_kind_fixture.h"

namespace riposte {
namespace {

// Two products of one category, so that equipping one has another to displace. The catalog is
// shared between tests, which is why the products are added for each test and cleared after it.
class ItemValueStepsTest : public testing::StepKindTest {
 protected:
  void SetUp() override {
    StepKindTest::SetUp();
    sword = Add("sword", "weapon");
    axe = Add("axe", "weapon");
    // This gives the sword a record for level 3, which 'sword|3' needs to match. The axe gets
    // none, so a level part on it finds nothing.
    sword->AddLevel(ShopItemLevel(3, 0));
  }
  void TearDown() override {
    ShopCatalog::ResetForTests();
    StepKindTest::TearDown();
  }
  ShopItemPtr Add(const char* id, const char* category) {
    auto item = std::make_shared<ShopItem>();
    item->Id = id;
    item->Category = category;
    ShopCatalog::Instance().Add(item);
    return item;
  }
  // Null when the item was never given. An item taken down to nothing still has its record, with a
  // count of 0.
  ItemRecordPtr Owned(const char* id) { return GameData::FindInventoryItem(id); }

  ShopItemPtr sword;
  ShopItemPtr axe;
};

TEST_F(ItemValueStepsTest, ItemsComeWithTheLevelOfTheirLevelPart) {
  // The bar parts the product id from the level: 'sword|3' gives two of "sword" at level 3, and
  // without equip='1' they stay unequipped.
  Run("<giveItems id='sword|3' count='2'/>");
  ItemRecordPtr record = Owned("sword");
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(record->Count(), 2);
  EXPECT_EQ(record->Level(), 3);
  EXPECT_TRUE(record->IsUpgraded());
  EXPECT_FALSE(record->Equipped());
  EXPECT_EQ(hooks->inventoryRefreshes, 1);
  // A level part the product has no record for gives a plain item.
  Run("<giveItems id='axe|x' count='1'/>");
  EXPECT_EQ(Owned("axe")->Count(), 1);
  EXPECT_FALSE(Owned("axe")->IsUpgraded());
  EXPECT_EQ(finished, 2);
}

TEST_F(ItemValueStepsTest, ANegativeCountTakesDownToNothingAndUnequips) {
  Run("<giveItems id='sword' count='3' equip='1'/>");
  ASSERT_TRUE(Owned("sword")->Equipped());
  // Three owned less five would be -2; the count stops at 0 instead. The record stays in the
  // inventory, so it can still be read below, but it is no longer equipped.
  Run("<giveItems id='sword' count='-5'/>");
  EXPECT_EQ(Owned("sword")->Count(), 0);
  EXPECT_FALSE(Owned("sword")->Equipped());
  // Taking what is not owned changes nothing.
  Run("<giveItems id='axe' count='-2'/>");
  EXPECT_EQ(Owned("axe"), nullptr);
  EXPECT_EQ(finished, 3);
}

TEST_F(ItemValueStepsTest, EquipOnlyEquipsTheOwnedItemAndUnequipsTheOthersOfItsKind) {
  // The axe is equipped first, so the later equip of the sword has something to take off.
  Run("<giveItems id='axe' count='1' equip='1'/>");
  Run("<giveItems id='sword' count='1'/>");
  // Drops what the two gifts recorded, so the last check sees only the products shown by the
  // equip-only step.
  hooks->shownProducts.clear();
  // A count of 0 adds nothing: the sword stays at 1 and only the equip part takes effect.
  Run("<giveItems id='sword' count='0' equip='1'/>");
  EXPECT_EQ(Owned("sword")->Count(), 1);
  EXPECT_TRUE(Owned("sword")->Equipped());
  EXPECT_FALSE(Owned("axe")->Equipped());
  EXPECT_EQ(hooks->shownProducts, std::vector<std::string>{"sword"});
}

TEST_F(ItemValueStepsTest, AnUnknownProductLogsAndFinishes) {
  // The product is looked up without its level part too, and neither "shield|2" nor "shield" is in
  // the catalog, so the inventory stays empty and the chain still moves on.
  Run("<giveItems id='shield|2' count='1'/>");
  EXPECT_EQ(finished, 1);
  EXPECT_TRUE(profile().GetInventory().GetItems().empty());
}

TEST_F(ItemValueStepsTest, AFinerPrecisionRescalesTheCoinsAndShowsTheScreenAgain) {
  // The scale is set before the coins, so the 1000 is stored at scale 2. Going to precision 3
  // divides the reading by ten, for example from 1000 to 100, which is why ten times the new
  // amount must equal the old one.
  profile().SetCoinScale(2);
  profile().SetCoins(1000);
  const std::int64_t before = profile().GetCoins();
  hooks->currentScreen = 3;
  Run("<setProfileValue precision='3' format='coin_k'/>");
  EXPECT_EQ(profile().GetCoinScale(), 3);
  EXPECT_EQ(profile().GetCoins() * 10, before);
  EXPECT_EQ(hooks->reloads, 1);
  EXPECT_EQ(hooks->savesNow, 1);
  EXPECT_EQ(hooks->hubRefreshes, 1);
  // Run again on the kept screen with the precision already at 3, the step adds no reload and the
  // count stays at 1.
  hooks->currentScreen = SetProfileValueStep::kKeptScreen;
  Run("<setProfileValue precision='3'/>");
  EXPECT_EQ(hooks->reloads, 1);
}

TEST_F(ItemValueStepsTest, ANamedTimerIsRemovedAndAnUnknownNameChangesNothing) {
  // The other name is tried first, to show that a miss leaves this entry in place and still
  // finishes the step.
  profile().GetValueStore().AddNew("daily", kNow + 60);
  Run("<removeProfileEntry id='weekly'/>");
  EXPECT_NE(profile().GetValueStore().FindByName("daily"), nullptr);
  Run("<removeProfileEntry id='daily'/>");
  EXPECT_EQ(profile().GetValueStore().FindByName("daily"), nullptr);
  EXPECT_EQ(finished, 2);
}

TEST_F(ItemValueStepsTest, TheTagColourIsParsedOnceAndAnUnreadableOneIsClear) {
  auto* step = dynamic_cast<SetProfileColorStep*>(Load("<setProfileColor color='#FF000080'/>"));
  ASSERT_NE(step, nullptr);
  // The digits are red, green, blue, alpha: FF gives 1.0 and 80 is 128 of 255, about 0.502.
  EXPECT_FLOAT_EQ(step->Colour.r, 1.0f);
  EXPECT_NEAR(step->Colour.a, 128.0f / 255.0f, 1e-6);
  // The first step is started further down, so it has to outlive this second Load.
  auto* unreadable = dynamic_cast<SetProfileColorStep*>(Load("<setProfileColor color='not a colour'/>"));
  EXPECT_FLOAT_EQ(unreadable->Colour.r + unreadable->Colour.g + unreadable->Colour.b + unreadable->Colour.a, 0.0f);
  int changes = 0;
  // Only the address of this local is used, as the key under which the listener is added and later
  // removed.
  const int token = 0;
  PlayerProfile::TagColorChanged().Add(&token, [&](const engine::Color&) { ++changes; });
  step->Start(std::make_shared<StageVariables>());
  // The event is static and outlives the test, while the listener holds a reference to a local
  // counter, so it must be removed before the test returns.
  PlayerProfile::TagColorChanged().RemoveAll(&token);
  EXPECT_EQ(changes, 1);
}

TEST_F(ItemValueStepsTest, TheNoOpStepSkipsTheStartAndTheRestartComesAfterTheFinish) {
  ScriptedStep* noop = Load("<noOp inputLock='lock' sound='click'/>");
  int started = 0;
  noop->AddHandler(ScriptedStep::kStarted, StepChain::Callback(noop, [&](StepData) { ++started; }));
  noop->Start(std::make_shared<StageVariables>());
  EXPECT_EQ(started, 0);
  EXPECT_TRUE(hooks->sounds.empty());
  EXPECT_EQ(finished, 1);

  ScriptedStep* restart = Load("<saveAndRestart/>");
  // A value no real count here would reach: if the completed handler never ran, the check for 0
  // below would fail instead of passing by chance.
  std::size_t restartsAtFinish = 99;
  restart->AddHandler(ScriptedStep::kCompleted,
                      StepChain::Callback(restart, [&](StepData) { restartsAtFinish = hooks->restarts.size(); }));
  restart->Start(std::make_shared<StageVariables>());
  // Read inside the completed handler: no restart had been asked for when the step finished, and
  // exactly one was by the time Start returned.
  EXPECT_EQ(restartsAtFinish, 0u);
  EXPECT_EQ(hooks->restarts.size(), 1u);
  EXPECT_EQ(hooks->savesNow, 1);
}

TEST_F(ItemValueStepsTest, TheFeatureFlagAndAResourceThatIsNotThere) {
  hooks->currentScreen = ProfileFlagStep::kFlagScreen;
  Run("<profileFlag value='true'/>");
  EXPECT_TRUE(profile().GetFeatureFlag());
  EXPECT_EQ(hooks->panelRefreshes, 1);
  // The resource is not found, so the profile's name stays empty, yet the step finishes like any
  // other.
  Run("<setProfileResource resource='../outside'/>");
  EXPECT_EQ(profile().GetResourceName(), "");
  EXPECT_EQ(finished, 2);
}

}  // namespace
}  // namespace riposte
