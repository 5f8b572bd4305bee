/*
 * Parses a small document into a LookupTableList and checks the tables, their primary and
 * secondary entries and the search by name. Loading replaces the old content, and absent
 * attributes leave defaults.
 */
#include "data/lookup_tables.h"

#include <gtest/gtest.h>

#include "data/xml_utils.h"

namespace riposte {
namespace {

TEST(LookupTablesTest, LoadReplacesTheTablesAndFindTakesTheFirstOfAName) {
  auto doc = XmlUtils::LoadText(
      "<tables><!-- c -->"
      "<t name=\"a\" scaleA=\"1.5\" setting=\"3\">"
      "<primary><e low=\"1\" high=\"5\" values=\"1|x|3\" factor=\"0.5\"/><e/></primary>"
      "<secondary><e extra=\"9\"/></secondary></t>"
      "<t name=\"a\" scaleB=\"2\"/>"
      "<t/></tables>",
      false, false);
  ASSERT_NE(doc, nullptr);
  LookupTableList list;
  list.Load(doc->document_element());
  // Loaded twice on purpose: three tables, not six, show that the list is cleared first. The
  // comment node is not counted as a table.
  list.Load(doc->document_element());
  ASSERT_EQ(list.tables().size(), 3u);

  const LookupTable* a = list.FindByName("a");
  ASSERT_EQ(a, &list.tables()[0]);
  EXPECT_EQ(a->intSetting, 3);
  EXPECT_EQ(a->floatA, 1.5f);
  EXPECT_EQ(a->floatB, 0.0f);
  ASSERT_EQ(a->firstEntries.size(), 2u);
  // The part that is no number is dropped here, so 1|x|3 gives two values.
  EXPECT_EQ(a->firstEntries[0].values, (std::vector<int>{1, 3}));
  EXPECT_EQ(a->firstEntries[0].factor, 0.5f);
  // An entry without attributes still counts, with -1 in its fields.
  EXPECT_EQ(a->firstEntries[1].low, -1);
  EXPECT_EQ(a->firstEntries[1].factor, -1.0f);
  EXPECT_EQ(a->secondEntries.at(0).extra, 9);

  const LookupTable& bare = list.tables()[2];
  EXPECT_FALSE(bare.name);
  EXPECT_TRUE(bare.firstEntries.empty());
  EXPECT_TRUE(bare.secondEntries.empty());
  EXPECT_EQ(list.FindByName("none"), nullptr);
}

}  // namespace
}  // namespace riposte
