/*
 * Runs the round timer through its clock, pause button, side panels and score display. SetupRound
 * ties the timer to the fixture's round state and two fighters, and the tests then change those
 * objects directly and expect the timer to follow. Time passes in two ways: Tick moves the round
 * clock by one frame, while Frame and Frames run the engine for visibility and floating texts. The
 * clock counts down only after StartClock, and only while the state's clockRunning flag is set.
 */
#include "fight_view/round_timer.h"

#include <gtest/gtest.h>

#include <vector>

#include "core/startup/app_root.h"
#include "fight_view/hud_names.h"
#include "hud_test_support.h"
#include "platform/engine/object.h"

namespace riposte {
namespace {

// The state and the fighters are members because the timer goes on using them after SetupRound
// returns.
class RoundTimerTest : public testing::HudTest {
 protected:
  void SetUp() override {
    HudTest::SetUp();
    auto go = engine::Object::Instantiate(engine::Prefabs::Template(hud_names::kTimerPrefab));
    timer = go->GetComponent<RoundTimer>();
    // Collects commands in the order they are raised. The payload has to be exactly an int32_t, or
    // any_cast throws.
    timer->AddListener(RoundTimer::kCommandKey, EventBehaviour::Listener([this](HubEvent& e) {
                         commands.push_back(std::any_cast<int32_t>(e.data()));
                       }));
    // No records are carried over from an earlier round here; a test that wants some calls Init
    // again before Setup.
    timer->Init(nullptr, nullptr);
    player.maxHealth = opponent.maxHealth = 100.0f;
    player.ResetHealth();
    opponent.ResetHealth();
  }
  void Setup(int seconds) {
    state.roundSeconds = seconds;
    state.winsNeeded = 2;
    timer->SetupRound(state, &player, &opponent, true);
  }
  std::string Clock() const { return timer->clockLabel->GetText(); }

  RoundState state;
  FighterLoadout player, opponent;
  engine::Ref<RoundTimer> timer;
  std::vector<int32_t> commands;
};

// Sixty seconds are 3600 frames, and the seconds are rounded down, so a single tick already shows
// 59. For the same reason zero is reached with 59 frames left: 3600 - 59 = 3541 ticks.
TEST_F(RoundTimerTest, ASixtySecondRoundCountsDownAndEndsOnTheRightTick) {
  Setup(60);
  EXPECT_EQ(timer->GetFramesLeft(), 3600);
  EXPECT_EQ(Clock(), "60");
  timer->StartClock();
  timer->Tick();
  EXPECT_EQ(timer->GetFramesLeft(), 3599);
  EXPECT_EQ(Clock(), "59");
  int ticks = 1;
  while (timer->GetSecondsLeft() > 0) timer->Tick(), ++ticks;
  EXPECT_EQ(ticks, 3541);
  EXPECT_EQ(timer->GetFramesLeft(), 59);
}

TEST_F(RoundTimerTest, ClockTexts) {
  struct Case {
    int seconds;
    int ticks;
    const char* text;
  };
  // Below ten seconds the fixed format; never below zero.
  for (const Case& c : {Case{10, 0, "10"}, Case{10, 60, "09"}, Case{0, 0, "00"}, Case{1, 200, "00"}}) {
    // Each case sets the same timer up afresh. Ten seconds less 60 ticks leave 540 frames, shown
    // as "09"; one second less 200 ticks would go negative and has to stop at "00".
    Setup(c.seconds);
    timer->StartClock();
    for (int i = 0; i < c.ticks; ++i) timer->Tick();
    EXPECT_EQ(Clock(), c.text) << c.seconds << " " << c.ticks;
  }
}

// A timer shown for the first time during the intro (its first frame active) leaves the round
// clock off: only the start of fighting runs it.
TEST_F(RoundTimerTest, ShowingTheTimerDoesNotStartTheClock) {
  // Hidden through the setup, so that the timer's first active frames come after it, as they would
  // during an intro.
  timer->SetVisible(false);
  Frame();
  Setup(60);
  timer->SetVisible(true);
  Frames(2);
  EXPECT_FALSE(state.clockRunning);
  // A tick with the clock off must not use up a frame, so the full 3600 remain.
  timer->Tick();
  EXPECT_EQ(timer->GetFramesLeft(), 3600);
  timer->StartClock();
  EXPECT_TRUE(state.clockRunning);
  timer->Tick();
  EXPECT_EQ(timer->GetFramesLeft(), 3599);
}

TEST_F(RoundTimerTest, TheClockStandsWhileTheRoundClockIsOff) {
  Setup(60);
  timer->StartClock();
  // Switched off behind the timer's back: the flag has to be read on each tick, not remembered
  // from StartClock.
  state.clockRunning = false;
  for (int i = 0; i < 100; ++i) timer->Tick();
  EXPECT_EQ(timer->GetFramesLeft(), 3600);
  timer->Reset();
  EXPECT_FALSE(timer->IsActive());
}

TEST_F(RoundTimerTest, CommandsFromPauseSidePanelsAndDebug) {
  Setup(60);
  AppRoot::OnPause().Invoke(true);
  AppRoot::OnPause().Invoke(false);
  timer->playerPanel.RaiseAction(true);
  timer->opponentPanel.RaiseAction(false);
  timer->OnDebugButton();
  // Five calls leave four commands, so at least one of them raises nothing. Comparing the whole
  // list pins the order and the number as well as the values.
  EXPECT_EQ(commands, (std::vector<int32_t>{0, 5, 3, 7}));
}

// The button's own switch outranks the timer's visibility. Once it is shown it still cannot be
// pressed until StartClock.
TEST_F(RoundTimerTest, PauseButtonFollowsVisibilityAndItsSwitch) {
  Setup(60);
  timer->SetPauseButtonVisible(false);
  timer->SetVisible(true);
  EXPECT_TRUE(timer->gameObject()->activeSelf());
  EXPECT_FALSE(timer->pauseButton->gameObject()->activeSelf());
  timer->SetPauseButtonVisible(true);
  timer->SetVisible(true);
  EXPECT_TRUE(timer->pauseButton->gameObject()->activeSelf());
  EXPECT_FALSE(timer->pauseButton->interactable());
  timer->StartClock();
  EXPECT_TRUE(timer->pauseButton->interactable());
}

TEST_F(RoundTimerTest, HitMessagesGoToTheDefendersPanel) {
  Setup(60);
  timer->StartClock();
  // The second argument picks the side: true counts towards record 0, the player's, and false
  // towards record 1, the opponent's.
  timer->ShowHitMessage(nullptr, true, true, true, true, false, true);
  timer->ShowHitMessage(nullptr, false, false, false, true, true, false);
  const auto& p = *timer->GetSideRecordOf(0);
  const auto& o = *timer->GetSideRecordOf(1);
  EXPECT_EQ(p.firstHits, 1);
  EXPECT_EQ(p.headHits, 1);
  EXPECT_EQ(p.criticals, 1);
  EXPECT_EQ(p.knockdowns, 1);
  // A blocked hit shows its critical but no decoration after it.
  EXPECT_EQ(o.criticals, 1);
  EXPECT_EQ(o.firstHits, 0);
  EXPECT_FALSE(timer->opponentPanel.IsFresh());
  EXPECT_TRUE(timer->playerPanel.IsFresh());
  // There are two sides, and an index beyond them gives null instead of a record.
  EXPECT_EQ(timer->GetSideRecordOf(2), nullptr);
}

// The side with a record keeps that very object, and the side given null gets a new one. Setup
// also copies the number of wins needed into the fighter.
TEST_F(RoundTimerTest, CarriedRecordsReachThePanelsAtSetup) {
  auto a = std::make_shared<SideStatistics>();
  timer->Init(a, nullptr);
  Setup(60);
  EXPECT_EQ(timer->GetSideRecordOf(0), a);
  EXPECT_NE(timer->GetSideRecordOf(1), nullptr);
  EXPECT_EQ(player.winsNeeded, 2);
}

TEST_F(RoundTimerTest, ScoreKeepsTheFirstCounterAndItsMode) {
  timer->ShowScore(1, 10);
  auto first = timer->GetScoreCounter();
  ASSERT_TRUE(first);
  // A second request while a counter exists changes neither the object nor its mode.
  timer->ShowScore(0, 3);
  EXPECT_EQ(timer->GetScoreCounter(), first);
  EXPECT_EQ(first->GetMode(), 1);
  // In mode 1 the second label holds the target from ShowScore, so it stays at "10" although 9 is
  // passed here.
  timer->SetScore(4, 9);
  EXPECT_EQ(first->firstLabel->GetText(), "4");
  EXPECT_EQ(first->secondLabel->GetText(), "10");
  EXPECT_EQ(first->separatorLabel->GetText(), hud_names::kScoreSeparatorTarget);
  timer->RemoveScore();
  EXPECT_FALSE(timer->GetScoreCounter());
}

TEST_F(RoundTimerTest, FloatingTextsRiseAndGo) {
  timer->ShowFloatingText("+5");
  timer->ShowFloatingText("+6");
  auto parent = timer->floatingTextParent;
  EXPECT_EQ(parent->childCount(), 2);
  // Three seconds of 60 frames, with five frames to spare for the removal.
  Frames(60 * 3 + 5);
  EXPECT_EQ(parent->childCount(), 0);
}

TEST_F(RoundTimerTest, SegmentCountShowsAboveOne) {
  // Three bars over 3000 health make 1000 a segment, and a started segment counts as whole: 1500
  // gives "x2". At 900 one is left, and the label is hidden instead of reading "x1". The values
  // have to be in place before Setup, which fills the label.
  player.maxHealth = 3000.0f;
  player.ResetHealth();
  player.barCount = 3;
  player.barHealth = 3000;
  Setup(60);
  auto label = timer->playerPanel.segmentLabel;
  EXPECT_TRUE(label->gameObject()->activeSelf());
  EXPECT_EQ(label->GetText(), "x3");
  player.SetHealth(1500.0f);
  timer->playerPanel.RefreshSegments();
  EXPECT_EQ(label->GetText(), "x2");
  player.SetHealth(900.0f);
  timer->playerPanel.RefreshSegments();
  EXPECT_FALSE(label->gameObject()->activeSelf());
}

// A plain name goes to the label as it is, while an alias is handed over as a key to be localized.
// Two wins needed make two pips, and one win marks the first of them at the end of the round.
TEST_F(RoundTimerTest, NamesAndPips) {
  player.nameText = "Shade";
  opponent.aliasText = "fighter.wasp";
  Setup(60);
  EXPECT_EQ(timer->playerPanel.nameLabel->GetText(), "Shade");
  EXPECT_EQ(timer->opponentPanel.nameLabel->get_Alias(), "fighter.wasp");
  EXPECT_EQ(timer->playerPanel.winPips->GetPips().size(), 2u);
  player.counter = 1;
  timer->OnRoundEnd();
  EXPECT_EQ(timer->playerPanel.winPips->GetPips()[0]->GetPath(), timer->playerPanel.winPips->wonSprite);
  EXPECT_EQ(timer->playerPanel.winPips->GetPips()[1]->GetPath(), timer->playerPanel.winPips->pipSprite);
}

TEST_F(RoundTimerTest, WithoutWinPipsNoneAreBuiltOrMarked) {
  state.roundSeconds = 60;
  state.winsNeeded = 2;
  timer->SetupRound(state, &player, &opponent, false);
  // Two wins with no pips built: OnRoundEnd must cope with the empty list and not index into it.
  player.counter = 2;
  timer->OnRoundEnd();
  EXPECT_TRUE(timer->playerPanel.winPips->GetPips().empty());
}

}  // namespace
}  // namespace riposte
