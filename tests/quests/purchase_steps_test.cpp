// The purchase steps as the shop, the profile and the recording session show them: offers put
// on and taken off, a pack bought through the pack shop, a gift answered, refused, doubled or
// never answered.
#include "quests/steps/purchase_steps.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/items/shop_catalog.h"
#include "content/items/shop_item.h"
#include "quests/quest_hosts.h"
#include "rules/pack_shop.h"
#include "tests/quests/step_kind_fixture.h"
#include "tests/support/pack_shop_fake.h"

namespace riposte {
namespace {

// Each chain writes its own word into one variable, so a test can tell from that variable which
// chain ran.
constexpr const char* kBranches =
    "<yes><setVariable name='branch' value='yes'/></yes><no><setVariable name='branch' value='no'/></no>";

// Every test starts with a catalogue product priced at 200 gems, a pack priced at 10 and a profile
// holding 100 gems. The expected prices and balances below are worked out from these numbers.
class PurchaseStepsTest : public testing::StepKindTest {
 protected:
  void SetUp() override {
    StepKindTest::SetUp();
    product = std::make_shared<ShopItem>();
    product->Id = "bundle";
    product->Title = "bundle_title";
    product->GemPrice = 200;
    ShopCatalog::Instance().Add(product);
    pack = std::make_shared<testing::FakePackHost>();
    PackShop::Instance().SetHost(pack);
    pack->packs["gems_pack"] = PackEntry{"gems_pack", 10, {}, false, ""};
    profile().SetGems(100, 0);
  }
  // Gives the word left by the last chain that ran, or an empty text when none has. The variable
  // lives in the profile, so it stays set from one Run to the next within a test.
  std::string Branch() {
    ScriptVariablePtr variable = profile().GetVariable(std::string(PlayerProfile::kVariablePrefix) + "branch", 0);
    return variable ? variable->GetValue() : "";
  }
  // Builds a successful server answer whose loot carries the given gems. The container name
  // matters because the recorded rewards are listed as name and gems, such as gems_pack:0.
  static PackAnswer Bought(std::int32_t gems) {
    PackAnswer answer;
    answer.ok = true;
    answer.response = std::make_shared<protocol::BuyPackResponse>();
    auto loot = std::make_shared<protocol::Loot>();
    loot->set_gems(gems);
    loot->set_loot_container_name("gems_pack");
    answer.response->set_loot(loot);
    return answer;
  }

  ShopItemPtr product;
  std::shared_ptr<testing::FakePackHost> pack;
};

TEST_F(PurchaseStepsTest, AnOfferTakesTheDiscountedPriceAndExpiresOnlyWithADuration) {
  Run("<setShopOffer product='bundle' enabled='1' discount='25' offerAmount='3' offerFlag='1'/>");
  ASSERT_NE(product->ScriptSale, nullptr);
  // 200 gems less 25 percent is 150.
  EXPECT_EQ(product->ScriptSale->PriceText, "150");
  EXPECT_EQ(product->ScriptSale->DiscountText, "25");
  EXPECT_EQ(product->ScriptSale->Label, "bundle_title");
  EXPECT_EQ(product->ScriptSale->Amount, 3);
  // Without a duration the offer has no end: Timed is false and EndTime stays 0, and it must still
  // count as in force.
  EXPECT_FALSE(product->ScriptSale->Timed);
  EXPECT_EQ(product->ScriptSale->EndTime, 0);
  EXPECT_TRUE(ShopItem::IsSaleInForce(product->ScriptSale.get(), 0));

  // A second offer is refused while the first stands; `enabled` absent takes it off.
  const SaleOfferPtr first = product->ScriptSale;
  // Comparing the pointers shows that the standing offer was neither replaced nor rebuilt with the
  // new discount.
  Run("<setShopOffer product='bundle' enabled='1' discount='50' duration='60'/>");
  EXPECT_EQ(product->ScriptSale, first);
  Run("<setShopOffer product='bundle'/>");
  EXPECT_EQ(product->ScriptSale, nullptr);

  // The price text may be a formula, and its result is used in place of a discounted price: 100 +
  // 50 gives 150. The duration is in seconds and counts from the local time.
  Run("<setShopOffer product='bundle' enabled='1' priceText='?add[100,50]' duration='3600'/>");
  ASSERT_NE(product->ScriptSale, nullptr);
  EXPECT_EQ(product->ScriptSale->PriceText, "150");
  EXPECT_TRUE(product->ScriptSale->Timed);
  EXPECT_EQ(product->ScriptSale->EndTime, ShopItem::LocalNow() + 3600);
  // All four steps count as finished, the refused offer included, so a refusal does not hold up
  // the chain.
  EXPECT_EQ(finished, 4);
}

// The part after the bar picks a key in the product's LevelSales table, here 2. Enabling an offer
// for a key that is not there adds no entry, and the step without `enabled` erases the entry that
// is.
TEST_F(PurchaseStepsTest, AVariantOfferNeedsItsTableEntryAndAnUnknownProductChangesNothing) {
  Run("<setShopOffer product='bundle|2' enabled='1' discount='10'/>");
  EXPECT_TRUE(product->LevelSales->empty());
  Run("<setShopOffer product='nothing' enabled='1'/>");
  EXPECT_EQ(product->ScriptSale, nullptr);
  (*product->LevelSales)[2] = std::make_shared<SaleOffer>();
  Run("<setShopOffer product='bundle|2'/>");
  EXPECT_TRUE(product->LevelSales->empty());
  EXPECT_EQ(finished, 3);
}

TEST_F(PurchaseStepsTest, TheInventoryScreenRefreshesItsProductAndHidesARemovedOffersMarker) {
  hooks->inventoryScreen = std::make_shared<testing::FakeInventoryScreen>();
  hooks->inventoryScreen->shown = "bundle";
  Run("<setShopOffer product='bundle' enabled='1'/>");
  EXPECT_EQ(hooks->inventoryScreen->refreshes, 1);
  EXPECT_TRUE(hooks->inventoryScreen->hiddenMarkers.empty());
  // With another product on show, removing the offer must not refresh the screen again, so the
  // count stays at 1, but the marker of the bundle is still hidden.
  hooks->inventoryScreen->shown = "other";
  hooks->inventoryScreen->hasViews = false;
  Run("<setShopOffer product='bundle'/>");
  EXPECT_EQ(hooks->inventoryScreen->refreshes, 1);
  EXPECT_EQ(hooks->inventoryScreen->hiddenMarkers, std::vector<std::string>{"bundle"});
  EXPECT_EQ(finished, 2);
}

TEST_F(PurchaseStepsTest, ABoughtPackAppliesItsLootAndRunsTheYesChainOnce) {
  Run(std::string("<buyPack itemId='gems_pack' showReward='false'>") + kBranches + "</buyPack>");
  ASSERT_EQ(pack->requests.size(), 1u);
  // The request is out but the step is still waiting. It needs the answer and then the closing of
  // the dialog before the chain runs.
  EXPECT_EQ(finished, 0);
  pack->Answer(0, Bought(5));
  pack->CloseDialog();
  EXPECT_EQ(Branch(), "yes");
  EXPECT_EQ(finished, 1);
  EXPECT_EQ(pack->grantRequests, 1);  // the loot's gems come through the grants
  EXPECT_TRUE(hooks->rewards.empty());
}

// The first pack has no chains to run and still finishes once. As showReward is left out, its
// reward is shown, unlike in the test above where it is false.
TEST_F(PurchaseStepsTest, APackWithoutBranchesFinishesAtItsAnswerAndARefusalRunsTheNoChain) {
  ScriptedStep* step = Run("<buyPack itemId='gems_pack'/>");
  pack->Answer(0, Bought(0));
  pack->CloseDialog();
  EXPECT_EQ(finished, 1);
  EXPECT_EQ(hooks->rewards, std::vector<std::string>{"gems_pack:0"});
  // Run again: an unknown pack is refused at once.
  (void)step;
  // No answer is sent for this pack, so the no chain and the second finish come from the refusal
  // inside Run.
  Run(std::string("<buyPack itemId='no_pack'>") + kBranches + "</buyPack>");
  EXPECT_EQ(Branch(), "no");
  EXPECT_EQ(finished, 2);
}

// The gift's name is a formula, 2 + 5, so the session is asked for "7". The gift's own 7 gems
// raise the balance from 100 to 107 directly, with no grant request that could credit them a
// second time. The reward shown still names all 7.
TEST_F(PurchaseStepsTest, AGiftCreditsItsGemsOnceAndHandsTheLootOnWithoutThem) {
  hooks->giftAnswer = testing::RecordingStepHooks::GiftOf(7, "gift_box");
  Run(std::string("<receiveGift name='?add[2,5]'>") + kBranches + "</receiveGift>");
  EXPECT_EQ(hooks->giftRequests, std::vector<std::string>{"7"});
  EXPECT_EQ(profile().GetGems(), 107);
  EXPECT_EQ(pack->grantRequests, 0);
  EXPECT_EQ(hooks->playersApplied, 1);
  EXPECT_EQ(hooks->rewards, std::vector<std::string>{"gift_box:7"});
  EXPECT_EQ(Branch(), "yes");
  EXPECT_EQ(finished, 1);
}

TEST_F(PurchaseStepsTest, ARefusedGiftShowsItsMessageAndRunsTheNoChain) {
  struct Case {
    std::int32_t code;
    const char* body;
  };
  for (const Case& c : {Case{StepHooks::kGiftUsedCode, ReceiveGiftStep::kUsedBody}, Case{-100, ReceiveGiftStep::kFailureBody}}) {
    SCOPED_TRACE(c.code);
    // The recorded dialogs pile up between cases, so they are cleared for the exact comparison
    // below.
    hooks->onlineDialogs.clear();
    hooks->giftAnswer = testing::RecordingStepHooks::RefusalOf(c.code);
    Run(std::string("<receiveGift name='g'>") + kBranches + "</receiveGift>");
    EXPECT_EQ(hooks->onlineDialogs, std::vector<std::string>{std::string(ReceiveGiftStep::kFailureTitle) + "|" + c.body +
                                                             "|" + ReceiveGiftStep::kFailureButton});
    EXPECT_EQ(Branch(), "no");
  }
  // Neither refusal touches the balance, and each of the two steps finishes once.
  EXPECT_EQ(profile().GetGems(), 100);
  EXPECT_EQ(finished, 2);
}

// No gift answer is set beforehand, so the step stays waiting after Run. The same request is then
// answered twice, and only the first answer counts: 100 + 3 = 103 gems and one finish.
TEST_F(PurchaseStepsTest, AGiftWaitsForASilentSessionAndADoubledAnswerCountsOnce) {
  auto* step = dynamic_cast<ReceiveGiftStep*>(Run("<receiveGift name='g'/>"));
  ASSERT_NE(step, nullptr);
  EXPECT_TRUE(step->IsWaiting());
  EXPECT_EQ(finished, 0);
  hooks->AnswerGift(0, testing::RecordingStepHooks::GiftOf(3, "box"));
  hooks->AnswerGift(0, testing::RecordingStepHooks::GiftOf(3, "box"));
  EXPECT_EQ(profile().GetGems(), 103);
  EXPECT_EQ(finished, 1);
  EXPECT_FALSE(step->IsWaiting());
}

TEST_F(PurchaseStepsTest, WithoutASessionTheGiftFailsAtOnce) {
  // Taking the step hooks out of the hosts leaves nobody to ask for the gift, so the step must
  // take the no chain and finish inside Run instead of waiting.
  QuestHosts::Modify([&](QuestHosts& hosts) { hosts.steps = nullptr; });
  Run(std::string("<receiveGift name='g'>") + kBranches + "</receiveGift>");
  EXPECT_EQ(Branch(), "no");
  EXPECT_EQ(finished, 1);
}

}  // namespace
}  // namespace riposte
