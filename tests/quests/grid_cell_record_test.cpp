/*
 * Parses one XML element at a time into a record and checks which attributes are kept. The name
 * and the four numbers of the first cell are read in each mode tried, while the second cell's
 * name, its two numbers and the text are filled only for mode 1.
 */
#include "quests/grid_cell_record.h"

#include <gtest/gtest.h>

#include <string>

namespace riposte {
namespace {

GridCellRecord Read(const char* text) {
  pugi::xml_document doc;
  // EXPECT does not stop the test, so after a failed parse the record is still built from whatever
  // the document holds.
  EXPECT_TRUE(doc.load_string(text)) << text;
  // The document is destroyed on return, so the checks look at the record after its XML is gone.
  return GridCellRecord(doc.document_element());
}

TEST(GridCellRecordTest, OnlyModeOneReadsTheSecondCell) {
  const char* attributes = " name='a' x='1' y='2.5' w='-3' h='4' link='b' lx='5' ly='6' text='t'/>";
  // A mode that is missing or not a number reads as 0; mode 2 is kept as 2 but still leaves the
  // second cell empty.
  const struct {
    const char* mode;
    int expected;
    bool second;
  } cases[] = {{"", 0, false}, {" mode='0'", 0, false}, {" mode='1'", 1, true},
               {" mode='2'", 2, false}, {" mode='x'", 0, false}};
  for (const auto& c : cases) {
    const std::string text = std::string("<cell") + c.mode + attributes;
    const GridCellRecord cell = Read(text.c_str());
    EXPECT_EQ(cell.name, "a") << text;
    EXPECT_EQ(cell.values, (std::array<float, 4>{1.0f, 2.5f, -3.0f, 4.0f})) << text;
    EXPECT_EQ(cell.mode, c.expected) << text;
    EXPECT_EQ(cell.secondName, c.second ? "b" : "") << text;
    EXPECT_EQ(cell.secondValues, c.second ? (std::array<float, 2>{5.0f, 6.0f})
                                          : (std::array<float, 2>{}))
        << text;
    EXPECT_EQ(cell.text, c.second ? "t" : "") << text;
  }
}

TEST(GridCellRecordTest, MissingAttributesGiveEmptyTextsAndZeros) {
  const GridCellRecord cell = Read("<cell mode='1'/>");
  EXPECT_EQ(cell.name, "");
  EXPECT_EQ(cell.values, (std::array<float, 4>{}));
  EXPECT_EQ(cell.secondName, "");
  EXPECT_EQ(cell.secondValues, (std::array<float, 2>{}));
  EXPECT_EQ(cell.text, "");
}

}  // namespace
}  // namespace riposte
