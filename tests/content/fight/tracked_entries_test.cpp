// The set-up entries whose values the event tracker shows or applies: what they read from
// their element, what a side split keeps, and the banned-move count's round.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include <pugixml.hpp>

#include "content/config/fight_modifier_factory.h"
#include "content/fight/fight_subject.h"
#include "content/fight/tracked_entries.h"
#include "content/items/item_definition.h"
#include "content/items/record_list.h"
#include "content/moves/move_data.h"
#include "platform/engine/debug.h"
#include "support/rule_subject_fake.h"

namespace riposte {
namespace {

class TrackedEntriesTest : public ::testing::Test {
 protected:
  // Each call parses into the same document, which discards the nodes of the previous text. Any
  // pugi node taken from an earlier element is invalid after the next call.
  FightModifierPtr Make(const char* text) {
    EXPECT_TRUE(doc_.load_string(text)) << text;
    return FightModifierFactory::Create(doc_.document_element());
  }
  // A wrong entry type is reported as a failure and answered with an empty static object, so the
  // test runs on instead of dereferencing null. The returned reference points into the entry and
  // lasts no longer than it does.
  static const TrackedEntryValues& Values(const FightModifierPtr& entry) {
    const auto* values = dynamic_cast<const TrackedEntryValues*>(entry.get());
    EXPECT_NE(values, nullptr);
    static const TrackedEntryValues none;
    return values ? *values : none;
  }

  engine::LogCapture log_;
  pugi::xml_document doc_;
};

TEST_F(TrackedEntriesTest, PanelAndZoneReadTheirValuesAndKeepThemInClones) {
  auto panel = Make("<bothSides setupA='3' setupB='5' valueB='1' decides='1'/>");
  ASSERT_EQ(panel->GetKind(), 18);
  // The same expectations run on the entry and on its clone, so a value that Clone forgets to
  // carry over fails in the second pass.
  for (const FightModifierPtr& entry : {panel, panel->Clone()}) {
    const TrackedEntryValues& v = Values(entry);
    EXPECT_EQ(v.PanelSetupA(), 3);
    EXPECT_EQ(v.PanelSetupB(), 5);
    EXPECT_EQ(v.PanelValueA(), 3) << "a current value defaults to its set-up value";
    // A value that is given wins over the set-up: valueB='1' stays 1 although setupB is 5.
    EXPECT_EQ(v.PanelValueB(), 1);
    EXPECT_TRUE(v.Decides());
    auto sided = std::dynamic_pointer_cast<SidedFightModifier>(entry);
    ASSERT_NE(sided, nullptr);
    EXPECT_TRUE(sided->HandlesEvent(6) && sided->HandlesEvent(9));
  }

  auto zone = Make("<playerEvent textA='in' textB='out' width='2.5' zoneSide='2' x='1.5' y='-4'/>");
  ASSERT_EQ(zone->GetKind(), 32);
  // The clone needs a named pointer. Passing zone->Clone() straight to Values would destroy the
  // entry at the end of that statement and leave z dangling.
  const FightModifierPtr zoneClone = zone->Clone();
  const TrackedEntryValues& z = Values(zoneClone);
  EXPECT_EQ(z.ZoneTextA(), "in");
  EXPECT_EQ(z.ZoneTextB(), "out");
  EXPECT_FLOAT_EQ(z.ZoneWidth(), 2.5f);
  EXPECT_EQ(z.ZoneSide(), 2);
  EXPECT_FLOAT_EQ(z.ZoneX(), 1.5f);
  EXPECT_FLOAT_EQ(z.ZoneY(), -4.0f);
  // A zone side that does not fit its byte hides the zone instead of wrapping.
  for (const char* text : {"<playerEvent zoneSide='256'/>", "<playerEvent zoneSide='-1'/>"}) {
    const FightModifierPtr entry = Make(text);
    EXPECT_EQ(Values(entry).ZoneSide(), 0) << text;
  }
}

TEST_F(TrackedEntriesTest, AGrantFindsItsEffectWhenAsked) {
  auto grant = Make("<stance side='player' effect='shield'/>");
  ASSERT_EQ(grant->GetKind(), 24);
  // The effect is looked up by id at the time of the call. A null answer isn't remembered, so the
  // same grant finds the shield once the definition has been added.
  EXPECT_EQ(Values(grant).GrantedEffect(), nullptr) << "not loaded yet";
  auto shield = std::make_shared<ItemDefinition>();
  shield->id = "shield";
  RecordList::Instance().Definitions.push_back(shield);
  EXPECT_EQ(Values(grant).GrantedEffect(), shield);
  const FightModifierPtr grantClone = grant->Clone();
  EXPECT_EQ(Values(grantClone).GrantedEffect(), shield);
  const FightModifierPtr without = Make("<stance side='player'/>");
  EXPECT_EQ(Values(without).GrantedEffect(), nullptr);
  // The record list is shared by the whole process; without this the shield would still be there
  // for later tests.
  RecordList::Instance().Clear();
}

TEST_F(TrackedEntriesTest, AFadingZoneCyclesThroughWaitFadeHoldAndANewPosition) {
  auto entry = Make("<playerEvent size='200' image='mist' delay='10' fadeIn='5' hold='20' fadeOut='5' zoneSide='1'/>");
  auto zone = std::dynamic_pointer_cast<ZoneEntry>(entry);
  ASSERT_NE(zone, nullptr);
  ASSERT_TRUE(zone->IsFading());
  EXPECT_EQ(zone->ZoneTextA(), std::string(tracked_entry_names::kImageFolder) + "mist");
  EXPECT_EQ(zone->ZoneTextB(), "") << "no icon, no second image";
  EXPECT_EQ(zone->ZoneWidth(), 200.0f);
  ModifierFightContext stage;
  stage.stageWidth = 1000.0f;
  stage.stageInset = 100.0f;
  zone->Prepare(stage);
  // The stage spans -500 to 500. The inset takes 100 from each end and half the zone's width
  // another 100, which leaves -300 to 300 for its position.
  EXPECT_EQ(zone->GetMinPosition(), -300.0f);
  EXPECT_EQ(zone->GetMaxPosition(), 300.0f);
  struct Tick {
    int tick;
    float alpha;
    bool visible;
  };
  // The phases end at ticks 10, 15, 35 and 40. Alpha moves by 255 / 5 = 51 a tick: 51 at tick 11,
  // 255 at 15, 204 at 36. At tick 40 it is 0 but the zone still counts as visible; tick 41 hides
  // it. Rows must stay in ascending tick order, since the loop walks the table with one index.
  const Tick expected[] = {{1, 0, false},   {10, 0, false},  {11, 51, true}, {15, 255, true}, {16, 255, true},
                           {35, 255, true}, {36, 204, true}, {40, 0, true},  {41, 0, false}};
  size_t next = 0;
  for (int t = 1; t <= 41; ++t) {
    EXPECT_TRUE(zone->Tick());
    if (next < std::size(expected) && expected[next].tick == t) {
      EXPECT_NEAR(zone->GetAlpha(), expected[next].alpha, 1e-3f) << "tick " << t;
      EXPECT_EQ(zone->IsVisible(), expected[next].visible) << "tick " << t;
      // A hidden zone reports side 0, whatever side its element names, so it belongs to nobody
      // while it waits or moves.
      EXPECT_EQ(zone->ZoneSide(), expected[next].visible ? 1 : 0) << "tick " << t;
      ++next;
    }
  }
  EXPECT_EQ(zone->GetCounter(), 0) << "the cycle ended and starts waiting again";
  EXPECT_GE(zone->ZoneX(), -300.0f);
  // The upper end is exclusive: a new position may equal the minimum but not the maximum.
  EXPECT_LT(zone->ZoneX(), 300.0f);
  zone->Tick();
  EXPECT_FALSE(zone->IsVisible());
  EXPECT_EQ(zone->GetCounter(), 1);
  // Disabled, it stays at the start of its wait.
  zone->SetEnabled(false);
  // Thirty ticks are well past the ten of the delay, so a zone that still counted would have
  // become visible by now.
  for (int t = 0; t < 30; ++t) zone->Tick();
  EXPECT_FALSE(zone->IsVisible());
  EXPECT_EQ(zone->GetCounter(), 0);
}

TEST_F(TrackedEntriesTest, AFadingZoneWithoutCountsMovesEveryTickAndNeverShows) {
  // All four phase lengths are left out, so a cycle has no length and each tick ends one and picks
  // the next position.
  auto zone = std::dynamic_pointer_cast<ZoneEntry>(Make("<playerEvent size='10'/>"));
  ASSERT_TRUE(zone && zone->IsFading());
  ModifierFightContext stage;
  stage.stageWidth = 1000.0f;
  stage.stageInset = 100.0f;
  zone->Prepare(stage);
  float last = zone->ZoneX();
  int moves = 0;
  for (int t = 0; t < 20; ++t) {
    zone->TickZone();
    EXPECT_FALSE(zone->IsVisible());
    EXPECT_EQ(zone->ZoneSide(), 0);
    moves += zone->ZoneX() != last;
    last = zone->ZoneX();
    // Half the width is 5 here, so the limits are 500 - 100 - 5 = 395 on either side.
    EXPECT_GE(last, -395.0f);
    EXPECT_LT(last, 395.0f);
  }
  // One tick out of twenty may draw the position it already had; more repeats than that fail.
  EXPECT_GE(moves, 19);
  // The same clock gives the same positions.
  auto again = std::dynamic_pointer_cast<ZoneEntry>(zone->Clone());
  // The original has already ticked twenty times. Both are prepared with the same stage before
  // their positions are compared tick by tick.
  zone->Prepare(stage);
  again->Prepare(stage);
  for (int t = 0; t < 5; ++t) {
    zone->Tick();
    again->Tick();
    EXPECT_EQ(zone->ZoneX(), again->ZoneX());
  }
}

TEST_F(TrackedEntriesTest, AMoveFilterGathersTheMovesOfItsNamedGroups) {
  auto jab = std::make_shared<MoveData>();
  jab->set_name("jab");
  jab->AddAlias("quick_jab");
  auto cross = std::make_shared<MoveData>();
  cross->set_name("cross");
  auto light = std::make_shared<MoveGroup>("light", true);
  light->AddMove(jab);
  light->AddMove(cross);
  // Groups are found by name in shared static data, so this one is registered before the entry is
  // made and removed by Clear at the end.
  FightStatics::Groups()["light"] = light;
  auto made = Make("<moveBan side='player'><move name='throw'/><moveGroup name='light'/>"
                   "<moveGroup name='nosuch'/><moveGroup name='light'/></moveBan>");
  auto& filter = dynamic_cast<MoveFilterModifier&>(*made);
  // The four members are jab and cross, twice over. The unknown group adds none, and "throw" is
  // kept as a name without a move object, so it isn't counted here although ContainsName finds it.
  EXPECT_EQ(filter.GetMembers().size(), 4u) << "each named group adds its moves, repeats kept";
  struct Case {
    const char* name;
    bool contained;
  };
  // "quick_jab" is listed nowhere in the element; it is found because it is an alias of a move in
  // the group.
  const Case cases[] = {{"throw", true}, {"jab", true}, {"quick_jab", true}, {"cross", true}, {"hook", false}};
  for (const Case& c : cases) EXPECT_EQ(filter.ContainsName(c.name), c.contained) << c.name;
  // Matches takes a move object and answers false for null, so callers may pass a move that wasn't
  // found.
  EXPECT_FALSE(filter.Matches(nullptr));
  EXPECT_TRUE(filter.Matches(jab.get()));
  EXPECT_FALSE(filter.AcceptsMove("jab")) << "the listed moves alone decide what the filter accepts";
  auto unknown = Make("<moveBan side='player'><moveGroup name='nosuch'/></moveBan>");
  EXPECT_TRUE(dynamic_cast<MoveFilterModifier&>(*unknown).GetMembers().empty());
  FightStatics::Clear();
}

TEST_F(TrackedEntriesTest, ABannedMoveCountsForItsSideOnlyAndStartsAgainEachRound) {
  testing::FakeRuleFighter player("player");
  auto ban = Make("<moveBan side='player' count='2'><move name='throw'/></moveBan>");
  ASSERT_EQ(ban->GetKind(), 7);
  auto& entry = dynamic_cast<MoveCountEntry&>(*ban);
  EXPECT_TRUE(entry.HandlesEvent(4) && entry.HandlesEvent(1));
  // The first row is the one that fires; the others each change one thing: the move, the event
  // type, or the fighter. Event 1 is handled by the entry, yet it doesn't count a move.
  struct Case {
    int type;
    const char* move;
    bool withFighter;
    bool fires;
  } cases[] = {
      {4, "throw", true, true}, {4, "jab", true, false}, {1, "throw", true, false},
      {4, "throw", false, false}};
  // The running count starts at the element's count='2' and carries over between rows: 3 after the
  // first, and unchanged from then on.
  int32_t expected = 2;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.move) + " on " + std::to_string(c.type));
    FightEvent event;
    event.type = c.type;
    event.move = c.move;
    event.first = c.withFighter ? &player : nullptr;
    EXPECT_EQ(entry.Check(event), c.fires);
    if (c.fires) ++expected;
    EXPECT_EQ(entry.Count(), expected);
    EXPECT_EQ(entry.CountPending(), c.fires);
    // The pending mark stays until it is cleared. Without this, the mark from the first row would
    // still be set when the second is checked.
    entry.ClearCountPending();
  }
  entry.OnTrackerReset();
  // A reset goes back to the count the element gave, so 3 becomes 2 and not 0.
  EXPECT_EQ(entry.Count(), 2);
  EXPECT_FALSE(entry.CountPending());
}

}  // namespace
}  // namespace riposte
