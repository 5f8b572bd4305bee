// The entry conditions of the data files and the scope's list choice.
#include "data/entry_conditions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <pugixml.hpp>

#include "platform/engine/debug.h"
#include "tests/support/source_files.h"

namespace riposte {
namespace {

// Each entry is a name, a group and a kind number; the three lists are first, second and third. No
// name occurs in two lists, so a match by name also tells which list was searched.
const ConditionTarget kTarget{
    {{"iron_fist", "gloves", 4}, {"healer", "perks", 5}},
    {{"uppercut", "moves", 6}},
    {{"third_only", "misc", 7}},
};

// The returned node points into the caller's document, which must outlive it.
pugi::xml_node EntryConditionsParse(pugi::xml_document& doc, const char* text) {
  EXPECT_TRUE(doc.load_string(text)) << text;
  return doc.document_element();
}

TEST(EntryConditionsTest, EntryNameMatchesByNameAndGroupInItsScope) {
  struct Case {
    const char* element;
    bool negate;
    const ConditionTarget* target;
    bool expected;
  };
  const ConditionTarget empty;
  // Scope 5 searches the first and second lists but not the third, as the uppercut, iron_fist and
  // third_only rows show. Negation flips the final answer, so a negated condition holds for a
  // target with empty lists.
  const Case cases[] = {
      {R"(<entryName name="iron_fist" group="gloves"/>)", false, &kTarget, true},
      {R"(<entryName name="iron_fist" group="boots"/>)", false, &kTarget, false},
      {R"(<entryName name="iron_fist"/>)", false, &kTarget, true},  // no group: any group
      {R"(<entryName name="uppercut"/>)", false, &kTarget, false},  // scope 1: not the second list
      {R"(<entryName name="uppercut" scope="2"/>)", false, &kTarget, true},
      {R"(<entryName name="uppercut" scope="5"/>)", false, &kTarget, true},
      {R"(<entryName name="iron_fist" scope="5"/>)", false, &kTarget, true},
      {R"(<entryName name="third_only" scope="5"/>)", false, &kTarget, false},
      {R"(<entryName name="iron_fist" scope="5"/>)", true, &empty, true},  // negated, nothing to find
      {R"(<entryName name="iron_fist"/>)", true, &kTarget, false},
  };
  for (const Case& c : cases) {
    pugi::xml_document doc;
    EntryNameCondition condition(EntryConditionsParse(doc, c.element));
    // The kind number tells the condition types apart: 20 here, 9 for the entry kind condition
    // below.
    EXPECT_EQ(condition.kind(), 20);
    condition.set_negate(c.negate);
    EXPECT_EQ(condition.Evaluate(*c.target), c.expected) << c.element << " negate=" << c.negate;
  }
}

TEST(EntryConditionsTest, EntryKindFiltersTheFirstListByKeywordAndName) {
  struct Case {
    const char* element;
    int filter;
    bool negate;
    bool onEmpty;
    bool expected;
  };
  // The keyword becomes a kind number: item 4, perk 5, move 6. A missing, unknown or differently
  // cased word gives 0, which accepts all kinds. Keyword and name must hold for the same entry:
  // iron_fist exists, but with kind 4, so asking for it as a perk fails. Even without attributes
  // the list needs at least one entry, hence false for the empty target.
  const Case cases[] = {
      {"<entryKind/>", 0, false, false, true},  // no attributes: any entry of the first list
      {"<entryKind/>", 0, false, true, false},
      {"<entryKind/>", 0, true, true, true},
      {R"(<entryKind kind="item"/>)", 4, false, false, true},
      {R"(<entryKind kind="perk" name="healer"/>)", 5, false, false, true},
      {R"(<entryKind kind="perk" name="iron_fist"/>)", 5, false, false, false},
      {R"(<entryKind kind="move"/>)", 6, false, false, false},  // the move is in the second list
      {R"(<entryKind kind="weapon" name="healer"/>)", 0, false, false, true},  // unknown word: no filter
      {R"(<entryKind kind="Item"/>)", 0, false, false, true},
  };
  const ConditionTarget empty;
  for (const Case& c : cases) {
    pugi::xml_document doc;
    EntryKindCondition condition(EntryConditionsParse(doc, c.element));
    EXPECT_EQ(condition.kind(), 9);
    EXPECT_EQ(condition.KindFilter(), c.filter) << c.element;
    condition.set_negate(c.negate);
    EXPECT_EQ(condition.Evaluate(c.onEmpty ? empty : kTarget), c.expected) << c.element;
  }
}

TEST(EntryConditionsTest, SelectListGivesTheScopesListAndLogsAnyOther) {
  engine::LogCapture log;
  EntryNameCondition condition("x", "", 1);
  for (int scope : {1, 2, 3}) {
    condition.set_scope(scope);
    const ConditionEntries& list = XmlCondition::SelectList(condition, kTarget);
    // Addresses are compared, not contents: the result must be a reference to the target's own
    // list. Scopes count from 1, so scope 2 is want[1].
    const ConditionEntries* want[] = {&kTarget.first, &kTarget.second, &kTarget.third};
    EXPECT_EQ(&list, want[scope - 1]) << scope;
  }
  EXPECT_EQ(log.Count(engine::LogType::Error), 0u);
  // The values on either side of the valid range fall back to the first list. The message must
  // name the scope, so the entry logged for 0 cannot satisfy the check for 4.
  for (int scope : {0, 4}) {
    condition.set_scope(scope);
    EXPECT_EQ(&XmlCondition::SelectList(condition, kTarget), &kTarget.first) << scope;
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "scope " + std::to_string(scope)));
  }
}

TEST(EntryConditionsTest, TheSampleConditionsReadAndHoldForTheSampleTarget) {
  pugi::xml_document doc;
  ASSERT_TRUE(doc.load_file((testing::SourceRoot() / "assets" / "data" / "entry_conditions.xml").c_str()));
  std::vector<bool> answers;
  // Children with other names add no answer, so the expected list follows the document order of
  // the two condition elements alone. Adding, removing or moving one in the sample file means
  // changing that list too.
  for (pugi::xml_node child : doc.document_element().children()) {
    const std::string name = child.name();
    if (name == ConditionNames::kEntryNameElement) answers.push_back(EntryNameCondition(child).Evaluate(kTarget));
    if (name == ConditionNames::kEntryKindElement) answers.push_back(EntryKindCondition(child).Evaluate(kTarget));
  }
  EXPECT_EQ(answers, (std::vector<bool>{true, true, false, true, true, false, true}));
}

}  // namespace
}  // namespace riposte
