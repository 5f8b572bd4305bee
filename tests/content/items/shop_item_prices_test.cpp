/*
 * Exercises how a shop item works out its prices, sale state, granted amounts and level variants.
 * The first fixture pins the device clock and the game time, and its tests build items by hand and
 * put offers made by Sale into the store, script or level slots. The second fixture adds stat
 * definitions and a small catalogue, then follows one path: an item's own levels, continued by a
 * named group, become variants, which are clones with a level applied. ShopCatalog, RuleState and
 * MasterSettings are reached through shared instances, so values set there are seen by the items
 * under test.
 */
#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "content/items/shop_catalog.h"
#include "content/items/shop_item.h"
#include "content/rules/rule_state.h"
#include "data/master_settings.h"
#include "device/device_info.h"
#include "platform/engine/debug.h"
#include "platform/engine/device_clock.h"
#include "tests/support/rule_hooks_fake.h"

namespace riposte {
namespace {

class ShopItemPricesTest : public ::testing::Test {
 protected:
  // A zone offset of 0 and a game time of 1000 make now equal to 1000, so sale windows can be
  // written as plain numbers.
  void SetUp() override {
    engine::DeviceClock::SetFixedOffsetSeconds(0);
    hooks_->gameTime = 1000;
  }
  // The fixed offset is static state of the clock and would outlast the fixture, so the system
  // clock is put back.
  void TearDown() override {
    engine::DeviceClock::UseSystem();
  }

  // The constructor takes the end time first and the start time near the end, so this helper puts
  // the pair back in reading order. The price goes in with an empty prefix and becomes the whole
  // price text. Timed is assigned after construction, so the caller's choice holds whatever the
  // constructor made of its arguments. The defaults give an untimed offer with no amount of its
  // own.
  static SaleOfferPtr Sale(const std::string& price, int64_t amount = 0, bool timed = false,
                           int64_t start = 0, int64_t end = 0) {
    auto sale = std::make_shared<SaleOffer>("sale.product", "label", end, amount, price, "", start, 0);
    sale->Timed = timed;
    return sale;
  }

  testing::ScopedRuleHooks hooks_;
};

TEST_F(ShopItemPricesTest, ConstructorUnpacksFlagsAndJoinsThePriceText) {
  // The sixth argument is put in front of the fifth: "4." and "99" give "4.99". In 0x010100 the
  // lowest byte is 0 and the next two are 1, which agrees with Flag1 being off and ShowFlag and
  // Flag3 being on.
  const SaleOffer sale("p", "l", 9, 3, "99", "4.", 2, 0x010100);
  EXPECT_EQ(sale.PriceText, "4.99");
  EXPECT_EQ(sale.PriceNumber, "4.99");
  EXPECT_FALSE(sale.Flag1);
  EXPECT_TRUE(sale.ShowFlag);
  EXPECT_TRUE(sale.Flag3);
  EXPECT_TRUE(sale.Timed);
  EXPECT_EQ(sale.StartTime, 2);
  EXPECT_EQ(sale.EndTime, 9);
}

TEST_F(ShopItemPricesTest, SaleWindowsAreStrictAndReadTheGameClock) {
  struct Case {
    int64_t start, end, t;
    bool timed;
    bool inForce;
  };
  // A timed sale needs start < t < end, so with 10 to 20 the times 11 and 19 are inside while 10
  // and 20 themselves are not. An untimed sale ignores its window and holds even at 5. A window
  // that ends before it starts contains no time at all.
  const std::vector<Case> cases = {
      {10, 20, 10, true, false},  {10, 20, 20, true, false}, {10, 20, 11, true, true},
      {10, 20, 19, true, true},   {10, 20, 5, false, true},  {20, 10, 15, true, false},
  };
  for (const Case& c : cases) {
    const SaleOfferPtr sale = Sale("1", 0, c.timed, c.start, c.end);
    EXPECT_EQ(ShopItem::IsSaleInForce(sale.get(), c.t), c.inForce) << c.start << ".." << c.end << " at " << c.t;
  }
  EXPECT_FALSE(ShopItem::IsSaleInForce(nullptr, 15));
  // t = 0 is now: game time 1000 plus the zone offset.
  const SaleOfferPtr sale = Sale("1", 0, true, 999, 1001);
  EXPECT_TRUE(ShopItem::IsSaleInForce(sale.get(), 0));
  // An hour of offset moves now from 1000 to 4600, past the end at 1001, so the same sale is no
  // longer in force.
  engine::DeviceClock::SetFixedOffsetSeconds(3600);
  DeviceInfo::ResetForTests();
  EXPECT_FALSE(ShopItem::IsSaleInForce(sale.get(), 0));
  // The window is moved around the new now, 4599 < 4600 < 4601. The time passed is -5, which shows
  // that a negative t means now just as 0 does.
  sale->StartTime = 4599;
  sale->EndTime = 4601;
  EXPECT_TRUE(ShopItem::IsSaleInForce(sale.get(), -5));
}

TEST_F(ShopItemPricesTest, SalePricesFollowTheRatio) {
  ShopItem item;
  item.GemPrice = 200;
  item.CoinPrice = 50;
  EXPECT_FLOAT_EQ(item.GetSaleRatio(), 1.0f);
  EXPECT_EQ(item.GetPrice(), 200);
  // The ratio is the sale price over the gem price, 150 / 200 = 0.75. The coin price is scaled by
  // the same ratio and cut, not rounded: 50 * 0.75 = 37.5 gives 37.
  item.StoreSale = Sale("150");
  EXPECT_FLOAT_EQ(item.GetSaleRatio(), 0.75f);
  EXPECT_EQ(item.GetPrice(), 150);
  EXPECT_EQ(item.GetCoinPrice(), 37);
  EXPECT_EQ(item.GetAnyPrice(), 150);
  // A price text that is no number makes the prices 0.
  item.StoreSale = Sale("cheap");
  EXPECT_EQ(item.GetPrice(), 0);
  // A free item stays free and the ratio stays 1.
  ShopItem free;
  free.StoreSale = Sale("150");
  EXPECT_FLOAT_EQ(free.GetSaleRatio(), 1.0f);
  EXPECT_EQ(free.GetAnyPrice(), 0);
}

TEST_F(ShopItemPricesTest, ScriptSaleWinsOverStoreSale) {
  ShopItem item;
  item.GemPrice = 100;
  item.StoreProductId = "own";
  item.StorePriceText = "$1";
  item.StoreSale = Sale("80");
  item.ScriptSale = Sale("50");
  // An empty id is the telling case here: a lookup that treated empty as not set would wrongly
  // fall back to the item's own id.
  item.ScriptSale->StoreProductId = "";
  EXPECT_EQ(item.GetActiveSaleSlot(0), 1);
  EXPECT_EQ(item.GetPrice(), 50);
  EXPECT_EQ(item.GetDisplayPrice(), "50");
  // The sale's empty product id holds while it is in force.
  EXPECT_EQ(item.GetStoreProductId(), "");
  // With both slots emptied no sale is active, the slot number is 0, and the product id and the
  // price text come from the item again.
  item.ClearSales();
  EXPECT_EQ(item.GetActiveSaleSlot(0), 0);
  EXPECT_EQ(item.GetStoreProductId(), "own");
  EXPECT_EQ(item.GetDisplayPrice(), "$1");
  EXPECT_FALSE(item.HasSaleInForce());
}

TEST_F(ShopItemPricesTest, GrantedAmountsTakeTheSaleOnlyOverAPositiveOwnAmount) {
  struct Case {
    int64_t own;
    int64_t saleAmount;
    int64_t granted;
  };
  // An own amount of 0 means the item does not grant that kind, so a sale amount of 500 must not
  // create it. A sale amount of 0 means the sale names none, and the own 100 stays. Gems, coins
  // and the extra amount follow the same rule.
  const std::vector<Case> cases = {{0, 500, 0}, {100, 500, 500}, {100, 0, 100}, {1, 1, 1}};
  for (const Case& c : cases) {
    ShopItem item;
    item.GemAmount = c.own;
    item.CoinAmount = c.own;
    item.ExtraAmount = static_cast<int32_t>(c.own);
    item.StoreSale = Sale("1", c.saleAmount);
    EXPECT_EQ(item.GetGemAmount(), c.granted) << c.own << "/" << c.saleAmount;
    EXPECT_EQ(item.GetCoinAmount(), c.granted);
    EXPECT_EQ(item.GetExtraAmount(), c.granted);
  }
}

// The factor is made whole before it multiplies: 1.5 sells a 10-coin item for 10, not 15, so a
// sale price under the coin price never turns a buy and a sell into coins.
TEST_F(ShopItemPricesTest, SellPriceTruncatesTheFactorFirst) {
  struct Case {
    float factor;
    int64_t coins;
    int64_t sell;
  };
  // Factors of 0.5 and 0.33 become 0 and sell for nothing. Both 1.5 and 1.9 become 1 and give 10,
  // and 2.5 becomes 2 and gives 20.
  const std::vector<Case> cases = {{0.5f, 10, 0}, {1.5f, 10, 10}, {1.0f, 7, 7},
                                   {0.33f, 10, 0}, {0.0f, 10, 0},  {1.9f, 10, 10}, {2.5f, 10, 20}};
  for (const Case& c : cases) {
    MasterSettings::Current().PriceFactor = c.factor;
    ShopItem item;
    item.CoinPrice = c.coins;
    item.StoreSale = Sale("1");  // no sale applies to selling
    EXPECT_EQ(item.GetSellPrice(), c.sell) << c.factor;
  }
  engine::LogCapture log;
  // The factor 1e10 still fits in 64 bits, but its product with half of INT64_MAX does not, so
  // this checks the limit on the multiplication.
  MasterSettings::Current().PriceFactor = 1e10f;
  ShopItem huge;
  huge.CoinPrice = INT64_MAX / 2;
  EXPECT_EQ(huge.GetSellPrice(), INT64_MAX);  // capped, never wrapped
  // Here the factor itself is beyond 64 bits. Converting such a float to an integer is undefined
  // in C++, so the range has to be tested before the conversion, not only after the product.
  MasterSettings::Current().PriceFactor = 1e30f;
  EXPECT_EQ(huge.GetSellPrice(), INT64_MAX) << "a factor past the range is capped too";
}

TEST_F(ShopItemPricesTest, StoreProductPriceAndDiscount) {
  ShopItem item;
  // The number text has a dot although the display text has a comma, so the display text cannot
  // simply be copied into it.
  item.SetStorePrice("4,99 EUR", 4.99, "EUR");
  EXPECT_EQ(item.StorePriceNumber, "4.99");
  EXPECT_FLOAT_EQ(item.GetPriceNumber(), 4.99f);
  // With a sale in force the number comes from the sale, 2.49 instead of 4.99. The discount is
  // shown as long as the two numbers differ: an equal 4.99 hides it, and an empty sale number
  // still shows it.
  item.StoreSale = Sale("2.49");
  EXPECT_FLOAT_EQ(item.GetPriceNumber(), 2.49f);
  EXPECT_TRUE(item.ShowsDiscount());
  item.StoreSale->PriceNumber = "4.99";
  EXPECT_FALSE(item.ShowsDiscount());
  item.StoreSale->PriceNumber = "";
  EXPECT_TRUE(item.ShowsDiscount());
  item.ClearSales();
  EXPECT_FALSE(item.ShowsDiscount());
}

TEST_F(ShopItemPricesTest, CloneCopiesSaleSlotsAndSharesLevelSales) {
  auto item = std::make_shared<ShopItem>();
  item->Id = "a";
  item->Bonus = 5;
  item->StoreSale = Sale("10");
  (*item->LevelSales)[2] = Sale("3");
  // The store sale is copied into a new object, so changing the clone's offer leaves the original
  // alone. The map of level sales is the same object in both, so an entry added or removed through
  // one is seen by the other.
  const auto clone = item->Clone();
  ASSERT_TRUE(clone->StoreSale);
  EXPECT_NE(clone->StoreSale.get(), item->StoreSale.get());
  EXPECT_EQ(clone->StoreSale->PriceText, "10");
  EXPECT_EQ(clone->LevelSales.get(), item->LevelSales.get());
  EXPECT_EQ(clone->Bonus, 0);  // not carried by a copy
  // The result tells whether there was an entry to remove, so the second call for the same level
  // gives false.
  EXPECT_TRUE(item->RemoveLevelSale(2));
  EXPECT_FALSE(item->RemoveLevelSale(2));
}

TEST_F(ShopItemPricesTest, RoundAllPricesRoundsCoinsUpToThePrecision) {
  // An exponent of 1 divides by ten, and any remainder raises the result by one.
  hooks_->priceExponent = 1;
  auto coins = std::make_shared<ShopItem>();
  coins->Id = "coins";
  coins->CoinPrice = 123;
  coins->GemPrice = 7;
  coins->Levels.emplace_back(1, 0);
  coins->Levels.back().Values.CoinPrice = 45;
  auto store = std::make_shared<ShopItem>();
  store->Id = "store";
  store->Category = ShopItem::kRealMoneyCategory;
  store->CoinPrice = 20;
  store->CoinAmount = 1001;
  store->StoreSale = Sale("15.7", 99);
  ShopCatalog::Instance().Add(coins);
  ShopCatalog::Instance().Add(store);
  ShopLevelGroup group{"g", {ShopItemLevel(3, 0)}};
  group.levels[0].Values.CoinPrice = 61;
  ShopCatalog::Instance().AddLevelGroup(group);
  // Coins of 123 become 13, the level's 45 becomes 5 and the group's 61 becomes 7, while 20
  // divides evenly and gives 2. For the real money item the coin amount 1001 becomes 101, the sale
  // amount 99 becomes 10 and the sale text 15.7 becomes 2.
  ShopItem::RoundAllPrices(0);
  EXPECT_EQ(coins->CoinPrice, 13);
  EXPECT_EQ(coins->GemPrice, 7);  // gems are never rounded
  EXPECT_EQ(coins->Levels[0].Values.CoinPrice, 5);
  EXPECT_EQ(store->CoinPrice, 2);
  EXPECT_EQ(store->CoinAmount, 101);
  EXPECT_EQ(store->StoreSale->Amount, 10);
  EXPECT_EQ(store->StoreSale->PriceText, "2");
  EXPECT_EQ(ShopCatalog::Instance().LevelGroups()[0].levels[0].Values.CoinPrice, 7);
  // The variants are refreshed once for the whole run, not once per item or group.
  EXPECT_EQ(hooks_->variantRefreshes, 1);
}

// Levels and variants.

const char* kCatalogue =
    "<products>"
    "<levelGroup id='swords'><level level='2' playerLevel='3' coins='30'/>"
    "<level level='5' playerLevel='6' coins='60'/><level level='9' playerLevel='8' variantGate='1'/></levelGroup>"
    "<product id='sword' coins='10' gems='1' level='0' playerLevel='1' duration='30' power='4'>"
    "<levels name='swords'><level level='2' playerLevel='2' duration='' power='7'/>"
    "<level level='1' playerLevel='1' gems='5'/></levels></product>"
    "<product id='plain' coins='10'/>"
    "</products>";

// Adds the catalogue above to the pinned clock. The sword has its own levels 2 and 1, written in
// the wrong order, and names a group with levels 2, 5 and 9, of which 9 has a variant gate. The
// plain item has neither levels nor a group.
class ShopItemLevelsTest : public ShopItemPricesTest {
 protected:
  void SetUp() override {
    // Overriding SetUp replaces the base version, so it is called by hand. Without it the clock
    // and the game time would not be pinned for these tests.
    ShopItemPricesTest::SetUp();
    pugi::xml_document stats;
    stats.load_string("<s><stat name='power'/></s>");
    RuleState::LoadStatDefinitions(stats.child("s"));
    ASSERT_TRUE(doc_.load_string(kCatalogue));
    // The names passed here are the attributes read as item stats. This is separate from the stat
    // definitions loaded just before, and a name may be in one set without being in the other.
    ASSERT_TRUE(ShopCatalog::Instance().Load(doc_.child("products"), {"power"}));
    sword_ = ShopCatalog::Instance().FindById("sword");
    ASSERT_TRUE(sword_);
  }
  pugi::xml_document doc_;
  ShopItemPtr sword_;
};

TEST_F(ShopItemLevelsTest, OwnLevelsAreCompletedSortedAndContinuedByTheGroup) {
  ASSERT_EQ(sword_->Levels.size(), 2u);
  EXPECT_EQ(sword_->Levels[0].Values.ItemLevel, 1);
  EXPECT_EQ(sword_->Levels[0].Index, 0);
  // Level 1 gives gems but no coins, so its coins of 10 are the item's and its gems of 5 are its
  // own.
  EXPECT_EQ(sword_->Levels[0].Values.CoinPrice, 10);  // completed from the item
  EXPECT_EQ(sword_->Levels[0].Values.GemPrice, 5);
  EXPECT_EQ(sword_->Levels[1].Values.Duration, 0);  // an empty duration is given as 0
  EXPECT_TRUE(sword_->Levels[1].Given.DurationGiven);
  // The highest level counts the item's own levels and not the group's 5 and 9.
  EXPECT_EQ(sword_->GetHighestLevel(), 2);
  std::vector<int32_t> levels;
  for (const auto& level : sword_->GetLevels()) levels.push_back(level.Values.ItemLevel);
  // The group's level 2 equals the highest own level and is not taken.
  EXPECT_EQ(levels, (std::vector<int32_t>{1, 2, 5, 9}));
  // A limit of 6 leaves out the last entry, whose item level is 9 and player level 8, and keeps
  // the entries 1, 2 and 5.
  EXPECT_EQ(sword_->GetLevels(true, 6).size(), 3u);
  EXPECT_EQ(sword_->GetLevels(false, 2).size(), 2u);
}

TEST_F(ShopItemLevelsTest, AnItemWithoutLevelsHasNoVariants) {
  const ShopItemPtr plain = ShopCatalog::Instance().FindById("plain");
  // INT32_MIN lies below any group level. Since a group adds the levels above the highest own one,
  // all three are taken once a group is named further down.
  EXPECT_EQ(plain->GetHighestLevel(), INT32_MIN);
  EXPECT_FALSE(plain->GetVariantByLevel(0));
  EXPECT_FALSE(plain->GetVariantAtLeast(0));
  EXPECT_FALSE(plain->GetVariantForLevel(1, true));
  engine::LogCapture log;
  EXPECT_FALSE(plain->GetVariantAt(0));
  // The sword has four levels with the group counted, so the valid positions are 0 to 3. One step
  // outside at either end gives no variant.
  EXPECT_FALSE(sword_->GetVariantAt(-1));
  EXPECT_FALSE(sword_->GetVariantAt(4));
  // A named group continues an item without own levels from the lowest group level on.
  plain->LevelTableName = "swords";
  EXPECT_EQ(plain->GetLevels().size(), 3u);
}

TEST_F(ShopItemLevelsTest, ALevelGivesItsOwnStatsAndTheItemsDefinedOnesWhereItGivesNone) {
  pugi::xml_document stats;
  stats.load_string("<s><stat name='power'/><stat name='guard'/></s>");
  // Power and guard get definitions, while luck is left without one even though the catalogue
  // reads it as a stat.
  RuleState::LoadStatDefinitions(stats.child("s"));
  pugi::xml_document doc;
  ASSERT_TRUE(doc.load_string(
      "<products><product id='axe' power='1' guard='2' luck='3'><levels>"
      "<level level='1' power='5'/><level level='2' guard='8'/></levels></product></products>"));
  ASSERT_TRUE(ShopCatalog::Instance().Load(doc.child("products"), {"power", "guard", "luck"}));
  const ShopItemPtr axe = ShopCatalog::Instance().FindById("axe");
  ASSERT_TRUE(axe);
  // Applied to an item whose values have moved on, the level puts back the item's defined
  // stats it does not give itself, and leaves a stat without a definition alone.
  ShopItem changed = *axe;
  changed.Stats.Set("guard", 9, false);
  changed.Stats.Set("luck", 9, false);
  // The first level gives power 5, and guard goes back from the changed 9 to the item's 2. The
  // second gives guard 8 and power returns to 1. Luck stays at 9 in both rows.
  const struct { int level; int32_t power, guard; } cases[] = {{0, 5, 2}, {1, 1, 8}};
  for (const auto& c : cases) {
    // A new copy per row keeps the stats applied by the first level from reaching the second.
    ShopItem copy = changed;
    copy.ApplyLevel(axe->Levels[static_cast<std::size_t>(c.level)]);
    int32_t power = 0, guard = 0, luck = 0;
    ASSERT_TRUE(copy.Stats.Apply("power", power, false, false));
    ASSERT_TRUE(copy.Stats.Apply("guard", guard, false, false));
    ASSERT_TRUE(copy.Stats.Apply("luck", luck, false, false));
    EXPECT_EQ(power, c.power) << c.level;
    EXPECT_EQ(guard, c.guard) << c.level;
    EXPECT_EQ(luck, 9) << c.level;
  }
}

TEST_F(ShopItemLevelsTest, VariantsApplyTheirLevelToAClone) {
  // The variant is a clone that points back to the catalogue item through BaseItem. The level's
  // values are written to the clone, so the catalogue entry keeps item level 0 and power 4.
  const ShopItemPtr variant = sword_->GetVariantByLevel(2);
  ASSERT_TRUE(variant);
  EXPECT_EQ(variant->BaseItem, sword_);
  EXPECT_EQ(variant->ItemLevel, 2);
  EXPECT_EQ(variant->Duration, 0);
  int32_t power = 0;
  ASSERT_TRUE(variant->Stats.Apply("power", power, false, false));
  EXPECT_EQ(power, 7);
  EXPECT_EQ(sword_->ItemLevel, 0);  // the catalogue item is untouched
  // The variable still holds 7 from the variant, so reading 4 also shows that Apply called this
  // way overwrites its target and does not add to it.
  ASSERT_TRUE(sword_->Stats.Apply("power", power, false, false));
  EXPECT_EQ(power, 4);
  // There is no level 3, so the next higher one is used, which is level 5 from the group.
  const ShopItemPtr group = sword_->GetVariantAtLeast(3);
  ASSERT_TRUE(group);
  EXPECT_EQ(group->ItemLevel, 5);
  EXPECT_EQ(group->CoinPrice, 60);
  EXPECT_EQ(group->GemPrice, 1);  // a group level keeps what it does not set
}

TEST_F(ShopItemLevelsTest, AVariantCarriesItsLevelSaleNotTheBaseScriptSale) {
  sword_->ScriptSale = Sale("0");
  (*sword_->LevelSales)[5] = Sale("30");
  const ShopItemPtr five = sword_->GetVariantByLevel(5);
  ASSERT_TRUE(five && five->ScriptSale);
  // The variant holds the very offer from the level map, not a copy, so a later change to that
  // offer shows in the variant too.
  EXPECT_EQ(five->ScriptSale, (*sword_->LevelSales)[5]);
  // The base gem price is 1, so the ratio is 30 / 1 and the price is 30. Had the base's script
  // sale come along, its price of 0 would have made the variant free.
  EXPECT_EQ(five->GetPrice(), 30) << "the sale's price over the gem base price";
  // Level 1 has no entry in the map, and its script slot stays empty instead of falling back to
  // the base's offer.
  const ShopItemPtr one = sword_->GetVariantByLevel(1);
  EXPECT_FALSE(one->ScriptSale);
}

TEST_F(ShopItemLevelsTest, VariantForPlayerLevel) {
  struct Case {
    int32_t playerLevel;
    bool below;
    int32_t itemLevel;  // -1: none
  };
  // The item levels 1, 2, 5 and 9 ask for player levels 1, 2, 6 and 8. Player level 4 has no exact
  // match, and with below set it gives the nearest lower one, level 2. Player level 8 finds the
  // gated level 9 by exact match, but with below set it gives none and does not fall back to level
  // 5. Nothing lies at or under 0.
  const std::vector<Case> cases = {
      {2, false, 2}, {2, true, 2}, {4, false, -1}, {4, true, 2}, {8, true, -1}, {8, false, 9}, {0, true, -1},
  };
  for (const Case& c : cases) {
    const ShopItemPtr variant = sword_->GetVariantForLevel(c.playerLevel, c.below);
    EXPECT_EQ(variant ? variant->ItemLevel : -1, c.itemLevel) << c.playerLevel << " below " << c.below;
  }
}

TEST_F(ShopItemLevelsTest, UpgradesSkipGatedLevelsUntilTheGateAllows) {
  struct Case {
    int32_t playerLevel;
    int32_t itemLevel;
    int32_t match;
    int32_t current;  // -1: none
    int32_t next;
  };
  // From level 2 with a match of 0 the gate is open, and the upgrade jumps past 5 to 9. With a
  // match of 20, above level 9's player level of 8, the gate is shut and 5 is next. From level 5
  // with the gate shut nothing remains. Item level 0 is not in the list, so the first row has no
  // current variant.
  const std::vector<Case> cases = {
      {1, 0, 0, -1, 1}, {2, 1, 0, 1, 2}, {10, 2, 0, 2, 9}, {10, 2, 20, 2, 5},
      // The gated level wins when t = match + b / 100 is not above its player level.
      {10, 5, 0, 5, 9}, {10, 5, 20, 5, -1}, {1, 9, 0, 9, -1},
  };
  for (const Case& c : cases) {
    // With a single rule the match value is the same for any text, because a text that fits no
    // rule gets the value of the first one.
    RuleState::ValueMatchRules() = {KeyedValueEntry{static_cast<float>(c.match), {""}}};
    // Both are filled by the call, and new pointers per row keep a variant from the row before
    // from passing as a result.
    ShopItemPtr current, next;
    const ShopItemPtr result = sword_->FindUpgrade(c.playerLevel, c.itemLevel, current, next);
    EXPECT_EQ(result, next);
    EXPECT_EQ(current ? current->ItemLevel : -1, c.current) << c.playerLevel << "/" << c.itemLevel;
    EXPECT_EQ(next ? next->ItemLevel : -1, c.next) << c.playerLevel << "/" << c.itemLevel;
  }
}

TEST_F(ShopItemLevelsTest, RankCountsLevelsOfTheSamePlayerLevel) {
  EXPECT_TRUE(sword_->GetRankInLevel().IsPlayerLevel);
  // Level 1 shares player level 1 with the base item, so the rank is a count among such levels,
  // here 1. Level 5 needs player level 6, which differs from the base's, and reports that player
  // level itself.
  const ShopItemPtr one = sword_->GetVariantByLevel(1);  // player level 1 like the base
  const LevelRank rank = one->GetRankInLevel();
  EXPECT_FALSE(rank.IsPlayerLevel);
  EXPECT_EQ(rank.Value, 1);
  const LevelRank five = sword_->GetVariantByLevel(5)->GetRankInLevel();
  EXPECT_TRUE(five.IsPlayerLevel);
  EXPECT_EQ(five.Value, 6);
}

TEST(ValueMatchRulesTest, FirstMatchElseFirstRuleElseZero) {
  EXPECT_EQ(RuleState::MatchValue("weapon"), 0);
  pugi::xml_document doc;
  doc.load_string("<r><match text='armour' value='3'/><match text='weapon' value='7'/></r>");
  RuleState::LoadValueMatchRules(doc.child("r"));
  // The text weapon fits the second rule and gives 7. The text other fits none and takes the first
  // rule's 3, so the order of the rules matters.
  EXPECT_EQ(RuleState::MatchValue("weapon"), 7);
  EXPECT_EQ(RuleState::MatchValue("other"), 3);
  // The rules live in shared state and would otherwise still be loaded for tests that run later.
  RuleState::ResetForTests();
}

}  // namespace
}  // namespace riposte
