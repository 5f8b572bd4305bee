/*
 * Builds grid cell records from short XML texts and checks which attributes fill the two four-text
 * arrays, how the mode decides whether the second one is filled, and when Check holds. Every test
 * goes through GridCellRecordRead, whose document is destroyed on return, so a record has to own
 * its strings.
 */
#include "content/config/grid_cell_record.h"

#include <gtest/gtest.h>

#include <string>

namespace riposte {
namespace {

GridCellRecord GridCellRecordRead(const char* text) {
  pugi::xml_document doc;
  EXPECT_TRUE(doc.load_string(text)) << text;
  return GridCellRecord(doc.document_element());
}

TEST(GridCellRecordTest, OnlyModeOneReadsTheLinkTexts) {
  const char* attributes =
      " name='a' icon='i' title='t' item='it' condition='c' link='b' linkIcon='li' linkTitle='lt'"
      " text='x'/>";
  // A missing mode and the non-numeric 'x' both give 0. Mode 2 is kept as 2 but still leaves
  // linkTexts empty, although the link attributes are in every text.
  const struct {
    const char* mode;
    int expected;
    bool link;
  } cases[] = {{"", 0, false}, {" mode='0'", 0, false}, {" mode='1'", 1, true},
               {" mode='2'", 2, false}, {" mode='x'", 0, false}};
  for (const auto& c : cases) {
    const std::string text = std::string("<cell") + c.mode + attributes;
    const GridCellRecord cell = GridCellRecordRead(text.c_str());
    EXPECT_EQ(cell.name, "a") << text;
    EXPECT_EQ(cell.texts, (std::array<std::string, 4>{"i", "t", "it", "c"})) << text;
    EXPECT_EQ(cell.Item(), "it");
    EXPECT_EQ(cell.mode, c.expected) << text;
    EXPECT_EQ(cell.linkTexts, c.link ? (std::array<std::string, 4>{"b", "li", "lt", "x"})
                                     : (std::array<std::string, 4>{}))
        << text;
  }
}

TEST(GridCellRecordTest, MissingAttributesGiveEmptyTexts) {
  const GridCellRecord cell = GridCellRecordRead("<cell mode='1'/>");
  EXPECT_EQ(cell.name, "");
  EXPECT_EQ(cell.texts, (std::array<std::string, 4>{}));
  EXPECT_EQ(cell.linkTexts, (std::array<std::string, 4>{}));
}

TEST(GridCellRecordTest, CheckHoldsWithoutConditionWithAFlagOrASwitch) {
  GridCellRecord free = GridCellRecordRead("<cell name='a'/>");
  GridCellRecord gated = GridCellRecordRead("<cell name='b' condition='level 3'/>");
  EXPECT_TRUE(free.Check());
  EXPECT_FALSE(gated.Check());
  gated.SetFlag(true);
  EXPECT_TRUE(gated.Check());
  gated.SetFlag(false);
  // The switches are shared by all records and handed out by address, so each goes back to false
  // before the next; otherwise the final check would still see it on.
  for (bool* on : {&GridCellRecord::ShowAllSwitch(), &GridCellRecord::UnlockAllSwitch()}) {
    *on = true;
    EXPECT_TRUE(gated.Check());
    *on = false;
  }
  EXPECT_FALSE(gated.Check());
}

}  // namespace
}  // namespace riposte
