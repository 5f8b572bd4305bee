// Developer command targets by name, whatever their case; the tooltip record's defaults.
#include "screens/name_flags.h"

#include <gtest/gtest.h>

namespace riposte {
namespace {

TEST(NameFlagsTest, NamesGiveTheirFlagsInAnyCaseAndOtherTextsNone) {
  struct Case {
    const char* text;
    int flags;
  } cases[] = {{"fighter", 1}, {"ITEMS", 2}, {"Currency", 4}, {"quests", 8}, {"", 0}, {"quest", 0}, {"items ", 0}};
  for (const Case& c : cases) EXPECT_EQ(NameFlags::Parse(c.text), c.flags) << c.text;
}

TEST(NameFlagsTest, AFreshTooltipCarriesItsFontSizesAndCentredBody) {
  const ItemTooltipContent content;
  EXPECT_EQ(content.titleFontSize, 73);
  EXPECT_EQ(content.bodyFontSize, 58);
  EXPECT_EQ(content.bodyAlignment, 4);
}

}  // namespace
}  // namespace riposte
