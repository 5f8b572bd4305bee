/*
 * Checks fight records from their creation by kind number or element name to the answers they
 * give. Most tests parse a one-line element, load a record from it and ask the record directly;
 * the first one goes through the factories to prove which class they choose. The last two use
 * BonusSubject, where moving a point or switching the gate between reads shows when a cached
 * position is reused.
 */
#include "content/fight/fight_records.h"

#include <gtest/gtest.h>

#include <climits>

#include "content/fight/behaviour_nodes.h"
#include "content/fight/move_events.h"
#include "content/fight/rule_actions.h"
#include "tests/content/fight/fight_fakes.h"

namespace riposte {
namespace {

using testing::FakeAi;
using testing::Xml;

TEST(FightRecordsTest, TheSlotTablesMakeTheNewRecordsForTheirKinds) {
  auto stop = NamedDefRecord::MakeForKind(4);
  ASSERT_TRUE(dynamic_cast<StopRulesAction*>(stop.get()));
  // Must stay true along with the class above, since code that casts to the base action depends on
  // it.
  EXPECT_TRUE(dynamic_cast<NamedTargetAction*>(stop.get()));  // the fight rules still run it
  auto formula = NamedDefRecord::MakeForKind(17);
  ASSERT_TRUE(dynamic_cast<StatFormulaAction*>(formula.get()));
  EXPECT_TRUE(formula->IsLasting());
  EXPECT_EQ(formula->GetKind(), 17);

  Xml hit("<ui_event frame='3' start='2' frames='5' a='1.5' b='-2' c='0' d='4'/>");
  auto event = MoveEvent::Create(hit.root());
  auto* record = dynamic_cast<HitEffectRecord*>(event.get());
  ASSERT_TRUE(record);
  EXPECT_EQ(record->GetKind(), 9);
  // The frame attribute sets when the event fires, while start and frames go to the parameters:
  // this event fires at 3 and carries the start frame 2.
  EXPECT_TRUE(record->IsAtFrame(3));
  EXPECT_EQ(record->Parameters().startFrame, 2);
  EXPECT_EQ(record->Parameters().frameCount, 5);
  EXPECT_EQ(record->Parameters().values[0], 1.5f);
  EXPECT_EQ(record->Parameters().values[1], -2.0f);
  // The attributes a to d fill slots 0 to 3 in order, so d lands in slot 3.
  EXPECT_EQ(record->Parameters().values[3], 4.0f);

  Xml node("<ui_b/>");
  auto condition = MoveComponent::Create(node.root());
  ASSERT_TRUE(dynamic_cast<QuestFlagCondition*>(condition.get()));
  EXPECT_EQ(condition->GetCode(), 6);
}

// A missing name and an empty one mean the same and stop any rule. A given name stops only its
// equal, so "burn" does not stop a rule with an empty name.
TEST(FightRecordsTest, StopRulesWithAnEmptyNameStopsEveryRule) {
  struct Case {
    const char* text;
    const char* rule;
    bool stops;
  };
  const Case cases[] = {
      {"<stop/>", "any", true},
      {"<stop name=''/>", "", true},
      {"<stop name='burn'/>", "burn", true},
      {"<stop name='burn'/>", "freeze", false},
      {"<stop name='burn'/>", "", false},
  };
  for (const Case& c : cases) {
    Xml xml(c.text);
    StopRulesAction action;
    action.Load(xml.root());
    EXPECT_EQ(action.GetKind(), 4);
    EXPECT_EQ(action.Stops(c.rule), c.stops) << c.text << " " << c.rule;
  }
}

TEST(FightRecordsTest, AStatFormulaCarriesItsTemplateOnlyWhenGiven) {
  Xml with("<set id='power' value='1+2'/>");
  StatFormulaAction action;
  action.Load(with.root());
  ASSERT_TRUE(action.Formula());
  EXPECT_EQ(action.StatName(), "power");
  EXPECT_EQ(action.GetKind(), 17);
  auto copy = action.Copy();
  // The copy is made through the action itself and must keep the derived class, not shrink to a
  // base.
  EXPECT_TRUE(dynamic_cast<StatFormulaAction*>(copy.get()));

  // The id is present and only the value is empty, so it is the value that decides whether a
  // formula exists.
  Xml empty("<set id='power' value=''/>");
  StatFormulaAction none;
  none.Load(empty.root());
  EXPECT_FALSE(none.Formula());
}

TEST(FightRecordsTest, FlagConditionComparesTheFlagThenNegates) {
  struct Case {
    const char* text;
    bool subjectFlag;
    bool expected;
  };
  // A missing value counts as 1 and the flag as 1 or 0. So value 0 holds for a false flag, value 2
  // fails for a true one, and with value 0, invert 1 and a false flag the comparison holds and is
  // then turned to false.
  const Case cases[] = {
      {"<ui_b/>", true, true},             {"<ui_b/>", false, false},
      {"<ui_b value='1'/>", true, true},   {"<ui_b value='0'/>", false, true},
      {"<ui_b value='2'/>", true, false},  {"<ui_b value='0'/>", true, false},
      {"<ui_b invert='1'/>", true, false}, {"<ui_b invert='1'/>", false, true},
      {"<ui_b value='0' invert='1'/>", false, false},
  };
  for (const Case& c : cases) {
    Xml xml(c.text);
    QuestFlagCondition condition(xml.root());
    EXPECT_EQ(condition.Evaluate(c.subjectFlag), c.expected) << c.text << " " << c.subjectFlag;
    FakeAi ai;
    // The same condition is asked a second time through the AI context, where the flag arrives as
    // the number 1 or 0; both overloads must agree.
    ai.tested = c.subjectFlag ? 1 : 0;
    EXPECT_EQ(condition.Evaluate(ai), c.expected) << c.text;
  }
}

// Plays both parts a cached record needs: the target it is asked for and, through Subject, the
// anchor subject that supplies the positions.
class BonusSubject : public AnchorSubject, public CachedBonusTarget {
 public:
  float Facing() const override { return 1.0f; }
  float SecondDirection() const override { return 1.0f; }
  float ThirdSign() const override { return 1.0f; }
  float FourthSign() const override { return 1.0f; }
  int FrontOrBack() const override { return 1; }
  bool SideFlag() const override { return false; }
  bool PerFighterBindings() const override { return false; }
  // The index is not checked, so only 0 to 2 may be asked for.
  const AnchorEntity& Entity(int index) const override { return entities[index]; }
  const AnchorNode* FixedNode(int) const override { return nullptr; }
  const AnchorSubject& Subject() const override { return *this; }
  bool GatingFlag() const override { return gate; }
  AnchorEntity entities[3];
  bool gate = true;
};

TEST(FightRecordsTest, ACachedAnchorKeepsItsFirstPositionUnlessToldToRecompute) {
  BonusSubject target;
  // The point the entity anchor in these tests reads; changing it later is how a test moves the
  // anchor.
  target.entities[0].points[1] = Point2(3.0f, 7.9f);
  Xml kept("<a kind='entity' node='x'/>");
  Xml again("<a kind='entity' node='x' recompute='true'/>");
  CachedBonusRecord once, every;
  once.Load(kept.root());
  every.Load(again.root());
  EXPECT_FALSE(once.Recompute());
  EXPECT_TRUE(every.Recompute());
  EXPECT_EQ(once.GetFirst(target), 3.0f);
  // 7.9 becomes 7, and further down -2.5 becomes -2: the conversion cuts toward zero, where
  // rounding down would give -3.
  EXPECT_EQ(every.GetSecondAsInt(target), 7);
  target.entities[0].points[1] = Point2(5.0f, -2.5f);
  // The point is now at 5, but this record filled its cache at 3 and goes on answering from it;
  // the recomputing record follows the move.
  EXPECT_EQ(once.GetFirst(target), 3.0f);
  EXPECT_EQ(every.GetFirst(target), 5.0f);
  EXPECT_EQ(every.GetSecondAsInt(target), -2);
  // A copy starts without a cache.
  CachedBonusRecord copy(once);
  EXPECT_FALSE(copy.Computed());
  // The anchor settings were copied and the cached position was not, so the first read computes 5
  // while the source still holds 3.
  EXPECT_EQ(copy.GetFirst(target), 5.0f);
}

TEST(FightRecordsTest, WithoutTheGatingFlagTheValuesAreZeroButTheCacheIsFilled) {
  BonusSubject target;
  target.gate = false;
  // 1e20 lies far above the largest int, about 2.1e9, which prepares the saturation check at the
  // end.
  target.entities[0].points[1] = Point2(4.0f, 1e20f);
  Xml xml("<a kind='entity' node='x'/>");
  CachedBonusRecord record;
  record.Load(xml.root());
  EXPECT_EQ(record.GetFirst(target), 0.0f);
  EXPECT_TRUE(record.Computed());
  // The closed gate hides the result but does not prevent the computation: the caller got 0 while
  // the cache holds 4.
  EXPECT_EQ(record.GetAll().x, 4.0f);
  EXPECT_EQ(record.GetSecondAsInt(target), 0);
  // Opening the gate is enough, since the next read uses the position cached while it was closed.
  target.gate = true;
  // Far outside the integer range: saturated, never undefined.
  EXPECT_EQ(record.GetSecondAsInt(target), INT_MAX);
}

}  // namespace
}  // namespace riposte
