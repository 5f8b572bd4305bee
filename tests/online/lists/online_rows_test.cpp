// The online list rows: the clan leaderboard's batches, the feed line of a pushed chat event, a
// raid participant, a clan member entry, the clan raid reminder's test, the tier sprites of a
// player's previous-season reward and the hub's league button.
#include "online/lists/online_rows.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "core/services/game_content.h"
#include "online/online_services.h"
#include "data/content_service.h"
#include "data/content_tables.h"
#include "foundation/event_hub.h"
#include "foundation/job_runner.h"
#include "online/clans/clan_raid_client.h"
#include "online/lists/clan_leaderboard_list.h"
#include "online/online_records.h"
#include "online/online_session.h"
#include "platform/engine/debug.h"
#include "protocol/clan_messages.h"
#include "protocol/player_messages.h"
#include "rules/ui_tuning.h"
#include "tests/support/engine_fixture.h"
#include "ui/ui_hosts.h"
#include "ui/windows/dialog_window.h"
#include "ui/windows/ui_root.h"
#include "ui/windows/window_manager.h"

namespace riposte {
namespace {

// ---- The clan leaderboard's batches.

class RecordingView : public ClanLeaderboardList::View {
 public:
  bool IsClosing() const override { return closing; }
  void PrepareRows(std::int32_t count) override { prepared.push_back(count); }
  // Each row moves the shared clock on by its cost while it is being made, so the list learns what
  // a row cost only afterwards. closing is set inside the row numbered closeAfter, which that run
  // therefore still creates; the default of -1 turns this off.
  void SpawnRow(std::int32_t index, const ClanLeaderboardList::Entry&) override {
    spawned.push_back(index);
    fakeNowMs += rowMs;
    if (closeAfter >= 0 && static_cast<int>(spawned.size()) == closeAfter) closing = true;
  }
  // Keeps each call instead of the last offset, so an empty vector proves that the scroll was left
  // alone.
  void RestoreScroll(float offset) override { restored.push_back(offset); }
  // The time a row takes on the test's clock.
  static inline double fakeNowMs = 0.0;
  double rowMs = 0.0;
  bool closing = false;
  int closeAfter = -1;
  std::vector<std::int32_t> prepared;
  std::vector<std::int32_t> spawned;
  std::vector<float> restored;
};

// Places count from 1 while the indexes given to SpawnRow count from 0: Entries(3) has places 1, 2
// and 3 at indexes 0, 1 and 2.
std::vector<ClanLeaderboardList::Entry> Entries(int count) {
  std::vector<ClanLeaderboardList::Entry> entries(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) entries[static_cast<std::size_t>(i)].place = i + 1;
  return entries;
}

// For a run that ends, rowsPerStep has one more element than waits, because the finishing step
// yields nothing. An empty waits thus means the run never paused.
struct RunResult {
  std::vector<int> rowsPerStep;
  std::vector<float> waits;
};

// Drives one run by hand: the rows each step created and the waits it yielded.
RunResult Drive(ClanLeaderboardList& list, RecordingView& view) {
  RunResult result;
  engine::Routine run = list.SpawnRows();
  // The bound turns a run that would not end into failed expectations instead of a hanging test.
  for (int guard = 0; guard < 10000; ++guard) {
    const std::size_t before = view.spawned.size();
    const bool more = run.MoveNext();
    // Counted before the loop may break, so the finishing step is recorded even when it made no
    // rows, as in {1024, 0}.
    result.rowsPerStep.push_back(static_cast<int>(view.spawned.size() - before));
    if (!more) break;
    // Another kind of yield is stored as -1, which cannot pass for a wait of 1/60 second.
    result.waits.push_back(run.Current().kind() == engine::Yield::Kind::SecondsRealtime ? run.Current().seconds() : -1.0f);
  }
  return result;
}

class ClanLeaderboardListTest : public ::testing::Test {
 protected:
  // The batches by count, whatever this machine's speed: the time budget has its own test.
  void SetUp() override {
    // The clock is static and would otherwise carry its time over from the previous test.
    RecordingView::fakeNowMs = 0.0;
    UiTuning::SetFillBudgetMs(0.0);
  }
  // Batch size and time budget are process-wide settings, so a value left here would reach the
  // tests that run later.
  void TearDown() override { UiTuning::ResetForTests(); }
  // The list's time is the test's own: a row costs what its view says.
  static void UseTestClock(ClanLeaderboardList& list) {
    // The lambda captures nothing and reads the static clock, so it cannot outlive what it refers
    // to.
    list.SetClock([] { return RecordingView::fakeNowMs; });
  }
};

// A step fills rows until its batch is made or its time budget is spent, whichever comes first:
// heavy rows come a few a frame, light ones a whole batch; no budget leaves the batch alone.
TEST_F(ClanLeaderboardListTest, AStepEndsItsBatchWhenItsTimeBudgetIsSpent) {
  struct Case {
    const char* name;
    double rowMs;
    double budgetMs;
    int rowsPerFrame;
    std::vector<int> rowsPerStep;
  };
  // With 1 ms rows, four rows use up 4 ms and end the step; the last two cost 2 ms, so the run
  // finishes there without another wait. A 10 ms row overspends at once but is still made, so a
  // run always gets on; the tenth row overspends too, hence a wait and an eleventh step with 0
  // rows. Three light rows cost 0.003 ms, so there the batch size decides.
  const Case cases[] = {
      {"1 ms rows, 4 ms a frame", 1.0, 4.0, 1024, {4, 4, 2}},
      {"rows past the budget come one a frame", 10.0, 4.0, 1024, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0}},
      {"light rows fill the batch", 0.001, 4.0, 3, {3, 3, 3, 1}},
      {"no budget", 1.0, 0.0, 1024, {10}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    UiTuning::SetRowsPerFrame(c.rowsPerFrame);
    UiTuning::SetFillBudgetMs(c.budgetMs);
    auto view = std::make_shared<RecordingView>();
    view->rowMs = c.rowMs;
    // The clock is not set back between cases. The expected steps hold only if the budget is
    // measured from the start of each step and not from zero.
    ClanLeaderboardList list(view);
    UseTestClock(list);
    list.entries = Entries(10);
    const RunResult run = Drive(list, *view);
    EXPECT_EQ(run.rowsPerStep, c.rowsPerStep);
    // An assertion and not an expectation, because the loop below indexes ten elements.
    ASSERT_EQ(view->spawned.size(), 10u);
    for (int i = 0; i < 10; ++i) EXPECT_EQ(view->spawned[static_cast<std::size_t>(i)], i) << "in order, each once";
  }
}

TEST_F(ClanLeaderboardListTest, RowsComeInBatchesAndOnlyARunThatNeverWaitedRestoresTheScroll) {
  struct Case {
    const char* name;
    int entries;
    int rowsPerFrame;
    std::vector<int> rowsPerStep;
    bool restored;
  };
  // The wait comes as soon as a batch is full, without looking whether rows are left. So 1023 rows
  // stay below the batch and end in one step, while 1024 fill it, wait and need a second step that
  // makes nothing. 2500 rows split into 1024 + 1024 + 452, and the last part ends without a wait.
  // Batch sizes of 0 and -5 both act as 1, so the run still moves forward.
  const Case cases[] = {
      {"1023 rows in one step", 1023, 1024, {1023}, true},
      {"1024 rows wait once after the last", 1024, 1024, {1024, 0}, false},
      {"2500 rows in three batches", 2500, 1024, {1024, 1024, 452}, false},
      {"an empty board ends at once", 0, 1024, {0}, true},
      {"one per frame waits after every row", 3, 1, {1, 1, 1, 0}, false},
      {"one row at one per frame still waits", 1, 1, {1, 0}, false},
      {"a batch of 0 is one row a frame", 2, 0, {1, 1, 0}, false},
      {"a negative batch too", 2, -5, {1, 1, 0}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    UiTuning::SetRowsPerFrame(c.rowsPerFrame);
    auto view = std::make_shared<RecordingView>();
    ClanLeaderboardList list(view);
    list.entries = Entries(c.entries);
    list.scrollOffset = 0.25f;
    const RunResult run = Drive(list, *view);
    EXPECT_EQ(run.rowsPerStep, c.rowsPerStep);
    // The view is told the full count once, not once per batch, and an empty board still announces
    // its 0.
    EXPECT_EQ(view->prepared, std::vector<std::int32_t>{c.entries});
    ASSERT_EQ(static_cast<int>(view->spawned.size()), c.entries);
    for (int i = 0; i < c.entries; ++i) ASSERT_EQ(view->spawned[static_cast<std::size_t>(i)], i) << "in order, each once";
    // Waits run on real time, one sixtieth of a second each, whichever batch size is set.
    for (float wait : run.waits) EXPECT_FLOAT_EQ(wait, 1.0f / 60.0f);
    // The offset goes back only when every row came in the first step without a wait; after a wait
    // the view's scroll is left as it is.
    EXPECT_EQ(view->restored, c.restored ? std::vector<float>{0.25f} : std::vector<float>{});
  }
}

// Seven rows: the first step makes 2 and the wait after it has already read the batch of 2. The
// change to 4 therefore leaves the second step at 2, for a total of 4, and is read at the next
// wait. The third step has room for 4, finds 3 rows and ends.
TEST_F(ClanLeaderboardListTest, ABatchSizeChangedDuringTheRunTakesEffectAtTheNextBatch) {
  UiTuning::SetRowsPerFrame(2);
  auto view = std::make_shared<RecordingView>();
  ClanLeaderboardList list(view);
  list.entries = Entries(7);
  engine::Routine run = list.SpawnRows();
  ASSERT_TRUE(run.MoveNext());
  EXPECT_EQ(view->spawned.size(), 2u);
  UiTuning::SetRowsPerFrame(4);
  ASSERT_TRUE(run.MoveNext());
  EXPECT_EQ(view->spawned.size(), 4u) << "the batch was read when the wait began";
  EXPECT_FALSE(run.MoveNext()) << "the new batch takes the last three";
  EXPECT_EQ(view->spawned.size(), 7u);
}

TEST_F(ClanLeaderboardListTest, AClosingViewEndsTheRunAtTheNextRowWithoutTouchingTheScroll) {
  struct Case {
    const char* name;
    int closeAfter;
    int rowsPerFrame;
    std::size_t created;
  };
  // The flag is looked at before each row and once more before the scroll is restored. Closing in
  // row 5 stops the run ahead of row 6. Closing in row 10 of 10 leaves all rows made but still no
  // restore. With batches of 4, closing in row 4 comes just before the wait, and the step after it
  // makes nothing.
  const Case cases[] = {
      {"closed within a batch", 5, 1024, 5},
      {"closed by the last row", 10, 1024, 10},
      {"closed while waiting", 4, 4, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    UiTuning::SetRowsPerFrame(c.rowsPerFrame);
    auto view = std::make_shared<RecordingView>();
    view->closeAfter = c.closeAfter;
    ClanLeaderboardList list(view);
    list.entries = Entries(10);
    Drive(list, *view);
    EXPECT_EQ(view->spawned.size(), c.created);
    EXPECT_TRUE(view->restored.empty());
  }
  // Closed before the first row: nothing is made.
  auto view = std::make_shared<RecordingView>();
  view->closing = true;
  ClanLeaderboardList list(view);
  list.entries = Entries(3);
  // The run ends in its first step, so a view that is already closing costs no wait either.
  EXPECT_EQ(Drive(list, *view).rowsPerStep, std::vector<int>{0});
  EXPECT_TRUE(view->spawned.empty());
  EXPECT_TRUE(view->restored.empty());
}

TEST_F(ClanLeaderboardListTest, ADisposedRunStopsAtItsNextStep) {
  UiTuning::SetRowsPerFrame(2);
  auto view = std::make_shared<RecordingView>();
  ClanLeaderboardList list(view);
  list.entries = Entries(6);
  engine::Routine run = list.SpawnRows();
  ASSERT_TRUE(run.MoveNext());
  // Four rows are still to come here, so the count of 2 below shows that the disposed run did no
  // more work.
  run.Dispose();
  EXPECT_FALSE(run.MoveNext());
  EXPECT_EQ(view->spawned.size(), 2u);
}

// A runner that keeps the routines without stepping them, so the test decides when a run moves. A
// stored handle stands for the same run as the list's own: stepping it ends that run, and handles
// of one run compare equal.
class RecordingRunner : public IJobRunner {
 public:
  engine::Routine Add(engine::Routine routine, bool) override {
    added.push_back(routine);
    return routine;
  }
  void Remove(const engine::Routine& handle) override { removed.push_back(handle); }
  bool IsPaused() const override { return false; }
  std::vector<engine::Routine> added;
  std::vector<engine::Routine> removed;
};

TEST_F(ClanLeaderboardListTest, AStartStopsTheRunningRunAndTheEndForgetsIt) {
  RecordingRunner runner;
  auto view = std::make_shared<RecordingView>();
  ClanLeaderboardList list(view);
  // No batch size is set here, so the default applies. It has to be larger than three, or the run
  // would wait after its rows and not end in its first step.
  list.entries = Entries(3);
  list.StartSpawning(runner);
  ASSERT_EQ(runner.added.size(), 1u);
  EXPECT_TRUE(list.IsSpawning());
  // The second start takes the first run off the runner, so two runs do not fill the same view
  // together.
  list.StartSpawning(runner);
  ASSERT_EQ(runner.added.size(), 2u);
  ASSERT_EQ(runner.removed.size(), 1u);
  EXPECT_EQ(runner.removed[0], runner.added[0]);
  // The run ends in its first step and takes itself off the runner.
  EXPECT_FALSE(runner.added[1].MoveNext());
  EXPECT_FALSE(list.IsSpawning());
  ASSERT_EQ(runner.removed.size(), 2u);
  EXPECT_EQ(runner.removed[1], runner.added[1]);
  // The finished run has already cleared the list's handle, so stopping now must not remove it a
  // second time.
  list.StopSpawning();
  EXPECT_EQ(runner.removed.size(), 2u) << "nothing left to stop";
}

// ---- Records made from the server's records.

class OnlineRowsTest : public engine::testing::EngineTest {
 protected:
  // LogIn leaves a player in shared state. The reset drops it, so that the next test starts
  // without a local player.
  void TearDown() override {
    OnlineServices::ResetForTests();
    EngineTest::TearDown();
  }
  // Fills only the id, nested as the server sends it: the short record inside the public one
  // inside the player.
  static void LogIn(std::int64_t id) {
    auto shortPlayer = std::make_shared<protocol::ShortPlayer>();
    shortPlayer->set_player_id(id);
    auto publicPlayer = std::make_shared<protocol::PublicPlayer>();
    publicPlayer->set_short_player(shortPlayer);
    protocol::Player player;
    player.set_public_player(publicPlayer);
    PlayerState::Apply(player);
  }
  static std::shared_ptr<protocol::ShortPlayer> Short(std::int64_t id, protocol::PlayerStatus status) {
    auto record = std::make_shared<protocol::ShortPlayer>();
    record->set_player_id(id);
    record->set_status(status);
    return record;
  }
};

TEST_F(OnlineRowsTest, AChatEventWithoutASenderIsASystemLineAndOneWithASenderAPlayersLine) {
  protocol::ChatEvent event;
  event.set_sender_id(0);
  // The name is set although the id is 0, to show that the id alone chooses the kind of line and
  // that a system line ignores the name.
  event.set_sender_display_name("Mira");
  event.set_type(protocol::ChatMessageType::CLAN);
  event.set_message("The raid begins");
  auto stamp = std::make_shared<protocol::Timestamp>();
  // The value needs more than 32 bits, so a time cut short on the way would show up below.
  stamp->set_value(1700000000123);
  event.set_timestamp(stamp);

  const std::shared_ptr<ChatEntry> system = MakeFeedEntry(event);
  ASSERT_NE(dynamic_cast<const SystemFeedEntry*>(system.get()), nullptr);
  EXPECT_EQ(system->Kind(), ChatEntry::kSystemKind);
  EXPECT_EQ(system->Type(), protocol::ChatMessageType::CLAN);
  EXPECT_EQ(system->message, "The raid begins");
  EXPECT_EQ(system->time, 1700000000123);
  EXPECT_TRUE(system->CountsUnread());
  EXPECT_EQ(system->sender, SystemMessage::kSender) << "never the sender the event names";

  // Nothing but the id changes, and the same event now becomes a player's line under the name it
  // carried before.
  event.set_sender_id(42);
  const std::shared_ptr<ChatEntry> line = MakeFeedEntry(event);
  ASSERT_NE(dynamic_cast<const PlayerMessage*>(line.get()), nullptr);
  EXPECT_EQ(line->Kind(), ChatEntry::kPlayerKind);
  EXPECT_EQ(line->sender, "Mira");

  const SystemMessage bare;
  EXPECT_EQ(bare.Type(), protocol::ChatMessageType::RAID_BATTLE);
  EXPECT_EQ(bare.time, -1);
  EXPECT_TRUE(bare.message.empty());
  EXPECT_TRUE(bare.CountsUnread());
  const RaidNotice raid(7, "Boss down", 99);
  EXPECT_EQ(raid.Kind(), ChatEntry::kRaidKind);
  EXPECT_EQ(raid.raidId, 7);
}

TEST_F(OnlineRowsTest, AParticipantKnowsTheLocalPlayerByIdAndUpdatesFromANewerRecord) {
  // The id is beyond 32 bits on purpose. Less 4294967296 it is 705032704, which has the same low
  // 32 bits, so a comparison of narrowed ids would take the other player for the local one.
  LogIn(5000000000LL);
  RaidParticipant own(Short(5000000000LL, protocol::PlayerStatus::IN_RAID_BATTLE));
  EXPECT_TRUE(own.GetIsMe());
  EXPECT_EQ(own.place, -1);
  EXPECT_EQ(own.raidStatus, protocol::RaidPlayerStatus::IN_RAID);
  EXPECT_EQ(own.playerStatus, protocol::PlayerStatus::IN_RAID_BATTLE);
  EXPECT_FLOAT_EQ(own.damage, 0.0f);
  EXPECT_FALSE(own.reward.has_value());

  // Equal in the low 32 bits only: another player.
  own.Update(Short(5000000000LL - 4294967296LL, protocol::PlayerStatus::ONLINE));
  EXPECT_FALSE(own.GetIsMe());
  EXPECT_EQ(own.playerStatus, protocol::PlayerStatus::ONLINE);
  EXPECT_EQ(own.GetPlayer()->get_player_id(), 5000000000LL - 4294967296LL);

  OnlineServices::ResetForTests();
  RaidParticipant offline(Short(0, protocol::PlayerStatus::OFFLINE));
  EXPECT_TRUE(offline.GetIsMe()) << "without a player the id is 0";
  // The local id is still 0 here, so a missing record must be told apart from a record with id 0;
  // otherwise this would count as the local player.
  RaidParticipant none(nullptr);
  EXPECT_FALSE(none.GetIsMe());
}

TEST_F(OnlineRowsTest, AMemberEntryTakesNameRatingIdAndRoleAndLeavesTheRestToTheWindow) {
  protocol::ClanMember member;
  member.set_player_id(77);
  member.set_display_name("Ana");
  member.set_role(protocol::ClanRole::ADEPT);
  member.set_rating(1500);
  const auto entry = ClanMemberEntry::FromMember(member);
  EXPECT_EQ(entry->Kind(), 0);
  EXPECT_EQ(entry->role, protocol::ClanRole::ADEPT);
  EXPECT_EQ(entry->rating, 1500);
  EXPECT_EQ(entry->displayName, "Ana");
  EXPECT_EQ(entry->playerId, 77);
  // From here on the values are the entry's own starting values, since the member record above
  // supplies none of them.
  EXPECT_EQ(entry->status, protocol::PlayerStatus::OFFLINE);
  EXPECT_EQ(entry->dan, 0);
  EXPECT_EQ(entry->place, 0);
  EXPECT_FALSE(entry->canPromote || entry->canDemote || entry->canKick || entry->isMe);
  EXPECT_EQ(ClanManager::RatingKey(member), 1500);
}

TEST_F(OnlineRowsTest, TheRaidReminderShowsOnlyOnTheListScreenWithNoWindowWhileARaidIsThere) {
  DialogWindow::RegisterPrefab();
  UiHosts::Modify([](UiHosts& hosts) { hosts.windows = UiRoot::MakeWindowHost(); });
  EventHub::Instance();
  bool available = true;
  int screen = 4;
  // Both functions read the locals by reference each time CanShow asks, so one notice serves all
  // cases. The locals are declared first and so outlive it.
  RaidRoomNotice notice({[&screen] { return screen; }, [&available] { return available; }});
  EXPECT_EQ(notice.Group(), 2);
  struct Case {
    const char* name;
    int screen;
    bool window;
    bool raid;
    bool expected;
  };
  // The first case meets every condition and each later one breaks exactly one, so a false result
  // points to the condition that failed.
  const Case cases[] = {
      {"list screen, nothing open, a raid", 4, false, true, true},
      {"a window is open", 4, true, true, false},
      {"another screen", 3, false, true, false},
      {"no raid", 4, false, false, false},
  };
  for (const Case& c : cases) {
    screen = c.screen;
    available = c.raid;
    WindowRef window = c.window ? WindowManager::Open(13, DialogArgs()) : WindowRef();
    if (c.window) {
      ASSERT_TRUE(window) << c.name;
    }
    EXPECT_EQ(notice.CanShow(), c.expected) << c.name;
    // Close the window and let a frame pass before the next case. The cases that follow also
    // expect false, and a window left open would give that answer for the wrong reason.
    if (window) engine::RefCast<WindowBase>(window)->CloseWithResult(1);
    Frame();
  }
  // The screen is the right one and no window is open, so only the empty raid function can refuse.
  // It has to be checked before it is called, as calling an empty std::function throws.
  RaidRoomNotice unavailable({[] { return 4; }, nullptr});
  EXPECT_FALSE(unavailable.CanShow()) << "the raid client has no raid yet";
}

TEST_F(OnlineRowsTest, TheLeagueButtonWithoutALeagueOnlyLogs) {
  engine::LogCapture log;
  EXPECT_FALSE(HubLeagueButton::OnClick());
  EXPECT_TRUE(log.Contains(HubLeagueButton::kNoLeague));
}

// On the game's job runner a long board takes a frame per batch and the run then forgets itself.
TEST_F(OnlineRowsTest, OnTheJobRunnerEachBatchTakesItsOwnFrame) {
  auto view = std::make_shared<RecordingView>();
  ClanLeaderboardList list(view);
  // The fill's time budget is not under test: a clock that stands still keeps a loaded machine
  // from ending a batch early.
  list.SetClock([] { return 0.0; });
  list.entries = Entries(2500);
  list.StartSpawning(*JobRunner::Instance());
  std::vector<std::size_t> seen;
  // The frame limit keeps a stuck run from hanging the test; IsSpawning is then still true and the
  // expectation below fails.
  for (int frame = 0; frame < 60 && list.IsSpawning(); ++frame) {
    Frame();
    // Only changes of the total are noted. The wait is in real time, so several frames may pass
    // before the next batch, and the number of frames is not fixed.
    if (seen.empty() || seen.back() != view->spawned.size()) seen.push_back(view->spawned.size());
  }
  EXPECT_FALSE(list.IsSpawning());
  EXPECT_EQ(seen, (std::vector<std::size_t>{1024, 2048, 2500}));
  EXPECT_TRUE(view->restored.empty());
}

// ---- The tier sprites of the previous-season reward.

class TierSpritesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_string(R"(<leagues number="4">
        <title text="Spring"/>
        <tiers>
          <tier key="1" title="btn_gold" icon="extra_gold" badge="badge_gold" badge2="badge_gold_small"/>
          <tier key="3" title="btn_silver" icon="extra_silver" badge="badge_silver" badge2="badge_silver_small"/>
        </tiers>
        <league dan="1" value="0"/>
      </leagues>)"));
    auto table = ContentTableParsers::ParseSeasonTable(doc);
    ASSERT_NE(table, nullptr);
    // The table goes into the shared content service, where the tier lookup finds it. TearDown
    // takes it out again so that other tests do not see these tiers.
    GameContent::Service()->SetSeasonTable(table);
    auto rows = std::make_shared<protocol::SeasonLeaderboardRows>();
    // Ratings of 100, 90, 90, 80 and 0 give places 1, 2, 2, 4 and 5: equal ratings share a place
    // and the next place is skipped.
    for (const auto& [id, rating] : std::vector<std::pair<std::int64_t, std::int32_t>>{
             {10, 100}, {11, 90}, {12, 90}, {13, 80}, {14, 0}}) {
      auto row = std::make_shared<protocol::SeasonLeaderboardRow>();
      row->set_id(id);
      row->set_rating(rating);
      rows->get_items().push_back(row);
    }
    seasons.PutPrevPlayers(rows);
  }
  void TearDown() override { GameContent::Service()->SetSeasonTable(nullptr); }
  static protocol::PublicPlayer Public(std::int64_t id) {
    protocol::PublicPlayer player;
    auto shortPlayer = std::make_shared<protocol::ShortPlayer>();
    shortPlayer->set_player_id(id);
    player.set_short_player(shortPlayer);
    return player;
  }
  SeasonLeaderboardService seasons;
};

TEST_F(TierSpritesTest, APlayersSpritesComeFromTheRewardOfThePreviousSeasonPlace) {
  struct Case {
    std::int64_t id;
    int place;
    const char* button;  // empty: no tier
    const char* badge;
  };
  // A tier's key is the last place it covers. Place 1 falls to key 1, gold; place 2 has no key of
  // its own and falls to key 3, silver; place 4 is past the last key and gets the default badge
  // and no button. A player who is not in the rows has place 0.
  const Case cases[] = {
      {10, 1, "btn_gold", "badge_gold"},
      {11, 2, "btn_silver", "badge_silver"},
      {12, 2, "btn_silver", "badge_silver"},  // equal ratings share a place
      {13, 4, "", SeasonService::kDefaultBadge},  // beyond the last tier
      {14, 5, "", SeasonService::kDefaultBadge},  // a rating of 0 has no tier
      {99, 0, "", SeasonService::kDefaultBadge},  // not in the leaderboard
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    EXPECT_EQ(seasons.GetPrevPlace(c.id), c.place);
    EXPECT_EQ(seasons.GetTierButtonSprite(c.id), c.button);
    EXPECT_EQ(seasons.GetTierBadgeOf(Public(c.id)), c.badge);
    const std::vector<std::string> buttons = seasons.GetTierButtonSpritesOf(Public(c.id));
    if (*c.button == '\0') {
      // Without a tier the list is empty; it does not hold an empty name and a bare suffix.
      EXPECT_TRUE(buttons.empty());
      EXPECT_EQ(seasons.GetTierBadgePair(c.id),
                (std::array<std::string, 2>{SeasonService::kDefaultBadge, SeasonService::kDefaultSecondBadge}));
      EXPECT_EQ(seasons.GetTierExtraSprite(c.id), "");
    } else {
      // The pressed sprite is not in the table: its name is the button's name with the suffix
      // added.
      EXPECT_EQ(buttons, (std::vector<std::string>{c.button, std::string(c.button) + SeasonService::kPressedSuffix}));
      EXPECT_EQ(seasons.GetTierBadgePairOf(Public(c.id))[1], std::string(c.badge) + "_small");
    }
  }
  EXPECT_EQ(seasons.GetTierExtraSprite(10), "extra_gold");
  // Place 0 stands for a player without a place, so it must not fall into the first tier even
  // though it lies below key 1.
  EXPECT_EQ(SeasonService::FindRewardForPlace(0), nullptr);
  // The season table is still loaded, so the empty result comes from the missing leaderboard rows
  // alone.
  SeasonLeaderboardService empty;
  EXPECT_EQ(empty.GetTierButtonSprite(10), "") << "no previous rows loaded";
}

}  // namespace
}  // namespace riposte
