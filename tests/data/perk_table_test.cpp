// The perk table: lookups by perk name, the two kind words, replacements and the numbers.
#include <gtest/gtest.h>

#include <climits>

#include "data/content_tables.h"
#include "platform/engine/debug.h"

namespace riposte {
namespace {

TEST(PerkTableTest, EntriesTheirDefaultsAndReplacements) {
  engine::LogCapture log;
  PerkTable table;
  ASSERT_TRUE(table.LoadText(R"(<perks>
      <!-- comment -->
      <perk name="plain"/>
      <perk name="told" mode="report" limit="4" text="a"/>
      <perk name="marked" mode="secondary"/>
      <perk name="twice" limit="1"/><perk name="twice" limit="2"/>
      <stray/>
      <ids><i name="told" id="4000000000"/><i id="9"/></ids>
    </perks>)"));
  // The two flags follow the mode word: "report" sets both, "secondary" sets just flagged, and no
  // mode sets neither. The id comes from limit: a perk without one gets INT_MAX, an unknown perk
  // gets 0, and of the two "twice" entries the later one counts, giving 2.
  struct Case {
    const char* name;
    bool reported, flagged;
    int id;
  };
  for (const Case& c : {Case{"plain", false, false, INT_MAX}, Case{"told", true, true, 4},
                        Case{"marked", false, true, INT_MAX}, Case{"twice", false, false, 2},
                        Case{"absent", false, false, 0}}) {
    EXPECT_EQ(table.IsReported(c.name), c.reported) << c.name;
    EXPECT_EQ(table.IsFlagged(c.name), c.flagged) << c.name;
    EXPECT_EQ(table.GetPerkId(c.name), c.id) << c.name;
  }
  EXPECT_EQ(table.GetText("told"), "a");
  EXPECT_EQ(table.GetText("absent"), "");
  // 4000000000 is above 2147483647, the largest signed 32-bit value, so the number has to be read
  // and kept as unsigned.
  EXPECT_EQ(table.GetNumber("told"), 4000000000u);
  EXPECT_EQ(table.GetNumber(""), 0u);  // a numbered entry without a name is skipped
  EXPECT_TRUE(log.Contains(engine::LogType::Error, "stray"));

  // Clear drops the perks but keeps the numbers read from the ids element.
  table.Clear();
  EXPECT_FALSE(table.IsReported("told"));
  EXPECT_EQ(table.GetNumber("told"), 4000000000u);
}

TEST(PerkTableTest, NoRootOrNoDocumentLoadsNothing) {
  engine::LogCapture log;
  PerkTable table;
  EXPECT_FALSE(table.LoadText("<other><perk name='x'/></other>"));
  // The text breaks off inside a tag, so there is no document to search for a root.
  EXPECT_FALSE(table.LoadText("<perks><perk"));
  EXPECT_FALSE(table.IsFlagged("x"));
}

}  // namespace
}  // namespace riposte
