/*
 * Exercises the item text helpers in two stages: placeholder substitution on plain strings, then
 * the full description that adds a record name and a row of slot icons. Definitions are parsed
 * from short XML snippets, so the numbers expected in the text come from the snippet's vars
 * attributes. The slot row also depends on the profile installed in GameData, because it reflects
 * which owned items carry the definition. The last test covers the kind table, the text form and a
 * list helper, which need no profile.
 */
#include "profile/item_definition_texts.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "content/items/item_definition.h"
#include "profile/game_data.h"
#include "profile/item_record.h"
#include "profile/player_profile.h"
#include "storage/stored_data.h"
#include "support/engine_fixture.h"

namespace riposte {
namespace {

class ItemDefinitionTextsTest : public engine::testing::EngineTest {
 protected:
  // The parsed document is local and is destroyed on return, so nothing in a test may hold on to
  // its nodes. A malformed snippet fails the EXPECT but does not stop the test.
  std::shared_ptr<ItemDefinition> Definition(const char* xml) {
    pugi::xml_document doc;
    EXPECT_TRUE(doc.load_string(xml));
    auto definition = std::make_shared<ItemDefinition>();
    definition->Load(doc.document_element());
    return definition;
  }
};

TEST_F(ItemDefinitionTextsTest, PlaceholdersKeepTheirBracesAndEveryOccurrenceIsReplaced) {
  const auto definition = Definition("<item name='ember'><vars power='12' rate='3'/></item>");
  struct Case {
    const char* text;
    const char* expected;
  };
  // The name in the text carries a leading underscore that the attribute lacks: {_power} looks up
  // power='12' and becomes {12}, braces included. Unpaired braces and an empty pair pass through
  // untouched, and a stray closing brace does not hide a later placeholder.
  const Case cases[] = {
      {"no placeholder", "no placeholder"},
      {"only an opening {", "only an opening {"},
      {"only a closing }", "only a closing }"},
      {"Deals {_power} damage", "Deals {12} damage"},
      {"{_power} then {_power} again", "{12} then {12} again"},
      {"{_power} / {_rate}", "{12} / {3}"},
      {"empty {} stays", "empty {} stays"},
      {"unclosed {_power", "unclosed {_power"},
      {"} before {_rate}", "} before {3}"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ItemDefinitionTexts::FormatPlaceholders(*definition, c.text), c.expected) << c.text;
  }
}

TEST_F(ItemDefinitionTextsTest, AnUnknownRecordFallsBackToThePlaceholderText) {
  const auto definition = Definition("<item name='ember'><vars power='7'/></item>");
  EXPECT_EQ(ItemDefinitionTexts::GetDescription(*definition, "", "Hits for {_power}"), "Hits for {7}");
  EXPECT_EQ(ItemDefinitionTexts::GetDescription(*definition, "brawler", "Hits for {_power}"), "Hits for {7}")
      << "no record lookup given";
  // A lookup that finds nothing gives the same result as passing no lookup: the fallback text is
  // used.
  const ItemDefinitionTexts::RecordLookup none = [](const std::string&) { return std::nullopt; };
  EXPECT_EQ(ItemDefinitionTexts::GetDescription(*definition, "brawler", "x", none), "x");
}

TEST_F(ItemDefinitionTextsTest, TheSlotRowMarksTheSlotsWhoseItemsCarryTheDefinition) {
  pugi::xml_document document;
  document.load_string("<User/>");
  GameData::SetProfile(std::make_shared<PlayerProfile>(document.first_child()));
  const auto definition = Definition("<item name='ember'/>");
  auto give = [&](const char* id, const char* category, bool carries) {
    auto item = std::make_shared<ShopItem>();
    item->Id = id;
    item->Category = category;
    pugi::xml_node element = document.first_child().append_child("Item");
    element.append_attribute("id").set_value(id);
    auto record = std::make_shared<ItemRecord>(element);
    record->SetDefinition(item);
    if (carries) record->Perks().push_back(definition);
    GameData::Profile()->GetInventory().AddRecord(record, false);
  };
  // Cap and buckler carry the definition, so helmet and special are expected filled. Vest is owned
  // without it, and weapon and charm have no item, so those three stay empty. Sash carries it too,
  // but belt has no place in the row and must leave no trace.
  give("cap", "helmet", true);
  give("vest", "armor", false);
  give("buckler", "special", true);
  give("sash", "belt", true);
  const ItemDefinitionTexts::RecordLookup records = [](const std::string& name) -> std::optional<std::string> {
    if (name == "brawler") return std::string("Brawler");
    return std::nullopt;
  };
  const std::string text = ItemDefinitionTexts::GetDescription(*definition, "brawler", "unused", records);
  std::string expected = "<record>Brawler</record>";
  // The five parts run in a fixed order with offsets 46 apart, from 92 down to -92, which centres
  // the row on 0.
  ItemDefinitionTexts::AppendSlotPart(expected, "helmet_filled", ItemDefinitionTexts::kFilledColour, 92);
  ItemDefinitionTexts::AppendSlotPart(expected, "armor", ItemDefinitionTexts::kEmptyColour, 46);
  ItemDefinitionTexts::AppendSlotPart(expected, "weapon", ItemDefinitionTexts::kEmptyColour, 0);
  ItemDefinitionTexts::AppendSlotPart(expected, "charm", ItemDefinitionTexts::kEmptyColour, -46);
  ItemDefinitionTexts::AppendSlotPart(expected, "special_filled", ItemDefinitionTexts::kFilledColour, -92);
  expected += ItemDefinitionTexts::kClosingText;
  EXPECT_EQ(text, expected);
  EXPECT_NE(expected.find("scale=\"0.7\""), std::string::npos);
}

TEST_F(ItemDefinitionTextsTest, KindTableTextFormAndIndexOrAdd) {
  EXPECT_EQ(ItemDefinitionTexts::KindCode("perk"), 0);
  EXPECT_EQ(ItemDefinitionTexts::KindCode("effect"), 3);
  // The lookup is case-sensitive, and an unknown kind gives -1.
  EXPECT_EQ(ItemDefinitionTexts::KindCode("Perk"), -1);
  EXPECT_EQ(ItemDefinitionTexts::ToText(*Definition("<item name='ember'/>")), "ember : ItemDefinition");
  std::vector<std::string> list = {"a", "b"};
  EXPECT_EQ(IndexOrAdd(list, "b"), 1);
  // A missing value is appended and its new index returned; the repeated call finds it at 2 and
  // must not add it again.
  EXPECT_EQ(IndexOrAdd(list, "c"), 2);
  EXPECT_EQ(IndexOrAdd(list, "c"), 2);
  EXPECT_EQ(list, (std::vector<std::string>{"a", "b", "c"}));
}

}  // namespace
}  // namespace riposte
