// The quest conditions made by element name (item id, list match, negate flag) and the
// mode-and-variant record the definition-record factory makes once it is registered.
#include "profile/condition_factories.h"

#include <gtest/gtest.h>

#include <memory>

#include <pugixml.hpp>

#include "content/items/shop_item.h"
#include "platform/engine/debug.h"
#include "profile/item_record.h"

namespace riposte {
namespace {

// Reads a whole list, then checks each made condition through its concrete class, so both the
// choice of class and the attribute reading are covered.
TEST(QuestConditionFactoryTest, MakesEachKindByNameWithItsFieldsAndNegateFlag) {
  pugi::xml_document doc;
  ASSERT_TRUE(doc.load_string(R"(<conditions>
      <itemId id="blade" negate="true"/>
      <!-- a note -->
      <listMatch first="a" name="x"/>
      <ItemId id="wrong case"/>
      <itemId/>
    </conditions>)"));
  engine::LogCapture log;
  const auto conditions = QuestConditionFactory::ReadList(doc.first_child());
  // pugixml's default parsing drops the comment, so four elements reach the list. ItemId differs
  // in case, is logged as the one error and is left out; the other three keep their order, which
  // the indexes below rely on.
  ASSERT_EQ(conditions.size(), 3u);
  EXPECT_EQ(log.Count(engine::LogType::Error), 1u);
  EXPECT_TRUE(log.Contains("ItemId"));

  const auto* item = dynamic_cast<const ItemIdCondition*>(conditions[0].get());
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->kind(), 1);
  EXPECT_EQ(item->id, "blade");
  EXPECT_TRUE(item->negate());
  const auto* match = dynamic_cast<const ListMatchCondition*>(conditions[1].get());
  ASSERT_NE(match, nullptr);
  EXPECT_EQ(match->kind(), 5);
  EXPECT_EQ(match->first, "a");
  EXPECT_EQ(match->identifier, "x");
  EXPECT_FALSE(match->negate());
  // A missing id attribute does not reject the element: the condition is made with an empty id.
  const auto* empty = dynamic_cast<const ItemIdCondition*>(conditions[2].get());
  ASSERT_NE(empty, nullptr);
  EXPECT_TRUE(empty->id.empty());

  // A made condition answers as its class does.
  pugi::xml_document owned_doc;
  // The record is built on a node of owned_doc, which is declared first so that it is destroyed
  // last.
  ItemRecord owned(owned_doc.append_child("Item"));
  auto definition = std::make_shared<ShopItem>();
  definition->Id = "blade";
  owned.SetDefinition(definition);
  EXPECT_TRUE(item->Matches(&owned));
  EXPECT_FALSE(empty->Matches(&owned));
}

TEST(QuestConditionFactoryTest, AListStopsAtItsBound) {
  pugi::xml_document doc;
  pugi::xml_node list = doc.append_child("conditions");
  // Three elements over the bound, so the exact size check catches a reader that stops late as
  // well as one that stops early.
  for (std::size_t i = 0; i < QuestConditionFactory::kMaxConditions + 3; ++i) list.append_child("itemId");
  engine::LogCapture log;
  EXPECT_EQ(QuestConditionFactory::ReadList(list).size(), QuestConditionFactory::kMaxConditions);
  EXPECT_EQ(QuestConditionFactory::Create(pugi::xml_node()), nullptr);
}

TEST(ModeVariantDefTest, TheFactoryMakesItOnceRegisteredAndItsWordsGiveTheCodes) {
  pugi::xml_document doc;
  ASSERT_TRUE(doc.load_string(R"(<list>
      <modeVariant mode="on" variant="mid"/>
      <modeVariant mode="off" variant="other" invert="1"/>
      <modeVariant mode="ON" variant="?"/>
    </list>)"));
  // The kind must be registered before the list is read, or the factory has no maker for these
  // elements.
  ModeVariantDef::Register();
  const auto records = DefRecordFactory::ReadList(doc.first_child());
  // Registration outlasts the test, so it is undone here, ahead of the first assertion that could
  // end the test early.
  DefRecordFactory::InstallKind(ModeVariantDef::kKind, nullptr);
  ASSERT_EQ(records.size(), 3u);
  struct Case {
    int mode, variant;
    bool negate;
  };
  // The words on and mid give 1, off and other give 2. ON and ? match no word and give 0 without
  // the record being dropped, so matching depends on case.
  const Case expected[] = {{1, 1, false}, {2, 2, true}, {0, 0, false}};
  for (std::size_t i = 0; i < records.size(); ++i) {
    const auto* def = dynamic_cast<const ModeVariantDef*>(records[i].get());
    ASSERT_NE(def, nullptr) << i;
    EXPECT_EQ(def->GetKind(), 12);
    EXPECT_EQ(def->condition.mode, expected[i].mode) << i;
    EXPECT_EQ(def->condition.variant, expected[i].variant) << i;
    EXPECT_EQ(def->condition.negate, expected[i].negate) << i;
  }
  const auto& on_mid = dynamic_cast<const ModeVariantDef&>(*records[0]);
  EXPECT_TRUE(on_mid.Test(true, true, 3));
  EXPECT_FALSE(on_mid.Test(true, false, 3));
  // Inverted: mode 2 with variant 2 never holds, so the record always does.
  const auto& inverted = dynamic_cast<const ModeVariantDef&>(*records[1]);
  EXPECT_TRUE(inverted.Test(true, false, 3));
}

}  // namespace
}  // namespace riposte
