// Developer command targets by name, whatever their case; the tooltip record's defaults and its
// two fillers.
#include "screens/internal/name_flags.h"

#include <gtest/gtest.h>

#include <memory>

#include <pugixml.hpp>

#include "content/items/item_definition.h"
#include "content/items/shop_item.h"
#include "platform/engine/debug.h"
#include "profile/item_record.h"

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

// An item gives its name and description; a definition the fixed title and its description
// with its values in place, or no body (logged) when the owned item has no effective definition.
TEST(NameFlagsTest, TheFillersTakeTheItemsOrTheDefinitionsTexts) {
  ShopItem item;
  item.Title = "item_blade";
  item.Details = "item_blade_details";
  const ItemTooltipContent fromItem = ItemTooltipContent::FromItem(item);
  EXPECT_EQ(fromItem.titleAlias, "item_blade");
  EXPECT_EQ(fromItem.bodyAlias, "item_blade_details");
  EXPECT_EQ(fromItem.titleFontSize, 73);

  pugi::xml_document document;
  ASSERT_TRUE(document.load_string(R"(<d><item name="boost" details="plain text"/>
      <Item id="blade" count="1"/></d>)"));
  ItemDefinition definition;
  definition.Load(document.child("d").child("item"));
  ItemRecord owned(document.child("d").child("Item"));
  engine::LogCapture log;
  const ItemTooltipContent without = ItemTooltipContent::FromDefinition(definition, owned);
  EXPECT_EQ(without.titleAlias, ItemTooltipContent::kDefinitionTitleAlias);
  EXPECT_EQ(without.bodyAlias, "");
  EXPECT_EQ(log.Count(engine::LogType::Error), 1u);

  auto product = std::make_shared<ShopItem>();
  product->Id = "blade";
  product->ItemLevel = 2;
  owned.SetDefinition(product);
  const ItemTooltipContent with = ItemTooltipContent::FromDefinition(definition, owned);
  EXPECT_EQ(with.titleAlias, ItemTooltipContent::kDefinitionTitleAlias);
  EXPECT_EQ(with.bodyAlias, "plain text");
  EXPECT_EQ(with.bodyFontSize, 58);
}

}  // namespace
}  // namespace riposte
