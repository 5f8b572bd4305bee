/*
 * Feeds short XML texts to the readers of rule conditions and rule actions and checks the kinds,
 * fields and verdicts that come out. Condition tests go through OneCondition and then call Check
 * or Evaluate with a FakeFighter whose fields stand for the state of the fight. Action tests go
 * through Actions and look at the parsed records, their resolved targets or their clones. Hooks
 * put into ContentHosts and the slot table are shared by the whole process, so a test that sets
 * them also clears them, and it has to set them before the step that reads them.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "content/content_hosts.h"
#include "content/fight/definition_names.h"
#include "content/fight/fight_records.h"
#include "content/fight/rule_actions.h"
#include "content/fight/rule_conditions.h"
#include "content/internal/fight/side_word.h"
#include "content/rules/rule_hooks.h"
#include "foundation/text/syntax.h"
#include "platform/engine/debug.h"
#include "tests/content/fight/fight_fakes.h"

namespace riposte {
namespace {

using testing::FakeFighter;
using testing::FakeOwner;
using testing::Xml;
namespace n = fight_names;

// Takes a list root holding one condition element, because ReadList reads the children of the node
// it is given. The parsed document ends with this function, so a returned condition has to keep
// its own copy of what it needs. EXPECT is used since ASSERT cannot return from a function with a
// result; an empty list gives null.
std::shared_ptr<RuleCondition> OneCondition(const char* text, const RuleOwner* owner = nullptr) {
  Xml xml(text);
  auto list = RuleCondition::ReadList(xml.root(), owner);
  EXPECT_EQ(list.size(), 1u) << text;
  return list.empty() ? nullptr : list[0];
}

// Matching is exact and case-sensitive, so "Self" gives 0 just as an empty or missing word does.
TEST(SideWordTest, WordsGiveTheirCodesAndOthersGiveNone) {
  struct Case {
    std::optional<std::string_view> word;
    int code;
  };
  // The codes do not follow the order of the constants: the fourth side word is 5 and the fifth is
  // 4. The none word shares 0 with unknown words, so a code of 0 cannot tell the two apart.
  const Case cases[] = {{n::kSelfWord, 1},  {n::kOpponentWord, 2}, {n::kThirdSideWord, 3},
                        {n::kFourthSideWord, 5}, {n::kNoneWord, 0}, {n::kFifthSideWord, 4},
                        {"", 0}, {"Self", 0}, {std::nullopt, 0}};
  // The dash is only a label for the failure message, so that a missing word can be told from an
  // empty one.
  for (const Case& c : cases) EXPECT_EQ(SideWord::Parse(c.word), c.code) << c.word.value_or("-");
}

// An absent or empty side becomes 1 here, although SideWord::Parse gives 0 for both, so the
// default comes from reading the condition and not from the word parser. A misspelt word stays 0.
// Invert is true for a nonzero number, including -1.
TEST(RuleConditionTest, TargetSideAndInvertAreReadFromTheCommonAttributes) {
  struct Case {
    const char* text;
    int side;
    bool invert;
  };
  const Case cases[] = {
      {"<l><health/></l>", 1, false},
      {"<l><health side=''/></l>", 1, false},
      {"<l><health side='opponent'/></l>", 2, false},
      {"<l><health side='oponent'/></l>", 0, false},
      {"<l><health invert='2'/></l>", 1, true},
      {"<l><health invert='-1'/></l>", 1, true},
      {"<l><health invert='0'/></l>", 1, false},
  };
  for (const Case& c : cases) {
    auto condition = OneCondition(c.text);
    // Stops the test before the null pointer is used if the element was not recognised.
    ASSERT_TRUE(condition);
    EXPECT_EQ(condition->targetSide, c.side) << c.text;
    EXPECT_EQ(condition->invert, c.invert) << c.text;
  }
}

// The health element has no bounds and would hold for any subject found, so the failure comes from
// side 0 alone: a typing error in the data turns the condition off and does not fall back to the
// fighter.
TEST(RuleConditionTest, AMisspeltSideNeverHolds) {
  FakeFighter fighter;
  auto condition = OneCondition("<l><health side='oponent'/></l>");
  EXPECT_FALSE(condition->Check(&fighter, nullptr));
}

// With min 0 and max 50, a health of 50 holds and 50.5 fails. A bound that is absent or empty
// places no limit on its side, so -1000 and 1e9 both hold; reading an empty bound as 0 would break
// the last case.
TEST(RuleConditionTest, RangeBoundsAreInclusiveAndOpenWhenAbsent) {
  struct Case {
    const char* text;
    float health;
    bool holds;
  };
  const Case cases[] = {
      {"<l><health min='0' max='50'/></l>", 50.0f, true},
      {"<l><health min='0' max='50'/></l>", 50.5f, false},
      {"<l><health min='3'/></l>", 3.0f, true},
      {"<l><health min='3'/></l>", 2.9f, false},
      {"<l><health/></l>", -1000.0f, true},
      {"<l><health min='' max=''/></l>", 1e9f, true},
  };
  for (const Case& c : cases) {
    FakeFighter fighter;
    fighter.health = c.health;
    EXPECT_EQ(OneCondition(c.text)->Check(&fighter, nullptr), c.holds) << c.text << " " << c.health;
  }
}

// A template the parser refuses is logged once and read as if it rendered nothing: a range
// bound of 0, a chance of 0, a value of 0 and a comparison that fails.
TEST(RuleConditionTest, ARefusedTemplateReadsAsZero) {
  struct Case {
    const char* text;
    float health;
    int value;
    bool holds;
  };
  // The third row tells a bound of 0 from a partly read one: 0.5 fails against 0 but would hold
  // against the 1 that follows the bracket. In the last row 0 would equal 0, yet the comparison
  // fails, so a refused operand makes the whole comparison false and is not treated as zero.
  const Case cases[] = {
      {"<l><health min='?x]'/></l>", 0.0f, 0, true},
      {"<l><health min='?x]'/></l>", -1.0f, 0, false},
      {"<l><health max='?x]1'/></l>", 0.5f, 0, false},
      {"<l><chance chance='1]'/></l>", 0.0f, 0, false},
      {"<l><equals value='?add]'/></l>", 0.0f, 0, true},
      {"<l><equals value='?add]'/></l>", 0.0f, 4, false},
      {"<l><eq left='?a]' right='0'/></l>", 0.0f, 0, false},
  };
  for (const Case& c : cases) {
    // The capture has to be in place before the condition is made, because the error is logged
    // while the XML is read.
    engine::LogCapture log;
    FakeFighter fighter;
    fighter.health = c.health;
    fighter.value = c.value;
    auto condition = OneCondition(c.text);
    // Counted before Check runs, which shows that the one message comes from loading and not from
    // evaluation.
    EXPECT_EQ(log.Count(engine::LogType::Error), 1u) << c.text;
    EXPECT_EQ(condition->Check(&fighter, nullptr), c.holds) << c.text;
  }
}

// The condition has no bounds, so each verdict here depends only on whether a subject can be found
// and read. A null fighter is a plain failure and must not be dereferenced.
TEST(RuleConditionTest, SubjectsThatAreMissingFail) {
  FakeFighter fighter;
  auto opponent_health = OneCondition("<l><health side='opponent'/></l>");
  EXPECT_FALSE(opponent_health->Check(&fighter, nullptr));  // no opponent
  EXPECT_FALSE(opponent_health->Check(nullptr, nullptr));
  FakeFighter other;
  other.health = 10;
  fighter.opponent = &other;
  EXPECT_TRUE(opponent_health->Check(&fighter, nullptr));
  // The opponent is still there with a health of 10, but without a loadout its health no longer
  // counts, so the unbounded range fails too.
  other.loadout = false;
  EXPECT_FALSE(opponent_health->Check(&fighter, nullptr));
}

// The meter is a fraction with 1 as full, so a lower bound of 1 works as a test for a full meter:
// 1.0 holds and 0.99 does not.
TEST(RuleConditionTest, MeterConditionHoldsWhenFullWithLowerBoundOne) {
  auto condition = OneCondition("<l><meter min='1' note='full'/></l>");
  FakeFighter fighter;
  fighter.meter = 1.0f;
  EXPECT_TRUE(condition->Check(&fighter, nullptr));
  fighter.meter = 0.99f;
  EXPECT_FALSE(condition->Check(&fighter, nullptr));
  // The note attribute ends up in the text field. The cast relies on the meter element making a
  // RangeCondition.
  EXPECT_EQ(static_cast<RangeCondition&>(*condition).text, "full");
}

// The attribute "of" selects which count is tested. Three charges meet min 3 and two do not.
TEST(RuleConditionTest, ChargesWithOnlyALowerBoundAndAnUnknownSelector) {
  FakeFighter fighter;
  auto charges = OneCondition("<l><charges of='charges' min='3'/></l>");
  EXPECT_EQ(charges->GetKindCode(), 10);
  fighter.charges = 3;
  EXPECT_TRUE(charges->Check(&fighter, nullptr));
  fighter.charges = 2;
  EXPECT_FALSE(charges->Check(&fighter, nullptr));
  // No bounds are given, so an open range would hold; the unknown selector itself makes the
  // condition fail.
  EXPECT_FALSE(OneCondition("<l><charges of='unknown'/></l>")->Check(&fighter, nullptr));
}

// The name and the frame must both match, and they are read from the opponent since the side is 2.
// For jab with frames 5 to 10, frame 10 holds and 11 fails; frame 7 lies inside the range but
// fails once the move is kick.
TEST(RuleConditionTest, MoveFrameRangeOnTheOpponent) {
  auto condition = OneCondition("<l><move_frame side='opponent' name='jab' min='5' max='10'/></l>");
  EXPECT_EQ(condition->targetSide, 2);
  FakeFighter me, them;
  me.opponent = &them;
  EXPECT_FALSE(condition->Check(&me, nullptr));  // no current move
  them.move = "jab";
  them.frame = 10;
  EXPECT_TRUE(condition->Check(&me, nullptr));
  them.frame = 11;
  EXPECT_FALSE(condition->Check(&me, nullptr));
  them.frame = 7;
  them.move = "kick";
  EXPECT_FALSE(condition->Check(&me, nullptr));
  EXPECT_FALSE(OneCondition("<l><move_frame side='nobody'/></l>")->Check(&me, nullptr));
}

// With no children, "any" has nothing that could hold and gives false, while "all" has nothing
// that could fail and gives true. A group without a mode behaves like "all".
TEST(RuleConditionTest, EmptyGroupsFollowTheirMode) {
  FakeFighter fighter;
  EXPECT_FALSE(OneCondition("<l><group mode='any'/></l>")->Check(&fighter, nullptr));
  EXPECT_TRUE(OneCondition("<l><group mode='all'/></l>")->Check(&fighter, nullptr));
  EXPECT_TRUE(OneCondition("<l><group/></l>")->Check(&fighter, nullptr));
  // The group needs a fighter before it looks at its mode, so even an empty "all" fails on null.
  EXPECT_FALSE(OneCondition("<l><group mode='all'/></l>")->Check(nullptr, nullptr));
}

// The rules' group table: "guards" holds "parry" and "block".
struct GroupHooks : RuleHooks {
  bool GroupContains(const std::string& group, const std::string& id) const override {
    // An empty group name matches nothing here, so conditions without a group are decided by the
    // names alone.
    return group == "guards" && (id == "parry" || id == "block");
  }
};

// The group lookup comes first and needs neither fighter nor names: parry in guards holds with
// both missing. If it fails, the id is looked for in the names, but only when a fighter is given
// too, so kick with names and no fighter is false. Throw is in neither place and fails with
// everything supplied.
TEST(RuleConditionTest, IdConditionTriesTheGroupThenTheNamesGivenWithAFighter) {
  // Installed before the first Evaluate, which is where the group table is consulted.
  ContentHosts::Modify([](ContentHosts& hosts) { hosts.rules = std::make_shared<GroupHooks>(); });
  FakeFighter fighter;
  const ContextList names = {"kick", "parry"};
  struct Case {
    const char* element;
    bool withFighter, withNames, holds;
  } cases[] = {
      {"<l><context name='parry' group='guards'/></l>", false, false, true},
      {"<l><context name='kick' group='guards'/></l>", true, true, true},  // not a member: the names
      {"<l><context name='kick' group='guards'/></l>", false, true, false},
      {"<l><context name='parry'/></l>", false, true, false},  // empty group, no fighter
      {"<l><context name='parry'/></l>", true, false, false},
      {"<l><context name='parry'/></l>", true, true, true},
      {"<l><context name='throw' group='guards'/></l>", true, true, false},
  };
  for (const Case& c : cases) {
    auto condition = OneCondition(c.element);
    ASSERT_TRUE(condition);
    EXPECT_EQ(condition->GetKindCode(), 12);
    auto* id = dynamic_cast<IdCondition*>(condition.get());
    ASSERT_TRUE(id);
    EXPECT_EQ(id->Evaluate(c.withFighter ? &fighter : nullptr, c.withNames ? &names : nullptr), c.holds)
        << c.element << " fighter " << c.withFighter << " names " << c.withNames;
  }
  // The hosts outlive this test, so the group table is taken out again for the tests that follow.
  ContentHosts::Modify([](ContentHosts& hosts) { hosts.rules = nullptr; });
}

// With a health of 10, min 50 is false and its inverted twin is true, so "any" holds only because
// the flag is applied to the child's result. In the second group max 50 is true and min 50 false,
// and one false child is enough to fail "all".
TEST(RuleConditionTest, GroupChildrenApplyTheirInvertFlag) {
  FakeFighter fighter;
  fighter.health = 10;
  auto any = OneCondition("<l><group mode='any'><health min='50'/>"
                          "<health min='50' invert='1'/></group></l>");
  EXPECT_TRUE(any->Check(&fighter, nullptr));
  auto all = OneCondition("<l><group mode='all'><health max='50'/><health min='50'/></group></l>");
  EXPECT_FALSE(all->Check(&fighter, nullptr));
}

// A kind code is the element's position in the table plus one, so the first entry is kind 1.
// Moving or inserting an entry shifts the codes after it and breaks whatever depends on them. The
// operator elements stand outside that numbering and share kind 17.
TEST(RuleConditionTest, ElementTableRoundTripsToKindCodesAndOperatorsGiveKind17) {
  for (size_t i = 0; i < n::kConditionElements.size(); ++i) {
    auto condition = RuleCondition::Create(n::kConditionElements[i]);
    ASSERT_TRUE(condition) << n::kConditionElements[i];
    EXPECT_EQ(condition->GetKindCode(), static_cast<int>(i) + 1) << n::kConditionElements[i];
  }
  // The loop below indexes both tables with one counter, so their lengths must agree before it
  // starts.
  ASSERT_EQ(std::size(syntax::kComparisonTexts), n::kOperatorElements.size());
  for (size_t i = 0; i < n::kOperatorElements.size(); ++i) {
    EXPECT_EQ(n::kOperatorElements[i], syntax::kComparisonTexts[i]);
    EXPECT_EQ(RuleCondition::Create(n::kOperatorElements[i])->GetKindCode(), 17);
  }
  // Create answers null for a name it does not know, and callers must test for it.
  EXPECT_EQ(RuleCondition::Create("nonsense"), nullptr);
  EXPECT_EQ(RuleCondition::Create(""), nullptr);
}

// Five child nodes give three conditions: the unknown element and the comment are dropped without
// leaving a gap or a null entry. The kinds 7, 11 and 17 show that the order of the file is kept.
TEST(RuleConditionTest, ListsKeepFileOrderSkipUnknownNamesAndAreIndependent) {
  Xml xml("<l><health/><nonsense/><!-- c --><meter/><lt left='1' right='2'/></l>");
  FakeOwner owner;
  auto first = RuleCondition::ReadList(xml.root(), &owner);
  auto second = RuleCondition::ReadList(xml.root(), &owner);
  ASSERT_EQ(first.size(), 3u);
  EXPECT_EQ(first[0]->GetKindCode(), 7);
  EXPECT_EQ(first[1]->GetKindCode(), 11);
  EXPECT_EQ(first[2]->GetKindCode(), 17);
  EXPECT_EQ(first[0]->GetOwner(), &owner);
  // Each read builds new objects, so changing a condition from one list does not touch the other.
  EXPECT_NE(first[0], second[0]);
}

TEST(RuleConditionTest, ComparisonRendersItsOperands) {
  FakeFighter fighter;
  EXPECT_TRUE(OneCondition("<l><lt left='1' right='2'/></l>")->Check(&fighter, nullptr));
  EXPECT_FALSE(OneCondition("<l><gt left='1' right='2'/></l>")->Check(&fighter, nullptr));
}

// The name and the type are searched for separately over the fighter's intervals. Jab is found on
// the first interval and the attack type on the second, so the condition holds although no single
// interval has both. Left-out attributes ask for nothing, while the unknown name kick fails.
TEST(RuleConditionTest, IntervalConditionMayMeetNameAndTypeInDifferentEntries) {
  Xml xml("<i><a name='jab' from='0' to='1'/><b name='other' from='0' to='1'/></i>");
  // The interval's kind comes from the constructor; the element supplies the name and the times.
  // Complete is called once Load has filled these in.
  AttackInterval guard(5), attack(4);
  guard.Load(xml.root().child("a"));
  guard.Complete();
  attack.Load(xml.root().child("b"));
  attack.Complete();
  FakeFighter fighter;
  fighter.intervals = {&guard, &attack};
  EXPECT_TRUE(OneCondition("<l><interval name='jab' type='attack'/></l>")->Check(&fighter, nullptr));
  EXPECT_FALSE(OneCondition("<l><interval name='kick'/></l>")->Check(&fighter, nullptr));
  EXPECT_TRUE(OneCondition("<l><interval/></l>")->Check(&fighter, nullptr));
}

// Empty texts match any value, yet one entry must exist, so a fighter with nothing equipped fails.
// In the last check the name fits but the grade does not, and one mismatch is enough to reject the
// entry.
TEST(RuleConditionTest, EquippedConditionWithEmptyTextsNeedsAnyEntry) {
  FakeFighter fighter;
  auto condition = OneCondition("<l><equipped/></l>");
  EXPECT_FALSE(condition->Check(&fighter, nullptr));
  fighter.equipped.push_back({"sword", "hand", "gold"});
  EXPECT_TRUE(condition->Check(&fighter, nullptr));
  EXPECT_FALSE(OneCondition("<l><equipped name='sword' grade='iron'/></l>")->Check(&fighter, nullptr));
}

// The words are turned into indexes and both ends are inclusive: silver to gold lets through tiers
// 1 and 2 and rejects 0 and 3.
TEST(RuleConditionTest, TierWordsBoundTheTierIndex) {
  auto condition = OneCondition("<l><tier min='silver' max='gold'/></l>");
  FakeFighter fighter;
  for (int tier : {0, 1, 2, 3}) {
    fighter.tier = tier;
    EXPECT_EQ(condition->Check(&fighter, nullptr), tier == 1 || tier == 2) << tier;
  }
  fighter.tier = 5;
  // An unknown upper word leaves that end open, so tier 5 passes.
  EXPECT_TRUE(OneCondition("<l><tier min='silver' max='nonsense'/></l>")->Check(&fighter, nullptr));
}

// ---- Actions.

std::vector<std::shared_ptr<NamedDefRecord>> Actions(const char* text, const RuleOwner* owner) {
  // The document lives only for this call, so the records must not keep pointers into it. The
  // callers use them long after it is gone.
  Xml xml(text);
  return NamedDefRecord::ParseList(xml.root(), owner, nullptr);
}

// The element table and the code table run in parallel, so entry i of one must belong to entry i
// of the other. A record's own IsLasting also has to agree with the static answer for its kind.
TEST(RuleActionTest, SlotTableRoundTripsToKindCodes) {
  std::set<int> codes;
  for (size_t i = 0; i < n::kActionElements.size(); ++i) {
    const std::string text = "<a><" + std::string(n::kActionElements[i]) + "/></a>";
    auto list = Actions(text.c_str(), nullptr);
    ASSERT_EQ(list.size(), 1u) << text;
    EXPECT_EQ(list[0]->GetKind(), n::kActionCodes[i]) << text;
    EXPECT_EQ(list[0]->IsLasting(), NamedDefRecord::IsLastingKind(n::kActionCodes[i])) << text;
    EXPECT_EQ(list[0]->elementName, n::kActionElements[i]);
    codes.insert(list[0]->GetKind());
  }
  // A set drops duplicates, so 21 entries prove that many different kinds. Kind 2 has no element
  // and cannot come from XML.
  EXPECT_EQ(codes.size(), 21u);
  EXPECT_EQ(codes.count(2), 0u);
}

TEST(RuleActionTest, KindsSixAndSevenKeepTheirSlotClassesBesideTheNamedOnes) {
  // The slot elements keep their classes; the two named elements make their own at the same kinds.
  struct Case {
    const char* text;
    int kind;
    // A plain function pointer lets each row test for its own class, which a single shared cast
    // could not do.
    bool (*isClass)(const NamedDefRecord&);
  };
  // Kinds 6 and 7 are each made by two elements with different classes. The kind alone therefore
  // does not say which class a record has, and a cast needs to know the element or check the type.
  const Case cases[] = {
      {"<a><strip name='jab'/></a>", 6,
       [](const NamedDefRecord& r) { return dynamic_cast<const RemoveComponentsAction*>(&r) != nullptr; }},
      {"<a><meter_int name='hit' value='1'/></a>", 7,
       [](const NamedDefRecord& r) { return dynamic_cast<const NamedTargetAction*>(&r) != nullptr; }},
      {"<a><strip_target targetName='jab'/></a>", 6,
       [](const NamedDefRecord& r) { return dynamic_cast<const ActorRefActionDef*>(&r) != nullptr; }},
      {"<a><keyword_value keyword='hit' value='1'/></a>", 7,
       [](const NamedDefRecord& r) { return dynamic_cast<const KeywordActionDef*>(&r) != nullptr; }},
  };
  for (const Case& c : cases) {
    auto list = Actions(c.text, nullptr);
    ASSERT_EQ(list.size(), 1u) << c.text;
    EXPECT_EQ(list[0]->GetKind(), c.kind) << c.text;
    EXPECT_TRUE(c.isClass(*list[0])) << c.text;
    EXPECT_FALSE(list[0]->IsLasting()) << c.text;
  }
}

TEST(RuleActionTest, TargetRefAndKeywordActionsReadTheirFieldsAndCopiesShareTheTemplate) {
  FakeOwner owner;
  auto list = Actions(
      "<a><strip_target id='s' targetName='jab' targetId='attack'/>"
      "<keyword_value id='k' keyword='hit' value='2'/><keyword_value id='e' keyword='hit'/></a>",
      &owner);
  // The static casts below depend on the order and number of the parsed records.
  ASSERT_EQ(list.size(), 3u);
  const auto& ref = static_cast<const ActorRefActionDef&>(*list[0]);
  EXPECT_EQ(ref.GetTargetName(), "jab");
  EXPECT_EQ(ref.GetTargetId(), "attack");
  EXPECT_EQ(ref.id, "s");
  auto refCopy = std::dynamic_pointer_cast<ActorRefActionDef>(ref.Clone(&owner, nullptr));
  ASSERT_TRUE(refCopy);
  EXPECT_EQ(refCopy->GetTargetName(), "jab");
  EXPECT_EQ(refCopy->GetTargetId(), "attack");
  EXPECT_EQ(refCopy->GetKind(), 6);

  const auto& keyed = static_cast<const KeywordActionDef&>(*list[1]);
  EXPECT_EQ(keyed.GetKeyword(), "hit");
  ASSERT_TRUE(keyed.GetValueTemplate());
  EXPECT_EQ(keyed.GetValueTemplate()->Render(false).ToInt(), 2);
  auto keyedCopy = std::dynamic_pointer_cast<KeywordActionDef>(keyed.Clone(&owner, nullptr));
  ASSERT_TRUE(keyedCopy);
  EXPECT_EQ(keyedCopy->GetKeyword(), "hit");
  // Compares addresses, not contents: the clone holds the same template object, so a change made
  // through one would show in the other.
  EXPECT_EQ(keyedCopy->GetValueTemplate().get(), keyed.GetValueTemplate().get());
  // Without a value text there is no template at all.
  EXPECT_FALSE(static_cast<const KeywordActionDef&>(*list[2]).GetValueTemplate());
}

// Loose text and an unknown element are both skipped, and the actions on either side keep their
// order.
TEST(RuleActionTest, UnknownElementBetweenTwoActionsGivesTwoActions) {
  auto list = Actions("<a><icon id='a'/><unknown/>text<heal_tick id='b'/></a>", nullptr);
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0]->id, "a");
  EXPECT_EQ(list[1]->id, "b");
}

// The single value attribute is read twice, once as the whole number in count and once as the
// template. The two must stay equal, here 3.
TEST(RuleActionTest, SpecialStateCountIsAlsoTheDuration) {
  FakeOwner owner;
  auto list = Actions("<a><state value='3' state='hasted'/></a>", &owner);
  auto& state = static_cast<SpecialStateAction&>(*list.at(0));
  EXPECT_EQ(state.count, 3);
  EXPECT_EQ(state.stateWord, "hasted");
  ASSERT_TRUE(state.valueTemplate);
  EXPECT_EQ(state.valueTemplate->Render(false).ToInt(), 3);
}

// A missing side means the fighter itself. The misspelt word resolves to null and not to a
// default, so users of ResolveTarget have to handle a null target.
TEST(RuleActionTest, SideWordsResolveTheTarget) {
  FakeFighter fighter, other;
  fighter.opponent = &other;
  auto list = Actions("<a><icon/><icon side='opponent'/><icon side='oponent'/></a>", nullptr);
  EXPECT_EQ(list[0]->ResolveTarget(&fighter), &fighter);
  EXPECT_EQ(list[1]->ResolveTarget(&fighter), &other);
  EXPECT_EQ(list[2]->ResolveTarget(&fighter), nullptr);
}

// A clone takes its owner and context from the arguments and not from the source record, while the
// parsed templates are shared.
TEST(RuleActionTest, CloneSharesTheTemplateAndReplacesOwnerAndContext) {
  FakeOwner first, second;
  RuleContext context;
  auto list = Actions("<a><stats value='5' attack='1'/><icon_update id='x' mode='replace'/></a>",
                      &first);
  ContentHosts::Modify([&](ContentHosts& hosts) { hosts.fightModifier.statNames = [] { return std::vector<std::string>{"attack"}; }; });
  for (const auto& record : list) {
    auto copy = record->Clone(&second, &context);
    ASSERT_TRUE(copy);
    // Compares the dynamic types, so a clone reduced to a base class would fail even with the
    // right kind.
    EXPECT_EQ(typeid(*copy), typeid(*record));
    EXPECT_EQ(copy->valueTemplate, record->valueTemplate);
    EXPECT_EQ(copy->GetOwner(), &second);
    EXPECT_EQ(copy->context, &context);
    EXPECT_EQ(copy->GetKind(), record->GetKind());
  }
  auto& stats = static_cast<StatTemplateAction&>(*list[0]);
  auto stats_copy = std::static_pointer_cast<StatTemplateAction>(stats.Clone(&second, nullptr));
  EXPECT_EQ(stats_copy->GetTemplates(), stats.GetTemplates());
  auto& update = static_cast<IconUpdateAction&>(*list[1]);
  // No separate target is given, so the element's id also names the icon to update.
  EXPECT_EQ(update.targetId, update.id);
  EXPECT_TRUE(update.modeFlag);
  ContentHosts::Modify([&](ContentHosts& hosts) { hosts.fightModifier.statNames = nullptr; });
}

// No class is known for kind 2, so Clone gives null and the caller has to check for it.
TEST(RuleActionTest, CloneOfAnUnknownKindGivesNothing) {
  PlainAction record(2);
  EXPECT_EQ(record.Clone(nullptr, nullptr), nullptr);
}

// Only attributes named by the statNames hook become templates. Luck is not in the list and is
// ignored; speed is in the list but not on the element and makes no entry, which leaves two.
TEST(RuleActionTest, StatActionReadsOnlyKnownStats) {
  ContentHosts::Modify([&](ContentHosts& hosts) { hosts.fightModifier.statNames = [] { return std::vector<std::string>{"attack", "defence", "speed"}; }; });
  auto list = Actions("<a><stats attack='1' defence='2' luck='3'/></a>", nullptr);
  auto& stats = static_cast<StatTemplateAction&>(*list.at(0));
  ASSERT_EQ(stats.GetTemplates()->size(), 2u);
  EXPECT_EQ((*stats.GetTemplates())[0].first, "attack");
  EXPECT_EQ((*stats.GetTemplates())[1].first, "defence");
  ContentHosts::Modify([&](ContentHosts& hosts) { hosts.fightModifier.statNames = nullptr; });
}

// An unbalanced template is one bad attribute: it is logged and left out, and the actions
// around it (and its own other templates) are read as usual.
TEST(RuleActionTest, ARefusedTemplateIsLoggedAndLeftOut) {
  engine::LogCapture log;
  ContentHosts::Modify([&](ContentHosts& hosts) { hosts.fightModifier.statNames = [] { return std::vector<std::string>{"attack", "defence"}; }; });
  // Two texts are unbalanced, the icon's value and the stats' attack, which gives the two errors
  // counted below. The icon's duration and the defence stat sit beside them and must survive.
  auto list = Actions(
      "<a><icon id='a' value='?add]1,2]' duration='5'/><stats attack='x]' defence='2'/>"
      "<heal_tick id='b' duration='?add[1,2]'/></a>",
      nullptr);
  // Cleared before the records are examined, which works because the stat names are needed only
  // while parsing.
  ContentHosts::Modify([&](ContentHosts& hosts) { hosts.fightModifier.statNames = nullptr; });
  ASSERT_EQ(list.size(), 3u);
  EXPECT_EQ(list[0]->valueTemplate, nullptr);
  EXPECT_NE(list[0]->GetDurationText(), nullptr);
  auto& stats = static_cast<StatTemplateAction&>(*list[1]);
  ASSERT_EQ(stats.GetTemplates()->size(), 1u);
  EXPECT_EQ((*stats.GetTemplates())[0].first, "defence");
  EXPECT_NE(list[2]->GetDurationText(), nullptr);
  EXPECT_EQ(log.Count(engine::LogType::Error), 2u);
}

// The present flags record that an attribute was written, even when its text is empty. This keeps
// second='' (present, no template) apart from a missing third (not present).
TEST(RuleActionTest, TripleTemplatePresentButEmptyMakesNoTemplate) {
  auto list = Actions("<a><triple value='1' second=''/></a>", nullptr);
  auto& triple = static_cast<TripleTemplateAction&>(*list.at(0));
  EXPECT_TRUE(triple.valueTemplate);
  EXPECT_TRUE(triple.secondPresent);
  EXPECT_FALSE(triple.secondTemplate);
  EXPECT_FALSE(triple.thirdPresent);
}

TEST(RuleActionTest, RegisteredSlotsReplaceThePlainRecord) {
  class Owned : public ActionOf<Owned> {};
  // The factory applies to kind 9, the kind of the call element, and has to be registered before
  // the list is parsed.
  NamedDefRecord::RegisterSlot(9, [] { return std::make_shared<Owned>(); });
  // Kind 15 has no class of its own: the plain record of its kind (kind 17 has one now).
  auto list = Actions("<a><call/><slot15/><ui_lasting/></a>", nullptr);
  // The factories are used only during parsing, so clearing them here leaves the records intact
  // and keeps later tests on the built-in classes.
  NamedDefRecord::ClearSlots();
  EXPECT_NE(dynamic_cast<Owned*>(list.at(0).get()), nullptr);
  EXPECT_NE(dynamic_cast<PlainAction*>(list.at(1).get()), nullptr);
  EXPECT_EQ(list[1]->GetKind(), 15);
  EXPECT_TRUE(list[1]->IsLasting());
  EXPECT_NE(dynamic_cast<StatFormulaAction*>(list.at(2).get()), nullptr);
  EXPECT_EQ(list[2]->GetKind(), 17);
  EXPECT_TRUE(list[2]->IsLasting());
}

TEST(RuleActionTest, RemoveComponentsReadsNameAndSegmentKind) {
  auto list = Actions("<a><strip name='jab' segment='attack'/></a>", nullptr);
  auto& strip = static_cast<RemoveComponentsAction&>(*list.at(0));
  EXPECT_EQ(strip.name, "jab");
  EXPECT_EQ(strip.segmentKind, "attack");
  EXPECT_EQ(strip.GetKind(), 6);
}

}  // namespace
}  // namespace riposte

namespace riposte {
namespace {

// A plain number is stored at load time and needs no template. "10+5" is not one, so it becomes a
// template, and that one template is what the owner counts in bound.
TEST(ValueRangeTest, PlainBoundsNeedNoTemplateAndTemplateBoundsRenderEachCheck) {
  testing::Xml xml("<health min='3' max='10+5'/>");
  ValueRange range;
  testing::FakeOwner owner;
  range.Load(xml.root(), &owner);
  EXPECT_FALSE(range.lowerTemplate);
  EXPECT_EQ(range.lower, 3.0f);
  ASSERT_TRUE(range.upperTemplate);
  EXPECT_EQ(owner.bound, 1);
  // The upper bound gets its value here, so Evaluate must run before Test. It renders 10+5 as 15,
  // and 15 itself is still inside the range.
  range.Evaluate();
  EXPECT_EQ(range.upper, 15.0f);
  EXPECT_TRUE(range.Test(15.0f));
  EXPECT_FALSE(range.Test(15.5f));
}

}  // namespace
}  // namespace riposte
