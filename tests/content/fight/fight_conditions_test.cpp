/*
 * Checks four kinds of condition node, each made from a small XML element and then evaluated
 * against a FighterState filled by hand. The common path is Create, Load, set the role and
 * negation, Evaluate; negation is applied last and turns the finished answer around. The fixture
 * builds the static name tables before each of its tests and clears them afterwards. The last test
 * takes its nodes from the shipped move data instead.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "content/fight/behaviour_nodes.h"
#include "content/fight/rule_name_tables.h"
#include "content/fight/trigger_entry.h"
#include "content/moves/fighter_state.h"
#include "content/moves/move_data.h"
#include "platform/engine/debug.h"
#include "tests/content/fight/fight_fakes.h"
#include "tests/support/shipped_moves.h"
#include "tests/support/source_files.h"

namespace riposte {
namespace {

using testing::Xml;

class FightConditionsTest : public ::testing::Test {
 protected:
  void SetUp() override { RuleNameTables::Build(); }
  void TearDown() override { RuleNameTables::Clear(); }
  // Create picks the class from the element and may give null, so Load runs only on a real node.
  // The document ends with this function; tests can rely only on what the node took from it.
  static std::shared_ptr<MoveComponent> Node(const char* text) {
    Xml xml(text);
    auto node = MoveComponent::Create(xml.root());
    if (node) node->Load(xml.root());
    return node;
  }
  // A null name becomes a null entry, which lets a test put holes into a list.
  static NamedEntryList Entries(std::initializer_list<const char*> names) {
    NamedEntryList list;
    for (const char* name : names) list.push_back(name ? std::make_shared<ListedName>(ListedName{name}) : nullptr);
    return list;
  }
};

// Roles 0, 1, 3 and 4 look in the first list, role 2 in the second, and role 5 wants the name in
// both.
TEST_F(FightConditionsTest, TheNameListConditionPicksItsListsByRole) {
  auto node = Node("<quest name='guard'/>");
  ASSERT_TRUE(node);
  EXPECT_EQ(node->GetKind(), NameListCondition::kKind);
  // Starts with a null entry, so the search has to step over it to reach "guard".
  const NamedEntryList withName = Entries({nullptr, "Guard", "guard"});
  // "guardian" only begins with the wanted name, so a prefix match would give a wrong answer here.
  const NamedEntryList without = Entries({"guardian", nullptr});
  struct Case {
    int role;
    bool inFirst, inSecond;
    bool holds;
  };
  const Case cases[] = {
      {0, true, false, true},  {1, true, false, true},  {3, true, false, true},  {4, true, false, true},
      {1, false, true, false}, {2, false, true, true},  {2, true, false, false}, {5, true, true, true},
      {5, true, false, false}, {5, false, true, false},
  };
  for (const Case& c : cases) {
    FighterState state;
    state.firstEntries = c.inFirst ? &withName : &without;
    state.secondEntries = c.inSecond ? &withName : nullptr;  // an absent list holds no name
    // One node serves all the cases, so role and negation are set anew in each round; a negation
    // left from the round before would flip the result.
    node->SetRolePlain(c.role);
    node->SetNegate(false);
    EXPECT_EQ(node->Evaluate(state), c.holds) << c.role << c.inFirst << c.inSecond;
    node->SetNegate(true);
    EXPECT_EQ(node->Evaluate(state), !c.holds) << "negated " << c.role;
  }
  EXPECT_FALSE(Node("<quest/>")->Evaluate(FighterState())) << "no lists, no name";
}

TEST_F(FightConditionsTest, TheConsoleConditionAsksTheConsolesTest) {
  auto node = Node("<quest_step name='ignored'/>");
  ASSERT_TRUE(node);
  EXPECT_EQ(node->GetKind(), ConsoleCondition::kKind);
  FighterState state;
  EXPECT_FALSE(node->Evaluate(state));
  // Until this function is set the condition is false. It receives the FighterState as an
  // AiContext, whose Facing gives the facing set below.
  static_cast<ConsoleCondition&>(*node).test = [](const AiContext& context) { return context.Facing() < 0; };
  state.facing = -1;
  EXPECT_TRUE(node->Evaluate(state));
  node->SetNegate(true);
  EXPECT_FALSE(node->Evaluate(state));
}

TEST_F(FightConditionsTest, AValueMatchHoldsOnlyForTheSameKindAndAnyValueMatchesItsKind) {
  // No name is given, so the node asks only for the trigger kind. The temporary text lives until
  // Node returns, which is long enough for parsing.
  auto anyNode = Node(("<" + TriggerEntry::NameOf(3) + "/>").c_str());
  ASSERT_TRUE(anyNode);
  EXPECT_EQ(anyNode->GetKind(), 21);
  auto fired = [](int code, const char* name) {
    std::string text = "<" + TriggerEntry::NameOf(code) + " name='" + name + "'/>";
    Xml xml(text.c_str());
    auto entry = TriggerEntry::Create(xml.root());
    entry->Load(xml.root());
    return entry;
  };
  struct Case {
    int code;
    const char* name;
    bool holds;
  };
  // Code 3 matches with or without a name; codes 2 and 12 fail although their name is empty like
  // the node's.
  const Case cases[] = {{3, "", true}, {3, "other", true}, {2, "", false}, {12, "", false}};
  for (const Case& c : cases) {
    auto value = fired(c.code, c.name);
    FighterState state;
    // The state gets a plain pointer and value keeps the ownership. It is declared before the
    // state and so outlives it.
    state.TieLink(value.get());
    EXPECT_EQ(anyNode->Evaluate(state), c.holds) << c.code << c.name;
  }
  EXPECT_FALSE(anyNode->Evaluate(FighterState())) << "nothing under test";
}

TEST_F(FightConditionsTest, TheSideConditionComparesTheSignWithTheSideOfItsRole) {
  // No counted child: the sign of the body points' difference (+1 without a body); a count of 0
  // or less: the facing; above: the opposite.
  struct Case {
    const char* xml;
    int role;
    int facing;
    int sideA, sideB, sideC;
    bool holds;
  };
  // First row: no count and no body give +1, equal to sideA, whatever the facing. Second: the
  // facing -1 differs from 1. Third: role 2 compares -1 with sideB. Fourth: count 2 turns facing
  // -1 into +1, equal to sideC; the last turns 1 into -1 and fails.
  const Case cases[] = {
      {"<data/>", 1, -1, 1, 0, 0, true},
      {"<data><counted count='0'/></data>", 1, -1, 1, 0, 0, false},
      {"<data><counted count='0'/></data>", 2, -1, 1, -1, 0, true},
      {"<data><counted count='2'/></data>", 3, -1, 0, 0, 1, true},
      {"<data><counted count='2'/></data>", 3, 1, 0, 0, 1, false},
  };
  for (const Case& c : cases) {
    auto node = Node(c.xml);
    ASSERT_TRUE(node);
    EXPECT_EQ(node->GetKind(), 22);
    node->SetRolePlain(c.role);
    FighterState state;
    state.facing = c.facing;
    state.sideA = c.sideA;
    state.sideB = c.sideB;
    state.sideC = c.sideC;
    EXPECT_EQ(node->Evaluate(state), c.holds) << c.xml << " role " << c.role;
  }
}

TEST_F(FightConditionsTest, ASideConditionOfAnotherRoleLogsAndComparesWithPlusOneNegatedToo) {
  auto node = std::static_pointer_cast<SideCondition>(Node("<data><counted count='0'/></data>"));
  FighterState state;
  // None of these roles names a side, so +1 takes its place: facing 1 holds, facing -1 does not,
  // and negation makes the latter true.
  for (int role : {0, 4, 5}) {
    // Created inside the loop, so each role counts its own three messages, one for each Evaluate.
    engine::LogCapture log;
    node->SetRolePlain(role);
    node->SetNegate(false);
    state.facing = 1;
    EXPECT_TRUE(node->Evaluate(state)) << role;
    state.facing = -1;
    EXPECT_FALSE(node->Evaluate(state)) << role;
    node->SetNegate(true);
    EXPECT_TRUE(node->Evaluate(state)) << role;
    EXPECT_EQ(log.Count(engine::LogType::Error), 3u) << "logged at every test";
  }
  // Nothing is checked afterwards: Bind with null arguments and ClearCache only have to return.
  node->Bind(nullptr, false, nullptr, false, nullptr);
  node->ClearCache();
}

TEST(ShippedFightConditionsTest, ThePunchCarriesNameListConsoleAndSideConditionsThatHoldForAFreshFighter) {
  // Fills the static store that FindMove reads; the unload at the end empties it for later tests.
  ASSERT_TRUE(testing::LoadShippedMoves(testing::SourceRoot() / "assets" / "data" / "fights"));
  const std::shared_ptr<MoveData> punch = FightStatics::FindMove("punch");
  ASSERT_TRUE(punch);
  MoveComponent::List found;
  for (int kind : {NameListCondition::kKind, ConsoleCondition::kKind, 22}) {
    // The count is checked for each kind because the loop below would pass on an empty list
    // without testing anything.
    EXPECT_GT(MoveComponent::CollectKind(punch->Components.MainComponents, kind, found), 0) << kind;
  }
  FighterState fresh;
  for (const auto& node : found) EXPECT_TRUE(node->Evaluate(fresh)) << "kind " << node->GetKind();
  testing::UnloadShippedMoves();
}

}  // namespace
}  // namespace riposte
