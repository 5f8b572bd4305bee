// Item type predicates, the code table, and the six-field definition record.
#include <gtest/gtest.h>

#include <pugixml.hpp>

#include "content/internal/items/definition_field_entry.h"
#include "content/internal/items/item_types.h"
#include "content/internal/items/weighted_item.h"

namespace riposte {
namespace {

// The rows sit on the edges of the range: 3 and 16 fall just outside, 4 and 15 are its ends.
// Inside it the remainder by four decides the predicate: 4 leaves 0 and is a head, 5 leaves 1, 10
// leaves 2, 15 leaves 3. MapCode keeps 0 and 3, takes 18 and 21 to 11 and 14 but 22 and 23 back to
// 9 and 10, and answers -1 for the other codes tried, negative input included.
TEST(ItemTypesTest, GroupsOfFourFrom4To15AndTheCodeTable) {
  struct Case {
    int code;
    bool inRange, head, first, second, third;
    int mapped;
  } cases[] = {
      {3, false, false, false, false, false, 3},  {4, true, true, false, false, false, -1},
      {5, true, false, true, false, false, -1},   {10, true, false, false, true, false, -1},
      {15, true, false, false, false, true, -1},  {16, false, false, false, false, false, -1},
      {0, false, false, false, false, false, 0},  {18, false, false, false, false, false, 11},
      {21, false, false, false, false, false, 14}, {22, false, false, false, false, false, 9},
      {23, false, false, false, false, false, 10}, {24, false, false, false, false, false, -1},
      {-1, false, false, false, false, false, -1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ItemTypes::IsInRange4To15(c.code), c.inRange) << c.code;
    EXPECT_EQ(ItemTypes::IsGroupHead(c.code), c.head) << c.code;
    EXPECT_EQ(ItemTypes::IsFirstOfGroup(c.code), c.first) << c.code;
    EXPECT_EQ(ItemTypes::IsSecondOfGroup(c.code), c.second) << c.code;
    EXPECT_EQ(ItemTypes::IsThirdOfGroup(c.code), c.third) << c.code;
    EXPECT_EQ(ItemTypes::MapCode(c.code), c.mapped) << c.code;
  }
}

TEST(DefinitionFieldEntryTest, EachFieldFromItsAttributeWithDefaults) {
  pugi::xml_document doc;
  ASSERT_TRUE(doc.load_string("<e name='n' value='7' extra='x' second='-2' first='oops'/>"));
  const DefinitionFieldEntry e(doc.first_child());
  EXPECT_EQ(e.name, "n");
  // The element has no text attribute, so the field falls back to an empty string.
  EXPECT_EQ(e.text, "");
  EXPECT_EQ(e.value, 7);
  EXPECT_EQ(e.extra, "x");
  EXPECT_EQ(e.first, 0) << "not a number";
  EXPECT_EQ(e.second, -2);
  WeightedItem item("potion", 2, 0.5f);
  // Replaces the constructor's 0.5 and must leave the id and the count alone.
  item.SetWeight(3.0f);
  EXPECT_EQ(item.GetItemId(), "potion");
  EXPECT_EQ(item.GetCount(), 2);
  EXPECT_EQ(item.GetWeight(), 3.0f);
}

}  // namespace
}  // namespace riposte
