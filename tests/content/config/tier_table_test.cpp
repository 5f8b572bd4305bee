// The tier table: every child element is a tier in file order; missing or malformed thresholds
// are 0; a second load starts from empty; the badge pick is the largest threshold below a value.
#include "content/config/tier_table.h"

#include <gtest/gtest.h>

#include <pugixml.hpp>

namespace riposte {
namespace {

void LoadText(const char* text) {
  pugi::xml_document document;
  ASSERT_TRUE(document.load_string(text));
  TierTable::Load(document.document_element());
}

TEST(TierTableTest, ThresholdsTenMalformedAndAbsentReadAsTenZeroAndZero) {
  LoadText(R"(<tierTable><a name="one" threshold="10"/><b name="two" threshold="x"/>text<!-- c --><c/></tierTable>)");
  const auto& entries = TierTable::Entries();
  ASSERT_EQ(entries.size(), 3u);
  EXPECT_EQ(entries[0].name, "one");
  EXPECT_FLOAT_EQ(entries[0].threshold, 10.0f);
  EXPECT_EQ(entries[1].name, "two");
  EXPECT_FLOAT_EQ(entries[1].threshold, 0.0f);
  EXPECT_EQ(entries[2].name, "");
  EXPECT_FLOAT_EQ(entries[2].threshold, 0.0f);
  // The same list object, refilled.
  const auto* list = &entries;
  LoadText(R"(<tierTable><t name="only" threshold="5"/></tierTable>)");
  EXPECT_EQ(&TierTable::Entries(), list);
  EXPECT_EQ(TierTable::Entries().size(), 1u);
  LoadText("<tierTable/>");
  EXPECT_TRUE(TierTable::Entries().empty());
  EXPECT_EQ(TierTable::IndexFor(5.0f), -1);
}

TEST(TierTableTest, ABadgeShowsTheLargestThresholdStrictlyBelowTheValue) {
  LoadText(R"(<tierTable><t name="a" threshold="0"/><t name="b" threshold="10"/><t name="c" threshold="20"/></tierTable>)");
  struct Case {
    float value;
    int index;
  } cases[] = {{15.0f, 1}, {5.0f, 0}, {0.0f, 0}, {10.0f, 0}, {25.0f, 2}};
  for (const Case& c : cases) EXPECT_EQ(TierTable::IndexFor(c.value), c.index) << c.value;
}

}  // namespace
}  // namespace riposte
