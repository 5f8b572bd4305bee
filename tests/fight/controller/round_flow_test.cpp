/*
 * Plays rounds from the first banner to the handed-over result and checks who wins, what is
 * counted and what follows. Start builds the controller and sets up the round, and Fight reports
 * the banners up to fighting. A test then sets health and defeat by hand and calls Update, which
 * ends the round, and FinishOutro runs the bookkeeping and the decision: another round, another
 * opponent or the end of the fight. Results arrive in hosts.rules->applied, where a fight may
 * leave only one.
 */
#include <gtest/gtest.h>

#include "fight/controller/fight_controller.h"
#include "support/engine_fixture.h"
#include "support/fight_fakes.h"

namespace riposte {
namespace {

using testing::MakeLoadout;
using testing::MakeSetup;
using testing::RecordingPresenter;
using testing::ScopedFightHosts;

// An item that decides the round for a side (or for nobody).
class Decider : public FightModifier, public RoundDecider {
 public:
  Decider(int kind, int side) : FightModifier(kind, pugi::xml_node()), side_(side) {}
  int GetDecidedSide() const override { return side_; }

 private:
  // 1 decides for the player. 0 decides for nobody, which RoundEndCases expects to give the round
  // to the opponent.
  int side_;
};

class RoundFlowTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    presenter = std::make_shared<RecordingPresenter>();
  }
  void TearDown() override {
    if (controller) controller->ExitFight();
    controller.reset();
    EngineTest::TearDown();
  }

  // A second call in the same test replaces the loadouts and destroys the former controller, so
  // references from the earlier call must not be used afterwards. The presenter and the rules stay
  // the same and keep what they have recorded.
  FightController& Start(FightSetupPtr setup, int opponentCount = 1, bool withPresenter = true) {
    player = MakeLoadout(true);
    std::vector<LoadoutPtr> list;
    for (int i = 0; i < opponentCount; ++i) {
      list.push_back(MakeLoadout(false));
      setup->AddOpponent(list.back());
    }
    opponents = list;
    // Left empty, the controller has no presenter to show banners, and the test has to move the
    // round on itself.
    PresenterRef ref;
    if (withPresenter) ref = presenter;
    controller = std::make_unique<FightController>(std::move(setup), player, list, ref);
    controller->SetupRound();
    return *controller;
  }

  // The banners of a round, from its banner to fighting.
  void Fight() {
    // In round 0 nothing has started and banner 1 comes first; a later round is already at its own
    // banner, number 2.
    controller->OnBannerFinished(controller->GetRoundNumber() == 0 ? 1 : 2);
    // After banner 1 the round banner is still to come. It is reported only if the fight is not
    // ready yet, so a later round does not get it twice.
    if (controller->GetFightState() != kFightReady) controller->OnBannerFinished(2);
    controller->OnBannerFinished(5);
  }

  // Ticks until the round is over (at most n ticks).
  void TickUntilRoundOver(int n = 10000) {
    for (int i = 0; i < n && controller->GetFightState() != kFightRoundOver; ++i) controller->Update();
  }

  // The round-end moves are done; the next ticks run the bookkeeping and what follows.
  void FinishOutro() {
    // Call this only after an Update has put the fight into kFightRoundOver; a report that comes
    // at another time ends no round.
    controller->OnOutroFinished();
    controller->Update();  // FinishRound
    controller->Update();  // the decision
  }

  ScopedFightHosts hosts;
  std::shared_ptr<RecordingPresenter> presenter;
  LoadoutPtr player;
  std::vector<LoadoutPtr> opponents;
  std::unique_ptr<FightController> controller;
};

TEST_F(RoundFlowTest, RoundEndCases) {
  struct Case {
    const char* name;
    int kind;
    float playerHealth, opponentHealth;
    bool playerDown, opponentDown, timeOut;
    int providerKind, providerSide;  // providerKind < 0: none
    // Expected in the player's auxInt4: 0 for a knock-out, 3 for a time-out, 6 for a time-out in
    // kind 18, and 2, 5 or 4 for a provider of kind 7, 9 or 5.
    int reason;
    int playerWins, opponentWins;  // counters after the round
    // noRoundLost does not simply follow the player's wins: it stays true after a double knock-out
    // and after the loss with a kind 9 provider, and turns false for reasons 3 and 4.
    bool playerFlagC, opponentFlagC, noRoundLost;
  };
  // In the draw row, 50 against 50 in kind 18 gives reason 6, no win for either side and flagC on
  // both. In the last row the opponent is down with no health, yet the clock ran out in the same
  // tick, so the time-out rule applies and the opponent gets the win.
  const Case cases[] = {
      {"knock-out", 1, 100, 0, false, true, false, -1, 0, 0, 1, 0, true, false, true},
      {"double knock-out goes to the opponent", 1, 0, 0, true, true, false, -1, 0, 0, 0, 1, false, true, true},
      {"time-out without provider: opponent wins", 1, 100, 10, false, false, true, -1, 0, 3, 0, 1, false, true, false},
      {"time-out in kind 18, equal: draw", 18, 50, 50, false, false, true, -1, 0, 6, 0, 0, true, true, true},
      {"time-out in kind 18, more health wins", 18, 60, 50, false, false, true, -1, 0, 6, 1, 0, true, false, true},
      {"provider of kind 9 ends, health decides", 1, 30, 70, false, false, false, 9, 1, 5, 0, 1, false, true, true},
      {"provider for the player", 1, 10, 90, false, false, false, 7, 1, 2, 1, 0, true, false, true},
      {"undecided provider: opponent", 1, 90, 10, false, false, false, 5, 0, 4, 0, 1, false, true, false},
      {"time-out wins over a knock-out", 1, 100, 0, false, true, true, -1, 0, 3, 0, 1, false, true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto& fc = Start(MakeSetup(c.kind, 2, c.timeOut ? 1 : 60));
    Fight();
    ASSERT_EQ(fc.GetFightState(), kFightFighting);
    player->health = c.playerHealth;
    opponents[0]->health = c.opponentHealth;
    player->defeated = c.playerDown;
    opponents[0]->defeated = c.opponentDown;
    if (c.providerKind >= 0) fc.SetResultProvider(std::make_shared<Decider>(c.providerKind, c.providerSide));
    // The round's clock is the fight's own: the presenter's never ends a round.
    if (c.timeOut) fc.roundState.framesLeft = 1;
    // One Update has to be enough: with one frame left the clock runs out in it, and a knock-out
    // or a provider is noticed in it too.
    fc.Update();
    ASSERT_EQ(fc.GetFightState(), kFightRoundOver);
    EXPECT_EQ(player->auxInt4, c.reason);
    EXPECT_EQ(player->counter, c.playerWins);
    EXPECT_EQ(opponents[0]->counter, c.opponentWins);
    EXPECT_EQ(player->flagC, c.playerFlagC);
    EXPECT_EQ(opponents[0]->flagC, c.opponentFlagC);
    EXPECT_EQ(fc.noRoundLost, c.noRoundLost);
    EXPECT_TRUE(player->flagD);
    EXPECT_FALSE(fc.GetRoundState().clockRunning);
    // Each row needs a fight of its own, so this one is left before Start builds the next.
    controller->ExitFight();
    controller.reset();
  }
}

TEST_F(RoundFlowTest, KindZeroNeverEndsARound) {
  auto& fc = Start(MakeSetup(0));
  // State and clock are set directly instead of through the banners. Running clock, fighting state
  // and a defeated opponent are what ends a round in kind 1, so the kind alone makes the
  // difference here.
  fc.SetFightState(kFightFighting);
  fc.GetRoundState().clockRunning = true;
  opponents[0]->defeated = true;
  for (int i = 0; i < 5; ++i) fc.Update();
  EXPECT_EQ(fc.GetFightState(), kFightFighting);
}

TEST_F(RoundFlowTest, AWonRoundLeadsToTheNextRoundWithHealing) {
  auto setup = MakeSetup(1);
  setup->roundHeal = 15;
  auto& fc = Start(setup);
  Fight();
  EXPECT_EQ(fc.GetRoundNumber(), 1);
  opponents[0]->health = 0;
  opponents[0]->defeated = true;
  // This Update only ends the round; the win is counted and round 2 started in FinishOutro.
  fc.Update();
  FinishOutro();
  EXPECT_EQ(fc.GetRoundNumber(), 2);
  EXPECT_TRUE(presenter->Saw("ShowRoundBanner(2)"));
  EXPECT_EQ(player->counter, 1);
  EXPECT_EQ(hosts.rules->recordedRounds, 1);
  EXPECT_FALSE(fc.roundResultPending);
  EXPECT_FALSE(fc.IsFightFinished());
}

// The fight screen's round banner runs on after the next round has started, and so can the
// outro countdown of the round before: its late report must not end a round a second time.
// The loser of the knock-out starts the next round healed (in full, without a heal in the data).
TEST_F(RoundFlowTest, ALateOutroReportEndsNoRoundAndTheLoserStartsHealed) {
  // With three wins needed, the first win leaves the match open and a second round follows.
  auto& fc = Start(MakeSetup(1, 3));
  Fight();
  opponents[0]->health = 0;
  opponents[0]->defeated = true;
  fc.Update();
  FinishOutro();
  ASSERT_EQ(fc.GetRoundNumber(), 2);
  EXPECT_EQ(opponents[0]->GetHealth(), opponents[0]->maxHealth);
  // Arrives while round 2 is under way. The five updates give a wrongly accepted report time to
  // show as a second recorded round or a second win.
  fc.OnOutroFinished();
  for (int i = 0; i < 5; ++i) fc.Update();
  EXPECT_EQ(fc.GetRoundNumber(), 2);
  EXPECT_EQ(hosts.rules->recordedRounds, 1);
  EXPECT_EQ(player->counter, 1);
  EXPECT_TRUE(fc.noRoundLost);
  EXPECT_FALSE(fc.roundResultPending);
}

TEST_F(RoundFlowTest, TheMatchWinEndsTheFightAndAppliesTheResultOnce) {
  auto& fc = Start(MakeSetup(1, 1));
  Fight();
  // Gives the fight some length, so that the duration checked below is more than a frame or two.
  for (int i = 0; i < 30; ++i) fc.Update();
  opponents[0]->health = 0;
  opponents[0]->defeated = true;
  fc.Update();
  // Taken before the outro, because the duration handed over stops where the round ended; 60
  // frames count as one second.
  int framesAtEnd = fc.GetFrame();
  FinishOutro();
  EXPECT_TRUE(fc.IsFightFinished());
  // More updates than the hand-over needs, so a result applied twice would be seen.
  fc.Update();
  fc.Update();
  fc.Update();
  ASSERT_EQ(hosts.rules->applied.size(), 1u);
  const auto& handOver = hosts.rules->applied[0];
  EXPECT_EQ(handOver.winner, player);
  EXPECT_EQ(handOver.loser, opponents[0]);
  EXPECT_EQ(handOver.outcome, 1);
  EXPECT_FLOAT_EQ(handOver.durationSeconds, framesAtEnd / 60.0f);
  EXPECT_EQ(handOver.fightDuration, 0.0f);
  EXPECT_TRUE(presenter->Saw("SetVisible(false)"));
}

TEST_F(RoundFlowTest, RaidFightWithoutPresenterAppliesOnceWithEmptyRecords) {
  auto& fc = Start(MakeSetup(21, 1), 1, false);
  // No banner reports come without a presenter, so the steps they would trigger are called by hand
  // in their order: setup, next round, intro, fighting.
  fc.SetupRound();
  fc.StartNextRound();
  fc.BeginRoundIntro();
  fc.StartFighting();
  fc.GetRoundState().clockRunning = true;  // no presenter starts the clock
  opponents[0]->health = 0;
  opponents[0]->defeated = true;
  fc.Update();
  FinishOutro();
  EXPECT_TRUE(fc.IsFightFinished());
  for (int i = 0; i < 5; ++i) fc.Update();
  ASSERT_EQ(hosts.rules->applied.size(), 1u);
  EXPECT_EQ(hosts.rules->applied[0].playerRecord, nullptr);
  EXPECT_EQ(hosts.rules->applied[0].opponentRecord, nullptr);
}

TEST_F(RoundFlowTest, TheComputerReachingTheWinsEndsTheFightDespiteMoreOpponents) {
  // One win is enough for either side, so the player's single loss ends the fight with two
  // opponents never met.
  auto& fc = Start(MakeSetup(1, 1), 3);
  Fight();
  player->health = 0;
  player->defeated = true;
  fc.Update();
  FinishOutro();
  EXPECT_TRUE(fc.IsFightFinished());
  EXPECT_EQ(fc.opponentIndex, 0);
}

TEST_F(RoundFlowTest, BeatingAnOpponentBringsTheNextWithItsCounter) {
  auto& fc = Start(MakeSetup(1, 1), 2);
  opponents[0]->counter = 0;
  Fight();
  opponents[0]->health = 0;
  opponents[0]->defeated = true;
  fc.Update();
  // The beaten opponent had won rounds before: they carry over.
  opponents[0]->counter = 1;
  // The player's win moves the fight to the second opponent, who takes over the beaten one's
  // counter of 1, while the player's own wins go back to 0. The new pairing starts again from
  // kFightNotStarted and needs its banners.
  FinishOutro();
  EXPECT_FALSE(fc.IsFightFinished());
  EXPECT_EQ(fc.opponentIndex, 1);
  EXPECT_EQ(fc.GetOpponentLoadoutPtr(), opponents[1]);
  EXPECT_EQ(opponents[1]->counter, 1);
  EXPECT_EQ(player->counter, 0);
  EXPECT_EQ(fc.GetFightState(), kFightNotStarted);
  EXPECT_EQ(opponents[1]->homePoint.x, fc.GetArena().opponentStart.x);
}

TEST_F(RoundFlowTest, TeamModeReplaysTheOpponentAfterALoss) {
  auto& fc = Start(MakeSetup(1, 3), 2);
  Fight();
  player->health = 0;
  player->defeated = true;
  fc.Update();
  FinishOutro();
  EXPECT_EQ(fc.opponentIndex, 0);
  EXPECT_EQ(fc.GetFightState(), kFightNotStarted);
  // The knock-out is undone by hand, so that the next round can end through the opponent's defeat
  // alone.
  player->health = 100;
  player->defeated = false;
  Fight();
  opponents[0]->health = 0;
  opponents[0]->defeated = true;
  fc.Update();
  FinishOutro();
  EXPECT_EQ(fc.opponentIndex, 1);
  EXPECT_EQ(player->counter, 1);  // team mode keeps the player's wins
}

TEST_F(RoundFlowTest, QueuedMilestonesHoldTheResultUntilClosed) {
  auto setup = MakeSetup(1, 1);
  auto& fc = Start(setup);
  Fight();
  // Put in before the round ends, so that the end of the fight finds the queue filled.
  fc.postFightQueue.push_back({1, "a", 1});
  opponents[0]->health = 0;
  opponents[0]->defeated = true;
  fc.Update();
  fc.OnOutroFinished();
  fc.Update();  // FinishRound
  fc.Update();  // EndFight: the queue waits
  EXPECT_TRUE(fc.IsFightFinished());
  EXPECT_TRUE(fc.queueWaiting);
  // Nobody has asked for the queue yet, so this update neither shows the item nor applies the
  // result.
  fc.Update();
  EXPECT_TRUE(hosts.rules->applied.empty());
  // From here the order is fixed: the request lets the next update show the item, closing it
  // empties the queue, and only the update after that hands the result over.
  fc.queueRequested = true;
  fc.Update();  // shows the item
  ASSERT_EQ(presenter->queued.size(), 1u);
  EXPECT_TRUE(hosts.rules->applied.empty());
  fc.OnQueuedItemClosed();
  fc.Update();
  EXPECT_EQ(hosts.rules->applied.size(), 1u);
}

TEST_F(RoundFlowTest, LeavingAndSurrenderApplyTheirOutcomes) {
  auto& fc = Start(MakeSetup(1));
  Fight();
  fc.Surrender();
  // Repeated on purpose; the second call must add nothing to the applied results.
  fc.Surrender();
  ASSERT_EQ(hosts.rules->applied.size(), 1u);
  EXPECT_EQ(hosts.rules->applied[0].outcome, 2);
  EXPECT_EQ(hosts.rules->applied[0].winner, nullptr);
  EXPECT_FALSE(fc.simulationEnabled);
  // One result per fight: leaving after the surrender hands nothing over again.
  fc.LeaveFight();
  fc.FinishWithResult(1);
  ASSERT_EQ(hosts.rules->applied.size(), 1u);

  // Destroys the controller behind fc. The rules still hold the surrender's result, so the checks
  // below look at the last entry and not at the count.
  auto& left = Start(MakeSetup(1));
  Fight();
  left.LeaveFight();
  ASSERT_FALSE(hosts.rules->applied.empty());
  EXPECT_EQ(hosts.rules->applied.back().outcome, -1);
  EXPECT_EQ(hosts.rules->applied.back().durationSeconds, 0.0f);
}

TEST_F(RoundFlowTest, LeavingARaidGivesTheBossTheWin) {
  auto& fc = Start(MakeSetup(21));
  // No round was fought. Leaving a kind 21 fight names the opponent as winner, whereas the
  // surrender in kind 1 above leaves the winner empty.
  fc.FinishWithResult(-1);
  ASSERT_EQ(hosts.rules->applied.size(), 1u);
  EXPECT_EQ(hosts.rules->applied[0].winner, opponents[0]);
  EXPECT_EQ(hosts.rules->applied[0].loser, player);
}

TEST_F(RoundFlowTest, RoundEndBannerFollowsTheReason) {
  struct Case {
    int reason;
    bool playerWon;
    // Share of the winner's full health. With reason 0, full health and flagE give the perfect
    // final blow, while 0.2 without flagE gives the plain one.
    float winnerFraction;
    bool flagE;
    const char* banner;
  };
  const Case cases[] = {
      {2, true, 1, false, "ShowDecidedWin"},   {2, false, 1, false, "ShowDecidedLoss"},
      {4, true, 1, false, "ShowReasonBanner4"}, {3, false, 1, false, "ShowReasonBanner3"},
      {0, true, 1, true, "ShowFinalBlow(perfect)"}, {0, true, 0.2f, false, "ShowFinalBlow"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.banner);
    // The presenter is shared by the cases, so a banner left from the one before could satisfy the
    // check.
    presenter->calls.clear();
    auto& fc = Start(MakeSetup(1));
    fc.SetFightState(kFightRoundOver);
    LoadoutPtr winner = c.playerWon ? player : opponents[0];
    LoadoutPtr loser = c.playerWon ? opponents[0] : player;
    winner->health = winner->maxHealth * c.winnerFraction;
    loser->health = 0;
    // The banner is chosen by the reason stored on the winner's side, so it goes there whichever
    // side won.
    winner->auxInt4 = c.reason;
    winner->flagE = c.flagE;
    // The round was decided, as its end marks both sides.
    winner->flagD = true;
    loser->flagD = true;
    EXPECT_EQ(fc.GetRoundWinner(true), winner);
    fc.ShowRoundEndBanner();
    // A marker: if it is still the last entry after the second call, that call showed nothing.
    presenter->calls.push_back("--");
    fc.ShowRoundEndBanner();  // once per round
    EXPECT_TRUE(presenter->Saw(c.banner));
    EXPECT_EQ(presenter->calls.back(), "--");
    EXPECT_TRUE(fc.roundEndShown);
    controller->ExitFight();
    controller.reset();
  }
}

}  // namespace
}  // namespace riposte
