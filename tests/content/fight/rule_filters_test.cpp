/*
 * Checks how rules decide whether they react to a fight event, and how the filters and actions of
 * a rule are read from XML. A filter first compares the event's kind and subject with its own,
 * then looks in the event's value set for details such as damage, move or tick count. A rule lets
 * an event through when one of its filters passes, and tests its conditions separately against a
 * fighter. Events only point to their values and subjects, so the tests keep those alive while
 * matching.
 */
#include <gtest/gtest.h>

#include <climits>
#include <memory>

#include "content/fight/definition_names.h"
#include "content/fight/rule_filters.h"
#include "content/fight/rule_records.h"
#include "content/moves/move_data.h"
#include "tests/content/fight/fight_fakes.h"

namespace riposte {
namespace {

using testing::FakeFighter;
using testing::FakeOwner;
using testing::Xml;

// The document is gone once the list is returned, but the owner is kept as a plain pointer and has
// to outlive the filters.
std::vector<std::shared_ptr<RuleFilter>> Filters(const char* text, const RuleOwner* owner) {
  Xml xml(text);
  return RuleFilter::ReadList(xml.root(), owner);
}

std::shared_ptr<RuleFilter> OneFilter(const char* text, const RuleOwner* owner = nullptr) {
  auto list = Filters(text, owner);
  // EXPECT is used because ASSERT returns without a value and can't be used in a function that
  // returns one. The test goes on after a failure, so an empty list becomes a null pointer.
  EXPECT_EQ(list.size(), 1u) << text;
  return list.empty() ? nullptr : list[0];
}

TEST(RuleFilterTest, ElementNamesGiveKindAndClassAndUnknownNamesAreDropped) {
  FakeOwner owner;
  auto list = Filters(
      "<f><fight_state/><side_panel/><hit_before/><hit/><bogus/>text<action_ended/>"
      "<zone_leave/></f>",
      &owner);
  // The unknown element and the bare text are skipped without leaving a gap, so six filters remain
  // and later indexes follow the accepted elements only.
  ASSERT_EQ(list.size(), 6u);
  const int kinds[] = {1, 3, 5, 7, 11, 13};
  for (std::size_t i = 0; i < list.size(); ++i) {
    EXPECT_EQ(list[i]->GetEventKind(), kinds[i]) << i;
    EXPECT_EQ(list[i]->GetRuleOwner(), &owner);
  }
  // The two hit elements share one class and differ only in kind, 5 and 7, so the class alone does
  // not tell which event is wanted.
  EXPECT_NE(dynamic_cast<HitFilter*>(list[2].get()), nullptr);
  EXPECT_NE(dynamic_cast<HitFilter*>(list[3].get()), nullptr);
  EXPECT_NE(dynamic_cast<ActionEndedFilter*>(list[4].get()), nullptr);
  EXPECT_EQ(dynamic_cast<HitFilter*>(list[0].get()), nullptr);
}

TEST(RuleFilterTest, RoleDecidesWhoTheEventMustBeAbout) {
  FakeFighter me, other;
  struct Case {
    const char* text;
    const RuleSubject* subject;
    int kind;
    bool matches;
  };
  // Without a side the subject has to be the rule's own fighter, and with opponent it has to be a
  // different one. An unknown side word restricts nothing and accepts both. The last row has the
  // right subject but kind 3 where the filter wants 2, so the role alone is not enough.
  const Case cases[] = {
      {"<f><tick/></f>", &me, 2, true},
      {"<f><tick/></f>", &other, 2, false},
      {"<f><tick side='opponent'/></f>", &other, 2, true},
      {"<f><tick side='opponent'/></f>", &me, 2, false},
      {"<f><tick side='someone'/></f>", &me, 2, true},
      {"<f><tick side='someone'/></f>", &other, 2, true},
      {"<f><tick/></f>", &me, 3, false},
  };
  const RuleValues values;
  for (const Case& c : cases) {
    auto filter = OneFilter(c.text);
    RuleEvent event{c.kind, &values, &me, c.subject, {}};
    EXPECT_EQ(filter->Matches(event), c.matches) << c.text << " kind " << c.kind;
  }
}

TEST(MultipleOfFilterTest, PassesOnMultiplesOfTheDivisorOnlyWithTheEventsValues) {
  FakeFighter me;
  struct Case {
    const char* text;
    int counter;
    bool matches;
  };
  // Zero and negative multiples pass: 0, 3 and -3 leave no remainder, whereas 4 leaves 1. Without
  // a divisor any counter passes, shown by 7. The last row matters because INT_MIN % -1 overflows
  // and is undefined in C++, so such a divisor must never reach the modulo.
  const Case cases[] = {
      {"<f><tick every='3'/></f>", 0, true},   {"<f><tick every='3'/></f>", 3, true},
      {"<f><tick every='3'/></f>", -3, true},  {"<f><tick every='3'/></f>", 6, true},
      {"<f><tick every='3'/></f>", 1, false},  {"<f><tick every='3'/></f>", 4, false},
      {"<f><tick/></f>", 7, true},             {"<f><tick every='-1'/></f>", INT_MIN, true},
  };
  for (const Case& c : cases) {
    auto filter = OneFilter(c.text);
    ASSERT_NE(dynamic_cast<MultipleOfFilter*>(filter.get()), nullptr);
    RuleValues values;
    values.Set(rule_keys::kEventTickCount, c.counter);
    RuleEvent event{2, &values, &me, &me, {}};
    EXPECT_EQ(filter->Matches(event), c.matches) << c.text << " at " << c.counter;
    EXPECT_EQ(filter->CloneByKind()->Matches(event), c.matches) << "the copy keeps the divisor";
  }
  auto filter = OneFilter("<f><tick every='3'/></f>");
  // An empty value set and a missing one are different cases: the first only lacks the counter,
  // the second has nothing to read from.
  const RuleValues none;
  EXPECT_TRUE(filter->Matches(RuleEvent{2, &none, &me, &me, {}})) << "no counter: passes";
  EXPECT_FALSE(filter->Matches(RuleEvent{2, nullptr, &me, &me, {}})) << "no values: never";
}

TEST(HitFilterTest, StatesAndDamageBoundsFilterTheHit) {
  FakeFighter me;
  auto move = std::make_shared<MoveData>();
  move->set_name("jab");
  move->Aliases = {"light_punch"};
  struct Case {
    const char* text;
    bool critical;
    bool blocked;
    float damage;
    bool matches;
  };
  // A missing attribute filters nothing, while a present 0 demands that the state is false. The
  // damage bounds include their ends: 1.5 and 4 pass for a range of 1.5 to 4, but 1.49 and 4.01
  // fail. The move text also matches an alias, which is how 'light_punch' finds the move named
  // jab.
  const Case cases[] = {
      {"<f><hit/></f>", true, true, 0.0f, true},
      {"<f><hit n2='1'/></f>", false, false, 5.0f, false},
      {"<f><hit n2='0'/></f>", false, false, 5.0f, true},
      {"<f><hit n2='2'/></f>", true, false, 5.0f, false},  // a state compares as 0 or 1
      {"<f><hit n1='1'/></f>", false, true, 5.0f, true},
      {"<f><hit v1='1.5' v2='4'/></f>", false, false, 1.5f, true},
      {"<f><hit v1='1.5' v2='4'/></f>", false, false, 4.0f, true},
      {"<f><hit v1='1.5' v2='4'/></f>", false, false, 1.49f, false},
      {"<f><hit v1='1.5' v2='4'/></f>", false, false, 4.01f, false},
      {"<f><hit text2='light_punch'/></f>", false, false, 0.0f, true},
      {"<f><hit text2='kick'/></f>", false, false, 0.0f, false},
      {"<f><hit text='slash'/></f>", false, false, 0.0f, true},
      {"<f><hit text='stab'/></f>", false, false, 0.0f, false},
  };
  for (const Case& c : cases) {
    auto filter = OneFilter(c.text);
    RuleValues values;
    // The value set receives a plain pointer, so the shared pointer above has to stay alive while
    // events are matched.
    values.Set(rule_keys::kMove, static_cast<const MoveData*>(move.get()));
    values.Set(rule_keys::kDamageKind, std::string("slash"));
    values.Set(rule_keys::kCritical, c.critical);
    values.Set(rule_keys::kBlocked, c.blocked);
    values.Set(rule_keys::kDamage, c.damage);
    RuleEvent event{7, &values, &me, &me, {}};
    EXPECT_EQ(filter->Matches(event), c.matches) << c.text << " damage " << c.damage;
  }
  // No context: nothing to test against.
  RuleEvent bare{7, nullptr, &me, &me, {}};
  EXPECT_FALSE(OneFilter("<f><hit/></f>")->Matches(bare));
  // A move name with no move in the context fails.
  RuleValues empty;
  RuleEvent no_move{7, &empty, &me, &me, {}};
  EXPECT_FALSE(OneFilter("<f><hit text2='jab'/></f>")->Matches(no_move));
}

TEST(ActionEndedFilterTest, OwnerIdAndExcludedGroup) {
  FakeFighter me, other;
  FakeOwner owner, stranger;
  struct Case {
    const char* text;
    const RuleSubject* subject;
    int kind;
    const RuleOwner* item;
    const char* ended;
    const char* group;
    bool matches;
  };
  // The action item has to be the filter's own owner object, so a stranger fails even when the
  // action's name fits. An absent action id accepts any name. With except='g', an action from
  // group h passes and one from g fails, while the owner is still checked.
  const Case cases[] = {
      {"<f><action_ended/></f>", &me, 11, &owner, "any", "", true},
      {"<f><action_ended/></f>", &me, 11, &stranger, "any", "", false},
      {"<f><action_ended action='wind'/></f>", &me, 11, &owner, "wind", "", true},
      {"<f><action_ended action='wind'/></f>", &me, 11, &owner, "storm", "", false},
      {"<f><action_ended/></f>", &other, 11, &owner, "any", "", false},
      // With an excluded group the kind and role are not looked at.
      {"<f><action_ended except='g'/></f>", &other, 4, &owner, "any", "h", true},
      {"<f><action_ended except='g'/></f>", &me, 11, &owner, "any", "g", false},
      {"<f><action_ended except='g'/></f>", &me, 11, &stranger, "any", "h", false},
  };
  for (const Case& c : cases) {
    // The owner has to be passed at parse time, because it is what the filter later compares with
    // the event's action item.
    auto filter = OneFilter(c.text, &owner);
    RuleValues values;
    values.Set(rule_keys::kEndedAction, std::string(c.ended));
    values.Set(rule_keys::kActionItem, c.item);
    RuleEvent event{c.kind, &values, &me, c.subject, c.group};
    EXPECT_EQ(filter->Matches(event), c.matches) << c.text << " " << c.ended << " " << c.group;
  }
  RuleEvent bare{11, nullptr, &me, &me, {}};
  EXPECT_FALSE(OneFilter("<f><action_ended/></f>", &owner)->Matches(bare));
  // An ended-action entry that is not a text is refused, not read as a match.
  RuleValues wrong;
  wrong.Set(rule_keys::kEndedAction, 3);
  wrong.Set(rule_keys::kActionItem, static_cast<const RuleOwner*>(&owner));
  RuleEvent typed{11, &wrong, &me, &me, {}};
  EXPECT_FALSE(OneFilter("<f><action_ended/></f>", &owner)->Matches(typed));
}

TEST(RuleFilterTest, CloneByKindKeepsTheClassAndFields) {
  auto hit = OneFilter("<f><hit_critical side='opponent' invert='1' text='x' v2='3'/></f>");
  // The copy is made through the base class, and the kind decides which class is built. Kind 6
  // gives a hit filter with its own fields, so role, negation, name and bound survive.
  auto copy = hit->CloneByKind();
  auto* h = dynamic_cast<HitFilter*>(copy.get());
  ASSERT_NE(h, nullptr);
  EXPECT_EQ(h->GetEventKind(), 6);
  EXPECT_EQ(h->GetRole(), 2);
  EXPECT_TRUE(h->GetNegate());
  EXPECT_EQ(h->hitName, "x");
  EXPECT_FLOAT_EQ(h->maxDamage, 3.0f);

  RuleFilter odd;
  // No class belongs to kind 42, so the copy is a plain filter that still carries the number.
  odd.SetEventKind(42);
  auto plain = odd.CloneByKind();
  EXPECT_EQ(plain->GetEventKind(), 42);
  EXPECT_EQ(dynamic_cast<HitFilter*>(plain.get()), nullptr);
}

TEST(RuleDefTest, FiltersPassWithNegateAndConditionsStopAtTheFirstFailure) {
  FakeOwner owner;
  FakeFighter me;
  me.health = 40;
  Xml xml(
      "<rule id='r'><triggers><tick/><combo invert='1'/></triggers>"
      "<conditions><health min='0' max='50'/></conditions>"
      "<actions><call critical='0'/><bonus value='2.5' duration='3'/></actions></rule>");
  RuleDef rule;
  // The owner is set before Load, so it is already known while the filters and actions are
  // created.
  rule.SetOwner(&owner);
  rule.Load(xml.root());
  EXPECT_EQ(rule.GetId(), "r");
  ASSERT_EQ(rule.GetFilters().size(), 2u);
  ASSERT_EQ(rule.GetActions().size(), 2u);
  // Each action points back to its rule, so the rule has to stay at its address for as long as its
  // actions are used.
  EXPECT_EQ(rule.GetActions()[0]->GetRule(), &rule);

  // The negated combo filter passes for every event it rejects.
  RuleEvent tick{2, nullptr, &me, &me, {}};
  RuleEvent combo{4, nullptr, &me, &me, {}};
  RuleEvent other{9, nullptr, &me, &me, {}};
  // One passing filter is enough. Kind 9 is no tick, yet it gets through by way of the negated
  // combo filter. Kind 4 is turned down by both: it is not a tick, and the combo match is negated.
  EXPECT_TRUE(rule.MatchesEvent(tick));
  EXPECT_FALSE(rule.MatchesEvent(combo));
  EXPECT_TRUE(rule.MatchesEvent(other));

  // Health 40 lies inside 0 to 50 and 60 does not. The conditions read the fighter at the time of
  // the call, so the same rule changes its answer without being loaded again.
  EXPECT_TRUE(rule.ConditionsHold(&me, nullptr));
  me.health = 60;
  EXPECT_FALSE(rule.ConditionsHold(&me, nullptr));

  // A rule without its three lists: no filter applies, every condition test passes.
  Xml bare_xml("<rule id='bare'/>");
  RuleDef bare;
  bare.Load(bare_xml.root());
  EXPECT_FALSE(bare.MatchesEvent(tick));
  EXPECT_TRUE(bare.ConditionsHold(&me, nullptr));
  EXPECT_TRUE(bare.GetActions().empty());
}

TEST(RuleRecordsTest, OwnKindsReadTheirFieldsWithTheirDefaults) {
  FakeOwner owner;
  Xml xml(
      "<a><call/><call critical='0' block='1' knockdown='2' countdown='3' damage='7'/>"
      "<multiplier/><multiplier multiplier='1.5'/><bonus value='4'/><scaled_heal factor='0.5'/>"
      "<meter_float value='0.25'/><state duration='5' state='hasted'/>"
      "<ui_action name='wind'/><perk name='wind' value='9'/><meter_int name='hit' value='1'/>"
      "<triple value='1' second='' third='3'/></a>");
  auto list = NamedDefRecord::ParseList(xml.root(), &owner, nullptr);
  // The records keep document order, and the checks below rely on that by addressing them by
  // index.
  ASSERT_EQ(list.size(), 12u);

  // The cast to a reference throws when the class is wrong, so a wrong class fails the test
  // instead of being read as another type. The value -1 marks an absent attribute and keeps it
  // apart from an explicit 0, as with critical in the next record.
  auto& untouched = dynamic_cast<ModifyHit&>(*list[0]);
  EXPECT_EQ(untouched.GetKind(), 9);
  EXPECT_EQ(untouched.critical, -1);
  EXPECT_EQ(untouched.block, -1);
  EXPECT_EQ(untouched.knockdown, -1);
  EXPECT_EQ(untouched.knockdownCountdown, -1);
  EXPECT_FALSE(untouched.damage);
  auto& modify = dynamic_cast<ModifyHit&>(*list[1]);
  EXPECT_EQ(modify.critical, 0);
  EXPECT_EQ(modify.knockdownCountdown, 3);
  ASSERT_TRUE(modify.damage);
  // The damage is stored as a template and becomes a number only when rendered. Without the
  // attribute there is no template at all, as in the first record.
  EXPECT_EQ(modify.damage->Render(false).ToInt(), 7);

  // Loaded without the attribute the multiplier is 0; built, it is 1.
  EXPECT_FLOAT_EQ(dynamic_cast<SetDamageMultiplier&>(*list[2]).multiplier, 0.0f);
  EXPECT_FLOAT_EQ(dynamic_cast<SetDamageMultiplier&>(*list[3]).multiplier, 1.5f);
  EXPECT_FLOAT_EQ(SetDamageMultiplier().multiplier, 1.0f);
  auto& bonus = dynamic_cast<SetDamageBonus&>(*list[4]);
  EXPECT_FLOAT_EQ(bonus.bonus, 4.0f);
  // A bonus counts as lasting even though this element gives no duration, while the multiplier
  // without one does not.
  EXPECT_TRUE(bonus.IsLasting());
  EXPECT_FALSE(list[2]->IsLasting());
  EXPECT_FLOAT_EQ(dynamic_cast<HealthFromHit&>(*list[5]).factor, 0.5f);
  EXPECT_EQ(list[6]->GetKind(), 8);
  ASSERT_TRUE(list[6]->valueTemplate);

  // The status counter's count and the common duration come from the same attribute.
  auto& state = dynamic_cast<SetStatusCounter&>(*list[7]);
  EXPECT_EQ(state.count, 5);
  ASSERT_TRUE(state.GetDurationText());
  EXPECT_EQ(state.GetDurationText()->Render(false).ToInt(), 5);

  // These three elements share a class, so only the kind tells them apart; their order here
  // follows the elements at positions 8 to 10.
  const int named_kinds[] = {4, 10, 7};
  for (int i = 0; i < 3; ++i) {
    auto& named = dynamic_cast<NamedTargetAction&>(*list[8 + i]);
    EXPECT_EQ(named.GetKind(), named_kinds[i]);
    EXPECT_EQ(named.name, i < 2 ? "wind" : "hit");
  }
  // A present but empty bound has its flag and no template: it is ignored.
  auto& clamp = dynamic_cast<SetNamedValueClamped&>(*list[11]);
  EXPECT_TRUE(clamp.secondPresent);
  EXPECT_FALSE(clamp.secondTemplate);
  EXPECT_TRUE(clamp.thirdTemplate);

  // Copies keep class and fields.
  auto copy = list[1]->Clone(&owner, nullptr);
  EXPECT_EQ(dynamic_cast<ModifyHit&>(*copy).knockdown, 2);
  EXPECT_EQ(dynamic_cast<ModifyHit&>(*copy).damage, modify.damage);
}

}  // namespace
}  // namespace riposte

namespace riposte {
namespace {

TEST(MoveNameFilterTest, TheNamedMoveOrAnyMoveWithAnEmptyName) {
  testing::FakeFighter me;
  auto move = std::make_shared<MoveData>();
  move->set_name("jab");
  move->Aliases = {"light_punch"};
  RuleValues withMove;
  withMove.Set(rule_keys::kMove, static_cast<const MoveData*>(move.get()));
  RuleValues noMove;
  struct Case {
    const char* text;
    const RuleValues* values;
    int kind;
    bool matches;
  };
  // The id matches the move's own name or an alias. An empty id passes even when the value set
  // holds no move, but not when the set itself is missing. In the last row the name fits and the
  // kind does not: 9 instead of 10.
  const Case cases[] = {
      {"<f><move_ended id='jab'/></f>", &withMove, 10, true},
      {"<f><move_ended id='light_punch'/></f>", &withMove, 10, true},
      {"<f><move_ended id='kick'/></f>", &withMove, 10, false},
      {"<f><move_ended id='jab'/></f>", &noMove, 10, false},
      {"<f><move_ended/></f>", &noMove, 10, true},
      {"<f><move_ended/></f>", &withMove, 10, true},
      {"<f><move_ended/></f>", nullptr, 10, false},
      {"<f><move_ended id='jab'/></f>", &withMove, 9, false},
  };
  for (const Case& c : cases) {
    auto filter = OneFilter(c.text);
    ASSERT_NE(dynamic_cast<MoveNameFilter*>(filter.get()), nullptr) << c.text;
    RuleEvent event{c.kind, c.values, &me, &me, {}};
    EXPECT_EQ(filter->Matches(event), c.matches) << c.text << " kind " << c.kind;
  }
  MoveNameFilter copy;
  // The source filter is a temporary that is destroyed at the end of this statement, so the checks
  // below read fields the copy has to own itself. The kind is copied as well as the name.
  copy.CopyFrom(*static_cast<MoveNameFilter*>(OneFilter("<f><move_ended id='jab'/></f>").get()));
  EXPECT_EQ(copy.GetName(), "jab");
  EXPECT_EQ(copy.GetEventKind(), 10);
}

}  // namespace
}  // namespace riposte
