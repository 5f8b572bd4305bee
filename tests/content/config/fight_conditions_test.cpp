// The fight conditions on recorded event sequences: zone exit on its bounds, the zone timer's
// countdown (duration 59, divisor 2, resets), move flags, hit counts with ties and filters,
// control kinds and counter levels.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include <pugixml.hpp>

#include "content/config/fight_conditions.h"
#include "content/fight/fight_subject.h"
#include "platform/engine/debug.h"

namespace riposte {
namespace {

// A node that stands wherever the test puts it. The bool argument makes no difference to the
// position.
class FakeNode : public AnchorNode {
 public:
  Point3 Position(bool) const override { return at; }
  Point3 at;
};

class FakeSkeleton : public AnchorSkeleton {
 public:
  // Hands out a pointer into the map. Elements of a std::map keep their address when others are
  // added, so a condition that bound a node sees later changes to its position.
  const AnchorNode* FindNodeByName(const std::string& name) const override {
    auto it = nodes.find(name);
    return it == nodes.end() ? nullptr : &it->second;
  }
  std::map<std::string, FakeNode> nodes;
};

// Owns the parsed document together with the access to its first element. The node is valid only
// while this object lives, so it must outlast the conditions that still read from it.
struct Element {
  explicit Element(const char* xml) { EXPECT_TRUE(doc.load_string(xml)) << xml; }
  pugi::xml_node node() const { return doc.first_child(); }
  pugi::xml_document doc;
};

// The side is a bit mask: 1 marks the player's record, 2 the opponent's and 3 both. A side left
// out keeps its default event type.
FightResultRecord Event(int type, int side = 3) {
  FightResultRecord r;
  if (side & 1) r.player.eventType = type;
  if (side & 2) r.opponent.eventType = type;
  return r;
}

// Binds a skeleton for the player only, in an arena ten units wide unless told otherwise.
FightTickState Arena(FakeSkeleton* player, float width = 10.0f, float offset = 0.0f) {
  FightTickState state;
  state.arena.stageWidth = width;
  state.arena.stageVerticalOffset = offset;
  state.arena.playerSkeleton = player;
  return state;
}

// Walks one condition from inside to outside. The arena's middle is at 5, so a node at 7 reads as
// 2 and still counts as inside, while 7.01 reads as 2.01 and is an exit. The order of the cases
// matters because reaching the exit switches the condition off.
TEST(ZoneExitConditionTest, ABoundIsInsideAndTheExitIsReachedOnce) {
  FakeSkeleton skeleton;
  FakeNode& hips = skeleton.nodes["hips"];
  Element e(R"(<zone node="hips" axis="x" min="-2" max="2"/>)");
  ZoneExitCondition zone(e.node(), 1);
  zone.OnRoundStart(Arena(&skeleton));  // x offset -5
  struct Case {
    float x;
    bool reached;
  };
  for (const Case& c : {Case{3.0f, false}, Case{7.0f, false} /* x = 2, on the bound */,
                        Case{7.01f, true}}) {
    hips.at = Point3(c.x, 0.0f, 0.0f);
    EXPECT_EQ(zone.OnFightEvent(Event(1)), c.reached) << c.x;
  }
  EXPECT_FALSE(zone.IsEnabled());
  EXPECT_EQ(zone.GetLabel(), "zone");
  EXPECT_FLOAT_EQ(zone.GetDisplayValue(), 3.0f);

  // An unbound node never fires; the opponent's record does not reach a player condition.
  engine::LogCapture log;
  Element lost(R"(<zone node="nowhere" axis="y" min="0" max="0"/>)");
  // The missing node is reported when the round starts, and from then on the condition answers
  // false even though its bounds leave no room at all.
  ZoneExitCondition unbound(lost.node(), 1);
  unbound.OnRoundStart(Arena(&skeleton));
  EXPECT_FALSE(unbound.OnFightEvent(Event(1)));
  EXPECT_TRUE(log.Contains(engine::LogType::Error, "nowhere"));
  // The hips are still at 7.01, which was an exit for side 1, but a condition made for side 3 does
  // not answer to it.
  ZoneExitCondition other(e.node(), 3);
  other.OnRoundStart(Arena(&skeleton));
  EXPECT_FALSE(other.OnFightEvent(Event(1)));
}

// Positions are read from the arena's middle: an arena from -5 to 5 reads a node's own x.
TEST(ZoneExitConditionTest, BoundsCountFromTheArenasMiddleWhereverItStarts) {
  FakeSkeleton skeleton;
  FakeNode& hips = skeleton.nodes["hips"];
  Element e(R"(<zone node="hips" axis="x" min="-2" max="2"/>)");
  for (const float left : {0.0f, -5.0f, 20.0f}) {
    // A new condition for each arena, since an exit disables the one that saw it.
    ZoneExitCondition zone(e.node(), 1);
    FightTickState state = Arena(&skeleton);
    // The left edge has to be set before the round starts, because that call hands the arena to
    // the condition. With the edge at 20 the middle is 25: a node at 27 reads as 2 and is inside,
    // one at 22.99 reads as -2.01 and is out.
    state.arena.stageLeft = left;
    zone.OnRoundStart(state);
    const float middle = left + 5.0f;
    hips.at = Point3(middle + 2.0f, 0.0f, 0.0f);
    EXPECT_FALSE(zone.OnFightEvent(Event(1))) << left;
    hips.at = Point3(middle - 2.01f, 0.0f, 0.0f);
    EXPECT_TRUE(zone.OnFightEvent(Event(1))) << left;
  }
}

// Follows one timer through countdown, time divisor, reset and hold. Durations are given in ticks,
// 60 to a second, so 120 ticks are 2 full seconds.
TEST(ZoneTimerConditionTest, CountdownDivisorAndResets) {
  FakeSkeleton skeleton;
  FakeNode& hand = skeleton.nodes["hand"];
  // A box from x -1 to 1 (exclusive), a listed move "hold".
  Element e(R"(<timer duration="120" label="stay" labelValue="2">
      <move name="hold"/><box node="hand" axis="x" min="-1" max="1"/></timer>)");
  ZoneTimerCondition timer(e.node(), 1);
  EXPECT_EQ(timer.GetFullSeconds(), 2);
  EXPECT_TRUE(timer.HasLabel());
  // A width of 0 puts the arena's middle at 0, so the hand's x is compared with the box as it
  // stands.
  timer.OnRoundStart(Arena(&skeleton, 0.0f));
  hand.at = Point3(5.0f, 0.0f, 0.0f);  // outside the box
  // Sends n identical events and returns the answer to the last one only, which is why the checks
  // split a run just before the tick that matters.
  auto ticks = [&](int n, int divisor) {
    FightResultRecord r = Event(1);
    r.timeDivisor = divisor;
    bool reached = false;
    for (int i = 0; i < n; ++i) reached = timer.OnFightEvent(r);
    return reached;
  };
  // No listed move runs: the countdown runs.
  EXPECT_FALSE(ticks(59, 1));
  // The shown seconds drop when a whole second has passed: after 59 ticks it is still 2, and the
  // 60th makes it 1.
  EXPECT_EQ(timer.GetRemainingSeconds(), 2);
  EXPECT_FALSE(ticks(1, 1));
  EXPECT_EQ(timer.GetRemainingSeconds(), 1);
  // Divisor 2: 120 ticks per second.
  EXPECT_FALSE(ticks(119, 2));
  // At divisor 2 the one second left takes 120 ticks, so 119 do not end it and the next one does.
  EXPECT_TRUE(ticks(1, 2));
  EXPECT_EQ(timer.GetRemainingSeconds(), 0);

  // The listed move with the node outside every box resets once; inside the box it runs.
  timer.Reset();
  // Type 4 carries the name of the move that starts. Once "hold" runs, the hand's place decides
  // whether time passes.
  FightResultRecord move = Event(4);
  move.player.move = "hold";
  timer.OnFightEvent(move);
  ticks(30, 1);
  EXPECT_EQ(timer.GetRemainingSeconds(), 2);
  // Unlike the zone exit, a box does not include its bounds. The 30 ticks before and the 60 after
  // would add up to a second and a half, yet the timer still shows 2, so it is being held.
  hand.at = Point3(1.0f, 0.0f, 0.0f);  // on the bound: outside
  ticks(60, 1);
  EXPECT_EQ(timer.GetRemainingSeconds(), 2);
  // Inside the box 60 ticks take exactly one second off, which also shows that nothing was carried
  // over from the held ticks.
  hand.at = Point3(0.5f, 0.0f, 0.0f);
  ticks(60, 1);
  EXPECT_EQ(timer.GetRemainingSeconds(), 1);

  // Duration 59: no whole second, reached at the first event.
  Element short_timer(R"(<timer duration="59"/>)");
  ZoneTimerCondition quick(short_timer.node(), 1);
  // 59 ticks divided by 60 give 0 whole seconds.
  EXPECT_EQ(quick.GetFullSeconds(), 0);
  EXPECT_TRUE(quick.OnFightEvent(Event(1)));
}

// A box whose node cannot be found contains nothing, so the listed move holds the timer at its
// full 600 ticks, or 10 seconds. If the countdown ran, the 120 events would bring it down to 8.
TEST(ZoneTimerConditionTest, ABoxWithoutItsNodeHoldsNothing) {
  engine::LogCapture log;
  FakeSkeleton skeleton;
  Element e(R"(<timer duration="600"><move name="hold"/><box node="gone"/></timer>)");
  ZoneTimerCondition timer(e.node(), 1);
  timer.OnRoundStart(Arena(&skeleton));
  FightResultRecord move = Event(4);
  move.player.move = "hold";
  timer.OnFightEvent(move);
  for (int i = 0; i < 120; ++i) timer.OnFightEvent(Event(1));
  EXPECT_EQ(timer.GetRemainingSeconds(), 10);
}

TEST(MoveFlagConditionTest, TheSideFighterIsAsked) {
  engine::LogCapture log;
  Element e(R"(<flag flag="attacking"/>)");
  FightTickState state;
  // Answers true for side 2 and flag 3 alone, so the test passes only if the word "attacking"
  // becomes 3 and the condition asks about its own side.
  state.hasMoveFlag = [](int side, int flag) { return side == 2 && flag == 3; };
  struct Case {
    int side;
    bool set;
  };
  // Side 3 is no single fighter: the condition reads as not set and an error names the side.
  for (const Case& c : {Case{2, true}, Case{1, false}, Case{3, false}}) {
    MoveFlagCondition condition(e.node(), c.side);
    condition.OnRoundStart(state);
    EXPECT_EQ(condition.IsSet(), c.set) << c.side;
  }
  EXPECT_TRUE(log.Contains(engine::LogType::Error, "side 3"));
  Element unknown(R"(<flag flag="sleeping"/>)");
  // An unknown flag word leaves the flag at 0.
  EXPECT_EQ(MoveFlagCondition(unknown.node(), 1).GetFlag(), 0);
}

// Builds a type 6 event on one side's record and marks that side as the attacker. The head and
// block marks go on the attacker's record, not on the target's.
FightResultRecord Hit(bool byPlayer, bool head = false, bool block = false) {
  FightResultRecord r = Event(6, byPlayer ? 1 : 2);
  FightSideRecord& side = byPlayer ? r.player : r.opponent;
  side.attacker = true;
  side.head = head;
  side.block = block;
  return r;
}

// Covers the two rules for choosing a winner. Under "compare" the higher count wins and only the
// time-out finishes it; under "race" the target finishes it.
TEST(HitCountConditionTest, CountsWinnersAndTheTimeOut) {
  Element compare(R"(<hits rule="compare"/>)");
  HitCountCondition tie(compare.node());
  EXPECT_EQ(tie.GetSide(), 3);
  EXPECT_TRUE(tie.OnFightEvent(Hit(true)));
  EXPECT_TRUE(tie.OnFightEvent(Hit(false)));
  // The counts are 1 to 1 here, and the next hit makes them 2 to 1 for the player.
  EXPECT_EQ(tie.GetWinnerSide(), 2);  // a tie goes to the opponent
  EXPECT_TRUE(tie.OnFightEvent(Hit(true)));
  EXPECT_EQ(tie.GetWinnerSide(), 1);
  EXPECT_FALSE(tie.IsDone());
  // The time-out marks it done without a hit.
  EXPECT_TRUE(tie.OnFightEvent(Event(9)));
  EXPECT_TRUE(tie.IsDone());
  // The reset clears the counts as well as the done mark, so the condition can be used again.
  tie.OnTrackerReset();
  EXPECT_EQ(tie.GetPlayerCount(), 0);
  EXPECT_FALSE(tie.IsDone());

  // One side at most per event, the player first.
  FightResultRecord both = Hit(true);
  both.opponent.eventType = 6;
  both.opponent.attacker = true;
  HitCountCondition once(compare.node());
  once.OnFightEvent(both);
  EXPECT_EQ(once.GetPlayerCount(), 1);
  EXPECT_EQ(once.GetOpponentCount(), 0);

  // First to the target, target 0: the first hit of either side ends it.
  Element race(R"(<hits rule="race" target="0"/>)");
  HitCountCondition quick(race.node());
  quick.OnFightEvent(Hit(false));
  EXPECT_TRUE(quick.IsDone());
  // Under "race" the player wins once the player's count is at least the target, otherwise the
  // opponent does. With target 0 that holds at count 0, even though the opponent landed the hit.
  EXPECT_EQ(quick.GetWinnerSide(), 1);  // the player's count is not below 0
  Element race2(R"(<hits rule="race" target="2"/>)");
  HitCountCondition two(race2.node());
  two.OnFightEvent(Hit(true));
  EXPECT_FALSE(two.IsDone());
  // With target 2 a single player hit is still below it, so the winner reads as 2 until the second
  // hit turns it to 1.
  EXPECT_EQ(two.GetWinnerSide(), 2);
  two.OnFightEvent(Hit(true));
  EXPECT_TRUE(two.IsDone());
  EXPECT_EQ(two.GetWinnerSide(), 1);
}

// Each row gives one filter and one hit. An unknown zone word filters nothing, the stagger filter
// looks at the record of the fighter who was hit, and an event whose side is not the attacker does
// not count under any filter shown.
TEST(HitCountConditionTest, FiltersAndHitZones) {
  struct Case {
    const char* attributes;
    FightResultRecord hit;
    bool counted;
  };
  FightResultRecord staggeredTarget = Hit(true);
  staggeredTarget.opponent.staggered = true;
  FightResultRecord notAttacker = Hit(true);
  notAttacker.player.attacker = false;
  const Case cases[] = {
      {R"(zone="head")", Hit(true, true), true},
      {R"(zone="head")", Hit(true, false), false},
      {R"(zone="body")", Hit(true, true), false},
      {R"(zone="elsewhere")", Hit(true, true), true},
      {R"(blocked="false")", Hit(true, false, true), false},
      {R"(blocked="true")", Hit(true, false, true), true},
      {R"(staggered="true")", Hit(true), false},
      {R"(staggered="true")", staggeredTarget, true},
      {"", notAttacker, false},
  };
  for (const Case& c : cases) {
    const std::string xml = std::string("<hits ") + c.attributes + "/>";
    Element e(xml.c_str());
    HitCountCondition condition(e.node());
    // The return value tells whether this hit was counted.
    EXPECT_EQ(condition.OnFightEvent(c.hit), c.counted) << xml;
  }
}

TEST(SideThresholdConditionsTest, ControlKindsAndCounterLevels) {
  engine::LogCapture log;
  Element control(R"(<control level="rare"/>)");
  // The word "rare" becomes threshold 2, and a condition for side 2 reads the opponent's record.
  // Kind 1 is below the threshold and kind 2 reaches it.
  ControlModeCondition mode(control.node(), 2);
  EXPECT_EQ(mode.GetThreshold(), 2);
  EXPECT_TRUE(mode.ListensTo(8));
  FightResultRecord r = Event(8);
  r.opponent.controlKind = 1;
  EXPECT_FALSE(mode.OnFightEvent(r));
  r.opponent.controlKind = 2;
  EXPECT_TRUE(mode.OnFightEvent(r));
  Element unknown(R"(<control level="divine"/>)");
  // An unknown level word falls back to threshold 0 and is logged.
  EXPECT_EQ(ControlModeCondition(unknown.node(), 1).GetThreshold(), 0);
  EXPECT_TRUE(log.Contains(engine::LogType::Error, "divine"));

  Element counter(R"(<counter value="5"/>)");
  CounterLevelCondition level(counter.node(), 1);
  // The counter comes with type 11 and must reach the value: 4 is too low for 5, and 5 is enough.
  FightResultRecord c = Event(11);
  c.player.counterValue = 4;
  EXPECT_FALSE(level.OnFightEvent(c));
  c.player.counterValue = 5;
  EXPECT_TRUE(level.OnFightEvent(c));
  // A clone has to keep both the threshold and the event type it listens to, or it would sit in a
  // fight without reacting.
  auto clone = std::dynamic_pointer_cast<CounterLevelCondition>(level.Clone());
  ASSERT_TRUE(clone);
  EXPECT_EQ(clone->GetThreshold(), 5);
  EXPECT_TRUE(clone->ListensTo(11));
}

TEST(ScaledEventValueDefTest, HitsScaleTheirAmount) {
  Element e(R"(<scaled factor="0.5"/>)");
  // The hit's amount of 30 times the factor 0.5 gives the 15 read below.
  ScaledEventValueDef scaled(e.node(), 1);
  FightResultRecord hit = Event(6);
  hit.player.amount = 30;
  EXPECT_TRUE(scaled.OnFightEvent(hit));
  EXPECT_FLOAT_EQ(scaled.GetValue(), 15.0f);
  EXPECT_FALSE(scaled.OnFightEvent(Event(1)));  // another event keeps the value
  EXPECT_FLOAT_EQ(scaled.GetValue(), 15.0f);
  Element zero(R"(<scaled/>)");
  // Without a factor the same hit of 30 gets no answer.
  ScaledEventValueDef never(zero.node(), 1);
  EXPECT_FALSE(never.OnFightEvent(hit));
}

}  // namespace
}  // namespace riposte
