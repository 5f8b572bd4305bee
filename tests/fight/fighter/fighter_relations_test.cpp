/*
 * Checks how a fighter relates to the fighters around it and to its listeners: the event enum,
 * roles such as opponent, parent and child, who owns whom, the side index, and setters that spread
 * down the tree. The fighters are bare ones joined by hand, so each test builds just the links it
 * needs. Parents hold their children through shared pointers, while the links to opponents and
 * parents keep nothing alive. Several tests therefore drop a handle and then look at what is left.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fight/fighter/fighter.h"
#include "fight/fighter/input_buffer.h"
#include "fight/fighter/fighter_test_support.h"
#include "support/engine_fixture.h"

namespace riposte {
namespace {

using testing::MakeBareFighter;
using testing::RecordingFight;

class FighterRelationsTest : public engine::testing::EngineTest {};

TEST_F(FighterRelationsTest, EventsKeepTheirDeclarationOrder) {
  const std::vector<std::string> expected = {
      "ComponentStarted", "ComponentEnded",        "MoveStarted",   "MoveEnded",
      "Ticked",           "TargetChosen",          "ChildSpawned",  "PresentationA",
      "PresentationB",    "PresentationC",         "InputPressed",  "InputReleased",
      "IndicatorChanged", "IndicatorCountChanged", "ComboReached",  "ArenaSignal",
      "ActionSignalA",    "Collapsed",             "ActionSignalB", "ActionSignalC",
      "ActionSignalD"};
  // A fatal check, because the loop below indexes expected up to kFighterEventCount and would read
  // past its end if the sizes differed.
  ASSERT_EQ(kFighterEventCount, static_cast<int>(expected.size()));
  for (int i = 0; i < kFighterEventCount; ++i) {
    EXPECT_EQ(expected[i], FighterEventName(static_cast<FighterEvent>(i))) << i;
  }
}

// Each enum value must count the listeners of the event of its own name, not a neighbour's.
TEST_F(FighterRelationsTest, EachEventKeyCountsItsOwnEvent) {
  auto f = MakeBareFighter();
  const void* owner = f.get();
  // Give event i exactly i + 1 listeners.
  auto addN = [owner](auto& event, int n) {
    for (int k = 0; k < n; ++k) event.Add(owner, [](auto&&...) {});
  };
  addN(f->ComponentStarted, 1);
  addN(f->ComponentEnded, 2);
  addN(f->MoveStarted, 3);
  addN(f->MoveEnded, 4);
  addN(f->Ticked, 5);
  addN(f->TargetChosen, 6);
  addN(f->ChildSpawned, 7);
  addN(f->PresentationA, 8);
  addN(f->PresentationB, 9);
  addN(f->PresentationC, 10);
  addN(f->InputPressed, 11);
  addN(f->InputReleased, 12);
  addN(f->IndicatorChanged, 13);
  addN(f->IndicatorCountChanged, 14);
  addN(f->ComboReached, 15);
  // ArenaSignal is filled directly with listeners that take no arguments. Its enum value is 15, so
  // it gets 16.
  for (int k = 0; k < 16; ++k) f->ArenaSignal.Add(owner, [] {});
  addN(f->ActionSignalA, 17);
  addN(f->Collapsed, 18);
  addN(f->ActionSignalB, 19);
  addN(f->ActionSignalC, 20);
  addN(f->ActionSignalD, 21);
  for (int i = 0; i < kFighterEventCount; ++i) {
    EXPECT_EQ(static_cast<std::size_t>(i + 1), f->ListenerCount(static_cast<FighterEvent>(i)))
        << FighterEventName(static_cast<FighterEvent>(i));
  }
  // One ClearBody call must empty all the events, not just those tied to the body.
  f->ClearBody(false);
  for (int i = 0; i < kFighterEventCount; ++i) {
    EXPECT_EQ(0u, f->ListenerCount(static_cast<FighterEvent>(i)));
  }
}

TEST_F(FighterRelationsTest, ListenersOfACleanedBodyHearNothingUntilTheySubscribeAgain) {
  auto f = MakeBareFighter();
  int combos = 0;
  f->ComboReached.Add(f.get(), [&](Fighter*) { ++combos; });
  f->ClearBody(false);
  f->OnCombo(3);
  EXPECT_EQ(0, combos);
  f->ComboReached.Add(f.get(), [&](Fighter*) { ++combos; });
  f->OnCombo(3);
  // A count of 1 rather than 2 also shows that the listener added before ClearBody did not come
  // back.
  EXPECT_EQ(1, combos);
}

// Role 1 is the fighter itself, 2 its opponent, 3 its parent and 4 a child. A missing parent or
// child gives null quietly, whereas a number outside 1 to 4 gives null and logs an error.
TEST_F(FighterRelationsTest, RelatedFighterByRole) {
  auto f = MakeBareFighter();
  auto other = MakeBareFighter();
  f->LinkOpponent(other);
  struct Case {
    int role;
    Fighter* expected;
    bool logsError;
  };
  // No parent and no children yet.
  const Case cases[] = {{1, f.get(), false},  {2, other.get(), false}, {3, nullptr, false},
                        {4, nullptr, false},  {5, nullptr, true},      {0, nullptr, true}};
  for (const Case& c : cases) {
    // Cleared for each case, or the error logged for role 5 would still be counted when a later
    // case is checked.
    log().Clear();
    EXPECT_EQ(c.expected, f->GetRelated(c.role)) << c.role;
    EXPECT_EQ(c.logsError, log().Count(engine::LogType::Error) > 0) << c.role;
  }
  auto child = MakeBareFighter();
  // The relation has two halves: AttachTo sets the child's link to its parent, and the push puts
  // the child in the parent's list. Role 3 depends on the first half, role 4 on the second.
  child->AttachTo(f.get());
  f->children.push_back(child);
  EXPECT_EQ(child.get(), f->GetRelated(4));
  EXPECT_EQ(f.get(), child->GetRelated(3));
  EXPECT_EQ(f.get(), child->GetRoot());
  EXPECT_EQ(f.get(), f->GetRoot());
}

// Opponents are not owned: once the controller lets one go, the link reads as null.
TEST_F(FighterRelationsTest, AGoneOpponentReadsAsNull) {
  auto f = MakeBareFighter();
  auto other = MakeBareFighter();
  f->LinkOpponent(other);
  ASSERT_EQ(other, f->GetOpponent());
  EXPECT_EQ(other.get(), f->GetEventArgs()->opponent);
  // This handle is the sole owner, so the opponent is destroyed here although f still has it
  // linked.
  other.reset();
  EXPECT_EQ(nullptr, f->GetOpponent());
  EXPECT_EQ(nullptr, f->GetRelated(2));
  EXPECT_FALSE(f->HasOpponents());
  // The event arguments carry a plain pointer that does not clear itself when the opponent goes.
  // It is read again only after ChooseOpponent has refreshed it.
  f->ChooseOpponent();
  EXPECT_EQ(nullptr, f->GetEventArgs()->opponent);
}

TEST_F(FighterRelationsTest, ChoosingFromNoOpponentsGivesNull) {
  auto f = MakeBareFighter();
  auto other = MakeBareFighter();
  f->LinkOpponent(other);
  // The opponent is still alive here, so the null below comes from the empty list and not from an
  // expired link.
  f->RemoveOpponent(other.get());
  f->ChooseOpponent();
  EXPECT_EQ(nullptr, f->GetOpponent());
}

TEST_F(FighterRelationsTest, LinkingTakesTheOpponentAndItsChildren) {
  auto f = MakeBareFighter();
  auto other = MakeBareFighter();
  auto child = MakeBareFighter();
  child->AttachTo(other.get());
  other->children.push_back(child);
  f->LinkOpponent(other);
  // The opponent comes first and its children follow. The current opponent is the fighter that was
  // linked, not the child that came along with it.
  const auto list = f->GetOpponents();
  ASSERT_EQ(2u, list.size());
  EXPECT_EQ(other, list[0]);
  EXPECT_EQ(child, list[1]);
  EXPECT_EQ(other, f->GetOpponent());
}

// A parent keeps its children alive; the child's link back does not keep the parent.
TEST_F(FighterRelationsTest, AParentOwnsItsChildrenButNotTheOtherWayRound) {
  auto parent = MakeBareFighter();
  auto child = MakeBareFighter();
  std::weak_ptr<Fighter> watch = child;
  child->AttachTo(parent.get());
  parent->children.push_back(child);
  // From here the parent's list is the child's last owner.
  child.reset();
  ASSERT_FALSE(watch.expired());
  std::weak_ptr<Fighter> parentWatch = parent;
  // If the child held its parent strongly, the two would keep each other alive and neither watch
  // would expire.
  parent.reset();
  EXPECT_TRUE(parentWatch.expired());
  EXPECT_TRUE(watch.expired());
}

// Index 0 is the current fight's player and 1 its opponent. Any other fighter, or a call made
// while no fight is current, gives -1.
TEST_F(FighterRelationsTest, SideIndexFollowsTheCurrentFight) {
  auto a = MakeBareFighter();
  auto b = MakeBareFighter();
  auto spawned = MakeBareFighter();
  EXPECT_EQ(-1, a->GetSideIndex());
  {
    // The constructor makes this the current fight, and the enclosing block limits how long it
    // lasts, so the checks after the block run without a fight.
    RecordingFight fight;
    fight.player = a.get();
    fight.opponent = b.get();
    EXPECT_EQ(0, a->GetSideIndex());
    EXPECT_EQ(1, b->GetSideIndex());
    EXPECT_EQ(-1, spawned->GetSideIndex());
  }
  EXPECT_EQ(-1, a->GetSideIndex());
  EXPECT_EQ(-1, b->GetSideIndex());
}

// The tree is three levels deep on purpose: a setter that reached only direct children would leave
// the grandchild unchanged and fail.
TEST_F(FighterRelationsTest, PropagatingSettersReachGrandchildren) {
  auto root = MakeBareFighter();
  auto child = MakeBareFighter();
  auto grandchild = MakeBareFighter();
  child->AttachTo(root.get());
  root->children.push_back(child);
  grandchild->AttachTo(child.get());
  child->children.push_back(grandchild);

  root->SetInvulnerable(true);
  root->SetDamageScale(2.0f);
  root->SetDamageFactor(0.5f);
  root->SetDamageOffset(3.0f);
  for (const auto& f : {root, child, grandchild}) {
    EXPECT_TRUE(f->IsInvulnerable());
    EXPECT_EQ(2.0f, f->GetDamageScale());
    EXPECT_EQ(0.5f, f->GetDamageFactor());
    EXPECT_EQ(3.0f, f->GetDamageOffset());
  }
  // A child's setter does not climb up.
  child->SetInvulnerable(false);
  EXPECT_TRUE(root->IsInvulnerable());
  EXPECT_FALSE(grandchild->IsInvulnerable());
  // The root flag lives on the root.
  grandchild->SetRootFlag(false);
  // The value set through the grandchild lands in the root's own field, and the child's getter,
  // one level up, reports the same value.
  EXPECT_FALSE(root->rootFlag);
  EXPECT_FALSE(child->GetRootFlag());
}

// Only enabling resets input. Disabling leaves the delay of 7 in place.
TEST_F(FighterRelationsTest, EnablingInputClearsTheBufferAndTheDelay) {
  auto f = MakeBareFighter();
  f->SetInputDelay(7);
  f->PressControl(3);
  f->SetInputEnabled(true);
  EXPECT_EQ(0, f->GetInputDelay());
  EXPECT_TRUE(f->GetInputState()->controls.empty());
  f->SetInputDelay(7);
  f->SetInputEnabled(false);
  EXPECT_EQ(7, f->GetInputDelay());
}

}  // namespace
}  // namespace riposte
