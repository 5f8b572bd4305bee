/*
 * Drives the league service with hand-built pushes and no server: a payload is wrapped in a
 * request result, handed to the matching handler, and the outcome is read from the service, the
 * player state, the notice queue and the open dialog. The player state, the notice queue and the
 * hosts are shared across the process, so the fixture installs them before a test and clears them
 * after it. Season notices also depend on the screen. A test that moves to another screen first
 * sets the number in the rules services and then calls OnScreenChanged, which lets waiting notices
 * run.
 */
#include "online/seasons/league_service.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/services/game_content.h"
#include "online/online_services.h"
#include "data/content_service.h"
#include "online/online_hosts.h"
#include "online/player_state.h"
#include "online/seasons/season_leaderboard_service.h"
#include "online/seasons/season_tasks.h"
#include "online/session/request_result.h"
#include "profile/game_services.h"
#include "rules/notice_queue.h"
#include "rules/rules_hosts.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/game_services_fake.h"
#include "tests/support/online_host_fake.h"
#include "tests/support/rules_services_fake.h"
#include "ui/ui_hosts.h"
#include "ui/windows/dialog_window.h"
#include "ui/windows/ui_root.h"
#include "ui/windows/window_manager.h"
#include "tests/support/game_services_install.h"

namespace riposte {
namespace {

namespace p = protocol;

// The id that PlayerState takes as the own player. The other entries in these tests use 1 and 2,
// so they do not match it by accident.
constexpr std::int64_t kLeagueServiceOwnId = 9;

std::shared_ptr<p::LeaguePlayer> LeagueServiceEntry(std::int64_t id, std::int32_t rating,
                                                    std::int32_t place = 1) {
  auto entry = std::make_shared<p::LeaguePlayer>();
  entry->set_player_id(id);
  entry->set_rating(rating);
  entry->set_place(place);
  return entry;
}

// The players are taken by value and moved into the message. The season sits in its own nested
// message, separate from the league id, so a test can choose the two independently.
std::shared_ptr<p::League> MakeLeague(std::int64_t id, std::vector<std::shared_ptr<p::LeaguePlayer>> players,
                                      std::int32_t season = 7) {
  auto league = std::make_shared<p::League>();
  league->set_league_id(id);
  auto current = std::make_shared<p::Season>();
  current->set_season_id(season);
  league->set_current_season(current);
  for (auto& player : players) league->get_players().push_back(std::move(player));
  return league;
}

// Id and dan sit two messages deep, in the short player inside the public player. The service
// finds the own league entry by this id, so the record must be applied before a push is handled.
std::shared_ptr<p::Player> OwnPlayer(std::int32_t dan) {
  auto shortPlayer = std::make_shared<p::ShortPlayer>();
  shortPlayer->set_player_id(kLeagueServiceOwnId);
  shortPlayer->set_dan(dan);
  auto pub = std::make_shared<p::PublicPlayer>();
  pub->set_short_player(shortPlayer);
  auto player = std::make_shared<p::Player>();
  player->set_public_player(pub);
  return player;
}

// Wraps a payload as the handlers receive it. The payload may be null or of an unexpected type;
// tests below use both to check what a handler does then.
RequestResult Push(std::shared_ptr<p::Message> payload) {
  return RequestResult("push", std::move(payload), 0, std::nullopt, 0, {});
}

class LeagueServiceTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    OnlineServices::ResetForTests();
    // The makers have to be in place before the services are first asked for, which happens in the
    // last line of SetUp.
    OnlineServices::Current().makers.leagues = [] { return std::make_shared<LeagueService>(); };
    OnlineServices::Current().makers.seasons = [] { return std::make_shared<SeasonLeaderboardService>(); };
    // The sender accepts a request by returning 1 and does not call the result handler, so nothing
    // in the player state waits on or reacts to an answer.
    OnlineServices::Current().makers.player = [] {
      return std::make_shared<PlayerState>([](std::string_view, const p::Message&, ResultHandler, std::any) { return 1; });
    };
    // The season start notice opens a dialog, which needs both the prefab and a window host.
    DialogWindow::RegisterPrefab();
    UiHosts::Modify([](UiHosts& hosts) { hosts.windows = UiRoot::MakeWindowHost(); });
    // Screen 3 lets season notices show at once; tests that need them held back switch to 5 or 2.
    rules_->screenState = 3;
    RulesHosts::Modify([&](RulesHosts& hosts) { hosts.services = rules_; });
    OnlineHosts::Modify([&](OnlineHosts& hosts) { hosts.client = host_; });
    InstallTestGameServices(game_);
    PlayerState::Apply(OwnPlayer(3));
    auto table = std::make_shared<SeasonTable>();
    table->season = 3;
    GameContent::Service()->SetSeasonTable(table);
    leagues_ = OnlineServices::Current().Leagues();
  }
  void TearDown() override {
    // The queue is emptied while the hosts are still installed, so no notice of this test is left
    // to run against hosts that are gone.
    NoticeQueue::Instance().Clear();
    InstallTestGameServices(nullptr);
    OnlineHosts::Modify([](OnlineHosts& hosts) { hosts.client = nullptr; });
    RulesHosts::Modify([](RulesHosts& hosts) { hosts.services = nullptr; });
    EngineTest::TearDown();
  }
  // Gives the last window in the open list, or null when none is open, which the tests use to
  // check that no dialog was shown.
  static engine::Ref<DialogWindow> OpenBox() {
    const auto open = WindowManager::Instance().OpenWindows();
    return open.empty() ? nullptr : engine::RefCast<DialogWindow>(open.back());
  }

  std::shared_ptr<testing::RecordingRulesServices> rules_ = std::make_shared<testing::RecordingRulesServices>();
  std::shared_ptr<testing::RecordingOnlineHost> host_ = std::make_shared<testing::RecordingOnlineHost>();
  std::shared_ptr<testing::RecordingGameServices> game_ = std::make_shared<testing::RecordingGameServices>();
  std::shared_ptr<LeagueService> leagues_;
};

TEST_F(LeagueServiceTest, ALeagueIdCarriesTheSeasonAndTheDan) {
  // In 1203000045 the leading digit 1 is read as the season and the next two digits, 20, as the
  // dan.
  EXPECT_EQ(LeagueService::SeasonOfLeagueId(1203000045), 1);
  EXPECT_EQ(LeagueService::DanOfLeagueId(1203000045), 20);
}

TEST_F(LeagueServiceTest, TheOwnFirstEntryGivesTheRatingUnlessItIsNegative) {
  struct Case {
    const char* what;
    std::vector<std::shared_ptr<p::LeaguePlayer>> players;
    std::int32_t expected;
  };
  // Rating 0 is a real rating and replaces the 77, while -1 means there is none to take and leaves
  // it. With two own entries the first one, 120, wins over the higher 300.
  const std::vector<Case> cases = {
      {"no own entry", {LeagueServiceEntry(2, 500)}, 77},
      {"rating -1", {LeagueServiceEntry(kLeagueServiceOwnId, -1)}, 77},
      {"rating 0", {LeagueServiceEntry(kLeagueServiceOwnId, 0)}, 0},
      {"the first of two",
       {LeagueServiceEntry(kLeagueServiceOwnId, 120), LeagueServiceEntry(kLeagueServiceOwnId, 300)},
       120},
  };
  for (const auto& c : cases) {
    // Set again for each case, so an unchanged 77 shows that this push wrote nothing, not that an
    // earlier case did.
    PlayerState::SetLeagueRating(77);
    auto league = MakeLeague(5, c.players);
    leagues_->OnLeagueEvent(Push(league));
    // Compares pointers: the service keeps the pushed league object itself, not a copy.
    EXPECT_EQ(leagues_->CurrentLeague(), league) << c.what;
    EXPECT_EQ(PlayerState::LeagueRating(), c.expected) << c.what;
  }
  leagues_->OnLeagueEvent(Push(std::make_shared<p::Int64>()));
  EXPECT_EQ(leagues_->CurrentLeague(), nullptr) << "a push of another type replaces the league with none";
}

TEST_F(LeagueServiceTest, OnlyZeroRatingsHoldsForAnEmptyLeagueButNotForNone) {
  EXPECT_FALSE(LeagueService::HasOnlyZeroRatings(nullptr));
  // An empty league has no rating other than 0, so the answer is true. The last check shows that
  // the test is for exactly 0, since -1 makes it false.
  EXPECT_TRUE(LeagueService::HasOnlyZeroRatings(MakeLeague(1, {}).get()));
  EXPECT_TRUE(LeagueService::HasOnlyZeroRatings(
      MakeLeague(1, {LeagueServiceEntry(1, 0), LeagueServiceEntry(2, 0)}).get()));
  EXPECT_FALSE(LeagueService::HasOnlyZeroRatings(
      MakeLeague(1, {LeagueServiceEntry(1, 0), LeagueServiceEntry(2, -1)}).get()));
}

TEST_F(LeagueServiceTest, ASeasonFinishStoresItsLeagueBeforeItsNoticeMayShow) {
  rules_->screenState = 5;
  // The season number 12 is chosen to differ from the season 1 that the league id carries, so the
  // check of the previous season id below shows that it comes from the message.
  auto finished = MakeLeague(1203000045, {LeagueServiceEntry(kLeagueServiceOwnId, 640)}, 12);
  auto event = std::make_shared<p::SeasonFinishEvent>();
  event->set_finished_league(finished);
  // The handler does its work in two parts. The league, the previous league id and the rating are
  // stored at once, whatever the screen; the previous season id is written by the queued task, so
  // it stays -1 until the notice may run.
  leagues_->OnSeasonFinishEvent(Push(event));
  EXPECT_EQ(leagues_->FinishedLeague(), finished);
  EXPECT_EQ(leagues_->PrevLeague(), finished);
  EXPECT_EQ(PlayerState::GetPrevLeagueId(), 1203000045);
  EXPECT_EQ(PlayerState::LeagueRating(), 640);
  ASSERT_EQ(NoticeQueue::Instance().Waiting().size(), 1u) << "the fight screen keeps it waiting";
  EXPECT_EQ(PlayerState::GetPrevSeasonId(), -1) << "nothing of the task has run";

  // The state is changed before the call because the queue must find the new screen when it looks
  // again at its waiting notices.
  rules_->screenState = 3;
  leagues_->OnScreenChanged(3);
  EXPECT_EQ(PlayerState::GetPrevSeasonId(), 12);
  EXPECT_TRUE(NoticeQueue::Instance().Waiting().empty());
  EXPECT_FALSE(NoticeQueue::Instance().IsBusy()) << "the tutorial is not done: recorded, nothing shown";
  EXPECT_FALSE(OpenBox());
}

TEST_F(LeagueServiceTest, ASeasonStartWaitsOutTheFightAndTheFirstHubTab) {
  struct Case {
    std::vector<std::int32_t> deltas;
    int trigger;
    const char* body;
  };
  // The deltas are summed up: none at all and 5 with -5 both come to 0 and give the plain text
  // with trigger 41, while 2 with -1 leaves 1 and gives the gain text with trigger 40.
  const std::vector<Case> cases = {
      {{}, 41, "season_start_plain_3_body"},
      {{5, -5}, 41, "season_start_plain_3_body"},
      {{2, -1}, 40, "season_start_gain_3_body"},
  };
  for (const auto& c : cases) {
    // Cleared per case, as the first fired trigger is compared below and an old one would hide the
    // new.
    game_->fired.clear();
    auto event = std::make_shared<p::SeasonStartEvent>();
    for (std::int32_t delta : c.deltas) {
      auto item = std::make_shared<p::CountableItem>();
      item->set_value(delta);
      event->get_currencies_delta().push_back(item);
    }
    // The same event is pushed once on each blocked screen, so two notices are waiting when screen
    // 3 is reached. Calling OnScreenChanged with the blocked screen checks that a change of screen
    // alone does not release them.
    for (int screen : {5, 2}) {
      rules_->screenState = screen;
      leagues_->OnSeasonStartEvent(Push(event));
      leagues_->OnScreenChanged(screen);
      EXPECT_TRUE(game_->fired.empty()) << screen;
      EXPECT_FALSE(OpenBox()) << screen;
    }
    rules_->screenState = 3;
    leagues_->OnScreenChanged(3);
    ASSERT_FALSE(game_->fired.empty());
    EXPECT_EQ(game_->fired.front(), c.trigger);
    auto box = OpenBox();
    ASSERT_TRUE(box);
    EXPECT_EQ(box->bodyText, c.body);
    EXPECT_TRUE(NoticeQueue::Instance().IsBusy()) << "one start shows at a time";
    // Two notices were queued (one per waiting screen): each closes its own box.
    box->CloseWithResult(1);
    // Closing the first dialog lets the second notice open its own, and it must be closed as well
    // or the queue would still be busy for the next case.
    if (auto second = OpenBox()) second->CloseWithResult(1);
    EXPECT_FALSE(NoticeQueue::Instance().IsBusy());
  }
}

TEST_F(LeagueServiceTest, TheNewSeasonBadgeIsSetOnlyWhenTheHubHasItsPanel) {
  for (bool panel : {false, true}) {
    host_->hubLeaguePanel = panel;
    // Reset for both passes, so the flag read below was set by this pass's task.
    OnlineServices::Current().Seasons()->SetNewSeasonFlag(false);
    // The task goes straight into the queue. The screen is 3, so it runs within Enqueue and the
    // flag can be read on the next line. The dialog is closed afterwards to free the queue for the
    // second pass.
    NoticeQueue::Instance().Enqueue(std::make_shared<SeasonStartTask>(std::make_shared<p::SeasonStartEvent>()));
    EXPECT_EQ(OnlineServices::Current().Seasons()->NewSeasonFlag(), panel);
    if (auto box = OpenBox()) box->CloseWithResult(1);
  }
}

TEST_F(LeagueServiceTest, ASeasonPushWithoutItsPayloadIsIgnored) {
  // Covers both ways a payload can be missing: one of the wrong type for the start, and null for
  // the finish. Neither may queue a notice or touch the previous league.
  leagues_->OnSeasonStartEvent(Push(std::make_shared<p::League>()));
  leagues_->OnSeasonFinishEvent(Push(nullptr));
  EXPECT_TRUE(NoticeQueue::Instance().Pending().empty());
  EXPECT_TRUE(NoticeQueue::Instance().Waiting().empty());
  EXPECT_EQ(leagues_->PrevLeague(), nullptr);
}

}  // namespace
}  // namespace riposte
