// Reward pieces, bundles, tables and sets read from small documents, and the side record.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include <pugixml.hpp>

#include "content/internal/config/level_tables.h"
#include "content/rules/reward_bundle.h"
#include "content/rules/reward_totals.h"
#include "content/rules/rule_state.h"
#include "content/rules/side_reward_breakdown.h"
#include "platform/engine/debug.h"
#include "tests/support/rule_hooks_fake.h"

namespace riposte {
namespace {

// The node returned is only a handle into doc, so doc must outlive it. A parse failure is recorded
// but does not stop the test; the caller then goes on with whatever root the document has.
pugi::xml_node RewardBundleParse(pugi::xml_document& doc, const char* text) {
  EXPECT_TRUE(doc.load_string(text));
  return doc.document_element();
}

TEST(MoneyRewardPieceTest, NiceRoundKeepsTwoLeadingDigits) {
  // The second leading digit goes to a multiple of five: 1234 has 12 in front, which becomes 10
  // and gives 1000, while 1300 has 13, which becomes 15 and gives 1500. Zero and negative input
  // give 1.
  const std::pair<int64_t, int64_t> cases[] = {
      {0, 1},       {7, 7},       {13, 15},      {12, 10},    {77, 75},
      {78, 80},     {99, 100},    {995, 1000},   {1234, 1000}, {1300, 1500},
      {12345, 10000}, {500, 500}, {-7, 1},
  };
  for (auto [in, out] : cases) {
    EXPECT_EQ(MoneyRewardPiece::NiceRound(in), out) << in;
    // Rounding a rounded amount must change nothing, so passing a value through twice is harmless.
    EXPECT_EQ(MoneyRewardPiece::NiceRound(out), out) << "again " << out;
  }
  // Near the top the rounding up is capped, not wrapped.
  EXPECT_GT(MoneyRewardPiece::NiceRound(INT64_MAX), 0);
}

// A factor piece takes the level's value from LevelRangeList when GetAmount is first called and
// keeps the result from then on. A piece with a plain amount only has it rounded, 77 to 75.
TEST(MoneyRewardPieceTest, FixedAndLevelBasedAmounts) {
  testing::ScopedRuleHooks hooks;
  hooks->level = 4;
  pugi::xml_document ranges;
  LevelRangeList::Instance().Load(RewardBundleParse(
      ranges,
      "<levelRanges><range min='1' max='3' value='10'/><range min='4' max='9' value='25'/>"
      "</levelRanges>"));
  pugi::xml_document doc;
  pugi::xml_node root =
      RewardBundleParse(doc,
                        "<r><money amount='77'/><money factor='1.5'/><money amount=''"
                        " factor='2'/></r>");
  auto it = root.children().begin();
  MoneyRewardPiece fixed(*it++);
  MoneyRewardPiece scaled(*it++);
  MoneyRewardPiece empty(*it++);
  EXPECT_EQ(fixed.GetAmount(), 75);
  EXPECT_EQ(fixed.GetAmount(), 75);
  EXPECT_EQ(scaled.GetAmount(), 40);  // 1.5 x 25 = 37.5 -> 38 -> 40
  hooks->level = 2;                   // fixed by the first call
  EXPECT_EQ(scaled.GetAmount(), 40);
  // First asked for at level 2, so the range value is 10 and 2 x 10 = 20. Had the level been read
  // at construction, when it was 4, the result would be 2 x 25 = 50.
  EXPECT_EQ(empty.GetAmount(), 20);   // an empty amount is computed too
  // The list is a singleton, so ranges left in it would reach later tests.
  LevelRangeList::Instance().Clear();
}

// The two numbers passed to Load are powers of ten: money 5 with a = 3 gives 5 x 1000 = 5000, and
// factor 0.5 with b = 1 gives 5. A factor of -1 stands for none, so it is not scaled even with b =
// 2, and a missing attribute gives the same -1.
TEST(RewardBundleTest, LoadScalesAmountAndFactor) {
  struct Case {
    const char* attributes;
    int a, b;
    int64_t amount;
    float factor;
  } cases[] = {
      {"money='5'", 3, 0, 5000, -1.0f},
      {"money='5'", 0, 0, 5, -1.0f},
      {"factor='-1'", 0, 2, 0, -1.0f},
      {"factor='0.5'", 0, 1, 0, 5.0f},
      {"money='9223372036854775807'", 2, 0, INT64_MAX, -1.0f},  // capped
  };
  for (const Case& c : cases) {
    pugi::xml_document doc;
    RewardBundle bundle;
    bundle.Load(RewardBundleParse(doc, (std::string("<b ") + c.attributes + "/>").c_str()), c.a,
                c.b);
    EXPECT_EQ(bundle.Amount, c.amount) << c.attributes;
    EXPECT_FLOAT_EQ(bundle.Factor, c.factor) << c.attributes;
  }
}

// A count the int cannot hold, or below zero, is refused with the element named: read as an
// unsigned number it used to wrap ("2147483648" to the smallest int, "4294967295" to -1).
TEST(RewardBundleTest, CountsOutsideTheIntRangeAreRefusedWithTheElementNamed) {
  struct Case {
    const char* count;
    int expected;
    bool refused;
  } cases[] = {
      {"0", 0, false},          {"7", 7, false},           {"2147483647", 2147483647, false},
      {"2147483648", 0, true},  {"4294967295", 0, true},   {"4294967296", 0, true},
      {"-1", 0, true},          {"-2147483648", 0, true},  {"many", 0, false},
  };
  for (const Case& c : cases) {
    // A new capture for each case, so an error logged for an earlier count cannot satisfy a later
    // check.
    engine::LogCapture log;
    pugi::xml_document doc;
    RewardBundle bundle;
    bundle.Load(
        RewardBundleParse(doc, (std::string("<questReward count='") + c.count + "'/>").c_str()), 0,
        0);
    EXPECT_EQ(bundle.IntAmount, c.expected) << c.count;
    // Compared with the flag rather than just expected, so accepted counts must also stay silent.
    // Text such as "many" reads as 0 without this error.
    EXPECT_EQ(log.Contains(engine::LogType::Error, std::string("<questReward> count=\"") + c.count + "\""), c.refused)
        << c.count;
  }
}

// Factors add up, but -1 means absent and must not enter the sum: 2 with -1 stays 2 instead of
// becoming 1, and two absent factors stay -1. The three amounts are plain sums, while Code stays
// that of the receiving bundle.
TEST(RewardBundleTest, MergeAddsAmountsAndCombinesFactors) {
  struct Case {
    float mine, other, expected;
  } cases[] = {{2, -1, 2}, {-1, 3, 3}, {2, 0, 2}, {2, 1.5f, 3.5f}, {-1, -1, -1}};
  for (const Case& c : cases) {
    RewardBundle a;
    RewardBundle b;
    a.Factor = c.mine;
    b.Factor = c.other;
    a.Amount = 10;
    b.Amount = 5;
    a.SecondAmount = 1;
    b.SecondAmount = 2;
    a.IntAmount = 3;
    b.IntAmount = 4;
    a.Code = 7;
    b.Code = 9;
    a.Merge(b);
    EXPECT_FLOAT_EQ(a.Factor, c.expected) << c.mine << " + " << c.other;
    EXPECT_EQ(a.Amount, 15);
    EXPECT_EQ(a.SecondAmount, 3);
    EXPECT_EQ(a.IntAmount, 7);
    EXPECT_EQ(a.Code, 7);
  }
}

// Groups within one table join into a single group, here with Mode 1 although the second says
// "all". Get then adds the entries of the matching levels for its result alone.
TEST(RewardBundleTest, RandomGroupsJoinWithoutGrowingTheTables) {
  pugi::xml_document doc;
  RewardTable table;
  table.Load(RewardBundleParse(
                 doc,
                 "<t><randomGroup mode='one'><entry name='a'/></randomGroup>"
                 "<randomGroup mode='all'><entry name='b'/></randomGroup>"
                 "<level min='5' max='10'><randomGroup><entry name='c'/></randomGroup></level>"
                 "</t>"),
             0, 0);
  ASSERT_TRUE(table.base.randomGroup);
  EXPECT_EQ(table.base.randomGroup->Mode, 1);
  EXPECT_EQ(table.base.randomGroup->Entries.size(), 2u);
  // Repeated because a merge that appended to the table's own group would pass once and then grow:
  // 3, 4, 5 entries instead of 3 each time.
  for (int i = 0; i < 3; ++i) {
    RewardBundle at7 = table.Get(7);
    ASSERT_TRUE(at7.randomGroup);
    EXPECT_EQ(at7.randomGroup->Entries.size(), 3u);
  }
  EXPECT_EQ(table.base.randomGroup->Entries.size(), 2u);

  // Only the receiving bundle has a group: it stays as it was.
  RewardBundle receiving = table.Get(1);
  // Level 1 is outside 5 to 10, so this is the base group alone. The check below compares the
  // pointers, not the contents.
  auto kept = receiving.randomGroup;
  receiving.Merge(RewardBundle());
  EXPECT_EQ(receiving.randomGroup, kept);
}

// Every matching level adds to the base, and a missing max leaves the range open. Level 8 gets 100
// + 7 + 1 = 108; level 11 has left the first range and gets 100 + 1 = 101.
TEST(RewardTableTest, LevelRangesAreInclusive) {
  pugi::xml_document doc;
  RewardTable table;
  table.Load(RewardBundleParse(
                 doc,
                 "<t money='100'><level min='5' max='10' money='7'/><level min='8' money='1'/>"
                 "</t>"),
             0, 0);
  const std::pair<int, int64_t> cases[] = {{4, 100}, {5, 107}, {8, 108}, {10, 108}, {11, 101}};
  for (auto [level, amount] : cases) EXPECT_EQ(table.Get(level).Amount, amount) << level;
}

// The switch is consulted in Get, not at construction: the same set gives 10 + 1 = 11 before it is
// flipped and 10 after.
TEST(RewardSetTest, VariantFollowsTheProfileSwitch) {
  testing::ScopedRuleHooks hooks;
  pugi::xml_document doc;
  RewardSet set(RewardBundleParse(doc, "<set money='10'><variantA money='1'/></set>"), 0, 0);
  EXPECT_EQ(set.Get(1).Amount, 11);
  hooks->alternate = true;  // only the first variant: the main table alone
  EXPECT_EQ(set.Get(1).Amount, 10);
  pugi::xml_document plain;
  RewardSet none(RewardBundleParse(plain, "<set money='10'/>"), 0, 0);
  EXPECT_EQ(none.Get(1).Amount, 10);
}

TEST(RewardChoiceListTest, CommentsMakeEmptyChoices) {
  pugi::xml_document doc;
  // The default parse options drop comments, so parse_comments is needed for the comment to become
  // a node and take up a choice.
  ASSERT_TRUE(doc.load_string("<choices><money amount='5' weight='2'/><!-- x --><bogus/></choices>",
                              pugi::parse_default | pugi::parse_comments));
  RewardChoiceList list;
  list.Load(doc.document_element());
  ASSERT_EQ(list.Choices.size(), 3u);
  EXPECT_TRUE(list.Choices[0].Piece);
  EXPECT_FLOAT_EQ(list.Choices[0].Weight, 2.0f);
  EXPECT_FALSE(list.Choices[1].Piece);
  EXPECT_FALSE(list.Choices[2].Piece);
  // Choices without a piece still weigh 1 each: about half the draws give nothing.
  int money = 0;
  // The weights are 2, 1 and 1, so money is expected in 2 of 4 draws, about 200 of 400. No seed is
  // set here, hence the wide bounds.
  for (int i = 0; i < 400; ++i) money += list.Pick() == list.Choices[0].Piece ? 1 : 0;
  EXPECT_GT(money, 120);
  EXPECT_LT(money, 280);
  EXPECT_EQ(RewardChoiceList().Pick(), nullptr);
}

// Equal currency ids are summed into one entry, 2 + 3 + 0 = 5, and "tokens" is dropped because it
// is not among the currency names. Of the items only the shield is in the catalogue and not yet
// owned; its id carries the player's level, 3.
TEST(RewardTotalsTest, PiecesByKind) {
  testing::ScopedRuleHooks hooks;
  hooks->owned = {"sword"};
  hooks->catalogue = {"sword", "shield"};
  hooks->level = 3;
  RuleState::CurrencyNames() = {"gems"};
  RuleState::CounterNames() = {"wins"};
  pugi::xml_document doc;
  RewardBundle bundle;
  bundle.Load(
      RewardBundleParse(doc,
                        "<b><currency id='gems' amount='2'/><currency id='gems' amount='3'/>"
                        "<currency id='gems' amount='0'/><currency id='tokens' amount='9'/>"
                        "<counter id='wins' amount='0'/><item id='sword'/><item id='shield'/>"
                        "<item id='helmet'/><money amount='12'/></b>"),
      0, 0);
  RewardTotals totals;
  for (const auto& p : bundle.moneyPieces) totals.AddPiece(p);
  for (const auto& p : bundle.currencyPieces) totals.AddPiece(p);
  for (const auto& p : bundle.counterPieces) totals.AddPiece(p);
  for (const auto& p : bundle.itemPieces) totals.AddPiece(p);
  EXPECT_EQ(totals.money, 10);
  ASSERT_EQ(totals.currencies.size(), 1u);
  EXPECT_EQ(totals.currencies[0].amount, 5);
  EXPECT_TRUE(totals.counters.empty());  // a new counter of 0 adds nothing
  ASSERT_EQ(totals.items.size(), 1u);    // owned and unknown items add nothing
  EXPECT_EQ(totals.items[0].itemId, "shield@3");
  totals.Reset();
  EXPECT_EQ(totals.money, 0);
  EXPECT_TRUE(totals.items.empty());
  // The currency and counter names are shared state in RuleState and would otherwise carry over
  // into other tests.
  RuleState::ResetForTests();
}

TEST(SideRewardBreakdownTest, AddAndSetRoundComponents) {
  testing::ScopedRuleHooks hooks;
  SideRewardBreakdown record;
  record.Factor1 = 3;
  record.Factor3 = 3;
  // 7 x 1.5 = 10.5 -> 11; 11 x 3 + 0.5 -> 33.
  record.Add(7, 4, 2, {0.5f}, 1.5f, 0.0f, 1.5f, 0.0f, 0.0f);
  EXPECT_EQ(record.Totals.Component1, 33);
  EXPECT_EQ(record.Totals.Component3, 33);
  EXPECT_EQ(record.Totals.Component4, 4);  // ceil(3.5) + 0.5 -> 4
  EXPECT_EQ(record.Totals.Component0, 4);
  EXPECT_EQ(record.Totals.Sum, 33 + 33 + 4 + 4);
  EXPECT_EQ(record.Totals.Count, 2);
  record.Add(7, 4, 2, {0.5f}, 1.5f, 0.0f, 1.5f, 0.0f, 0.0f);
  EXPECT_EQ(record.Totals.Component1, 66);
  EXPECT_EQ(record.Totals.Count, 4);

  // Component 3 is rounded in two orders (adding multiplies the rounded number); whole
  // factors agree.
  SideRewardBreakdown half;
  half.Factor3 = 3;
  half.Add(1, 0, 0, {}, 0.0f, 0.0f, 0.2f, 0.0f, 0.0f);  // H(ceil(0.2)) = 1, x 3
  EXPECT_EQ(half.Totals.Component3, 3);
  // Set replaces the totals where Add accumulates, so component 3 is 3 again and not 6.
  half.Set(1, 0, 0, {}, 0.0f, 0.0f, 0.2f, 0.0f, 0.0f);
  EXPECT_EQ(half.Totals.Component3, 3);
  half.Set(0, 6, 1, {}, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f);
  EXPECT_EQ(half.Totals.Sum, 6);  // a base of 0 leaves only component 0
  EXPECT_EQ(half.Totals.Count, 1);

  // Kinds outside the known range give an empty name instead of an out-of-bounds read.
  EXPECT_EQ(SideRewardBreakdown::GetKindName(6), "");
  EXPECT_EQ(SideRewardBreakdown::GetKindName(-1), "");
  EXPECT_EQ(record.GetName(), SideRewardBreakdown::GetKindName(0));
}

}  // namespace
}  // namespace riposte
