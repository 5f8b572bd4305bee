/*
 * Checks the panels that end or pause a fight: the result panel with its offers, statistics and
 * rewards, the versus result panel, and the pause panel. A summary goes in through SetSides and
 * Show; then finishing the rows and pressing buttons moves from one page to the next until the
 * fight screen is left. A fake fight-end host records each leave, restart, script or window call
 * in order, and the tests compare that log. Sound settings, currency table and sound engine are
 * static state that some tests change.
 */
#include "fight_view/result_panels.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "content/items/currency_entry.h"
#include "content/rules/side_reward_breakdown.h"
#include "core/sound/sound_facade.h"
#include "core/sound/sound_settings.h"
#include "device/sound_engine.h"
#include "fight/controller/fight_controller.h"
#include "fight_view/fight_screen_panels.h"
#include "fight_view/fight_screen_presenter.h"
#include "fight_view/hud_names.h"
#include "hud_test_support.h"
#include "platform/engine/prefabs.h"
#include "support/fight_end_host_fake.h"

namespace riposte {
namespace {

namespace hn = hud_names;
using engine::Ref;

// A null handle counts as not shown, so EXPECT_FALSE(Shown(...)) also passes for a button that is
// not there. Only the object's own switch is read, not its parents'.
bool Shown(const Ref<engine::GameObject>& go) { return go && go->activeSelf(); }
template <class C>
bool Shown(const Ref<C>& c) {
  return c && c->gameObject()->activeSelf();
}

class ResultPanelTest : public testing::HudTest {
 protected:
  void SetUp() override {
    HudTest::SetUp();
    parent = UiObject("Results");
    // The two sides get different numbers, so a panel that shows 4 or 9 head hits tells which side
    // it read.
    player = std::make_shared<SideStatistics>();
    player->headHits = 4;
    player->firstHits = 1;
    player->longestCombo = 6;
    opponent = std::make_shared<SideStatistics>();
    opponent->headHits = 9;
    opponent->firstHits = 2;
    opponent->longestCombo = 3;
  }

  FightRewardSummary Summary(int kind, int outcome) {
    FightRewardSummary summary;
    summary.fightKind = kind;
    summary.outcomeCode = outcome;
    summary.key = "campaign|first|f1";
    return summary;
  }
  // A summary whose every bonus paid coins, so each bonus has its row.
  FightRewardSummary PaidSummary(int kind, int outcome) {
    FightRewardSummary summary = Summary(kind, outcome);
    summary.firstSide = std::make_shared<SideRewardBreakdown>();
    FightSideTotals& t = summary.firstSide->Totals;
    t.Component1 = 1, t.Component2 = 2, t.Component3 = 3, t.Component4 = 4, t.Component5 = 5;
    return summary;
  }

  template <class Panel>
  Ref<Panel> Open(const char* prefab, const FightRewardSummary& summary) {
    auto go = engine::Object::Instantiate(engine::Prefabs::Template(prefab), parent->transform(), false);
    go->SetActive(true);
    auto panel = go->GetComponent<Panel>();
    // The sides and the clock time of 95 s are set before Show, so that they are in place when it
    // builds the statistics page.
    panel->SetSides(player, opponent, 95.0f);
    panel->Show(summary);
    return panel;
  }
  Ref<FightResultPanel> OpenResult(const FightRewardSummary& summary) {
    return Open<FightResultPanel>(hn::kResultPrefab, summary);
  }
  static void Click(const Ref<engine::Button>& button) {
    ASSERT_TRUE(button);
    // Unlike Shown this looks at the parents too: a press the player could not make fails the
    // test. A failed ASSERT leaves only this helper, and the test itself goes on.
    ASSERT_TRUE(button->gameObject()->activeInHierarchy());
    button->onClick().Invoke();
  }
  static void AddWonItem(FightRewardSummary& summary, const std::string& id, bool isNew) {
    RewardItemEntry entry;
    entry.itemId = id;
    entry.flag = isNew;
    summary.totals.items.push_back(entry);
  }

  testing::ScopedFightEndHost end;
  // A reference into the fake host, so calls.clear() empties the host's own log. Members are
  // initialised in the order they are declared, so this one has to stand below end.
  std::vector<std::string>& calls = end.host->calls;
  Ref<engine::GameObject> parent;
  SideStatisticsPtr player, opponent;
};

// Of the outcomes tried, kind 1 refuses a retry only for 1, the win; kind 5 offers it after a win
// and a loss, kind 9 after neither.
TEST_F(ResultPanelTest, RetryIsOfferedByKindAndOutcome) {
  const struct {
    int kind, outcome;
    bool retry;
  } cases[] = {{1, 2, true}, {1, 1, false}, {1, 3, true}, {5, 1, true}, {5, 2, true}, {9, 2, false}, {9, 1, false}};
  for (const auto& c : cases) {
    EXPECT_EQ(FightResultPanel::RetryFlag(c.kind, c.outcome), c.retry) << c.kind << " " << c.outcome;
  }
  // The statistics panel's retry button follows the flag.
  auto lost = OpenResult(Summary(1, 2));
  lost->FinishRows();
  EXPECT_TRUE(Shown(lost->GetStatsPanel()->secondButton));
  auto won = OpenResult(Summary(1, 1));
  won->FinishRows();
  EXPECT_FALSE(Shown(won->GetStatsPanel()->secondButton));
  EXPECT_FALSE(Shown(won->GetStatsPanel()->thirdButton));
}

TEST_F(ResultPanelTest, RowsAppearOneAfterAnotherThenCountTogether) {
  auto panel = OpenResult(PaidSummary(1, 1));
  auto stats = panel->GetStatsPanel();
  ASSERT_TRUE(stats);
  const auto& rows = stats->GetRows();
  ASSERT_EQ(rows.size(), 7u);  // six bonus rows and the counter row
  int frame = 0;
  std::map<int, std::vector<int>> ends;
  for (int i = 0; i < 7; ++i) {
    // Finished fires twice a row, first at the end of the intro and then at the end of the count,
    // so ends[i][0] and ends[i][1] hold those frames. The frame counter is captured by reference
    // to give the frame being run.
    rows[static_cast<std::size_t>(i)]->Finished.Add(engine::Delegate<void()>([&ends, &frame, i]() { ends[i].push_back(frame); }));
  }
  int rowsDone = 0;
  stats->RowsDone.Add(engine::Delegate<void()>([&rowsDone]() { ++rowsDone; }));
  EXPECT_TRUE(Shown(panel->skipButton));
  // The limit of 600 frames, 10 s, stops the loop when the rows never finish; the ASSERT on
  // rowsDone then fails. The continue button is checked before each frame, so it must not show
  // early.
  for (; frame < 600 && rowsDone == 0; ++frame) {
    EXPECT_FALSE(Shown(stats->continueButton)) << frame;
    Frame();
  }
  ASSERT_EQ(rowsDone, 1);
  for (int i = 0; i < 7; ++i) ASSERT_EQ(ends[i].size(), 2u) << i;
  // Each intro starts at the end of the frame the previous one ended in: the sliding titles end
  // frames apart, the counter row (it appears at once) in that same frame.
  for (int i = 1; i < 6; ++i) EXPECT_GT(ends[i][0], ends[i - 1][0]) << i;
  EXPECT_EQ(ends[6][0], ends[5][0]);
  // Every count starts once the last intro ended: the bonus rows' counts end on one frame.
  for (int i = 1; i < 6; ++i) EXPECT_EQ(ends[i][1], ends[0][1]) << i;
  EXPECT_GT(ends[0][1], ends[6][0]);
  EXPECT_TRUE(Shown(stats->continueButton));
  EXPECT_FALSE(Shown(panel->skipButton));
  // Row 4 shows the player's longest combo in its title.
  auto combo = rows[3].get();
  // The player's longest combo is 6 and the opponent's 3, so (6) also shows that the player's side
  // was read.
  EXPECT_NE(dynamic_cast<BonusRow*>(combo)->title->GetText().find("(6)"), std::string::npos);
}

// The result's reward record hands the window after leaving its argument: it opens once the
// player left, with the first part of the fight's key.
TEST_F(ResultPanelTest, AResultWithAWindowArgumentOpensItsWindowAfterLeaving) {
  // This makes the fake host's reward record carry a window argument; without it the log ends
  // after the leave, as in the next test.
  end.host->windowArgument = std::make_shared<int>(19);
  auto summary = Summary(1, 1);
  auto panel = OpenResult(summary);
  panel->FinishRows();
  Click(panel->GetStatsPanel()->continueButton);
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[0], "leave");
  EXPECT_EQ(calls[1].rfind("window ", 0), 0u) << calls[1];
  EXPECT_EQ(calls[1].find("another argument"), std::string::npos) << "the argument the record gave";
}

TEST_F(ResultPanelTest, WithoutRewardsOrOffersTheNextButtonLeavesTheFightScreen) {
  auto panel = OpenResult(Summary(1, 1));
  panel->FinishRows();
  Click(panel->GetStatsPanel()->continueButton);
  EXPECT_EQ(calls, (std::vector<std::string>{"leave"}));
  EXPECT_EQ(end.host->leftKind, 1);
  EXPECT_TRUE(panel->HasLeft());
}

// Both conditions are tried apart: with the switch off the prefixed item brings no offers, and
// with it on an unprefixed list brings none either.
TEST_F(ResultPanelTest, OffersNeedTheSwitchAndThePrefix) {
  auto summary = Summary(1, 1);
  summary.list = {"plain_item", "OFFER_sword"};
  auto off = OpenResult(summary);
  EXPECT_FALSE(off->GetOfferPanel());
  EXPECT_TRUE(off->GetStatsPanel());

  end.host->offerSwitch = true;
  auto on = OpenResult(summary);
  ASSERT_TRUE(on->GetOfferPanel());
  // Offers come before the statistics, so that page does not exist until the offer panel is
  // closed.
  EXPECT_FALSE(on->GetStatsPanel());
  EXPECT_EQ(on->GetOfferPanel()->GetItems(), (std::vector<std::string>{"OFFER_sword"}));
  Click(on->GetOfferPanel()->closeButton);
  EXPECT_FALSE(on->GetOfferPanel());
  EXPECT_TRUE(on->GetStatsPanel());

  summary.list = {"plain_item"};
  auto none = OpenResult(summary);
  EXPECT_FALSE(none->GetOfferPanel());
}

TEST_F(ResultPanelTest, RewardsComeAfterTheStatisticsAndContinueAfterTheReveal) {
  end.host->AddItem("sword", "sword_icon");
  auto summary = Summary(1, 1);
  AddWonItem(summary, "sword", false);
  auto panel = OpenResult(summary);
  panel->FinishRows();
  Click(panel->GetStatsPanel()->continueButton);
  auto rewards = panel->GetRewardsPanel();
  ASSERT_TRUE(rewards);
  ASSERT_EQ(rewards->iconStrip->GetEntries().size(), 1u);
  EXPECT_EQ(rewards->iconStrip->GetEntries()[0]->icon->GetPath(), "sword_icon");
  EXPECT_FALSE(Shown(rewards->continueButton));
  // The reveal runs in seconds and the test in frames of 1/60 s; two spare frames make up for the
  // cast, which cuts off a fraction.
  Frames(static_cast<int>(rewards->revealDuration * 60.0f) + 2);
  Click(rewards->continueButton);
  EXPECT_EQ(calls, (std::vector<std::string>{"leave"}));
}

// A set-up's rewards of every kind a fight pays (an item, currencies, a counter) show as the
// loot row: one icon each, its picture from the fight's item or the configured currency, its
// count counting up to the amount; a part without data is skipped and logged.
TEST_F(ResultPanelTest, RewardsOfEveryKindShowAsTheLootRowAndCountUp) {
  CurrencyDefinition::Table() = {{"crystals", "ui/currencies/crystals", "currency_crystals"},
                                 {"medals", "ui/currencies/medals", "currency_medals"}};
  end.host->AddItem("sword", "sword_icon");
  auto summary = Summary(1, 1);
  AddWonItem(summary, "sword", false);
  summary.totals.currencies.push_back({false, "crystals", 30});
  // This name is missing from the table above, so its part is left out: of the four parts paid
  // only three get an icon.
  summary.totals.currencies.push_back({false, "lost_currency", 4});
  summary.totals.counters.push_back({false, "medals", 2});
  auto panel = OpenResult(summary);
  panel->FinishRows();
  Click(panel->GetStatsPanel()->continueButton);
  auto rewards = panel->GetRewardsPanel();
  ASSERT_TRUE(rewards);
  const auto icons = [&] {
    std::vector<std::string> out;
    for (const auto& entry : rewards->iconStrip->GetEntries()) {
      out.push_back(entry->icon->GetPath() + " " + entry->amountLabel->GetText());
    }
    return out;
  };
  Frames(static_cast<int>(rewards->revealDuration * 60.0f) / 2);
  const std::vector<std::string> midway = icons();
  ASSERT_EQ(midway.size(), 3u);
  EXPECT_NE(midway[0], "ui/currencies/crystals 30") << "the count is still counting up";
  Frames(static_cast<int>(rewards->revealDuration * 60.0f) / 2 + 2);
  // The loot's order: currencies (counters among them), then the items.
  EXPECT_EQ(icons(), (std::vector<std::string>{"ui/currencies/crystals 30", "ui/currencies/medals 2", "sword_icon 1"}));
  EXPECT_TRUE(log().Contains(engine::LogType::Warning, "lost_currency"));
  CurrencyDefinition::Table().clear();
}

// Retry first cancels the stages, then raises trigger 57. When a script answers it, the scripts
// run and the result stays open; when none does, the fight restarts and the panel is gone a frame
// later.
TEST_F(ResultPanelTest, RetryRunsAScriptWhenOneStartsElsePlaysAgain) {
  end.host->scriptTriggers[FightEndHost::kRetryTrigger] = true;
  auto scripted = OpenResult(Summary(1, 2));
  scripted->FinishRows();
  Click(scripted->GetStatsPanel()->secondButton);
  EXPECT_EQ(calls, (std::vector<std::string>{"cancel stages", "trigger 57", "run scripts"}));
  Frame();
  EXPECT_TRUE(scripted);
  EXPECT_TRUE(scripted->GetStatsPanel());

  calls.clear();
  end.host->scriptTriggers.clear();
  auto plain = OpenResult(Summary(1, 2));
  plain->FinishRows();
  Click(plain->GetStatsPanel()->secondButton);
  EXPECT_EQ(calls, (std::vector<std::string>{"cancel stages", "trigger 57", "restart"}));
  Frame();
  EXPECT_FALSE(plain);
}

// A new item gets a page of its own before the rows, with kItemSpacing in both the host's and the
// panel's layout. Pressing continue gives the host back its earlier 12, puts the panel's own
// layout at kRowSpacing and brings the rows.
TEST_F(ResultPanelTest, ANewItemIsShownFirstWithWiderSpacing) {
  end.host->AddItem("helmet", "helmet_icon");
  end.host->AddItem("boots", "boots_icon");
  auto summary = PaidSummary(1, 1);
  AddWonItem(summary, "boots", false);
  AddWonItem(summary, "helmet", true);
  // The panel is made by hand because the spacing of 12 has to be set after the copy is made and
  // before Show, which is where the panel changes it.
  auto go = engine::Object::Instantiate(engine::Prefabs::Template(hn::kResultPrefab), parent->transform(), false);
  go->SetActive(true);
  auto panel = go->GetComponent<FightResultPanel>();
  auto host = panel->layoutSource->GetComponent<engine::HorizontalOrVerticalLayoutGroup>();
  host->set_spacing(12.0f);
  panel->Show(summary);
  auto stats = panel->GetStatsPanel();
  // Only the helmet carries the new flag; the boots in the same list are left out.
  ASSERT_EQ(stats->GetUnlockedItems().size(), 1u);
  ASSERT_TRUE(stats->GetItemIcon());
  EXPECT_EQ(stats->GetItemIcon()->icon->GetPath(), "helmet_icon");
  EXPECT_EQ(host->spacing(), FightStatsPanel::kItemSpacing);
  EXPECT_EQ(stats->gameObject()->GetComponent<engine::HorizontalOrVerticalLayoutGroup>()->spacing(),
            FightStatsPanel::kItemSpacing);
  EXPECT_TRUE(stats->GetRows().empty());
  EXPECT_FALSE(Shown(panel->skipButton));
  Click(stats->continueButton);
  EXPECT_EQ(host->spacing(), 12.0f);
  EXPECT_EQ(stats->gameObject()->GetComponent<engine::HorizontalOrVerticalLayoutGroup>()->spacing(),
            FightStatsPanel::kRowSpacing);
  EXPECT_EQ(stats->GetRows().size(), 7u);
  EXPECT_TRUE(Shown(panel->skipButton));
  EXPECT_TRUE(calls.empty());  // the continue button now belongs to the rows
}

// With no templates there are no rows whose end could raise RowsDone, so 120 frames pass without
// it. Skip finishes the panel, and a second Skip must not raise the event again.
TEST_F(ResultPanelTest, APanelWithoutRowTemplatesWaitsForSkip) {
  auto go = UiObject("Stats", parent->transform());
  auto stats = go->AddComponent<FightStatsPanel>();
  auto button = UiObject("Continue", go->transform());
  stats->continueButton = button->AddComponent<engine::Button>();
  int rowsDone = 0;
  stats->RowsDone.Add(engine::Delegate<void()>([&rowsDone]() { ++rowsDone; }));
  FightEndRecord record;
  stats->Setup(record, nullptr, nullptr, false, false);
  Frames(120);
  EXPECT_EQ(rowsDone, 0);
  EXPECT_FALSE(Shown(stats->continueButton));
  stats->Skip();
  stats->Skip();
  EXPECT_EQ(rowsDone, 1);
  EXPECT_TRUE(Shown(stats->continueButton));
}

// Outcome 2 means the player side lost, so title, portrait, pivot and head hits all have to come
// from the second loadout and the opponent's record, 9 and not 4.
TEST_F(ResultPanelTest, VersusLostByThePlayerSideShowsTheOpponentSide) {
  auto setup = testing::MakeSetup(18);
  auto first = testing::MakeLoadout(true);
  first->portraitText = "ken";
  auto second = testing::MakeLoadout(false);
  second->portraitText = "ryu";
  second->verticalPivot = 0.25f;
  setup->playerList = {first};
  setup->opponents = {second};
  auto summary = Summary(18, 2);
  // The summary holds a plain pointer, so setup has to stay alive as long as the panel may read
  // it.
  summary.fight = setup.get();
  auto panel = Open<VersusResultPanel>(hn::kVersusResultPrefab, summary);
  EXPECT_FALSE(panel->IsPlayerSideWon());
  EXPECT_EQ(panel->titleLabel->get_Alias(), hn::kVersusTitleAliasOpponent);
  EXPECT_EQ(panel->portraitIcon->icon->GetPath(), "ryu");
  EXPECT_EQ(panel->portraitIcon->icon->GetPrefix(), hn::kPortraitFolder);
  EXPECT_EQ(dynamic_cast<engine::RectTransform*>(panel->transform().get())->pivot().y, 0.25f);
  auto stats = panel->GetStatsPanel();
  ASSERT_TRUE(stats);
  stats->FinishAll();
  const auto& rows = stats->GetRows();
  ASSERT_EQ(rows.size(), 5u);
  auto duration = dynamic_cast<TitleTextRow*>(rows[0].get());
  EXPECT_EQ(duration->valueLabel->GetText(), "1:35");
  auto head = dynamic_cast<ValueRow*>(rows[1].get());
  EXPECT_EQ(head->GetCurrent(), 9);  // the opponent's head hits
  const engine::Color red = ResultStatsPanel::RowColor(1);
  EXPECT_EQ(head->valueView->label->color().r, red.r);
  EXPECT_EQ(head->valueView->label->color().b, red.b);
  // Next (no rewards) leaves; the second button leaves too.
  Click(stats->nextButton);
  EXPECT_EQ(calls, (std::vector<std::string>{"leave"}));
}

// The versus panel is the second result panel that hands the result's window on: it opens
// after leaving, from its next button and at once under the hit log; its second button only
// leaves.
TEST_F(ResultPanelTest, TheVersusPanelOpensTheResultsWindowAfterLeavingToo) {
  end.host->windowArgument = std::make_shared<int>(19);
  auto next = Open<VersusResultPanel>(hn::kVersusResultPrefab, Summary(18, 1));
  ASSERT_TRUE(next->GetStatsPanel());
  next->GetStatsPanel()->FinishAll();
  Click(next->GetStatsPanel()->nextButton);
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[0], "leave");
  EXPECT_EQ(calls[1].rfind("window ", 0), 0u) << calls[1];
  EXPECT_EQ(calls[1].find("another argument"), std::string::npos) << "the argument the record gave";

  calls.clear();
  end.host->hitLog = true;
  // With the hit log on, Show itself leaves and opens the window; nothing is pressed here.
  Open<VersusResultPanel>(hn::kVersusResultPrefab, Summary(18, 2));
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[1].rfind("window ", 0), 0u) << calls[1];

  calls.clear();
  end.host->hitLog = false;
  auto second = Open<VersusResultPanel>(hn::kVersusResultPrefab, Summary(18, 1));
  second->GetStatsPanel()->FinishAll();
  // The window argument is still set, but this button ends with the leave alone.
  Click(second->GetStatsPanel()->secondButton);
  EXPECT_EQ(calls, (std::vector<std::string>{"leave"}));
}

TEST_F(ResultPanelTest, VersusWithTheHitLogMovesOnAtOnce) {
  end.host->hitLog = true;
  auto summary = Summary(18, 1);
  auto panel = Open<VersusResultPanel>(hn::kVersusResultPrefab, summary);
  EXPECT_TRUE(panel->IsPlayerSideWon());
  EXPECT_FALSE(panel->GetStatsPanel());
  EXPECT_EQ(calls, (std::vector<std::string>{"leave"}));
}

// Fractions are cut, so 9.9 s reads 0:09; negative times count as 0. Minutes run on past the hour:
// 3,725 s is 62 x 60 + 5, or 62:05.
TEST_F(ResultPanelTest, DurationsReadAsMinutesAndSeconds) {
  const struct {
    float seconds;
    const char* text;
  } cases[] = {{0.0f, "0:00"}, {9.9f, "0:09"}, {60.0f, "1:00"}, {95.0f, "1:35"}, {-3.0f, "0:00"}, {3725.0f, "62:05"}};
  for (const auto& c : cases) EXPECT_EQ(ResultStatsPanel::FormatDuration(c.seconds), c.text) << c.seconds;
}

// The pause panel is copied from its registered prefab, with no fight behind it; a test that needs
// one makes its own controller.
class PausePanelTest : public testing::HudTest {
 protected:
  void SetUp() override {
    HudTest::SetUp();
    auto go = engine::Object::Instantiate(engine::Prefabs::Template(hn::kPausePrefab), UiObject("Root")->transform(), false);
    go->SetActive(true);
    panel = go->GetComponent<PausePanel>();
  }
  Ref<PausePanel> panel;
};

// Refresh reads the saved switches, so they are set before it. The on and off marks are opposites:
// exactly one of each pair shows.
TEST_F(PausePanelTest, MarksFollowTheSavedSwitchesAndAnEmptyTitleHidesTheHint) {
  SoundSettings::SetMusicMuted(true);
  SoundSettings::SetSoundMuted(false);
  panel->Refresh();
  EXPECT_FALSE(Shown(panel->musicOnMark));
  EXPECT_TRUE(Shown(panel->musicOffMark));
  EXPECT_TRUE(Shown(panel->soundOnMark));
  EXPECT_FALSE(Shown(panel->soundOffMark));
  EXPECT_FALSE(Shown(panel->hintLabel));  // no fight, no title
}

TEST_F(PausePanelTest, SwitchButtonsSetTheSettingsAndActionsRaiseTheirEvents) {
  // MuteMusic has to work with one of its two buttons missing: it still saves the setting and
  // hides the other.
  panel->musicOffButton = nullptr;
  panel->MuteMusic();
  EXPECT_TRUE(SoundSettings::IsMusicMuted());
  EXPECT_FALSE(Shown(panel->musicOnButton));
  panel->soundOnButton->GetComponent<engine::Button>()->onClick().Invoke();
  EXPECT_TRUE(SoundSettings::IsSoundMuted());
  EXPECT_TRUE(Shown(panel->soundOffButton));
  panel->soundOffButton->GetComponent<engine::Button>()->onClick().Invoke();
  EXPECT_FALSE(SoundSettings::IsSoundMuted());
  std::vector<std::string> events;
  panel->LeaveClicked.Add(engine::Delegate<void()>([&events]() { events.push_back("leave"); }));
  panel->ResumeClicked.Add(engine::Delegate<void()>([&events]() { events.push_back("resume"); }));
  panel->resumeButton->onClick().Invoke();
  panel->leaveButton->onClick().Invoke();
  EXPECT_EQ(events, (std::vector<std::string>{"resume", "leave"}));
}

TEST_F(PausePanelTest, TheHintShowsTheSetupsTitleAndHidesForAnEmptyOne) {
  for (const char* title : {"Cup final", ""}) {
    auto setup = testing::MakeSetup(1);
    setup->SetTitle(title);
    auto presenter = std::make_shared<testing::RecordingPresenter>();
    // The controller is never passed to the panel; it only has to exist while Refresh looks for
    // the fight's title.
    FightController controller(setup, testing::MakeLoadout(true), {testing::MakeLoadout(false)}, presenter);
    panel->Refresh();
    EXPECT_EQ(Shown(panel->hintLabel), *title != '\0') << title;
    if (*title) {
      EXPECT_EQ(panel->hintLabel->get_Alias(), title);
    }
    // The fight is ended here so that the next pass starts with its own controller and title.
    controller.ExitFight();
  }
}

TEST_F(PausePanelTest, OpeningPausesAPlayingFightSoundAndResumeLeavesAStoppedOneStopped) {
  SoundEngine::Init(std::nullopt, 99);
  // 441,000 samples at 44,100 a second last 10 s, so this clip is still sounding after 20 frames,
  // a third of a second, while the 10 ms one has run out.
  SoundEngine::AddClip(engine::AudioClip::Create("swing", 44100 * 10, 1, 44100), "swing", 1.0f);
  SoundEngine::AddClip(engine::AudioClip::Create("tick", 441, 1, 44100), "tick", 1.0f);  // 10 ms
  const int playing = SoundFacade::kFirstEffectHandle;
  const int stopped = SoundFacade::kFirstEffectHandle + 1;
  SoundEngine::PlayOnChannel(playing, "swing", true, true, 1.0f, 1.0f);
  SoundEngine::PlayOnChannel(stopped, "tick", false, true, 1.0f, 1.0f);
  Frames(20);
  const auto sounding = [](int owner) {
    int n = 0;
    for (const auto& [name, voice] : SoundEngine::PlayerOf(owner)->voices()) n += voice->source()->isPlaying() ? 1 : 0;
    return n;
  };
  ASSERT_EQ(sounding(playing), 1);
  ASSERT_EQ(sounding(stopped), 0);
  // Refresh pauses the sounds. Resume must wake only what was playing then: restarting every voice
  // would bring back the tick that had already ended.
  panel->Refresh();
  EXPECT_EQ(sounding(playing), 0);
  panel->resumeButton->onClick().Invoke();
  Frame();
  EXPECT_EQ(sounding(playing), 1);
  EXPECT_EQ(sounding(stopped), 0);
  SoundEngine::ResetForTests();
}

TEST_F(PausePanelTest, EachNewRecordIsItsOwn) {
  const auto first = PausePanel::NewRecord();
  const auto second = PausePanel::NewRecord();
  ASSERT_TRUE(first && second);
  EXPECT_NE(first, second);
}

}  // namespace
}  // namespace riposte

namespace riposte {
namespace {

// Here the presenter, not the test, supplies the sides and the time. The round has to be set up
// before the side records are read, and the clock started before it ticks. At 60 ticks a second
// 125 ticks are 2.08 s, shown as 0:02.
TEST_F(ResultPanelTest, ThePresenterHandsTheSidesAndTheClockTimeToItsPanel) {
  auto presenter = UiObject(FightScreenPresenter::kPopupName, parent->transform())->AddComponent<FightScreenPresenter>();
  presenter->SetTemplates(FightHudPrefabs::Templates());
  auto setup = testing::MakeSetup(18);
  auto first = testing::MakeLoadout(true);
  auto second = testing::MakeLoadout(false);
  RoundState round;
  presenter->SetSetup(*setup);
  presenter->SetupRound(round, *first, *second, true);
  presenter->StartClock();
  for (int i = 0; i < 125; ++i) presenter->TickTimer();
  presenter->SetClockHold(true);
  for (int i = 0; i < 30; ++i) presenter->TickTimer();  // a held clock does not count
  ASSERT_TRUE(presenter->GetSideRecord(0));
  // The record is changed in place after the round was set up; the 7 in the panel's second row
  // shows that the presenter passed on this side's record. Outcome 1 makes it the player's side
  // that is shown.
  presenter->GetSideRecord(0)->headHits = 7;
  auto summary = Summary(18, 1);
  presenter->ShowFightResult(summary);
  auto panel = presenter->GetVersusResultPanel();
  ASSERT_TRUE(panel);
  auto stats = dynamic_cast<VersusResultPanel*>(panel.get())->GetStatsPanel();
  ASSERT_TRUE(stats);
  stats->FinishAll();
  ASSERT_EQ(stats->GetRows().size(), 5u);
  EXPECT_EQ(dynamic_cast<TitleTextRow*>(stats->GetRows()[0].get())->valueLabel->GetText(), "0:02");
  EXPECT_EQ(dynamic_cast<ValueRow*>(stats->GetRows()[1].get())->GetCurrent(), 7);
}

}  // namespace
}  // namespace riposte
