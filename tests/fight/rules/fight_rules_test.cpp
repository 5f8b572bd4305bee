#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

#include "content/fight/rule_records.h"
#include "fight/rules/fight_rules.h"
#include "platform/engine/debug.h"
#include "tests/content/fight/fight_fakes.h"
#include "tests/support/rule_action_fakes.h"

namespace riposte {
namespace {

using testing::FakeFighter;
using testing::FakeOwner;
using testing::RecordingRuleHost;
using testing::Xml;

class FightRulesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    host = std::make_shared<RecordingRuleHost>();
    RuleActionHost::Install(host);
    me.opponent = &foe;
    foe.opponent = &me;
  }
  void TearDown() override { RuleActionHost::Install(nullptr); }

  // The actions of one list, kept alive by the fixture.
  const std::vector<std::shared_ptr<NamedDefRecord>>& Load(const char* text) {
    docs.push_back(std::make_unique<Xml>(text));
    lists.push_back(NamedDefRecord::ParseList(docs.back()->root(), &owner, nullptr));
    return lists.back();
  }
  std::shared_ptr<ActionInstance> Make(const NamedDefRecord& action,
                                       const RuleSubject* target = nullptr) {
    auto i = std::make_shared<ActionInstance>();
    i->definition = &action;
    i->subject = &me;
    i->target = target != nullptr ? target : action.ResolveTarget(&me);
    if (action.GetDurationText()) i->duration = action.GetDurationText()->Render(false).ToInt();
    return i;
  }
  void Run(FightRules& runner, const NamedDefRecord& action) {
    FightRules::Instances list{Make(action)};
    runner.Dispatch(list);
  }

  std::shared_ptr<RecordingRuleHost> host;
  FakeOwner owner;
  FakeFighter me, foe;
  std::vector<std::unique_ptr<Xml>> docs;
  std::vector<std::vector<std::shared_ptr<NamedDefRecord>>> lists;
};

TEST_F(FightRulesTest, ALastingActionOfDurationThreeEndsOnTheFourthTick) {
  const auto& a = Load("<a><heal_tick id='regen' per_tick='2' duration='3'/></a>");
  FightRules runner(&owner);
  Run(runner, *a[0]);
  ASSERT_EQ(runner.GetActive().size(), 1u);
  EXPECT_EQ(host->Count("health"), 0);  // nothing at dispatch
  for (int tick = 1; tick <= 3; ++tick) {
    runner.Tick();
    EXPECT_EQ(runner.GetActive().size(), 1u) << tick;
  }
  runner.Tick();
  EXPECT_TRUE(runner.GetActive().empty());
  EXPECT_EQ(host->Count("health"), 4);  // the last change in the tick that ends it
  EXPECT_EQ(host->Count("ended"), 1);
  EXPECT_TRUE(runner.GetActiveIds().empty());
  // The ending set the context values and joined the ended list.
  EXPECT_EQ(host->context.GetText(rule_keys::kEndedAction), "regen");
  EXPECT_EQ(host->context.GetItem(rule_keys::kActionItem), &owner);
  EXPECT_EQ(host->endedThisTick.size(), 1u);
  // Without a fight the per-tick kind does nothing.
  host->fight = false;
  Run(runner, *a[0]);
  runner.Tick();
  EXPECT_EQ(host->Count("health"), 4);
}

TEST_F(FightRulesTest, DurationZeroLastsUntilCancelledAndCancelEndsAtTheEndOfTheDispatch) {
  const auto& a = Load(
      "<a><marker id='m'/><marker id='m'/><marker id='n'/><ui_action name='m'/>"
      "<ui_action/></a>");
  FightRules runner(&owner), other(&owner);
  Run(runner, *a[0]);
  Run(runner, *a[1]);
  Run(runner, *a[2]);
  Run(other, *a[0]);
  EXPECT_EQ(runner.GetActiveIds(), (std::vector<std::string>{"m", "m", "n"}));
  for (int i = 0; i < 50; ++i) runner.Tick();
  EXPECT_EQ(runner.GetActive().size(), 3u);
  Run(runner, *a[3]);  // cancels both "m"
  EXPECT_EQ(runner.GetActiveIds(), (std::vector<std::string>{"n"}));
  EXPECT_EQ(host->Count("ended"), 2);
  Run(runner, *a[4]);  // an empty name cancels every instance of this runner only
  EXPECT_TRUE(runner.GetActive().empty());
  EXPECT_EQ(other.GetActive().size(), 1u);
  other.ExpireAll(true);
  EXPECT_TRUE(other.GetActive().empty());
}

TEST_F(FightRulesTest, AnEndingThatStartsAnotherInstanceSkipsNothing) {
  const auto& a = Load(
      "<a><marker id='first' duration='1'/><marker id='second' duration='1'/>"
      "<marker id='third' duration='1'/><marker id='late' duration='1'/></a>");
  FightRules runner(&owner);
  for (int i = 0; i < 3; ++i) Run(runner, *a[i]);
  // Ending "first" fires the action-ended event, whose rule starts "late" on the same runner.
  host->onEnded = [&](const RuleSubject*) {
    if (host->context.GetText(rule_keys::kEndedAction) == "first") Run(runner, *a[3]);
  };
  runner.Tick();  // ticks 0 -> 1
  runner.Tick();  // all three are due
  std::vector<std::string> ended;
  for (const auto& c : host->calls) {
    if (c.what == "ended") ended.push_back(c.text);
  }
  EXPECT_EQ(ended, (std::vector<std::string>{"first", "second", "third"}));
  // The instance started during the walk waits: it was not ticked.
  ASSERT_EQ(runner.GetActive().size(), 1u);
  EXPECT_EQ(runner.GetActive()[0]->ticks, 0);
  // The earlier ended-action values were saved, and are cleared once per tick.
  EXPECT_EQ(runner.GetSavedValues(), (std::vector<std::string>{"first", "second"}));
  runner.ClearEndedNames();
  EXPECT_TRUE(runner.GetSavedValues().empty());
  EXPECT_TRUE(std::holds_alternative<RuleValues::None>(*host->context.Find(rule_keys::kEndedAction)));
}

TEST_F(FightRulesTest, ModifyHitMarksThePerkUnlessItClearsTheCritical) {
  const auto& a = Load("<a><call critical='0' damage='12'/><call/></a>");
  FightRules runner(&owner);
  Run(runner, *a[0]);
  EXPECT_TRUE(host->hitPerks.empty());
  ASSERT_EQ(host->calls.size(), 1u);
  EXPECT_EQ(host->calls[0].text, "0,-1,-1,-1");
  EXPECT_FLOAT_EQ(host->calls[0].value, 12.0f);
  EXPECT_EQ(host->calls[0].fighter, &me);  // the event fighter's hit
  Run(runner, *a[1]);
  Run(runner, *a[1]);
  EXPECT_EQ(host->hitPerks, (std::vector<int>{77}));
  EXPECT_FLOAT_EQ(host->calls[1].value, -99.0f);  // no damage template: damage untouched
  // An opponent-side owner never marks the hit.
  host->hitPerks.clear();
  host->playerSide = false;
  Run(runner, *a[1]);
  EXPECT_TRUE(host->hitPerks.empty());
}

TEST_F(FightRulesTest, TriggeredPerksAreCountedAndRecordedForThePlayerSideOnly) {
  const auto& a = Load("<a><icon id='i' icon='wind'/><perk name='absent' value='5'/></a>");
  struct Case {
    bool player, enabled, fight;
    int uses;
    std::size_t perks;
  };
  const Case cases[] = {
      {true, true, true, 1, 1},
      {true, false, true, 1, 0},   // counted, not recorded
      {false, true, true, 0, 0},   // the opponent's perks do nothing at all
      {true, true, false, 0, 0},   // no controller: an error, nothing counted
  };
  for (const Case& c : cases) {
    host->playerSide = c.player;
    host->contentEnabled = c.enabled;
    host->fight = c.fight;
    host->usesConsumed = 0;
    host->perks.clear();
    host->frame = 42;
    FightRules runner(&owner);
    Run(runner, *a[0]);
    EXPECT_EQ(host->usesConsumed, c.uses);
    ASSERT_EQ(host->perks.size(), c.perks);
    if (c.perks > 0) EXPECT_EQ(host->perks[0], (std::pair<int, int>{77, 42}));
  }
  // A restart naming nothing active only records the perk.
  host->fight = true;
  host->playerSide = true;
  host->perks.clear();
  FightRules runner(&owner);
  Run(runner, *a[1]);
  EXPECT_EQ(host->perks.size(), 1u);
  EXPECT_TRUE(runner.GetActive().empty());
}

TEST_F(FightRulesTest, IndicatorShowsWithItsIconAndIsRemovedWhenItEnds) {
  const auto& a = Load("<a><icon id='i' icon='wind' number='3' flag='true'/><icon id='j'/></a>");
  FightRules runner(&owner);
  Run(runner, *a[0]);
  Run(runner, *a[1]);
  ASSERT_EQ(runner.GetActive().size(), 2u);
  EXPECT_EQ(runner.GetActive()[0]->iconPath, "icons/effects/wind");
  EXPECT_EQ(runner.GetActive()[0]->number, 3u);
  EXPECT_TRUE(runner.GetActive()[0]->flag);
  EXPECT_EQ(runner.GetActive()[1]->iconPath, "icons/effects/owner_icon");
  EXPECT_EQ(host->Count("show"), 2);
  runner.ExpireAll(true);
  EXPECT_EQ(host->Count("hide"), 2);
  EXPECT_EQ(host->perks.size(), 2u);  // the undo records no perk
}

TEST_F(FightRulesTest, LastingChangesAreUndoneAndSettersStay) {
  const auto& a = Load(
      "<a><bonus value='4'/><multiplier multiplier='1.5'/><scale x='2' y='2' z='2'/>"
      "<ui_lasting id='v' value='3'/><slot15/></a>");
  FightRules runner(&owner);
  for (const auto& action : a) Run(runner, *action);
  EXPECT_EQ(runner.GetActive().size(), 3u);  // bonus, named value, view
  runner.ExpireAll(true);
  // The bonus goes back to 0 and the view shows again; multiplier and push scale stay.
  std::vector<std::pair<std::string, float>> seen;
  for (const auto& c : host->calls) {
    if (c.what != "ended") seen.emplace_back(c.what, c.value);
  }
  EXPECT_EQ(seen, (std::vector<std::pair<std::string, float>>{
                      {"bonus", 4.0f}, {"multiplier", 1.5f}, {"push", 2.0f}, {"named", 3.0f},
                      {"view", 0.0f}, {"bonus", 0.0f}, {"view", 1.0f}}));
}

TEST_F(FightRulesTest, ClampedValuesAndStatus) {
  const auto& a = Load(
      "<a><triple id='c' value='5' second='1' third='3'/><triple id='c' value='-5' second='1'/>"
      "<triple id='c' value='9' second=''/><state state='hasted'/><state state='unknown'/></a>");
  FightRules runner(&owner);
  for (const auto& action : a) Run(runner, *action);
  ASSERT_EQ(host->calls.size(), 4u);
  EXPECT_FLOAT_EQ(host->calls[0].value, 3.0f);
  EXPECT_FLOAT_EQ(host->calls[1].value, 1.0f);
  EXPECT_FLOAT_EQ(host->calls[2].value, 9.0f);  // an empty bound is ignored
  EXPECT_EQ(host->calls[3].what, "status");
  EXPECT_FLOAT_EQ(host->calls[3].value, 1.0f);  // at least one
}

TEST_F(FightRulesTest, ActionsWithoutTargetOrValueAreSkippedWithAnError) {
  const auto& a = Load(
      "<a><heal_tick id='x' side='nobody' duration='2'/><meter_float/>"
      "<scaled_heal factor='0.5'/><scaled_heal factor='0.5'/></a>");
  engine::LogCapture log;
  FightRules runner(&owner);
  Run(runner, *a[0]);
  EXPECT_TRUE(runner.GetActive().empty());  // no target: not started
  Run(runner, *a[1]);
  EXPECT_EQ(host->Count("fill"), 0);
  EXPECT_EQ(log.Count(engine::LogType::Error), 2u);
  // Health from a hit that cannot be computed changes nothing; a finite one applies.
  host->healthFromHit = std::numeric_limits<float>::infinity();
  Run(runner, *a[2]);
  EXPECT_EQ(host->Count("health"), 0);
  host->healthFromHit = 10.0f;
  Run(runner, *a[3]);
  ASSERT_EQ(host->Count("health"), 1);
  EXPECT_FLOAT_EQ(host->calls.back().value, 5.0f);
}

TEST_F(FightRulesTest, TargetRefAndKeywordActionsReachTheFighterAsTheirSlotKindsDo) {
  struct Case {
    const char* text;
    const char* what;  // the one call expected, or none
    float value;
    const char* name;
  };
  const Case cases[] = {
      // The id wins over the name, as a segment word or as a number.
      {"<a><strip_target targetId='attack' targetName='jab'/></a>", "remove_kind", 4, ""},
      {"<a><strip_target targetId='6'/></a>", "remove_kind", 6, ""},
      {"<a><strip_target targetName='jab'/></a>", "remove_named", 0, "jab"},
      {"<a><strip_target/></a>", nullptr, 0, ""},
      {"<a><keyword_value keyword='hit' value='2'/></a>", "charges", 2, ""},
      {"<a><keyword_value keyword='rage' value='2'/></a>", nullptr, 0, ""},
      // The slot classes of the same kinds act as before.
      {"<a><strip segment='block'/></a>", "remove_kind", 5, ""},
      {"<a><meter_int name='hit' value='3'/></a>", "charges", 3, ""},
  };
  for (const Case& c : cases) {
    host->calls.clear();
    const auto& a = Load(c.text);
    ASSERT_EQ(a.size(), 1u) << c.text;
    FightRules runner(&owner);
    Run(runner, *a[0]);
    std::vector<RecordingRuleHost::Call> acted;
    for (const auto& call : host->calls) {
      if (call.what == "remove_kind" || call.what == "remove_named" || call.what == "charges") acted.push_back(call);
    }
    if (c.what == nullptr) {
      EXPECT_TRUE(acted.empty()) << c.text;
      continue;
    }
    ASSERT_EQ(acted.size(), 1u) << c.text;
    EXPECT_EQ(acted[0].what, c.what) << c.text;
    EXPECT_EQ(acted[0].value, c.value) << c.text;
    EXPECT_EQ(acted[0].text, c.name) << c.text;
  }
}

TEST_F(FightRulesTest, GroupedInstancesAreRegisteredAndGroupCancelReachesOtherRunners) {
  const auto& a = Load("<a><marker id='g1' group='aura'/><ui_action name='g1' group='aura'/></a>");
  FightRules first(&owner), second(&owner);
  Run(first, *a[0]);
  EXPECT_EQ(host->registry.size(), 1u);
  Run(second, *a[1]);
  // The other runner's instance is marked; it ends at its own next check.
  EXPECT_EQ(first.GetActive().size(), 1u);
  EXPECT_TRUE(first.GetActive()[0]->expireRequested);
  first.ExpireAll(false);
  EXPECT_TRUE(first.GetActive().empty());
  EXPECT_TRUE(host->registry.empty());
}

}  // namespace
}  // namespace riposte
