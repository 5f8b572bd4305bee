/*
 * Checks small fight records one at a time, with no full rule list around them. The conditions are
 * made empty by RuleCondition::Create and then filled by Load, so both steps must come before
 * Check. The move-set test instead fills a StateSetNode by hand, because it needs two records that
 * differ in one field.
 */
#include <gtest/gtest.h>

#include <string>

#include "content/fight/behaviour_nodes.h"
#include "content/fight/mirrored_name_pair.h"
#include "content/fight/rule_conditions.h"
#include "platform/engine/debug.h"
#include "tests/content/fight/fight_fakes.h"

namespace riposte {
namespace {

using testing::FakeFighter;
using testing::Xml;

// The last character is replaced: a final 1 becomes "_end", while the other endings shown, 2 and
// g, become "_loop". So "leg" gives "le_loop", and "1" leaves only "_end". An empty name has
// nothing to replace and keeps an empty partner.
TEST(MirroredNamePairTest, PairsEndingsOneAndTwo) {
  struct Case {
    const char* name;
    const char* partner;
    bool empty;
  };
  const Case cases[] = {{"arm1", "arm_end", false}, {"arm2", "arm_loop", false}, {"leg", "le_loop", false}, {"1", "_end", false}, {"", "", true}};
  for (const Case& c : cases) {
    const MirroredNamePair pair(c.name);
    EXPECT_EQ(pair.GetName(), c.name);
    EXPECT_EQ(pair.GetPartner(), c.partner) << c.name;
    EXPECT_EQ(pair.IsEmpty(), c.empty) << c.name;
  }
}

// A factor that is missing or cannot be read as a number stays 1, so "x" does not become 0. Check
// holds without a fighter, so this condition never blocks a rule and only carries its three
// numbers.
TEST(FactorsConditionTest, ThreeFactorsOfOneByDefaultAndTheConditionHolds) {
  struct Case {
    const char* xml;
    float first, second, third;
  } cases[] = {{"<factors/>", 1.0f, 1.0f, 1.0f},
               {"<factors first='0.5' third='2'/>", 0.5f, 1.0f, 2.0f},
               {"<factors second='x'/>", 1.0f, 1.0f, 1.0f}};
  for (const Case& c : cases) {
    auto condition = std::dynamic_pointer_cast<FactorsCondition>(RuleCondition::Create("factors"));
    ASSERT_TRUE(condition);
    EXPECT_EQ(condition->GetKindCode(), 18);
    Xml xml(c.xml);
    condition->Load(xml.root());
    EXPECT_EQ(condition->factors[0], c.first) << c.xml;
    EXPECT_EQ(condition->factors[1], c.second) << c.xml;
    EXPECT_EQ(condition->factors[2], c.third) << c.xml;
    EXPECT_TRUE(condition->Check(nullptr, nullptr)) << c.xml;
  }
}

// A value equal to a bound holds, so min 10 accepts 10 and rejects 9.99. A missing bound sets no
// limit on its side.
TEST(StaggerRangeConditionTest, BoundsAreInclusiveAndAbsentBoundsOpen) {
  struct Case {
    const char* xml;
    float stagger;
    bool holds;
  };
  const Case cases[] = {
      {"<stagger/>", -1000.0f, true},       {"<stagger/>", 1e9f, true},
      {"<stagger min='10'/>", 10.0f, true}, {"<stagger min='10'/>", 9.99f, false},
      {"<stagger max='10'/>", 10.0f, true}, {"<stagger max='10'/>", 10.01f, false},
  };
  for (const Case& c : cases) {
    auto condition = RuleCondition::Create("stagger");
    ASSERT_TRUE(condition);
    Xml xml(c.xml);
    condition->Load(xml.root());
    FakeFighter fighter;
    fighter.stagger = c.stagger;
    EXPECT_EQ(condition->Check(&fighter, nullptr), c.holds) << c.xml << " at " << c.stagger;
  }
}

// Side 2 reads the opponent's 6, which meets min 5. Side 3 finds nobody on this fighter, so both
// checks fail.
TEST(StaggerRangeConditionTest, TheOpponentsMeterAndNoSubjectLoggedOnce) {
  auto condition = RuleCondition::Create("stagger");
  Xml xml("<stagger min='5'/>");
  condition->Load(xml.root());
  FakeFighter fighter, opponent;
  fighter.opponent = &opponent;
  opponent.stagger = 6.0f;
  condition->targetSide = 2;
  EXPECT_TRUE(condition->Check(&fighter, nullptr));
  engine::LogCapture log;
  condition->targetSide = 3;
  EXPECT_FALSE(condition->Check(&fighter, nullptr));
  EXPECT_FALSE(condition->Check(&fighter, nullptr));
  // Two failed checks give one message, so a condition tested again and again does not flood the
  // log.
  EXPECT_EQ(log.Count(engine::LogType::Error), 1u);
}

// The move-set tests: without the flag a set passes (or fails when negated); with it the sets
// must match; the current move's test picks its record by the flag and the counter.
TEST(MoveSetTestTest, SetsAreComparedByTheFlagTheNegationAndTheChosenRecord) {
  const Xml xml("<states/>");
  StateSetNode condition(xml.root());
  condition.sets = {{1, 2}, {3}, {}, 0};
  condition.prepared = condition.sets;
  // The prepared record now differs from the first one only in this value, 0 against -1, so a
  // match shows which of the two was compared.
  condition.prepared.value = -1;
  const StateSets same = condition.sets;
  // The first set lacks the 2, which is enough for a mismatch.
  const StateSets other = {{1}, {3}, {}, 0};

  EXPECT_TRUE(MoveSetTest::TestMoveSet(condition, other, false));
  EXPECT_TRUE(MoveSetTest::TestMoveSet(condition, same, true));
  EXPECT_FALSE(MoveSetTest::TestMoveSet(condition, other, true));
  // Negation flips the result in both modes: the pass without the flag becomes a failure, and the
  // mismatch with the flag becomes a pass.
  condition.SetNegate(true);
  EXPECT_FALSE(MoveSetTest::TestMoveSet(condition, other, false));
  EXPECT_TRUE(MoveSetTest::TestMoveSet(condition, other, true));
  condition.SetNegate(false);

  struct Case {
    const char* name;
    MoveSetStatus status;
    bool negate;
    bool expected;
  };
  // A status holds the flag, the counter and the current move's sets, where null means no move.
  // With flag and counter both off, "same" is compared with the prepared record and fails on 0
  // against -1.
  const Case cases[] = {
      {"no current move", {false, 0, nullptr}, false, true},
      {"no current move, negated", {false, 0, nullptr}, true, false},
      {"flagged move reads the first record", {true, 0, &same}, false, true},
      {"a running counter reads the first record", {false, 2, &same}, false, true},
      {"otherwise the prepared record", {false, 0, &same}, false, false},
      {"otherwise the prepared record, negated", {false, 0, &same}, true, true},
      {"the prepared record matched", {false, 0, &condition.prepared}, false, true},
  };
  for (const Case& c : cases) {
    // Set for each row, so no row inherits the negation of the one before.
    condition.SetNegate(c.negate);
    EXPECT_EQ(MoveSetTest::TestCurrentMove(condition, c.status), c.expected) << c.name;
  }
}

}  // namespace
}  // namespace riposte
