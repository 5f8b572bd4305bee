/*
 * Checks the runtime that turns fight events into rule actions. Registering a fighter builds a
 * rule set from its effect items; Fire then tests the rules listed under the event's kind and
 * afterwards starts the actions of those that passed. Lasting actions run on through Tick and, if
 * they have a key, appear in a registry that is static, like the perk use counters. Fakes write
 * tests, starts and undos into one log, so most cases compare that log with the expected order.
 */
#include "fight/runtime/rule_runtime.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "foundation/text/text_template.h"
#include "tests/support/rule_runtime_fakes.h"

namespace {

using riposte::FightGameHosts;
using riposte::ActionInstance;
using riposte::RuleEventArgs;
using riposte::RuleOwner;
using riposte::RuleRuntime;
using riposte::RuleSubject;
using riposte::RuleValues;
using riposte::testing::FakeRuleFighter;
using riposte::testing::FakeRuleItem;
using riposte::testing::MakeActionDef;
using riposte::testing::RecordingRunner;
namespace kind {
constexpr int kFightState = 1, kTicked = 2, kCombo = 4, kBeforeCritical = 5, kResolveHit = 7,
              kMeterCharged = 8, kActionEnded = 11, kZoneLeft = 13;
}
namespace keys = riposte::rule_keys;

class RuleRuntimeTest : public ::testing::Test {
 protected:
  // The hosts are process-wide hooks, so they must be in place before a test registers a fighter,
  // because registration reads the effect items through them.
  void SetUp() override {
    a.opponent = &b;
    b.opponent = &a;
    for (FakeRuleItem* item : {&itemA, &itemA2, &itemB}) item->log = &log;
    riposte::testing::InstallFakeItemHooks();
    // The inner lambda looks up the fixture's onStart at each start, so a test can set it after
    // the runner was made or leave it empty.
    FightGameHosts::Modify([&](FightGameHosts& hosts) { hosts.ruleRuntime.runnerFactory = [this](RuleRuntime& runtime, const RuleOwner*) {
      auto runner = std::make_shared<RecordingRunner>(runtime, &log);
      runner->onStart = [this](ActionInstance& i) {
        if (onStart) onStart(i);
      };
      return runner;
    }; });
    FightGameHosts::Modify([&](FightGameHosts& hosts) { hosts.ruleRuntime.durationSource = [this](const riposte::ActionDef& def) {
      // An action without an entry gets duration 0, so tests fill this map just for the lasting
      // ones.
      auto it = durations.find(def.GetName());
      return it == durations.end() ? 0 : it->second;
    }; });
    FightGameHosts::Modify([&](FightGameHosts& hosts) { hosts.ruleRuntime.perkCountSource = [this](const std::string& key) {
      auto it = perks.find(key);
      return it == perks.end() ? 0 : it->second;
    }; });
    FightGameHosts::Modify([&](FightGameHosts& hosts) { hosts.ruleRuntime.effectSource = [this](const RuleSubject* f) {
      // The order matters: itemA's rules come before itemA2's in the logs. A fighter other than a
      // gets itemB.
      return f == &a ? std::vector<const RuleOwner*>{&itemA, &itemA2}
                     : std::vector<const RuleOwner*>{&itemB};
    }; });
  }
  // The hooks capture this fixture and would dangle once it is gone. The registry and the use
  // counters are static and would otherwise carry over into the next test.
  void TearDown() override {
    FightGameHosts::Modify([&](FightGameHosts& hosts) { hosts.ruleRuntime.runnerFactory = nullptr; });
    FightGameHosts::Modify([&](FightGameHosts& hosts) { hosts.ruleRuntime.durationSource = nullptr; });
    FightGameHosts::Modify([&](FightGameHosts& hosts) { hosts.ruleRuntime.perkCountSource = nullptr; });
    FightGameHosts::Modify([&](FightGameHosts& hosts) { hosts.ruleRuntime.effectSource = nullptr; });
    FightGameHosts::Modify([&](FightGameHosts& hosts) { hosts.ruleRuntime.rulesSource = nullptr; });
    FightGameHosts::Modify([&](FightGameHosts& hosts) { hosts.ruleRuntime.ownerBinder = nullptr; });
    RuleRuntime::ClearActiveRegistry();
    RuleRuntime::ClearUses();
  }

  // A lasting keyed action on a's first item, started by kind 5, running `ticks` ticks.
  void AddLasting(const std::string& name, const std::string& key, int ticks) {
    // The duration is stored under the action's name, where the duration hook looks it up when an
    // instance is made.
    durations[name] = ticks;
    itemA.AddRule("rule " + name, {kind::kBeforeCritical}, {MakeActionDef(name, true, key)});
  }

  // Items and runners share this log, which is what makes the order of tests and starts across
  // fighters visible.
  std::vector<std::string> log;
  std::map<std::string, int> durations;
  std::map<std::string, int> perks;
  std::function<void(ActionInstance&)> onStart;
  FakeRuleFighter a{"a"}, b{"b"};
  FakeRuleItem itemA, itemA2, itemB;
};

TEST_F(RuleRuntimeTest, EveryRuleOfAnEventIsTestedBeforeAnyActionStarts) {
  itemA.AddRule("a5", {kind::kBeforeCritical}, {MakeActionDef("act-a", false)});
  itemB.AddRule("b5", {kind::kBeforeCritical, kind::kResolveHit},
                {MakeActionDef("act-b1", false), MakeActionDef("act-b2", false)});
  RuleRuntime rt;
  rt.RegisterFighter(&a);
  rt.RegisterFighter(&b);
  // The event comes from b, yet a's rule is tested too, and first, because the sets are walked in
  // the order of registration.
  EXPECT_TRUE(rt.Fire(&b, kind::kBeforeCritical, true));
  EXPECT_EQ(log, (std::vector<std::string>{"test a5", "test b5", "start act-a", "start act-b1",
                                           "start act-b2"}));
  // Kinds 5 and 7 of one hit both reach the rule listed under each.
  log.clear();
  rt.Fire(&b, kind::kResolveHit, true);
  EXPECT_EQ(log, (std::vector<std::string>{"test b5", "start act-b1", "start act-b2"}));
  EXPECT_EQ(itemB.boundFighter, &b);
}

TEST_F(RuleRuntimeTest, ReRegisteringMovesTheSetToTheEnd) {
  itemA.AddRule("a5", {kind::kBeforeCritical}, {MakeActionDef("act-a", false)});
  itemB.AddRule("b5", {kind::kBeforeCritical}, {MakeActionDef("act-b", false)});
  RuleRuntime rt;
  rt.RegisterFighter(&a);
  rt.RegisterFighter(&b);
  // Registering a again replaces its set instead of adding a third, and the new one goes behind
  // b's, which turns both the tests and the starts around.
  rt.RegisterFighter(&a);
  ASSERT_EQ(rt.RuleSets().size(), 2u);
  rt.Fire(&a, kind::kBeforeCritical, false);
  EXPECT_EQ(log, (std::vector<std::string>{"test b5", "test a5", "start act-b", "start act-a"}));
}

TEST_F(RuleRuntimeTest, KindsWithoutRulesAndRulesWithoutTriggers) {
  FakeRuleItem& untriggered = itemA;
  auto& rule = untriggered.AddRule("manual", {}, {MakeActionDef("act", false)});
  RuleRuntime rt;
  rt.RegisterFighter(&a);
  for (int k : {0, 14, -1, kind::kFightState, kind::kZoneLeft}) {
    // An event that no rule listens to still returns true, also for numbers such as -1 and 14 that
    // match none of the kinds named above.
    EXPECT_TRUE(rt.Fire(&a, k, true));
  }
  EXPECT_TRUE(log.empty());
  // Only ActivateFor runs it; without a rule set nothing happens.
  rt.ActivateFor(&b, rule.def, true);
  EXPECT_TRUE(log.empty());
  rt.ActivateFor(&a, rule.def, true);
  EXPECT_EQ(log, (std::vector<std::string>{"start act"}));
}

TEST_F(RuleRuntimeTest, EventsCarryTheContextOnlyWhenAskedButAlwaysTheActionKey) {
  auto& rule = itemA.AddRule("r", {kind::kCombo, kind::kTicked});
  RuleRuntime rt;
  rt.RegisterFighter(&a);
  rt.GetContext().Set(keys::kActionKey, std::string("k1"));
  // The last argument decides whether the event carries the context. The action key is copied out
  // of the context either way, so the rule sees k1 even where its context pointer is null.
  rt.Fire(&a, kind::kCombo, false);
  rt.Fire(&a, kind::kTicked, true);
  // A key that is present but holds None has to read as an empty string, not as the k1 of the
  // earlier events.
  rt.GetContext().Set(keys::kActionKey, RuleValues::None{});
  rt.Fire(&a, kind::kTicked, true);
  ASSERT_EQ(rule.seen.size(), 3u);
  EXPECT_EQ(rule.seen[0].context, nullptr);
  EXPECT_EQ(rule.seen[0].actionKey, "k1");
  EXPECT_EQ(rule.seen[1].context, &rt.GetContext());
  EXPECT_EQ(rule.seen[2].actionKey, "");
  EXPECT_EQ(rule.seen[0].owner, &a);
}

TEST_F(RuleRuntimeTest, LastingInstancesRunTheirTicksAndEndWithEvent11) {
  AddLasting("guard", "shield", 2);
  itemA.AddRule("on-end", {kind::kActionEnded}, {MakeActionDef("echo", false)});
  RuleRuntime rt;
  std::vector<RuleEventArgs> notified;
  rt.AddHandler(kind::kActionEnded, RuleRuntime::Callback(
                                         [&](const RuleEventArgs& e) { notified.push_back(e); }));
  rt.RegisterFighter(&a);
  // b causes the event but the rule belongs to a, so the instance is found under a and has b as
  // its subject.
  rt.Fire(&b, kind::kBeforeCritical, true);
  ASSERT_NE(RuleRuntime::FindActiveByKey("shield"), nullptr);
  EXPECT_TRUE(RuleRuntime::IsActiveByName("guard", "shield"));
  EXPECT_FALSE(RuleRuntime::IsActiveByName("guard", "other"));

  std::vector<std::shared_ptr<ActionInstance>> found;
  rt.CollectActiveFor(&a, found);
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0]->subject, &b);
  // Asking for b also shows that the vector is cleared first, as it still held a's instance.
  rt.CollectActiveFor(&b, found);
  EXPECT_TRUE(found.empty());

  // A duration of 2 lets two ticks pass without an ending; the third finds the count at 2 and ends
  // the instance.
  rt.Tick();
  rt.Tick();
  rt.CollectEndedFor(&a, found);
  EXPECT_TRUE(found.empty());
  rt.Tick();  // ticks reached the duration: ends, fires 11, the echo rule reacts
  rt.CollectEndedFor(&a, found);
  ASSERT_EQ(found.size(), 1u);
  ASSERT_EQ(notified.size(), 1u);
  // The notice names a, the rule's owner, as its fighter, though b fired the event that started
  // the action.
  EXPECT_EQ(notified[0].fighter, &a);
  EXPECT_EQ(std::get<std::string>(notified[0].endedAction), "guard");
  EXPECT_EQ(log.back(), "start echo");

  // Gone from the registry but the key's list stays, empty.
  const auto* list = RuleRuntime::FindActiveByKey("shield");
  ASSERT_NE(list, nullptr);
  EXPECT_TRUE(list->empty());
  // EndTick sets the ended action back to None but leaves its key in the context, so later rules
  // don't see an old ending.
  rt.EndTick();
  ASSERT_NE(rt.GetContext().Find(keys::kEndedAction), nullptr);
  EXPECT_TRUE(std::holds_alternative<RuleValues::None>(*rt.GetContext().Find(keys::kEndedAction)));
  rt.Tick();
  rt.CollectEndedFor(&a, found);
  EXPECT_TRUE(found.empty());  // only the current tick's endings
}

TEST_F(RuleRuntimeTest, UnkeyedLastingInstancesAreNeverRegistered) {
  AddLasting("aura", "", 5);
  RuleRuntime rt;
  rt.RegisterFighter(&a);
  rt.Fire(&a, kind::kBeforeCritical, true);
  // The registry is ordered by key, so an action with an empty key has no place in it, not even
  // under the empty string.
  EXPECT_EQ(RuleRuntime::RegisteredCount(), 0u);
  EXPECT_EQ(RuleRuntime::FindActiveByKey(""), nullptr);
  // The runner still runs it and names it for the conditions.
  auto& watcher = itemA.AddRule("watch", {kind::kCombo});
  // This also drops the aura that is already running, so the next event starts a new one and the
  // watcher sees the name once, not twice.
  rt.RegisterFighter(&a);  // re-read the item's rules
  rt.Fire(&a, kind::kBeforeCritical, true);
  rt.Fire(&a, kind::kCombo, false);
  EXPECT_EQ(watcher.namesSeen, (std::vector<std::string>{"aura"}));
}

TEST_F(RuleRuntimeTest, DeactivatedItemsEndTheirInstancesAndStayOffUntilReactivated) {
  AddLasting("guard", "shield", 50);
  itemA2.AddRule("other", {kind::kBeforeCritical}, {MakeActionDef("act2", false)});
  RuleRuntime rt;
  rt.RegisterFighter(&a);
  rt.Fire(&a, kind::kBeforeCritical, true);
  log.clear();
  // Switching the item off undoes its running action at once and takes it out of the registry.
  rt.DeactivateItems({&a, {&itemA}});
  EXPECT_EQ(log, (std::vector<std::string>{"undo guard"}));
  EXPECT_FALSE(RuleRuntime::IsActiveByName("guard", "shield"));
  log.clear();
  rt.Fire(&a, kind::kBeforeCritical, true);
  // No "test rule guard" appears: a switched-off item is skipped before its condition is asked,
  // while itemA2 of the same fighter goes on.
  EXPECT_EQ(log, (std::vector<std::string>{"test other", "start act2"}));
  rt.DeactivateItems({&b, {&itemA}});  // no rule set: nothing
  // Reactivating restarts nothing by itself; guard comes back only through the next event that
  // passes its rule.
  rt.ReactivateItems();
  log.clear();
  rt.Fire(&a, kind::kBeforeCritical, true);
  EXPECT_EQ(log, (std::vector<std::string>{"test rule guard", "test other", "start guard",
                                           "start act2"}));
}

// Dropping rule sets ends nothing (no undo, no event 11) but takes their running instances
// out of the registry, whichever way the sets go.
TEST_F(RuleRuntimeTest, DroppedRuleSetsLeaveNothingInTheRegistry) {
  AddLasting("guard", "shield", 50);
  // ward shares the key shield with guard, so the count of 2 below shows that the registry counts
  // instances, not keys.
  itemB.AddRule("b-guard", {kind::kBeforeCritical}, {MakeActionDef("ward", true, "shield")});
  durations["ward"] = 50;
  // The ways are removing each fighter, clearing all sets, a new round with no fighters, a new
  // round with both, and registering both again.
  const std::vector<std::function<void(RuleRuntime&)>> drops = {
      [this](RuleRuntime& rt) {
        rt.RemoveFighter(&a);
        rt.RemoveFighter(&b);
      },
      [](RuleRuntime& rt) { rt.ClearRuleSets(); },
      [](RuleRuntime& rt) { rt.ResetForRound({}); },
      [this](RuleRuntime& rt) { rt.ResetForRound({&a, &b}); },
      [this](RuleRuntime& rt) {
        rt.RegisterFighter(&a);
        rt.RegisterFighter(&b);
      },
  };
  for (std::size_t i = 0; i < drops.size(); ++i) {
    RuleRuntime rt;
    int ended = 0;
    rt.AddHandler(kind::kActionEnded, RuleRuntime::Callback([&](const RuleEventArgs&) { ++ended; }));
    rt.RegisterFighter(&a);
    rt.RegisterFighter(&b);
    // One event from a starts a lasting action for each fighter, so each way of dropping has two
    // registered instances to clean up.
    rt.Fire(&a, kind::kBeforeCritical, true);
    ASSERT_EQ(RuleRuntime::RegisteredCount(), 2u) << i;
    log.clear();
    drops[i](rt);
    EXPECT_EQ(RuleRuntime::RegisteredCount(), 0u) << i;
    EXPECT_FALSE(RuleRuntime::IsActiveByName("guard", "shield")) << i;
    EXPECT_TRUE(log.empty()) << i;
    EXPECT_EQ(ended, 0) << i;
  }
}

TEST_F(RuleRuntimeTest, TwoFightsInARowShareNothing) {
  AddLasting("guard", "shield", 50);
  perks["perk"] = 2;
  {
    RuleRuntime first;
    first.RegisterFighter(&a);
    first.Fire(&a, kind::kBeforeCritical, true);
    RuleRuntime::ConsumeUse("perk");
    ASSERT_EQ(RuleRuntime::RegisteredCount(), 1u);
    // The fight is abandoned without its clean-up.
  }
  // Leaving the block destroyed the first runtime, and that alone has to empty the static
  // registry, as nothing stopped its instance.
  EXPECT_EQ(RuleRuntime::RegisteredCount(), 0u);
  // This creates a counter at 2 - 1 = 1 while no runtime exists. Building the second runtime must
  // discard it, so that the perk reads 2 again.
  RuleRuntime::ConsumeUse("perk");  // a stray use between fights
  RuleRuntime second;
  EXPECT_EQ(RuleRuntime::RegisteredCount(), 0u);
  EXPECT_EQ(RuleRuntime::FindActiveByKey("shield"), nullptr);
  // The count is read before HasUsesLeft, because that question fills the counter from the perk
  // source.
  EXPECT_EQ(RuleRuntime::UseCounterCount(), 0u);
  EXPECT_TRUE(RuleRuntime::HasUsesLeft("perk"));
  EXPECT_EQ(*RuleRuntime::UsesLeft("perk"), 2);
}

TEST_F(RuleRuntimeTest, PerkUsesCountDownPastZeroAndStopAllRefills) {
  perks["double"] = 1;
  RuleRuntime rt;
  struct Step {
    const char* key;
    bool consume;
    bool hasLeft;
    int left;
  };
  const Step steps[] = {
      {"unknown", false, false, 0},  // unknown keys start at 0
      {"unknown", true, false, -1},  // consuming 0 leaves -1
      {"double", false, true, 1},
      {"double", true, false, 0},
      {"double", true, false, -1},
  };
  for (const Step& s : steps) {
    if (s.consume) RuleRuntime::ConsumeUse(s.key);
    // HasUsesLeft goes first, as it creates a missing counter; UsesLeft returns null for one that
    // doesn't exist and would be dereferenced here.
    EXPECT_EQ(RuleRuntime::HasUsesLeft(s.key), s.hasLeft) << s.key;
    EXPECT_EQ(*RuleRuntime::UsesLeft(s.key), s.left) << s.key;
  }
  AddLasting("guard", "shield", 50);
  rt.RegisterFighter(&a);
  rt.Fire(&a, kind::kBeforeCritical, true);
  log.clear();
  // StopAll undoes the running action and drops the counters. That is why double, spent down to
  // -1, has a use again: the next question refills it with 1.
  rt.StopAll();
  EXPECT_EQ(log, (std::vector<std::string>{"undo guard"}));
  EXPECT_EQ(RuleRuntime::UsesLeft("double"), nullptr);
  EXPECT_TRUE(RuleRuntime::HasUsesLeft("double"));
}

TEST_F(RuleRuntimeTest, NestedFiresStartEveryActionOnce) {
  // act-a's start fires kind 8, whose rule on the same runner queues "meter"; and kind 8 on b.
  itemA.AddRule("a5", {kind::kBeforeCritical}, {MakeActionDef("act-a", false)});
  itemA.AddRule("a8", {kind::kMeterCharged}, {MakeActionDef("meter", false)});
  itemB.AddRule("b8", {kind::kMeterCharged}, {MakeActionDef("b-meter", false)});
  RuleRuntime rt;
  rt.RegisterFighter(&a);
  rt.RegisterFighter(&b);
  int depth = 0;
  onStart = [&](ActionInstance& i) {
    // The nested event fires while the runner is still inside act-a's start. The depth check
    // limits it to the first start of act-a.
    if (i.definition->GetName() == "act-a" && depth++ == 0) rt.Fire(&a, kind::kMeterCharged, true);
  };
  rt.Fire(&a, kind::kBeforeCritical, true);
  // Both nested tests run at once, inside act-a's start, and each queued action then starts
  // exactly once, although two events were working on the same runner.
  EXPECT_EQ(log, (std::vector<std::string>{"test a5", "start act-a", "test a8", "test b8",
                                           "start meter", "start b-meter"}));
}

TEST_F(RuleRuntimeTest, AFighterRemovedByItsOwnActionStopsCleanly) {
  // after waits behind bye in the same runner, so the set is removed while its runner still has
  // work queued.
  itemA.AddRule("a5", {kind::kBeforeCritical},
                {MakeActionDef("bye", true, "k"), MakeActionDef("after", false)});
  durations["bye"] = 9;
  itemB.AddRule("b5", {kind::kBeforeCritical}, {MakeActionDef("b-act", false)});
  RuleRuntime rt;
  rt.RegisterFighter(&a);
  rt.RegisterFighter(&b);
  onStart = [&](ActionInstance& i) {
    if (i.definition->GetName() == "bye") rt.RemoveFighter(&a);
  };
  rt.Fire(&a, kind::kBeforeCritical, true);
  // The tick comes after the removal to show that nothing still steps the dropped set or its
  // lasting action.
  rt.Tick();
  EXPECT_EQ(rt.RuleSets().size(), 1u);
  // b's action, which passed its test in the same event, still starts even though a's set went
  // away in between.
  EXPECT_EQ(log.back(), "start b-act");
}

TEST_F(RuleRuntimeTest, TargetsAndDurations) {
  // Without the hook the duration comes from the action's own template: self has the text 4 and
  // gets 4, other has no template and gets 0.
  FightGameHosts::Modify([&](FightGameHosts& hosts) { hosts.ruleRuntime.durationSource = nullptr; });
  auto self = MakeActionDef("self", false, "", 1);
  auto other = MakeActionDef("other", false, "", 2);
  auto none = MakeActionDef("none", false, "", 3);
  self->durationTemplate = std::make_shared<riposte::TextTemplate>();
  self->durationTemplate->Parse(std::string_view("4"));
  RuleRuntime rt;
  // Target 1 is the first fighter passed, 2 its opponent, and 3 gives none.
  EXPECT_EQ(rt.MakeInstance(&a, &b, *self)->target, &a);
  EXPECT_EQ(rt.MakeInstance(&a, &b, *self)->duration, 4);
  EXPECT_EQ(rt.MakeInstance(&a, &b, *other)->target, &b);
  EXPECT_EQ(rt.MakeInstance(&a, &b, *other)->duration, 0);
  EXPECT_EQ(rt.MakeInstance(&a, &b, *none)->target, nullptr);
  FakeRuleFighter alone("alone");
  // Both arguments are alone, yet the target is null, so the opponent is taken from the fighter
  // and not from the second argument.
  EXPECT_EQ(rt.MakeInstance(&alone, &alone, *other)->target, nullptr);
}

TEST_F(RuleRuntimeTest, ItemsOutsideTheEffectListNeverPass) {
  FakeRuleItem stray;
  auto& rule = stray.AddRule("stray", {kind::kBeforeCritical}, {MakeActionDef("x", false)});
  RuleRuntime rt;
  rt.RegisterFighter(&a);
  // The item is missing from a's effect list, so Evaluate turns it down before asking its
  // condition and before binding it to the fighter.
  rt.Evaluate(*rt.FindRuleSet(&a), &a, nullptr, rule.def, true);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(stray.boundFighter, nullptr);
}

}  // namespace

#include "fight/fight_game_hosts.h"
#include "fight/runtime/rule_runtime_host.h"

namespace {

TEST_F(RuleRuntimeTest, TheHostForwardsRunnerRequestsToTheRuntime) {
  riposte::RuleRuntimeHost absent;
  EXPECT_EQ(absent.Context(), nullptr);
  absent.FireActionEnded(&a);  // no runtime: nothing, no crash

  itemA.AddRule("on-end", {kind::kActionEnded}, {MakeActionDef("echo", false)});
  auto& manual = itemA.AddRule("manual", {}, {MakeActionDef("now", false)});
  RuleRuntime rt;
  rt.RegisterFighter(&a);
  riposte::RuleRuntimeHost host(&rt);
  EXPECT_EQ(host.Context(), &rt.GetContext());
  // The ended event goes through the rule's test, while ActivateNow starts its rule without one,
  // hence the single test line in the log.
  host.FireActionEnded(&a);
  host.ActivateNow(&a, manual.def);
  EXPECT_EQ(log, (std::vector<std::string>{"test on-end", "start echo", "start now"}));

  auto def = MakeActionDef("ward", true, "shield");
  // Making an instance doesn't register it; the host enters it under the key and takes it out
  // again by its address.
  auto instance = rt.MakeInstance(&a, &a, *def);
  host.RegisterActive("shield", instance);
  ASSERT_EQ(host.FindActiveByKey("shield").size(), 1u);
  host.UnregisterActive("shield", instance.get());
  // An emptied key and one never used both give an empty list here, whereas the runtime's own
  // lookup returns null for a key it doesn't know.
  EXPECT_TRUE(host.FindActiveByKey("shield").empty());
  EXPECT_TRUE(host.FindActiveByKey("none").empty());
}

TEST_F(RuleRuntimeTest, ACommandStartsItsOwnersRulesOfThatNameAtOnce) {
  itemA.AddRule("burst", {}, {MakeActionDef("a1", false)});
  itemA.AddRule("other", {kind::kCombo}, {MakeActionDef("a-other", false)});
  auto& refused = itemA2.AddRule("burst", {kind::kCombo}, {MakeActionDef("a2", false)});
  // This rule refuses by its condition, so its test is logged but a2 never starts.
  refused.condition = [](const RuleSubject*, const riposte::ContextList&) { return false; };
  itemB.AddRule("burst", {}, {MakeActionDef("b1", false)});
  RuleRuntime rt;
  rt.RegisterFighter(&a);
  rt.RegisterFighter(&b);
  // Triggers are not asked; conditions are, and each passing rule starts before the next test.
  rt.HandleCommand({&a, "burst"});
  // The second test comes after a1 has started, unlike in Fire, where the tests come first. b's
  // rule of the same name stays out because the command names a.
  EXPECT_EQ(log, (std::vector<std::string>{"test burst", "start a1", "test burst"}));
  // The item is bound to its owner before the condition is asked, so even the refused rule leaves
  // it bound.
  EXPECT_EQ(itemA2.boundFighter, &a);
  // Nothing for an empty or unknown name, an owner without a rule set, or a switched-off item.
  log.clear();
  FakeRuleFighter stranger{"stranger"};
  rt.HandleCommand({&a, ""});
  rt.HandleCommand({&a, "missing"});
  rt.HandleCommand({&stranger, "burst"});
  rt.HandleCommand({nullptr, "burst"});
  // Both of a's items are switched off, since each has a rule named burst that would otherwise be
  // tested.
  rt.DeactivateItems({&a, {&itemA, &itemA2}});
  rt.HandleCommand({&a, "burst"});
  EXPECT_TRUE(log.empty());
}

}  // namespace
