/*
 * Checks that a NamedIntEntry keeps a shared definition and two independent amounts, the second 0
 * by default, and that integers turn into plain digits.
 */
#include <gtest/gtest.h>

#include <memory>

#include "content/internal/rules/named_int_entry.h"
#include "core/util/name_map.h"

namespace riposte {
namespace {

TEST(NamedIntEntryTest, ADefinitionWithTwoAmounts) {
  auto coins = std::make_shared<CounterDef>("coins", "Coins", 0);
  NamedIntEntry entry(coins, 5);
  EXPECT_EQ(entry.GetName(), coins);
  EXPECT_EQ(entry.GetValue(), 5);
  EXPECT_EQ(entry.GetSecondValue(), 0);
  entry.SetSecondValue(-3);
  // Dropping the definition must leave the amounts alone.
  entry.SetDefinition(nullptr);
  EXPECT_EQ(entry.GetSecondValue(), -3);
  EXPECT_EQ(entry.GetName(), nullptr);
  // Written as a subtraction because 2147483648 does not fit an int.
  EXPECT_EQ(TextUtil::IntToText(-2147483647 - 1), "-2147483648");
  EXPECT_EQ(TextUtil::IntToText(1234567), "1234567") << "no group separators";
}

}  // namespace
}  // namespace riposte
