/*
 * Checks that a NameSubstitution returns unknown names unchanged, that a later Set replaces an
 * earlier one, and that AddAll merges another table over it.
 */
#include "content/items/name_substitution.h"

#include <gtest/gtest.h>

#include "content/items/item_definition.h"

namespace riposte {
namespace {

TEST(NameSubstitutionTest, MapsKnownNamesAndAddsAllOverEqualKeys) {
  NameSubstitution own;
  EXPECT_EQ(own.Map("jab"), "jab");
  own.Set("jab", "cross");
  own.Set("kick", "sweep");
  own.Set("jab", "hook");
  EXPECT_EQ(own.Map("jab"), "hook");
  EXPECT_EQ(own.Map("Jab"), "Jab") << "exact keys";
  own.AddAll(nullptr);
  EXPECT_EQ(own.Count(), 2u);
  NameSubstitution other;
  other.Set("kick", "roundhouse");
  other.Set("guard", "parry");
  // "kick" is replaced and "guard" is new, so two entries become three; the null table before
  // added nothing.
  own.AddAll(&other);
  EXPECT_EQ(own.Map("kick"), "roundhouse");
  EXPECT_EQ(own.Map("guard"), "parry");
  EXPECT_EQ(own.Count(), 3u);
  EXPECT_EQ(ItemDefinition().substitution.Count(), 0u) << "a new definition substitutes nothing";
}

}  // namespace
}  // namespace riposte
