/*
 * Checks the memory of moves given and received, whose numbers fade as the owner takes hits and
 * shrink again at each round start. Attempts are readable at once, while hits and damage stay open
 * until CloseEntry moves them into the readable totals. Reading an entry first fades it by the
 * hits received since its last time. Sums over move groups and the budget for critical hits build
 * on the same history.
 */
#include "fight/runtime/move_history.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "content/moves/move_data.h"

namespace {

using riposte::CriticalBudget;
using riposte::MoveData;
using riposte::MoveHistory;

// Stands in for the fighter: the hits it has received serve as the clock, so tests move time by
// setting a field.
struct Owner : riposte::MoveHistoryOwner {
  int32_t GetHitsReceived() const override { return time; }
  float GetHalfLife() const override { return halfLife; }
  float GetRoundFactor() const override { return roundFactor; }
  int32_t time = 0;
  float halfLife = 10.0f;
  float roundFactor = 1.0f;
};

class MoveHistoryTest : public ::testing::Test {
 protected:
  Owner owner;
  // The history keeps a pointer to owner, so owner is declared first and is destroyed after it.
  MoveHistory history{&owner};
  MoveData jab, kick, sweep;
};

TEST_F(MoveHistoryTest, ValuesFadeWithTheHalfLifeInHitsReceived) {
  owner.halfLife = 8.0f;
  owner.time = 4;
  history.RecordHit(MoveHistory::kReceived, &jab, 10.0f);
  history.CloseEntry(MoveHistory::kReceived, &jab);
  // From 4 to 12 is 8 hits, one full half-life, so 10 damage reads as 5 and 1 hit as 0.5.
  owner.time = 12;
  EXPECT_FLOAT_EQ(history.ReadStats(MoveHistory::kReceived, &jab).damage, 5.0f);
  EXPECT_FLOAT_EQ(history.ReadStats(MoveHistory::kReceived, &jab).hits, 0.5f);
  // A difference of 0 or less changes nothing but the time.
  owner.time = 3;
  EXPECT_FLOAT_EQ(history.ReadStats(MoveHistory::kReceived, &jab).damage, 5.0f);
  EXPECT_EQ(history.GetStats(MoveHistory::kReceived, &jab).GetLastTime(), 3);
  // The other table is untouched.
  EXPECT_TRUE(history.Entries(MoveHistory::kGiven).empty());
}

TEST_F(MoveHistoryTest, HalfLifeZeroKeepsOnlyTheCurrentHitCount) {
  // A half-life of 0 can't simply divide the elapsed hits, as 0 / 0 is NaN. With no hit elapsed
  // both attempts stand in full, and one hit later nothing is left.
  owner.halfLife = 0.0f;
  owner.time = 1;
  history.RecordAttempt(MoveHistory::kGiven, &kick);
  history.RecordAttempt(MoveHistory::kGiven, &kick);
  EXPECT_FLOAT_EQ(history.ReadStats(MoveHistory::kGiven, &kick).attempts, 2.0f);
  owner.time = 2;
  const auto r = history.ReadStats(MoveHistory::kGiven, &kick);
  EXPECT_EQ(r.attempts, 0.0f);  // 0, not NaN
}

TEST_F(MoveHistoryTest, HitsCountOnceTheMoveEndsAttemptsAtOnce) {
  history.RecordAttempt(MoveHistory::kReceived, &jab);
  // Two hits of one move collect as open damage, 3 + 4, and show up together as 7 damage and 2
  // hits after the close.
  history.RecordHit(MoveHistory::kReceived, &jab, 3.0f);
  history.RecordHit(MoveHistory::kReceived, &jab, 4.0f);
  auto r = history.ReadStats(MoveHistory::kReceived, &jab);
  EXPECT_EQ(r.attempts, 1.0f);
  EXPECT_EQ(r.damage, 0.0f);
  EXPECT_EQ(r.hits, 0.0f);
  history.CloseEntry(MoveHistory::kReceived, &jab);
  r = history.ReadStats(MoveHistory::kReceived, &jab);
  EXPECT_EQ(r.damage, 7.0f);
  EXPECT_EQ(r.hits, 2.0f);
  history.CloseEntry(MoveHistory::kReceived, &jab);  // closing twice adds nothing
  EXPECT_EQ(history.ReadStats(MoveHistory::kReceived, &jab).damage, 7.0f);
}

TEST_F(MoveHistoryTest, RoundStartScalesEveryEntryOfBothTables) {
  history.RecordAttempt(MoveHistory::kReceived, &jab);
  // This hit is never closed, so its 8 damage is still open; the round factor must scale open
  // amounts as well as the readable ones, giving 4 and then 0.
  history.RecordHit(MoveHistory::kGiven, &kick, 8.0f);
  owner.roundFactor = 0.5f;
  history.DecayAll();
  EXPECT_EQ(history.ReadStats(MoveHistory::kReceived, &jab).attempts, 0.5f);
  EXPECT_EQ(history.GetStats(MoveHistory::kGiven, &kick).GetOpenDamage(), 4.0f);
  owner.roundFactor = 0.0f;
  history.DecayAll();
  EXPECT_EQ(history.GetStats(MoveHistory::kGiven, &kick).GetOpenDamage(), 0.0f);
}

TEST_F(MoveHistoryTest, WithoutOwnerDecaySettingsEverythingFades) {
  // With no owner to ask for a round factor, the history behaves as if it were 0 and a round start
  // wipes the entry.
  MoveHistory orphan(nullptr);
  orphan.RecordAttempt(MoveHistory::kReceived, &jab);
  orphan.DecayAll();
  EXPECT_EQ(orphan.ReadStats(MoveHistory::kReceived, &jab).attempts, 0.0f);
}

TEST_F(MoveHistoryTest, SummarizeAddsUpTheMovesGroup) {
  // This source replaces the lookup in the fight definitions; sweep gets no group from it, not
  // even one holding itself.
  history.groupSource = [this](const MoveData* move, std::vector<const MoveData*>& list) {
    if (move == &jab || move == &kick) {
      list.push_back(&jab);
      list.push_back(&kick);
    }
  };
  history.RecordAttempt(MoveHistory::kReceived, &jab);
  history.RecordAttempt(MoveHistory::kReceived, &kick);
  history.RecordHit(MoveHistory::kReceived, &kick, 2.0f);
  history.CloseEntry(MoveHistory::kReceived, &kick);
  history.RecordAttempt(MoveHistory::kReceived, &sweep);
  // The 99s prove that attempts and damage are overwritten, while hits is added to: 0.5 passed in
  // plus kick's one closed hit gives 1.5.
  float attempts = 99, damage = 99, hits = 0.5f;
  history.Summarize(MoveHistory::kReceived, &jab, attempts, damage, hits);
  EXPECT_EQ(attempts, 2.0f);
  EXPECT_EQ(damage, 2.0f);
  EXPECT_EQ(hits, 1.5f);  // added to what was passed in
  // A move without a group: zero totals, hits as passed.
  attempts = damage = 99;
  hits = 3.0f;
  history.Summarize(MoveHistory::kReceived, &sweep, attempts, damage, hits);
  EXPECT_EQ(attempts, 0.0f);
  EXPECT_EQ(damage, 0.0f);
  EXPECT_EQ(hits, 3.0f);
}

TEST_F(MoveHistoryTest, DefaultGroupsComeFromTheFightDefinitions) {
  auto jabShared = std::make_shared<MoveData>();
  auto kickShared = std::make_shared<MoveData>();
  auto group = std::make_shared<riposte::MoveGroup>("punches", true);
  group->AddMove(jabShared);
  group->AddMove(kickShared);
  riposte::FightStatics::Groups()["punches"] = group;
  // kick is already in the list, so only jab is appended; a move listed twice would be summed
  // twice.
  std::vector<const MoveData*> list{kickShared.get()};
  history.AddGroupMoves(jabShared.get(), list);
  EXPECT_EQ(list, (std::vector<const MoveData*>{kickShared.get(), jabShared.get()}));
  list.clear();
  history.AddGroupMoves(&sweep, list);
  EXPECT_TRUE(list.empty());

  // The AI's sums by group name read the received table.
  history.RecordAttempt(MoveHistory::kReceived, jabShared.get());
  history.RecordHit(MoveHistory::kReceived, kickShared.get(), 3.0f);
  history.CloseEntry(MoveHistory::kReceived, kickShared.get());
  history.RecordAttempt(MoveHistory::kGiven, kickShared.get());
  const riposte::AiMemorySums& sums = history;
  // The three sums are attempts, damage and hits: jab's one attempt, then kick's 3 damage and one
  // closed hit. The attempt recorded as given is left out, and an unknown group gives zeros.
  EXPECT_EQ(sums.ListSums("punches"), (std::array<float, 3>{1.0f, 3.0f, 1.0f}));
  EXPECT_EQ(sums.ListSums("kicks"), (std::array<float, 3>{0.0f, 0.0f, 0.0f}));
  // The groups are shared by the whole process, so the entry must go before another test looks
  // them up.
  riposte::FightStatics::Groups().erase("punches");
}

TEST_F(MoveHistoryTest, CriticalBudget) {
  struct Case {
    float ratio;
    int32_t base;
    int unblocked;
    int criticals;
    bool may;
  };
  // The budget is the ratio times the unblocked hits, cut to a whole number, plus the base. For
  // 0.5, 1 and 3 hits it is 1 + 1 = 2, so a third critical is refused; a fourth unblocked hit
  // raises it to 3.
  const Case cases[] = {
      {0.5f, 1, 3, 0, true}, {0.5f, 1, 3, 1, true}, {0.5f, 1, 3, 2, false},
      {0.5f, 1, 4, 2, true}, {0.0f, 0, 9, 0, false}, {0.3f, 0, 3, 0, false},  // 0.9 truncates
  };
  for (const Case& c : cases) {
    MoveHistory h(&owner);
    for (int i = 0; i < c.unblocked; ++i) h.CountHit(false, false);
    for (int i = 0; i < c.criticals; ++i) h.CountHit(true, true);  // blocked: budget unchanged
    EXPECT_EQ(h.MayCritical(CriticalBudget{c.ratio, c.base}), c.may)
        << c.ratio << " " << c.base << " " << c.unblocked << " " << c.criticals;
  }
  // The history's source is what the no-argument form reads; none allows none.
  MoveHistory h(&owner);
  EXPECT_FALSE(h.MayCritical());
  h.budgetSource = [] { return CriticalBudget{0.0f, 1}; };
  EXPECT_TRUE(h.MayCritical());
}

}  // namespace
