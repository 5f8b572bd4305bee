/*
 * Checks a slot built around an item definition and then one built around a null definition. The
 * slot takes its first name text from the definition, reports changes to handlers registered per
 * event, and looks up a table record by the definition's text5.
 */
#include "content/items/definition_slot.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "content/items/item_definition.h"

namespace riposte {
namespace {

TEST(DefinitionSlotTest, EventsAreRaisedOnEverySet) {
  auto definition = std::make_shared<ItemDefinition>();
  definition->text2 = "Iron edge";
  definition->amount = 3;
  definition->text5 = std::string("edge");
  DefinitionSlot slot(definition, 2, 3, 1);
  EXPECT_EQ(slot.GetNameText(), "Iron edge");
  std::vector<int> states;
  int names = 0;
  slot.AddHandler(DefinitionSlot::kStateChanged, DefinitionSlot::Callback([&](int v) { states.push_back(v); }));
  slot.AddHandler(DefinitionSlot::kNameChanged, DefinitionSlot::Callback([&](int) { ++names; }));
  slot.SetState(4);
  // The same state is set twice on purpose: the slot does not compare with the old value, so the
  // handler sees 4 both times.
  slot.SetState(4);
  slot.SetNameText("x");
  EXPECT_EQ(states, (std::vector<int>{4, 4}));
  EXPECT_EQ(names, 1);
  EXPECT_EQ(slot.GetDefinitionAmount(), 3);
  // The comparison is strict: the slot's group is above 1 but not above 2.
  EXPECT_TRUE(slot.IsGroupAbove(1));
  EXPECT_FALSE(slot.IsGroupAbove(2));
  EXPECT_TRUE(slot.FindTableRecord([](const std::string& key) -> std::shared_ptr<void> {
    return key == "edge" ? std::make_shared<int>(7) : nullptr;
  }));
  // A null lookup function gives an empty result instead of being called.
  EXPECT_FALSE(slot.FindTableRecord(nullptr));
}

TEST(DefinitionSlotTest, AnEmptySlotGivesEmptyValues) {
  DefinitionSlot slot(nullptr, 0, 2, 3);
  EXPECT_EQ(slot.GetDefinitionAmount(), 0);
  EXPECT_EQ(slot.GetDefinitionId(), "");
  EXPECT_EQ(slot.GetDefinitionText1(), "");
  EXPECT_EQ(slot.GetDefinitionKey(), "");
  EXPECT_EQ(slot.GetNameText(), "");
  // This lookup would answer any key, so the empty result comes from the missing definition.
  EXPECT_FALSE(slot.FindTableRecord([](const std::string&) { return std::make_shared<int>(1); }));
}

}  // namespace
}  // namespace riposte
