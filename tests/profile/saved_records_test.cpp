// Small saved-data records: keys from texts, detail records with template values, placement
// modes, the mode-and-variant test and the missing choice count.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include <pugixml.hpp>

#include "content/items/shop_item.h"
#include "content/rules/text_key.h"
#include "profile/item_record.h"
#include "profile/saved_records.h"

namespace riposte {
namespace {

// Texts split on "|" into at most three parts. ToString writes three parts back whatever came in,
// so "a|b" returns as "a|b|" and a joined key is not its source text.
TEST(SavedRecordsTest, KeysFromTexts) {
  struct Case {
    const char* text;
    const char* first;
    const char* second;
    const char* third;
    const char* joined;
  };
  // The second row has a part too many: "d" is dropped, and the third part stays "c" instead of
  // taking the rest. The empty text gives three empty parts.
  for (const Case& c : {Case{"a|b", "a", "b", "", "a|b|"}, Case{"a|b|c|d", "a", "b", "c", "a|b|c"},
                        Case{"", "", "", "", "||"}, Case{"a", "a", "", "", "a||"}}) {
    const TextKey key(c.text);
    EXPECT_EQ(key.GetFirst(), c.first) << c.text;
    EXPECT_EQ(key.GetSecond(), c.second) << c.text;
    EXPECT_EQ(key.GetThird(), c.third) << c.text;
    EXPECT_EQ(key.ToString(), c.joined) << c.text;
  }
}

TEST(SavedRecordsTest, DetailRecordsTakeTheirTemplateValues) {
  pugi::xml_document doc;
  ASSERT_TRUE(doc.load_string(R"(<d text="_power" icon="_" value="_factor" extra="plain"/>)"));
  // An attribute that starts with "_" is looked up under the rest of its text: "_power" finds
  // "Power", and a bare "_" finds the entry with the empty name. "plain" has no underscore and
  // stays as written.
  const std::map<std::string, std::string> values = {{"power", "Power"}, {"", "empty name"}};
  ItemDefDetail detail;
  detail.Load(doc.first_child(), &values);
  EXPECT_EQ(detail.first, "detail");  // the default
  EXPECT_EQ(detail.second, "Power");
  EXPECT_EQ(detail.third, "empty name");
  EXPECT_EQ(detail.number, 0.0f);  // "factor" is no number
  EXPECT_EQ(detail.fourth, "plain");
  EXPECT_STREQ(doc.first_child().attribute("text").value(), "Power");  // the element changed
  // Without a value map nothing is replaced, so "_power" keeps its underscore.
  ItemDefDetail untouched;
  pugi::xml_document other;
  ASSERT_TRUE(other.load_string(R"(<d text="_power" value="2.5"/>)"));
  untouched.Load(other.first_child(), nullptr);
  EXPECT_EQ(untouched.second, "_power");
  EXPECT_FLOAT_EQ(untouched.number, 2.5f);
}

TEST(SavedRecordsTest, PlacementModesAndModeVariantTests) {
  EXPECT_STREQ(PlacementMode::ToText(1), "outside");
  EXPECT_STREQ(PlacementMode::ToText(5), "inside");
  // Parsing is case-sensitive, and 0 answers both an unknown text and a null one.
  EXPECT_EQ(PlacementMode::Parse("outside"), 1);
  EXPECT_EQ(PlacementMode::Parse("Outside"), 0);
  EXPECT_EQ(PlacementMode::Parse(nullptr), 0);
  struct Case {
    ModeVariantCondition condition;
    bool enabled, modeSwitch;
    int number;
    bool result;
  };
  // The first row passes, and the next four each change one input of it: the third member set
  // fails, enabled off fails, mode 1 fails and mode 2 passes. The last three turn modeSwitch on,
  // where variant 1 takes 5 but not 6 and variant 2 refuses 3.
  for (const Case& c : {Case{{0, 0, false}, true, false, 0, true},
                        Case{{0, 0, true}, true, false, 0, false},
                        Case{{0, 0, false}, false, false, 0, false},
                        Case{{1, 0, false}, true, false, 0, false},
                        Case{{2, 0, false}, true, false, 0, true},
                        Case{{0, 1, false}, true, true, 5, true},
                        Case{{0, 1, false}, true, true, 6, false},
                        Case{{0, 2, false}, true, true, 3, false}}) {
    EXPECT_EQ(c.condition.Test(c.enabled, c.modeSwitch, c.number), c.result)
        << c.condition.mode << "/" << c.condition.variant << "/" << c.number;
  }
  // An empty entry counts as present: one in the list against three wanted leaves 2 missing.
  ProgressLists lists;
  lists.GetHolder().list.push_back({});
  EXPECT_EQ(lists.CountMissing(3), 2);
}

TEST(SavedRecordsTest, AnItemIdConditionMatchesOnlyAFoundDefinitionOfItsId) {
  // A pugixml node is only a handle into its document, so doc is declared before the record and
  // outlives it.
  pugi::xml_document doc;
  pugi::xml_node element = doc.append_child("Item");
  element.append_attribute("id").set_value("blade");
  auto product = [](const char* id) {
    auto item = std::make_shared<ShopItem>();
    item->Id = id;
    return item;
  };
  const ItemIdCondition condition{"blade"};
  ItemRecord owned(element);
  EXPECT_FALSE(condition.Matches(nullptr));
  EXPECT_FALSE(condition.Matches(&owned)) << "the record's id alone does not count without a definition";
  struct Case {
    const char* definitionId;
    bool matches;
  };
  // The same record takes each definition in turn, the new one replacing the last. The record's
  // own id stays "blade" throughout, so the two misses show that the definition's id decides,
  // compared exactly.
  for (const Case& c : {Case{"blade", true}, Case{"Blade", false}, Case{"", false}}) {
    owned.SetDefinition(product(c.definitionId));
    EXPECT_EQ(condition.Matches(&owned), c.matches) << c.definitionId;
  }
}

}  // namespace
}  // namespace riposte
