/*
 * Checks how small records are built from literal arguments or short XML texts: list entries,
 * named floats, move filters, kind codes, and the input nodes of a move. Node tests go through
 * MoveComponent::Create, which picks a class by element name, and then inspect the object through
 * its concrete type or the shared interface. The list condition is also loaded and evaluated
 * against a hand-filled FighterState. Bad input is judged by two things together, the value that
 * still comes out and the errors caught by a LogCapture, so a capture has to be alive before the
 * call under test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <typeinfo>
#include <vector>

#include "content/config/keyed_sections.h"
#include "content/fight/behaviour_nodes.h"
#include "content/fight/definition_names.h"
#include "content/internal/fight/list_entry.h"
#include "content/fight/rule_actions.h"
#include "content/fight/rule_conditions.h"
#include "content/fight/rule_records.h"
#include "content/moves/move_data.h"
#include "content/internal/moves/move_filter.h"
#include "platform/engine/debug.h"
#include "tests/content/fight/fight_fakes.h"

namespace riposte {
namespace {

using testing::Xml;
namespace n = fight_names;

// ---- List entries.

TEST(ListEntryTest, ABadEntryIsLoggedAndStillMade) {
  const std::string source = "Gold";
  const std::string empty;
  struct Case {
    const char* id;
    int count;
    const std::string* source;
    bool logged;
  };
  // The first case is the clean one. Each other case breaks one rule: no source text, an empty
  // source text, an empty id, or a count below one.
  const Case cases[] = {{"gold", 1, &source, false}, {"gold", 3, nullptr, true},
                        {"gold", 1, &empty, true},   {"", 1, &source, true},
                        {"gold", 0, &source, true},  {"gold", -2, &source, true}};
  for (const Case& c : cases) {
    // Each case gets its own capture, because a message left over from an earlier bad entry would
    // also satisfy Contains for the next one.
    engine::LogCapture log;
    const ListEntry entry(c.id, c.count, c.source);
    EXPECT_EQ(log.Contains(engine::LogType::Error, n::kListEntryAssert), c.logged)
        << c.id << " " << c.count;
    EXPECT_EQ(entry.id, c.id);
    EXPECT_EQ(entry.count, c.count);
    // A null source ends up as an empty text, so null and empty sources can't be told apart
    // afterwards; both are logged.
    EXPECT_EQ(entry.sourceText, c.source ? *c.source : "");
    EXPECT_EQ(entry.value, 0);
  }
}

TEST(ListEntryTest, TheValueComesFromTheRecordOfTheId) {
  // The lookup knows a single id and answers nullopt for others, which the entry turns into 0. The
  // count plays no part: two gems still give 25, not 50.
  const ListEntry::ValueLookup values = [](std::string_view id) -> std::optional<int> {
    if (id == "gems") return 25;
    return std::nullopt;
  };
  const std::string source = "Gems";
  EXPECT_EQ(ListEntry("gems", 2, &source, values).value, 25);
  EXPECT_EQ(ListEntry("coins", 2, &source, values).value, 0);
}

// ---- Named floats.

TEST(NamedFloatReaderTest, ReadsEntriesInOrderAndSkipsThoseWithoutAName) {
  engine::LogCapture log;
  // Of the five children, the "other" element is passed over without a message and the entry
  // without a name attribute is refused with an error. That leaves speed, the empty name and
  // reach.
  Xml xml(
      "<stats><entry name='speed' value='1.5'/><other name='x' value='9'/>"
      "<entry name='' value='-2'/><entry value='4'/><entry name='reach'/></stats>");
  // The list starts with one element to show that reading appends. The return value counts what
  // was added (3), not the resulting size (4).
  std::vector<NamedFloat> list = {{"kept", 7.0f}};
  EXPECT_EQ(NamedFloatReader::ReadList(xml.root(), list), 3);
  ASSERT_EQ(list.size(), 4u);
  EXPECT_EQ(list[0].name, "kept");
  EXPECT_EQ(list[1].name, "speed");
  EXPECT_FLOAT_EQ(list[1].value, 1.5f);
  // A present but empty name is a name; only a missing one is refused.
  EXPECT_EQ(list[2].name, "");
  EXPECT_FLOAT_EQ(list[2].value, -2.0f);
  EXPECT_EQ(list[3].name, "reach");
  EXPECT_FLOAT_EQ(list[3].value, 0.0f);
  // The single error belongs to the nameless entry. The missing value of "reach" becomes 0 without
  // a message.
  EXPECT_EQ(log.Count(engine::LogType::Error), 1u);
}

TEST(NamedFloatReaderTest, OneAndThreeFloatsDefaultToZero) {
  Xml xml("<f value='2.5' x='1' z='-3'/>");
  NamedFloatTarget target;
  // Filled beforehand so that the 0 expected below proves the middle float is written even though
  // the element has no attribute for it.
  target.further[1] = 8.0f;
  NamedFloatReader::ReadOne(xml.root(), target);
  NamedFloatReader::ReadThree(xml.root(), target);
  EXPECT_FLOAT_EQ(target.first, 2.5f);
  EXPECT_FLOAT_EQ(target.further[0], 1.0f);
  EXPECT_FLOAT_EQ(target.further[1], 0.0f);
  EXPECT_FLOAT_EQ(target.further[2], -3.0f);
}

// ---- Move filters.

TEST(MoveFilterTest, ComparesMovesAsObjects) {
  // The three moves are built alike, so only their addresses tell them apart. A comparison by
  // content would make samePunch match the filter and break the expectations below.
  auto punch = std::make_shared<MoveData>();
  auto kick = std::make_shared<MoveData>();
  auto samePunch = std::make_shared<MoveData>();
  MoveFilter filter{{punch}};
  EXPECT_FALSE(MoveFilter::NoneIs(filter, punch.get()));
  EXPECT_TRUE(MoveFilter::NoneIs(filter, samePunch.get()));
  EXPECT_TRUE(MoveFilter::NoneIs(MoveFilter{}, punch.get()));
  // With no moves to look at, or no moves in the filter, nothing can match and the answer is true.
  EXPECT_TRUE(MoveFilter::NoneOfAll(filter, {}));
  EXPECT_TRUE(MoveFilter::NoneOfAll(filter, {kick, samePunch}));
  // One listed move among the candidates is enough to turn the answer to false, here the second of
  // two.
  EXPECT_FALSE(MoveFilter::NoneOfAll(filter, {kick, punch}));
}

// ---- The kind code through the root.

TEST(DefRecordTest, TheKindCodeSetThroughTheRootReachesItsFamily) {
  ChanceCondition condition;
  // The call goes through a base reference on purpose: the code has to arrive where the derived
  // class's own getter reads it.
  DefRecord& conditionRoot = condition;
  conditionRoot.SetKindCode(12);
  EXPECT_EQ(condition.GetKindCode(), 12);

  PanelIconAction action;
  DefRecord& actionRoot = action;
  actionRoot.SetKindCode(5);
  EXPECT_EQ(action.GetKind(), 5);

  DefRecord plain;
  // The setter returns the very object it was called on, so calls can be chained without making a
  // copy.
  EXPECT_EQ(&plain.SetKindCode(3), &plain);
}

// ---- The input nodes of a move.

TEST(MoveInputNodesTest, TheNodeTableMakesTheInputClasses) {
  struct Case {
    const char* text;
    // A reference member is fine here because the objects typeid refers to live until the program
    // ends.
    const std::type_info& type;
    int code;
  };
  const Case cases[] = {
      {"<input><i name='right' type='press'/><i name='punch' type='hold'/></input>",
       typeid(MoveInputDefinition), 1},
      {"<input/>", typeid(MoveInputDefinition), 1},
      {"<input_key key='none' flag='1'/>", typeid(ListCondition), 10},
      {"<input_key/>", typeid(ListCondition), 10},
  };
  for (const Case& c : cases) {
    Xml xml(c.text);
    auto node = MoveComponent::Create(xml.root());
    ASSERT_NE(node, nullptr) << c.text;
    // Applied to a reference to a polymorphic object, typeid gives the class that was really made;
    // applied to the pointer, it would give just the pointer's type.
    const MoveComponent& made = *node;
    EXPECT_EQ(typeid(made), c.type) << c.text;
    EXPECT_EQ(node->GetCode(), c.code) << c.text;
  }
}

TEST(MoveInputNodesTest, AnInputKeepsItsCombinationAndTheMirror) {
  Xml xml(
      "<input><i name='right' type='press'/><i name='down_left' type='press'/>"
      "<i name='punch' type='hold'/></input>");
  auto node = std::dynamic_pointer_cast<MoveInputDefinition>(MoveComponent::Create(xml.root()));
  ASSERT_NE(node, nullptr);
  // Codes keep the order of the elements: right is 3 and down_left is 6. Mirroring replaces them
  // in place with 7 and 4, each pair adding up to 10, while the held punch stays 9 on both sides.
  EXPECT_EQ(node->Combo().pressed, (std::vector<int>{3, 6}));
  EXPECT_EQ(node->Combo().held, (std::vector<int>{9}));
  EXPECT_EQ(node->Mirrored().pressed, (std::vector<int>{7, 4}));
  EXPECT_EQ(node->Mirrored().held, (std::vector<int>{9}));
  EXPECT_EQ(node->Mirrored().mode, node->Combo().mode);
  // Addresses are compared because ForDirection hands out one of the two stored combinations: -1
  // selects the mirrored one, 1 the one as written.
  EXPECT_EQ(&node->ForDirection(-1), &node->Mirrored());
  EXPECT_EQ(&node->ForDirection(1), &node->Combo());
}

TEST(MoveInputNodesTest, OnlyTheSpecialKeyIsMarkedSpecial) {
  struct Case {
    const char* text;
    const char* key;
    bool special;
    bool flag;
  };
  // The special word is matched with its exact case, so "None" is an ordinary key. A missing key
  // attribute reads the same as an empty one.
  const Case cases[] = {{"<input_key key='none' flag='true'/>", "none", true, true},
                        {"<input_key key='None'/>", "None", false, false},
                        {"<input_key key=''/>", "", false, false},
                        {"<input_key flag='0'/>", "", false, false}};
  for (const Case& c : cases) {
    Xml xml(c.text);
    auto node = std::dynamic_pointer_cast<ListCondition>(MoveComponent::Create(xml.root()));
    ASSERT_NE(node, nullptr) << c.text;
    EXPECT_EQ(node->Key(), c.key) << c.text;
    EXPECT_EQ(node->KeyIsSpecial(), c.special) << c.text;
    EXPECT_EQ(node->GetFlag(), c.flag) << c.text;
  }
}

}  // namespace
}  // namespace riposte

namespace riposte {
namespace {

// ---- The list condition over the move selector's situation.

using testing::Xml;

TEST(ListConditionTest, TheTextPicksTheFlagTheFirstEntryTheEmptyListOrMembership) {
  FighterState situation;
  situation.situationLists[0] = {"guard", "low"};     // self
  situation.situationLists[1] = {};                   // opponent
  situation.situationLists[2] = {"high"};             // partner
  situation.situationLists[4] = {"low", "guard"};     // the first-entry list
  // Only the opponent's flag is set. An element without a side reads the self flag, so flag='1'
  // fails there and holds for side='opponent'.
  situation.situationFlags = {false, true, false};
  struct Case {
    const char* xml;
    bool expected;
  };
  const Case cases[] = {
      // An empty text: the role's flag equals the expected flag.
      {"<input_key/>", true},
      {"<input_key flag='1'/>", false},
      {"<input_key side='opponent' flag='1'/>", true},
      {"<input_key side='opponent' flag='1' invert='1'/>", false},
      // The first-entry word: false for an empty list, else the first entry in the fifth list.
      {"<input_key key='first'/>", true},
      {"<input_key key='first' side='partner'/>", false},
      {"<input_key key='first' side='opponent'/>", false},
      {"<input_key key='first' side='opponent' invert='1'/>", true},
      // The empty-list word.
      {"<input_key key='none' side='opponent'/>", true},
      {"<input_key key='none'/>", false},
      {"<input_key key='none' side='opponent' invert='1'/>", false},
      {"<input_key key='none' invert='1'/>", true},
      // Any other text: exact membership.
      {"<input_key key='low'/>", true},
      {"<input_key key='Low'/>", false},
      {"<input_key key='high' side='partner'/>", true},
      {"<input_key key='high'/>", false},
  };
  for (const Case& c : cases) {
    Xml xml(c.xml);
    auto node = MoveComponent::Create(xml.root());
    ASSERT_NE(node, nullptr) << c.xml;
    // Key and flag can already be read after Create, as the tests above do; before an evaluation
    // the node is also given its element through Load.
    node->Load(xml.root());
    EXPECT_EQ(node->Evaluate(situation), c.expected) << c.xml;
  }
}

TEST(ListConditionTest, ARoleOutsideTheRangeIsLoggedAndReadsTheFirstListAndFlag) {
  FighterState situation;
  situation.situationLists[0] = {"guard"};
  situation.situationLists[3] = {"child"};
  // Only the first flag is true, so a match with flag='1' shows that the fallback read that one.
  situation.situationFlags = {true, false, false};
  struct Case {
    const char* xml;
    bool expected;
    std::size_t errors;
  };
  // Role 4 is valid for a list but not for a flag, which is why side='world' gives no error in the
  // first row and one in the third.
  const Case cases[] = {
      {"<input_key key='child' side='world'/>", true, 0},   // role 4: the fourth list
      {"<input_key key='guard' side='camera'/>", true, 1},  // role 5: the first list
      {"<input_key side='world' flag='1'/>", true, 1},      // role 4 has no flag: the first
      {"<input_key side='none' flag='1'/>", true, 1},
  };
  for (const Case& c : cases) {
    Xml xml(c.xml);
    auto node = MoveComponent::Create(xml.root());
    node->Load(xml.root());
    // The capture starts after Create and Load, so the error count covers the evaluation alone.
    engine::LogCapture log;
    EXPECT_EQ(node->Evaluate(situation), c.expected) << c.xml;
    EXPECT_EQ(log.Count(engine::LogType::Error), c.errors) << c.xml;
  }
  // A context that offers no situation reads empty lists and false flags.
  FighterState bare;
  Xml xml("<input_key key='none'/>");
  auto node = MoveComponent::Create(xml.root());
  node->Load(xml.root());
  EXPECT_TRUE(node->Evaluate(static_cast<const AiContext&>(bare)));
  // One common entry is enough, here "b"; an empty list shares nothing.
  EXPECT_TRUE(ListCondition::ListsShareEntry({"a", "b"}, {"c", "b"}));
  EXPECT_FALSE(ListCondition::ListsShareEntry({"a"}, {}));
}

}  // namespace
}  // namespace riposte
