#include "generic/damage_ledger.h"

#include <gtest/gtest.h>

namespace {

using riposte::DamageLedger;

TEST(DamageLedgerTest, SumsPerPair) {
  DamageLedger l;
  l.Add("jab", "blunt", 2.5f);
  l.Add("jab", "blunt", 1.5f);
  l.Add("jab", "cut", 1.0f);
  l.Add("kick", "blunt", 0.0f);  // a hit that dealt nothing still creates its entry
  EXPECT_EQ(l.Get("jab", "blunt"), 4.0f);
  EXPECT_EQ(l.Get("kick", "blunt"), 0.0f);
  EXPECT_TRUE(l.HasSource("kick"));
  EXPECT_EQ(l.SourceCount(), 2u);
  EXPECT_EQ(l.Total(), 5.0f);
  EXPECT_EQ(l.TotalFor("jab"), 5.0f);
  EXPECT_EQ(l.TotalFor(), 0.0f);  // no entry under the raid source
}

TEST(DamageLedgerTest, MergeAddsEverySum) {
  DamageLedger fighter;
  fighter.Add(DamageLedger::kRaidSource, "blunt", 3.0f);
  fighter.Add("", "cut", 0.5f);
  DamageLedger side;
  side.Merge(fighter);
  EXPECT_EQ(side.Get(DamageLedger::kRaidSource, "blunt"), 3.0f);
  EXPECT_EQ(side.Get("", "cut"), 0.5f);
  side.Merge(fighter);
  EXPECT_EQ(side.TotalFor(), 6.0f);
  EXPECT_EQ(side.Total(), 7.0f);
  side.Merge(side);
  EXPECT_EQ(side.Total(), 14.0f);
}

TEST(DamageLedgerTest, TotalsAddInFirstInsertionOrder) {
  // 1e8 + 1 + 1 in float stays 1e8 when added in this order; another order would not.
  DamageLedger l;
  l.Add("a", "x", 1e8f);
  l.Add("b", "x", 1.0f);
  l.Add("c", "x", 1.0f);
  EXPECT_EQ(l.Total(), 1e8f);
  DamageLedger r;
  r.Add("b", "x", 1.0f);
  r.Add("c", "x", 1.0f);
  r.Add("a", "x", 1e8f);
  EXPECT_EQ(r.Total(), 1e8f + 2.0f);
}

}  // namespace
