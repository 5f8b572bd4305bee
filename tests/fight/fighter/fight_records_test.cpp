/*
 * Tests the small records kept around a fighter: which device plays which side, how hits grow into
 * a combo, what the cheat switches report, how moves are sorted by trigger kind, and how meter
 * gain and hit effects are worked out. Device assignments, combo thresholds and cheat values are
 * static, so the fixtures put them back after each test. Looking up a fighter for an input also
 * needs a running fight, which a RecordingFight supplies for as long as it is in scope.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "fight/fighter/cheat_switches.h"
#include "fight/fighter/combo_tracker.h"
#include "fight/fighter/control_input.h"
#include "fight/fighter/controller_assignments.h"
#include "fight/fighter/fighter.h"
#include "fight/fighter/fighter_records.h"
#include "fight/fighter/fighter_test_support.h"
#include "content/moves/move_data.h"
#include "foundation/diagnostic_switches.h"
#include "support/engine_fixture.h"

namespace riposte {
namespace {

using testing::MakeBareFighter;
using testing::RecordingFight;

// The assignment table is shared by the whole process. It is cleared on both sides of a test, so
// neither an earlier test nor a later one sees its entries.
class ControllerAssignmentsTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    ControllerAssignments::Clear();
  }
  void TearDown() override {
    ControllerAssignments::Clear();
    EngineTest::TearDown();
  }
};

TEST_F(ControllerAssignmentsTest, SetReplacesTheDeviceOfASideAndTheFirstDeviceMatchWins) {
  ControllerAssignments::Set(0, 2, 1);
  ControllerAssignments::Set(1, 2, 2);
  ControllerAssignments::Set(1, 2, 1);  // side 1 now shares side 0's device
  ASSERT_EQ(2u, ControllerAssignments::Entries().size());
  EXPECT_EQ(1, ControllerAssignments::FindBySide(1)->deviceNumber);
  EXPECT_EQ(0, ControllerAssignments::FindByDevice(2, 1)->side);
  EXPECT_EQ(nullptr, ControllerAssignments::FindByDevice(2, 2));
  // The fields are side, device kind and device number. Looking up side 1 now has to give this
  // entry of kind 3, not the earlier one of kind 2.
  ControllerAssignments::Add({1, 3, 7});
  EXPECT_EQ(3, ControllerAssignments::FindBySide(1)->deviceKind);
}

TEST_F(ControllerAssignmentsTest, UnassignedDevicesTakeTheDefaultSide) {
  auto a = MakeBareFighter();
  auto b = MakeBareFighter();
  RecordingFight fight;
  fight.player = a.get();
  fight.opponent = b.get();
  // Side 0 is the fight's player and side 1 its opponent. Kind 2, number 4 is assigned to side 1
  // and so gives b; an input whose kind and number do not both match falls back to the default
  // side 0, which gives a.
  ControllerAssignments::Set(1, 2, 4);
  ControllerAssignments::SetDefaultSide(0);
  struct Case {
    std::shared_ptr<ControlInput> input;
    Fighter* expected;
  };
  const Case cases[] = {
      {std::make_shared<DeviceControlInput>(9, 2, 4), b.get()},  // assigned
      {std::make_shared<DeviceControlInput>(9, 2, 5), a.get()},  // default side
      {std::make_shared<HudControlInput>(9), a.get()},           // the HUD: kind 0, number 0
      {std::make_shared<DeviceControlInput>(9, 0, 4), a.get()},  // same number, other kind
  };
  for (const Case& c : cases) EXPECT_EQ(c.expected, ControllerAssignments::FighterFor(*c.input));
  // Side 5 belongs to no fighter, so the fallback finds nobody.
  ControllerAssignments::SetDefaultSide(5);
  EXPECT_EQ(nullptr, ControllerAssignments::FighterFor(HudControlInput(9)));
}

TEST_F(ControllerAssignmentsTest, NoFightNoFighterAndAClearedTableHasNoSide) {
  // Kind 0, number 0 is the HUD, so the input below does have a side; the null answer comes from
  // the lack of a fight.
  ControllerAssignments::Set(0, 0, 0);
  EXPECT_EQ(nullptr, ControllerAssignments::FighterFor(HudControlInput(1)));
  ControllerAssignments::Clear();
  EXPECT_TRUE(ControllerAssignments::IsEmpty());
  EXPECT_EQ(-1, ControllerAssignments::GetDefaultSide());
  EXPECT_EQ(-1, ControllerAssignments::SideOf(0, 0));
}

// The second fight must not find the first fight's devices.
TEST_F(ControllerAssignmentsTest, TwoFightsInARowLeaveNoAssignmentBehind) {
  auto a = MakeBareFighter();
  auto b = MakeBareFighter();
  {
    // Set before the fight exists and still found inside it: starting a fight keeps the
    // assignments, and the end of this block, where the fight is destroyed, drops them.
    ControllerAssignments::Set(1, 2, 3);
    RecordingFight first;
    first.player = a.get();
    first.opponent = b.get();
    EXPECT_EQ(b.get(), ControllerAssignments::FighterFor(DeviceControlInput(1, 2, 3)));
  }
  EXPECT_TRUE(ControllerAssignments::IsEmpty());
  RecordingFight second;
  second.player = a.get();
  second.opponent = b.get();
  // The same device that gave b in the first fight now has neither an entry nor a default side to
  // fall back on.
  EXPECT_EQ(nullptr, ControllerAssignments::FighterFor(DeviceControlInput(1, 2, 3)));
}

// 0 and 9 are the codes just outside the range, 1 and 8 its two ends.
TEST(ControlInputTest, DirectionsAreOneToEight) {
  for (int code : {0, 9, 14}) EXPECT_FALSE(HudControlInput(code).IsDirection()) << code;
  for (int code : {1, 8}) EXPECT_TRUE(HudControlInput(code).IsDirection()) << code;
  EXPECT_EQ(0, HudControlInput(3).value);
  EXPECT_TRUE(HudControlInput(14).IsCode14());
}

// The thresholds are static, so each test sets a window of 90 ticks and a minimum of 3 hits, and
// TearDown restores the defaults. Every number the tracker announces is gathered in shown.
class ComboTrackerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ComboTracker::SetThresholds(90, 3);
    tracker.Changed.Add(this, [this](int n) { shown.push_back(n); });
  }
  void TearDown() override {
    ComboTracker::SetThresholds(ComboTracker::kDefaultWindowTicks, ComboTracker::kDefaultMinHits);
  }
  void Idle(int ticks) {
    for (int i = 0; i < ticks; ++i) tracker.OnTick();
  }
  ComboTracker tracker;
  std::vector<int> shown;
};

TEST_F(ComboTrackerTest, AComboIsShownFromTheMinimumOn) {
  tracker.OnHit();
  tracker.OnHit();
  EXPECT_TRUE(shown.empty());
  EXPECT_EQ(0, tracker.GetShownHits());
  tracker.OnHit();
  tracker.OnHit();
  EXPECT_EQ((std::vector<int>{3, 4}), shown);
}

// A hit after exactly 90 idle ticks still joins the combo and restarts the window; the 91st idle
// tick ends it and drops the count to 0.
TEST_F(ComboTrackerTest, TheWindowIsInclusive) {
  tracker.OnHit();
  Idle(90);
  tracker.OnHit();
  EXPECT_EQ(2, tracker.GetHits());
  Idle(91);
  EXPECT_FALSE(tracker.IsActive());
  EXPECT_EQ(0, tracker.GetHits());
}

// Two hits stay under the minimum of 3, so that combo ends without a word and is not remembered.
// Five hits do count: their own announcements are cleared away, leaving the single 0 at the end,
// and 5 becomes the last combo.
TEST_F(ComboTrackerTest, EndingCombosAnnounceZeroOnlyWhenTheyCounted) {
  tracker.OnHit();
  tracker.OnHit();
  Idle(91);
  EXPECT_TRUE(shown.empty());
  EXPECT_EQ(0, tracker.GetLastCombo());
  for (int i = 0; i < 5; ++i) tracker.OnHit();
  shown.clear();
  Idle(91);
  EXPECT_EQ((std::vector<int>{0}), shown);
  EXPECT_EQ(5, tracker.GetLastCombo());
}

// A fighter's combo handler raises ComboReached; spawned fighters count on their root's tracker.
TEST(FighterComboTest, TheRootTrackerCountsAndAnnounces) {
  auto root = MakeBareFighter();
  auto child = MakeBareFighter();
  child->AttachTo(root.get());
  root->children.push_back(child);
  std::vector<Fighter*> reached;
  root->ComboReached.Add(root.get(), [&](Fighter* f) { reached.push_back(f); });
  // No thresholds are set here, so the defaults apply, and three hits must raise the event once.
  // The child reads the 3 from its root's tracker; its last combo is still 0 because this one has
  // not ended.
  for (int i = 0; i < 3; ++i) root->comboTracker.OnHit();
  EXPECT_EQ(3, child->GetComboLength());
  EXPECT_EQ(0, child->GetLastComboLength());
  EXPECT_EQ((std::vector<Fighter*>{root.get()}), reached);
}

class CheatSwitchesTest : public ::testing::Test {
 protected:
  void TearDown() override {
    CheatConsole::Reset();
    DebugCommands::Reset();
    DiagnosticSwitches::SetDebugMode(false);
  }
};

// Values set through the console act only in developer builds.
TEST_F(CheatSwitchesTest, CheatsAreInertOutsideDebugMode) {
  CheatConsole::SetEnabled(true);
  CheatConsole::SetExtraHits(2);
  CheatConsole::SetFixedDamageBonus(50);
  CheatConsole::SetPlayerDamage(1.0f, 2.0f, 3.0f);
  DebugCommands::SetAlwaysKnockDown(true);
  // The setters ran once, before the loop. The same stored values read as 0 or false with debug
  // mode off and as set with it on, so turning the mode on brings back what was stored earlier.
  for (bool debug : {false, true}) {
    DiagnosticSwitches::SetDebugMode(debug);
    EXPECT_EQ(debug, CheatConsole::IsEnabled());
    EXPECT_EQ(debug ? 2 : 0, CheatConsole::ExtraHits());
    EXPECT_EQ(debug ? 50 : 0, CheatConsole::FixedDamageBonus());
    EXPECT_EQ(debug ? 1.0f : 0.0f, CheatConsole::MinPlayerDamage());
    EXPECT_EQ(debug ? 2.0f : 0.0f, CheatConsole::PlayerDamageOffset());
    EXPECT_EQ(debug ? 3.0f : 0.0f, CheatConsole::MaxPlayerDamage());
    EXPECT_EQ(debug, DebugCommands::AlwaysKnockDown());
  }
  // Debug mode is still on from the last pass; switching the console off is enough to hide the
  // value.
  CheatConsole::SetEnabled(false);
  EXPECT_EQ(0, CheatConsole::ExtraHits());
}

TEST_F(CheatSwitchesTest, TheDamageClampsStartAtTheirOwnBoundsAndComeBackOnReset) {
  DiagnosticSwitches::SetDebugMode(true);
  CheatConsole::SetEnabled(true);
  EXPECT_EQ(CheatConsole::MinPlayerDamage(), 0.001f);
  EXPECT_EQ(CheatConsole::MaxPlayerDamage(), 100000000.0f);
  CheatConsole::SetPlayerDamage(5.0f, 0.0f, 6.0f);
  // Reset has to bring back the starting bounds, or the 5 and 6 set above would go on clamping
  // damage.
  CheatConsole::Reset();
  CheatConsole::SetEnabled(true);
  EXPECT_EQ(CheatConsole::MinPlayerDamage(), 0.001f);
  EXPECT_EQ(CheatConsole::MaxPlayerDamage(), 100000000.0f);
}

std::shared_ptr<MoveData> MoveWithTriggers(std::vector<int> codes) {
  auto move = std::make_shared<MoveData>();
  for (int code : codes) move->Components.KeyedEntries.push_back(std::make_shared<TriggerEntry>(code));
  return move;
}

// Compares pointers, so two moves with equal contents count as different.
int CountOf(const MoveBuckets::List& list, const std::shared_ptr<MoveData>& m) {
  return static_cast<int>(std::count(list.begin(), list.end(), m));
}

// A move is listed once under each of its kinds, however often the trigger repeats, and once more
// in all. A kind without its own list also lands in all, so kindFour is there twice: once for its
// trigger and once as a move.
TEST(MoveBucketsTest, EntriesGoToTheirKindsOnceAndAlwaysToAll) {
  auto twoNines = MoveWithTriggers({9, 9});
  auto nineTen = MoveWithTriggers({9, 10});
  auto kindFour = MoveWithTriggers({4});  // no list of its own: lands in `all`
  MoveBuckets buckets;
  buckets.Fill({twoNines, nineTen, kindFour});
  EXPECT_EQ(1, CountOf(buckets.Get(9), twoNines));
  EXPECT_EQ(1, CountOf(buckets.Get(9), nineTen));
  EXPECT_EQ(1, CountOf(buckets.Get(10), nineTen));
  EXPECT_EQ(1, CountOf(buckets.all, nineTen));
  EXPECT_EQ(2, CountOf(buckets.all, kindFour));
  // Asking for a kind without its own list returns a reference to all itself, not an empty list.
  for (int kind : {0, 4, 5, 8, 16}) EXPECT_EQ(&buckets.all, &buckets.Get(kind)) << kind;
  buckets.Clear();
  EXPECT_TRUE(buckets.all.empty());
  EXPECT_TRUE(buckets.Get(9).empty());

  ReactionBuckets reactions;
  auto entry = std::make_shared<ReactionEntry>();
  entry->move = kindFour;
  reactions.Fill({entry});
  // One entry gives two places, by the same rule as kindFour above.
  EXPECT_EQ(2u, reactions.all.size());
}

// The gain is measured from the stored level and fill. Going from level 3 at 0.75 to level 5 at
// 0.25 gives 0.25 to finish the old level, 1 for level 4 and 0.25 into the new one. Within level 5
// it is just 0.5 - 0.25. The first call passes false and records no gain, but its level and fill
// are kept as the next starting point.
TEST(FighterMeterLevelTest, GainAcrossLevels) {
  auto f = MakeBareFighter();
  f->SetMeterLevel(3, "three", false, 0.75f);
  EXPECT_EQ(0.0f, f->meterGain);
  f->SetMeterLevel(5, "five", true, 0.25f);
  EXPECT_FLOAT_EQ(1.5f, f->meterGain);  // 0.25 + 0.25 + 1
  f->SetMeterLevel(5, "five", true, 0.5f);
  EXPECT_FLOAT_EQ(0.25f, f->meterGain);
  EXPECT_EQ("five", f->meterLevelName);
}

TEST(FighterHitEffectTest, PlaysOnlyWithAPendingPushBack) {
  auto f = MakeBareFighter();
  RecordingFight fight;
  f->PlayHitEffect("spark");
  EXPECT_TRUE(fight.effects.empty());
  f->SetDamageMultiplier(2.0f);
  f->SetPushBack(Point3(1, 2, 0), Point3(0, 1, 0), 1.0f / 60.0f);
  f->PlayHitEffect("spark");
  f->PlayHitEffect("spark");  // the flag stays until the controller cancels it
  ASSERT_EQ(2u, fight.effects.size());
  // The effect is scaled by the damage multiplier of 2 set before the push.
  EXPECT_EQ(2.0f, fight.effects[0].scale);
  f->CancelPushBack();
  f->PlayHitEffect("spark");
  EXPECT_EQ(2u, fight.effects.size());
}

}  // namespace
}  // namespace riposte
