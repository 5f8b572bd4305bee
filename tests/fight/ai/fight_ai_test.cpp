#include <gtest/gtest.h>

#include <limits>
#include <memory>

#include <pugixml.hpp>

#include "data/control_profile.h"
#include "fight/ai/fight_ai.h"
#include "foundation/random/random_utils.h"
#include "platform/engine/debug.h"

namespace riposte {
namespace {

std::shared_ptr<ControlProfile> Profile(const char* text) {
  pugi::xml_document doc;
  EXPECT_TRUE(doc.load_string(text));
  auto profile = std::make_shared<ControlProfile>();
  profile->Load(doc.document_element());
  return profile;
}

// The value the generator gives as its n-th draw after the seed.
float NthDraw(int seed, int n) {
  RandomUtils::SetSeed(seed);
  float v = 0.0f;
  for (int i = 0; i <= n; ++i) v = RandomUtils::Value();
  return v;
}

TEST(FightAiTest, StanceComparesTheDrawStrictlyWithTheSummedScores) {
  const float r = NthDraw(4, 0);
  struct Case {
    float p2, p3, p4;
    int stance;
  };
  const Case cases[] = {
      {r, 0.5f, 0.0f, 3},        // a draw equal to p2 is not below it
      {r + 0.01f, 0.0f, 0.0f, 2},
      {0.0f, r, 0.0f, 1},        // equal to p2 + p3: not stance 3
      {0.0f, r, 0.01f, 4},
      {0.0f, 0.0f, 0.0f, 1},     // all scores 0
  };
  for (const Case& c : cases) {
    pugi::xml_document doc;
    auto profile = std::make_shared<ControlProfile>();
    profile->stanceScore2.Base = c.p2;
    profile->stanceScore3.Base = c.p3;
    profile->stanceScore4.Base = c.p4;
    FightAi ai(profile);
    RandomUtils::SetSeed(4);
    EXPECT_EQ(ai.ChooseStance({}), c.stance) << c.p2 << " " << c.p3 << " " << c.p4;
  }
}

TEST(FightAiTest, ResampleDrawsSixThresholdsThenTheTwoOffsets) {
  auto profile = Profile(
      "<e name='r' control='ai'><distance_range><low base='0'/><high base='10'/></distance_range>"
      "<tick_offset_range><low base='0'/><high base='100'/></tick_offset_range></e>");
  FightAi ai(profile);
  RandomUtils::SetSeed(8);
  ai.Resample({});
  for (int i = 0; i < 6; ++i) EXPECT_FLOAT_EQ(ai.draws[static_cast<std::size_t>(i)], NthDraw(8, i));
  EXPECT_FLOAT_EQ(ai.distanceOffset, 10.0f * NthDraw(8, 6));
  EXPECT_EQ(ai.tickOffsetSample, static_cast<int>(100.0f * NthDraw(8, 7)));
  // The first threshold is drawn but never compared: the flags use draws 1 to 5.
  profile->counterScore.Base = 2.0f;
  profile->punishScore.Base = -1.0f;
  ai.draws = {0.99f, 0.5f, 0.0f, 0.0f, 0.0f, 0.0f};
  ai.DrawBehaviour({});
  EXPECT_TRUE(ai.counterOn);
  EXPECT_FALSE(ai.punishOn);
}

TEST(FightAiTest, ListStatesFollowTheProfileAndActivateBelowTheirScore) {
  auto profile = Profile(
      "<e name='l' control='ai'><lists_a><list_a list='x' base='2'/><list_a list='y' base='-1'/>"
      "</lists_a><lists_b><list_b list='z' base='0.5'/></lists_b></e>");
  FightAi ai(profile);
  ai.listStatesA.resize(5);
  RandomUtils::SetSeed(2);
  ai.RefreshListThresholds();
  ASSERT_EQ(ai.listStatesA.size(), 2u);
  ASSERT_EQ(ai.listStatesB.size(), 1u);
  EXPECT_FLOAT_EQ(ai.listStatesA[0].threshold, NthDraw(2, 0));
  EXPECT_FLOAT_EQ(ai.listStatesB[0].threshold, NthDraw(2, 2));
  ai.EvaluateLists({});
  EXPECT_TRUE(ai.listStatesA[0].active);
  EXPECT_FALSE(ai.listStatesA[1].active);
  EXPECT_EQ(ai.listStatesB[0].active, ai.listStatesB[0].threshold < 0.5f);
}

TEST(FightAiTest, AllWeightsZeroPicksNothingAndKeepsTheCountdown) {
  auto profile = Profile("<e name='w' control='ai'/>");
  FightAi ai(profile);
  MoveAiTarget move("punch");
  ai.candidates = {{&move, 7}, {nullptr, 3}};
  ai.CommitCandidates();
  ai.countdown = 5;
  EXPECT_EQ(ai.ChooseCandidate(true, {}), nullptr);
  EXPECT_EQ(ai.countdown, 5);
  // A chosen wait candidate answers no move but sets the countdown.
  auto weighted = Profile(
      "<e name='w' control='ai'><weights><weight name='' base='1'/></weights></e>");
  ai.SetProfile(weighted);
  ai.ownMove = &move;  // the fallback of the null entry
  ai.candidates = {{nullptr, 3}};
  ai.CommitCandidates();
  EXPECT_EQ(ai.ChooseCandidate(true, {}), nullptr);
  EXPECT_EQ(ai.countdown, 3);
  // Without an opponent nothing is picked.
  ai.countdown = 9;
  EXPECT_EQ(ai.PickIndex(ai.candidateMoves, false, {}), -1);
}

TEST(FightAiTest, CountdownAndReset) {
  FightAi ai;
  EXPECT_TRUE(ai.CountDown());  // the first tick decides
  ai.countdown = 3;
  EXPECT_FALSE(ai.CountDown());
  EXPECT_FALSE(ai.CountDown());
  EXPECT_TRUE(ai.CountDown());
  ai.ResetDecision(3);
  EXPECT_EQ(ai.GetDecisionState(), -2);
  EXPECT_TRUE(ai.resetPending);
  EXPECT_EQ(ai.countdown, std::numeric_limits<int>::min());
  ai.ReactNow();
  EXPECT_EQ(ai.countdown, 1);
  FightAi::SetEnabled(false);
  ai.countdown = 6;
  ai.ReactNow();
  EXPECT_EQ(ai.countdown, 6);
  FightAi::SetEnabled(true);
}

TEST(FightAiTest, DecisionPeriod) {
  struct Case {
    int t, period, up;
    bool on;
  };
  const Case cases[] = {
      {0, 4, 0, true},   {1, 4, 4, false},  {4, 4, 4, true},   {5, 4, 8, false},
      {-1, 4, 0, false}, {-5, 4, -4, false}, {-4, 4, -4, true},
      // Period 0: only tick 0 is on it, and every tick rounds to 0.
      {0, 0, 0, true},   {7, 0, 0, false},  {-3, 0, 0, false},
      {std::numeric_limits<int>::min(), -1, std::numeric_limits<int>::min(), true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FightAi::RoundUpToPeriod(c.t, c.period), c.up) << c.t << " / " << c.period;
    EXPECT_EQ(FightAi::IsOnPeriod(c.t, c.period), c.on) << c.t << " / " << c.period;
  }
}

}  // namespace
}  // namespace riposte

namespace riposte {
namespace {

TEST(FightAiResetTest, APendingResetTurnsItsReasonIntoTheWait) {
  FightAi::ResetTiming timing;
  timing.bothPlaying = true;
  timing.ownBusyEnd = 6;
  timing.ownWaitLimit = 20;
  timing.opponentStrikeEnd = 15;
  timing.opponentWindowEnd = 30;
  struct Case {
    int reason;
    int opponentTick;
    int countdown;
  };
  const Case cases[] = {
      {3, 0, 5},    // the own busy end, counted from the own move's start
      {1, 5, 10},   // 15 - 5 + 1 = 11 ticks of attack left, under the wait limit
      {1, 14, 5},   // 2 left: the busy end is the least wait
      {2, 5, 19},   // 26 left: capped at the wait limit
      {0, 5, 99},   // no reason: the countdown stays
  };
  for (const Case& c : cases) {
    FightAi ai;
    ai.ResetDecision(c.reason);
    if (c.reason == 0) ai.countdown = 99;
    ai.opponentTick = c.opponentTick;
    ai.ApplyPendingReset(timing);
    EXPECT_EQ(ai.countdown, c.countdown) << c.reason << " at " << c.opponentTick;
    EXPECT_FALSE(ai.resetPending);
    EXPECT_EQ(ai.resetReason, 0);
  }
  // Without both moves playing the countdown stays where the reset left it.
  FightAi idle;
  idle.ResetDecision(3);
  idle.ApplyPendingReset(FightAi::ResetTiming{});
  EXPECT_EQ(idle.countdown, std::numeric_limits<int>::min());
  // A reason without a pending reset is an error and changes nothing.
  engine::LogCapture log;
  FightAi stray;
  stray.resetReason = 2;
  stray.countdown = 4;
  stray.ApplyPendingReset(timing);
  EXPECT_EQ(stray.countdown, 4);
  EXPECT_EQ(stray.resetReason, 0);
  EXPECT_TRUE(log.Contains(engine::LogType::Error, "reset reason 2"));
}

}  // namespace
}  // namespace riposte
