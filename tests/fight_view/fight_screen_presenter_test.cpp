/*
 * Drives FightScreenPresenter directly, with no FightController, and checks its panels, banners,
 * clock and events. The usual order is SetTemplates, then SetSetup, which creates the timer and
 * the banner, then SetupRound, which fills the side panels and their records. The fixture
 * subscribes to the command, banner and notice events and stores what arrives. Tests advance the
 * clock with TickTimer and let banners and notices run out with Frames.
 */
#include "fight_view/fight_screen_presenter.h"

#include <gtest/gtest.h>

#include <any>
#include <vector>

#include "fight_view/hud_names.h"
#include "hud_test_support.h"

namespace riposte {
namespace {

class PresenterTest : public testing::HudTest {
 protected:
  void SetUp() override {
    HudTest::SetUp();
    presenter = UiObject(FightScreenPresenter::kPopupName)->AddComponent<FightScreenPresenter>();
    // The templates come before any SetSetup, because the timer and banner are made from them; a
    // presenter without templates gets no timer.
    presenter->SetTemplates(FightHudPrefabs::Templates());
    presenter->CommandEvent.Add(engine::Delegate<void(int32_t)>([this](int32_t c) { commands.push_back(c); }));
    presenter->BannerFinished.Add(engine::Delegate<void(int32_t)>([this](int32_t s) { banners.push_back(s); }));
    presenter->NoticeDone.Add(engine::Delegate<void()>([this]() { ++noticesDone; }));
    setup = testing::MakeSetup(1);
    player = testing::MakeLoadout(true);
    opponent = testing::MakeLoadout(false);
  }
  engine::Ref<FightScreenPresenter> presenter;
  FightSetupPtr setup;
  LoadoutPtr player, opponent;
  RoundState state;
  std::vector<int32_t> commands, banners;
  int noticesDone = 0;
};

TEST_F(PresenterTest, WithoutTemplatesEverythingIsQuiet) {
  // A second presenter is needed because the fixture's own already has its templates.
  auto barePresenter = UiObject("Bare")->AddComponent<FightScreenPresenter>();
  FightScreenPresenter& bare = *barePresenter;
  bare.SetSetup(*setup);
  bare.SetupRound(state, *player, *opponent, true);
  bare.StartClock();
  bare.TickTimer();
  bare.ShowRoundBanner(1);
  bare.ShowPause();
  bare.ShowFightResult(FightRewardSummary());
  EXPECT_FALSE(bare.HasTimer());
  EXPECT_EQ(bare.GetSecondsLeft(), 0);
  EXPECT_FALSE(bare.IsTimeOver());
  EXPECT_EQ(bare.GetSideRecord(0), nullptr);
  EXPECT_EQ(bare.GetBannerState(), 0);
  // The pause cue is counted even though no pause panel can be made.
  EXPECT_EQ(bare.GetPauseCueCount(), 1);
  int done = 0;
  // The event has to come even when nothing can be displayed, or a caller waiting for the end of
  // the notice would wait forever.
  bare.NoticeDone.Add(engine::Delegate<void()>([&done]() { ++done; }));
  bare.ShowNotice("hello");
  EXPECT_EQ(done, 1);  // at once, without a template
}

TEST_F(PresenterTest, SetupBuildsTimerAndBannerAndHidesTheClock) {
  presenter->SetSetup(*setup);
  ASSERT_TRUE(presenter->GetTimer());
  ASSERT_TRUE(presenter->GetBanner());
  EXPECT_FALSE(presenter->GetTimer()->gameObject()->activeSelf());
  EXPECT_FALSE(presenter->GetBanner()->gameObject()->activeSelf());
  presenter->SetupRound(state, *player, *opponent, true);
  EXPECT_TRUE(presenter->HasSidePanel(0));
  EXPECT_NE(presenter->GetSideRecord(0), nullptr);
  // Each side needs its own record; with a shared one, a round won by the player would count for
  // the opponent too.
  EXPECT_NE(presenter->GetSideRecord(0), presenter->GetSideRecord(1));
}

// The developer's key fills the player's panel: the meter is full and the panel raises its
// meter event with the value; without a timer nothing happens.
TEST_F(PresenterTest, FillingASidePanelFillsItsMeterAndRaisesItsEvent) {
  presenter->FillSidePanel(0, 1);
  // Current returns shared settings, so a copy is kept and written back at the end for the tests
  // that follow.
  const MeterSettings saved = MeterSettings::Current();
  MeterSettings::Current().levels = {{"first", "icon0", 1.0f}, {"second", "icon1", 1.0f}, {"third", "icon2", 1.0f}};
  presenter->SetSetup(*setup);
  presenter->SetupRound(state, *player, *opponent, true);
  FighterSidePanel* panel = presenter->GetTimer()->GetPanel(0);
  ASSERT_NE(panel, nullptr);
  std::vector<MeterEvent> events;
  panel->AddHandler(FighterSidePanel::kMeterEventKey,
                    FighterSidePanel::Callback([&events](const std::any& a) {
                      // The pointer form of any_cast gives null for another type instead of
                      // throwing, so a wrong payload shows up as a missing event in the size
                      // check.
                      if (const auto* e = std::any_cast<MeterEvent>(&a)) events.push_back(*e);
                    }));
  // The starting level is read rather than taken to be zero, and the checks below compare against
  // it.
  const int32_t before = panel->GetMeterLevel();
  presenter->FillSidePanel(0, 1);
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].value, 1);
  EXPECT_EQ(events[0].side, 0);
  // A whole fill takes the meter one level up.
  EXPECT_EQ(panel->GetMeterLevel(), before + 1);
  EXPECT_EQ(events[0].level, before + 1);
  // Other sides have no panel.
  presenter->FillSidePanel(2, 1);
  EXPECT_EQ(events.size(), 1u);
  MeterSettings::Current() = saved;
}

// Each panel's meter event reaches the controller's listener as a side panel event of that
// panel's side: the level, its name, the fill and whether a hit raised it.
TEST_F(PresenterTest, TheSidePanelsMeterEventsReachTheListenerWithTheirSide) {
  const MeterSettings saved = MeterSettings::Current();
  MeterSettings::Current().levels = {{"first", "icon0", 1.0f}, {"second", "icon1", 1.0f}, {"third", "icon2", 1.0f}};
  presenter->SetSetup(*setup);
  presenter->SetupRound(state, *player, *opponent, true);
  std::vector<SidePanelEvent> events;
  presenter->ListenToSidePanels([&events](const SidePanelEvent& e) { events.push_back(e); });
  // Side 1 is filled first, so the expected sides 1 and 0 cannot be confused with the order of
  // arrival.
  presenter->FillSidePanel(1, 1);
  presenter->FillSidePanel(0, 1);
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0].side, 1);
  EXPECT_EQ(events[1].side, 0);
  FighterSidePanel* panel = presenter->GetTimer()->GetPanel(0);
  EXPECT_EQ(events[1].index, panel->GetMeterLevel());
  EXPECT_EQ(events[1].text, panel->GetMeterLevelName());
  EXPECT_TRUE(events[1].flag);
  // A null listener disconnects the old one, which refers to the local list. The fill after it
  // must leave the count at 2.
  presenter->ListenToSidePanels(nullptr);
  presenter->FillSidePanel(0, 1);
  EXPECT_EQ(events.size(), 2u);
  MeterSettings::Current() = saved;
}

TEST_F(PresenterTest, InitializeKeepsAnExistingTimerAndItsRecords) {
  presenter->SetSetup(*setup);
  presenter->SetupRound(state, *player, *opponent, true);
  auto own = presenter->GetSideRecord(0);
  auto timer = presenter->GetTimer();
  // With a timer already there, neither the fresh record for side 0 nor the null for side 1 is
  // taken over, and the old record stays.
  presenter->Initialize(std::make_shared<SideStatistics>(), nullptr);
  presenter->SetupRound(state, *player, *opponent, true);
  EXPECT_EQ(presenter->GetTimer(), timer);
  EXPECT_EQ(presenter->GetSideRecord(0), own);
}

TEST_F(PresenterTest, ARebuildCarriesTheRecordsIntoTheNewPanels) {
  presenter->SetSetup(*setup);
  presenter->SetupRound(state, *player, *opponent, true);
  // The records are fetched before ClearAll because GetSideRecord returns null afterwards. Handing
  // them to Initialize while there is no timer is what carries them into the new panels.
  auto r0 = presenter->GetSideRecord(0);
  auto r1 = presenter->GetSideRecord(1);
  presenter->ClearAll();
  EXPECT_FALSE(presenter->HasTimer());
  EXPECT_EQ(presenter->GetSideRecord(0), nullptr);
  presenter->Initialize(r0, r1);
  presenter->SetupRound(state, *player, *opponent, true);
  EXPECT_EQ(presenter->GetSideRecord(0), r0);
  EXPECT_EQ(presenter->GetSideRecord(1), r1);
}

TEST_F(PresenterTest, BannersReportTheirStateAndTheRoundBannerResetsTheClock) {
  presenter->SetSetup(*setup);
  state.roundSeconds = 30;
  presenter->SetupRound(state, *player, *opponent, true);
  presenter->ShowIntro(*player, {opponent}, 0, false, true, true, false);
  // The intro reports its end at once, before any frame has run.
  EXPECT_EQ(banners, (std::vector<int32_t>{1}));
  presenter->StartClock();
  // Sixty ticks make one second, so 120 ticks take the clock from 30 to 28.
  for (int i = 0; i < 120; ++i) presenter->TickTimer();
  EXPECT_EQ(presenter->GetSecondsLeft(), 28);
  presenter->ShowRoundBanner(1);
  EXPECT_EQ(presenter->GetSecondsLeft(), 30);
  EXPECT_EQ(presenter->GetBannerState(), 2);
  // State 2 is set as soon as the banner is shown, but its finished event comes only after its
  // frames have run.
  Frames(101);
  EXPECT_EQ(banners, (std::vector<int32_t>{1, 2}));
  EXPECT_FALSE(presenter->GetBanner()->numberLabel->gameObject()->activeSelf());
}

TEST_F(PresenterTest, TheClockHoldStopsTheCount) {
  presenter->SetSetup(*setup);
  state.roundSeconds = 60;
  presenter->SetupRound(state, *player, *opponent, true);
  presenter->StartClock();
  // Ticks during a hold are dropped, not saved up: after ten held ticks and one free tick the
  // count is 1, not 11.
  presenter->SetClockHold(true);
  for (int i = 0; i < 10; ++i) presenter->TickTimer();
  EXPECT_EQ(presenter->GetFramesElapsed(), 0);
  presenter->SetClockHold(false);
  presenter->TickTimer();
  EXPECT_EQ(presenter->GetFramesElapsed(), 1);
}

TEST_F(PresenterTest, PauseTwicePlaysTheCueTwiceAndOpensOnePanel) {
  presenter->SetSetup(*setup);
  presenter->ShowPause();
  auto panel = presenter->GetPausePanel();
  presenter->ShowPause();
  EXPECT_EQ(presenter->GetPausePanel(), panel);
  EXPECT_EQ(presenter->GetPauseCueCount(), 2);
  // One refresh shows that the second ShowPause left the open panel alone, although its cue was
  // counted again.
  EXPECT_EQ(panel->GetRefreshCount(), 1);
  // B is raised before A, so the expected 2 and 1 follow the action and not the order of the
  // calls.
  panel->OnActionB();
  panel->OnActionA();
  EXPECT_EQ(commands, (std::vector<int32_t>{2, 1}));
  presenter->HidePause();
  EXPECT_FALSE(presenter->GetPausePanel());
  // Closing the pause counts a cue as well, which makes three with the two openings.
  EXPECT_EQ(presenter->GetPauseCueCount(), 3);
}

TEST_F(PresenterTest, TimerCommandsBecomeCommandEvents) {
  presenter->SetSetup(*setup);
  presenter->SetupRound(state, *player, *opponent, true);
  presenter->GetTimer()->playerPanel.RaiseAction(true);
  EXPECT_EQ(commands, (std::vector<int32_t>{5}));
}

TEST_F(PresenterTest, VersusResultNeedsItsOwnTemplate) {
  auto templates = FightHudPrefabs::Templates();
  // Only this copy of the templates loses the versus panel; the ordinary result panel stays
  // available.
  templates.versusResultPanel = nullptr;
  presenter->SetTemplates(templates);
  FightRewardSummary summary;
  // Kind 18 asks for the versus panel. Without its template nothing opens, and the ordinary panel
  // does not stand in for it.
  summary.fightKind = 18;
  presenter->ShowFightResult(summary);
  EXPECT_FALSE(presenter->GetResultPanel());
  EXPECT_FALSE(presenter->GetVersusResultPanel());
  summary.fightKind = 2;
  summary.outcomeCode = 1;
  presenter->ShowFightResult(summary);
  ASSERT_TRUE(presenter->GetResultPanel());
  EXPECT_EQ(presenter->GetResultPanel()->GetShownOutcome(), 1);
}

TEST_F(PresenterTest, OneNoticeAtATime) {
  presenter->SetSetup(*setup);
  presenter->ShowNotice("first");
  auto notice = presenter->GetNotice();
  ASSERT_TRUE(notice);
  // The second notice is dropped rather than queued: the first keeps its text, and after 180
  // frames just one end has been reported.
  presenter->ShowNotice("second");
  EXPECT_EQ(presenter->GetNotice(), notice);
  EXPECT_EQ(notice->label->GetText(), "first");
  Frames(180);
  EXPECT_EQ(noticesDone, 1);
  EXPECT_FALSE(presenter->GetNotice());
}

TEST_F(PresenterTest, AWonRoundCountsOnThePlayerSide) {
  presenter->SetSetup(*setup);
  presenter->SetupRound(state, *player, *opponent, true);
  presenter->ShowRoundResult(true);
  // The lost round must leave the player's count at 1. The banner state read below is the one left
  // by this second call.
  presenter->ShowRoundResult(false);
  EXPECT_EQ(presenter->GetSideRecord(0)->roundsWon, 1);
  EXPECT_EQ(presenter->GetBannerState(), 7);
}

}  // namespace
}  // namespace riposte
