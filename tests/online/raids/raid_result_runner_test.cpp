// The raid result runners: the requests they build from the round, the way every answer and
// connection state leads to the fight screen being left, the order of the pages they show, and
// the developer console's quiet path.
#include "online/raids/raid_result_runner.h"

#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "online/online_services.h"
#include "device/build_config.h"
#include "fight/fighter/cheat_switches.h"
#include "fight/result/fight_reward_summary.h"
#include "fight_view/fight_view_hosts.h"
#include "fight_view/hud_names.h"
#include "online/common_ui/server_error_dialog.h"
#include "online/online_hosts.h"
#include "online/online_session.h"
#include "online/raids/raid_battle_info_util.h"
#include "online/raids/raid_client.h"
#include "online/raids/server_time_scheduler.h"
#include "platform/engine/prefabs.h"
#include "protocol/command_table.h"
#include "rules/raid_round_report.h"
#include "support/quiet_raid_sources.h"
#include "support/recorded_window_host.h"
#include "tests/support/fight_end_host_fake.h"
#include "tests/support/localized_fixture.h"
#include "ui/ui_hosts.h"
#include "ui/ui_manager.h"
#include "ui/windows/dialog_window.h"
#include "ui/windows/window_manager.h"

namespace riposte {
namespace {

namespace p = protocol;
using protocol::Command;

// The local player's id. The battle sources return it, and the answers use it for the entry that a
// runner must recognise as its own.
constexpr std::int64_t kRaidResultRunnerOwnId = 7;

// Stands in for the connection: it counts what a runner asks of it and keeps the callbacks of sent
// requests. Nothing is answered by itself, so a test decides when an answer arrives, with which
// code, and whether the connection is still up at that moment.
class FakeSession : public RaidResultSession {
 public:
  bool connecting = false;
  bool connected = true;
  // Makes Send return -1 and record nothing, as when a request never leaves the device.
  bool refuseSend = false;
  int reconnects = 0;
  int stops = 0;
  std::vector<std::string> commands;
  // Not owned by the fake. The tests only compare these addresses to see whether a retry sends the
  // same object, and never read through them.
  std::vector<const p::Message*> messages;
  std::vector<ResultHandler> handlers;

  bool IsConnecting() const override { return connecting; }
  bool IsConnected() const override { return connected; }
  void Reconnect() override { ++reconnects; }
  void Stop() override { ++stops; }
  std::int32_t Send(std::string_view command, const p::Message& message, ResultHandler callback) override {
    if (refuseSend) return -1;
    commands.emplace_back(command);
    messages.push_back(&message);
    handlers.push_back(std::move(callback));
    // The id is the count after adding, so the first request gets 1 and no accepted request can be
    // mistaken for the refused -1.
    return static_cast<std::int32_t>(handlers.size());
  }
  // Answers the latest request. The handler stays in the list, so it can still be called after its
  // runner has been destroyed. Code 0 is success.
  void Answer(std::string_view command, std::shared_ptr<p::Message> body, int code = 0) {
    // Calling back() on an empty list is undefined, so a test that answers before anything was
    // sent stops here with a failure.
    ASSERT_FALSE(handlers.empty());
    handlers.back()(RequestResult(std::string(command), std::move(body), code, std::nullopt, 1, {}));
  }
};

// Without a reward argument the entry carries none, which is the case of a player the server gives
// nothing to.
std::shared_ptr<p::RaidBattlePlayer> RaidResultRunnerEntry(
    std::int64_t id, std::int32_t damage, std::shared_ptr<p::BattleReward> reward = nullptr) {
  auto entry = std::make_shared<p::RaidBattlePlayer>();
  entry->set_player_id(id);
  entry->set_damage_done(damage);
  entry->set_reward(std::move(reward));
  return entry;
}

// Builds the battle the server sends back in an answer. It started at 0 and lasts an hour, so it
// is still running at the fixture's time of 1000.
std::shared_ptr<p::RaidBattleInfo> Battle(std::vector<std::shared_ptr<p::RaidBattlePlayer>> players) {
  auto info = std::make_shared<p::RaidBattleInfo>();
  // Larger than 32 bits can hold, so an id cut short anywhere on its way would come out different.
  info->set_battle_id(5000000001);
  auto boss = std::make_shared<p::RaidBoss>();
  boss->set_boss_id(11);
  // No health left. A test looks for this 0 in RaidClient to see that the answer's battle was
  // taken over.
  boss->set_cur_hp(0);
  boss->set_max_hp(1000);
  info->set_boss(boss);
  auto start = std::make_shared<p::Timestamp>();
  start->set_value(0);
  info->set_start_time(start);
  info->set_max_duration_ms(3600000);
  info->get_players() = std::move(players);
  return info;
}

// The gems are always there and the gold only with items set. The difference matters to the pages:
// gems alone open no loot page.
std::shared_ptr<p::BattleReward> Reward(const std::string& container, bool items) {
  auto loot = std::make_shared<p::Loot>();
  loot->set_loot_container_name(container);
  loot->set_gems(30);
  if (items) {
    auto gold = std::make_shared<p::CountableItem>();
    gold->set_name("gold");
    gold->set_value(500);
    loot->get_currencies().push_back(gold);
  }
  auto reward = std::make_shared<p::BattleReward>();
  reward->set_loot(loot);
  reward->set_base_rating(60);
  reward->set_pos_rating(2);
  reward->set_damage_rating(40);
  return reward;
}

// Runs the real runners against a fake session, recorded windows and a recorded fight end. Begin
// starts a runner, ReachState steps it, the session answers by hand, CloseTop plays the player's
// press, and Left tells whether the fight screen was left.
class RaidResultRunnerTest : public testing::LocalizedEngineTest {
 protected:
  void SetUp() override {
    LocalizedEngineTest::SetUp();
    p::CommandTypeRegistry::RegisterAll();
    OnlineServices::ResetForTests();
    ServerErrorDialog::ResetForTests();
    RaidRoundReport::Current().Reset();
    windows_ = std::make_shared<testing::RecordedWindowHost>();
    // Windows are recorded instead of drawn, which lets the tests read a dialog's arguments and
    // call its callback.
    UiHosts::Modify([&](UiHosts& hosts) { hosts.windows = windows_; });
    fightEnd_ = std::make_shared<testing::RecordingFightEndHost>();
    // The fake writes down each call, so leaving the fight shows up as a "leave" entry.
    FightViewHosts::Modify([&](FightViewHosts& hosts) { hosts.fightEnd = fightEnd_; });
    OnlineServices::Current().raidBattleSources = {
        [this] { return now_; }, [] { return std::int64_t{60000}; },
        [](std::int32_t) { return 0.0f; }, [] { return kRaidResultRunnerOwnId; }};
    RaidClient::Instance().SetSources(testing::QuietRaidSources(scheduler_));
    RaidResultPrefabs::Register();
  }
  void TearDown() override {
    // The console and debug mode are switched on by one test and belong to the whole process. Left
    // on, they would keep the pages and dialogs of later tests from showing.
    CheatConsole::Reset();
    BuildConfig::SetDebugMode(false);
    UiHosts::Modify([](UiHosts& hosts) { hosts.windows = nullptr; });
    FightViewHosts::Modify([](FightViewHosts& hosts) { hosts.fightEnd = nullptr; });
    // These sources capture the fixture and must not outlive it.
    OnlineServices::Current().raidBattleSources = {};
    ServerErrorDialog::ResetForTests();
    RaidRoundReport::Current().Reset();
    OnlineServices::ResetForTests();
    LocalizedEngineTest::TearDown();
  }

  template <class Runner>
  engine::Ref<Runner> Begin(const char* prefab, int outcome) {
    auto go = engine::Object::Instantiate(engine::Prefabs::Template(prefab));
    auto runner = go->GetComponent<Runner>();
    // The session has to be in place before Show, which already looks at the connection and may
    // reconnect.
    runner->session = session_;
    FightRewardSummary summary;
    summary.outcomeCode = outcome;
    summary.fightKind = 21;
    runner->Show(summary);
    return runner;
  }
  engine::Ref<RaidRoundReportRunner> Report(int outcome) {
    return Begin<RaidRoundReportRunner>(hud_names::kResultCPrefab, outcome);
  }
  engine::Ref<RaidPlayerFinishRunner> Finish(int outcome) {
    return Begin<RaidPlayerFinishRunner>(hud_names::kResultDPrefab, outcome);
  }
  // Frames until the runner is in the state, bounded by ten seconds of its steps.
  bool ReachState(const engine::Ref<RaidResultRunner>& runner, int state) {
    // A runner that is destroyed on the way ends the loop and gives false, as does a state not
    // reached within 600 frames.
    for (int i = 0; i < 600 && runner && runner->GetState() != state; ++i) Frame();
    return runner && runner->GetState() == state;
  }
  bool Left() const {
    // Searches the whole record, so a test that runs several runners has to clear the calls before
    // each one.
    return std::find(fightEnd_->calls.begin(), fightEnd_->calls.end(), "leave") != fightEnd_->calls.end();
  }
  // The message boxes and error dialogs open, as (title alias, callback).
  std::vector<DialogArgs> OpenBoxes() const {
    std::vector<DialogArgs> boxes;
    for (const auto& window : WindowManager::Instance().OpenWindows()) {
      auto recorded = engine::RefCast<testing::RecordedWindow>(window);
      if (!recorded) continue;
      if (const auto* box = std::any_cast<DialogArgs>(&recorded->args)) boxes.push_back(*box);
      // any_cast matches the exact type only, so Dialog41Args needs a cast of its own even though
      // it converts to DialogArgs. The copy keeps just the DialogArgs part, which is all the tests
      // read.
      if (const auto* box = std::any_cast<Dialog41Args>(&recorded->args)) boxes.push_back(*box);
    }
    return boxes;
  }
  // Plays the player closing the top window. On the connection message, 1 is the button that tries
  // again and 0 leaves.
  void CloseTop(int result) {
    auto recorded = engine::RefCast<testing::RecordedWindow>(WindowManager::Instance().TopWindow());
    ASSERT_TRUE(recorded);
    const DialogArgs* args = std::any_cast<DialogArgs>(&recorded->args);
    if (!args) args = std::any_cast<Dialog41Args>(&recorded->args);
    ASSERT_TRUE(args);
    // Copied before the window is closed, since closing may release the window and its arguments
    // while the callback is still needed.
    const DialogArgs copy = *args;
    WindowManager::Instance().OnWindowClosed(recorded);
    // Called after the window is reported closed, so a callback that opens another window does not
    // find this one still on top.
    if (copy.callback) copy.callback(WindowResult(result));
  }
  // A successful answer to a round report: a battle with the local player alone, and the server's
  // word on whether the damage counted.
  static std::shared_ptr<p::RaidBattleFinishRoundResponse> RoundAnswer(bool accepted) {
    auto answer = std::make_shared<p::RaidBattleFinishRoundResponse>();
    answer->set_battle_info(Battle({RaidResultRunnerEntry(kRaidResultRunnerOwnId, 300)}));
    answer->set_damage_accepted(accepted);
    return answer;
  }
  // The names of the pages a runner shows, each pressed on in turn, until it leaves.
  std::vector<std::string> Pages(const engine::Ref<RaidResultRunner>& runner) {
    std::vector<std::string> names;
    // Both loops are bounded, so a runner that never leaves ends in a wrong list of names instead
    // of a hanging test.
    for (int guard = 0; guard < 20 && !Left(); ++guard) {
      for (int i = 0; i < 30 && runner->IsPagePending() && !Left(); ++i) Frame();
      if (runner->CurrentPage()) {
        // The name is read before the press, because the press may take the page away.
        names.push_back(runner->CurrentPage()->gameObject()->name());
        runner->CurrentPage()->OnButton();
      } else {
        // No page is open or pending here, so the runner is given a quarter of a second to move
        // on.
        Frames(15);
      }
    }
    return names;
  }

  // Server time in milliseconds, one second into the battle.
  std::int64_t now_ = 1000;
  ServerTimeScheduler scheduler_{[this] { return now_; }};
  // Begin hands over whatever session stands here, so a test assigns a new fake first when it
  // wants fresh counts.
  std::shared_ptr<FakeSession> session_ = std::make_shared<FakeSession>();
  std::shared_ptr<testing::RecordedWindowHost> windows_;
  std::shared_ptr<testing::RecordingFightEndHost> fightEnd_;
};

// The damage dealt is the boss's health at the start less that at the end, with the end taken as 0
// after a win. Missile damage is rounded up and capped at what was dealt, and base damage is the
// rest. The first case deals 1000, not 1350; 100.2 becomes 101, leaving 899. In the second only 50
// was dealt, so 400 becomes 50 and the base is 0.
TEST_F(RaidResultRunnerTest, TheRoundReportCarriesTheRoundAsTheRulesFilledIt) {
  auto hit = std::make_shared<p::Hit>();
  hit->set_frame(12);
  auto perk = std::make_shared<p::Perk>();
  perk->set_perk_id(4);
  struct Case {
    const char* name;
    double start, bossEnd, missile;
    int outcome;
    std::int32_t used;
    bool withLists;
    std::int32_t base, missileDamage;
    // Only outcome 2, the loss, counts as not surviving; a win (1) and a draw (3) both do.
    bool survived;
  } const cases[] = {
      // A won round counts the whole health the boss had left, whatever the last hit dealt.
      {"won: the boss's whole health less the missiles", 1000, -350, 100.2, 1, 0, true, 899, 101, true},
      {"missiles above what was dealt are capped", 1000, 950, 400, 2, 0, false, 0, 50, false},
      {"a consumable carried and never used is not reported", 1000, 600, 0, 3, 0, false, 400, 0, true},
      {"a used consumable is reported with its count", 1000, 600, 0, 2, 2, false, 400, 0, false},
      {"an empty round: nothing dealt, no lists", 1000, 1000, 0, 2, 0, false, 0, 0, false},
  };
  for (const Case& c : cases) {
    RaidRoundReport report;
    // The last argument is the fighting style, which comes back as 3 in every request below.
    report.RecordRound(c.start, c.bossEnd, c.missile, c.outcome, 3);
    // The name is set in every case, also when nothing was used, so the count alone has to decide
    // whether the consumable is reported.
    report.consumableName = "raid_potion";
    report.consumableCount = c.used;
    if (c.withLists) {
      report.hits = {hit};
      report.triggeredPerks = {perk};
    }
    // The request is built from the local report passed in, without a runner or the shared report.
    const auto request = RaidRoundReportRunner::BuildRequest(report);
    EXPECT_EQ(request->get_base_damage(), c.base) << c.name;
    EXPECT_EQ(request->get_missile_damage(), c.missileDamage) << c.name;
    EXPECT_EQ(request->get_player_survived(), c.survived) << c.name;
    EXPECT_EQ(request->get_style(), 3) << c.name;
    ASSERT_EQ(request->get_spent_consumables().size(), c.used > 0 ? 1u : 0u) << c.name;
    if (c.used > 0) {
      EXPECT_EQ(request->get_spent_consumables()[0]->get_name(), "raid_potion") << c.name;
      EXPECT_EQ(request->get_spent_consumables()[0]->get_value(), c.used) << c.name;
    }
    EXPECT_EQ(request->get_hits().size(), c.withLists ? 1u : 0u) << c.name;
    EXPECT_EQ(request->get_triggered_perks().size(), c.withLists ? 1u : 0u) << c.name;
    // The player's finish carries the same consumable.
    EXPECT_EQ(RaidPlayerFinishRunner::BuildRequest(report, false)->get_spent_consumables().size(),
              request->get_spent_consumables().size())
        << c.name;
  }
}

// Whatever the answer, the runner shows exactly one box, waits for it to be closed and then
// leaves, without sending again. Which box depends on the code and the runner: code 1 gives 10693
// for a round report and 10695 for a player finish, while 10002 gives 10694 for both.
TEST_F(RaidResultRunnerTest, EveryAnswerEndsWithTheFightScreenLeft) {
  struct Case {
    const char* name;
    bool finishRunner;
    int code;
    // Tells the two uses of -102 apart. With the connection up it is an ordinary failure with an
    // error dialog; with the connection gone it brings the connection message.
    bool connectedAtAnswer;
    int dialog;  // the error dialog's code; 0 none
    const char* box;  // the title of the runner's own box instead; null: none
  } const cases[] = {
      {"not found", false, 10001, true, 10694, nullptr},
      {"over, round report", false, 10002, true, 10694, nullptr},
      {"over, player finish: the battle's dialog, not the runner's", true, 10002, true, 10694, nullptr},
      {"general error, round report", false, 1, true, 10693, nullptr},
      {"general error, player finish", true, 1, true, 10695, nullptr},
      // A lost answer may have been taken: never told as a failure.
      {"time-out, round report", false, -100, true, 0, RaidResultRunner::kNoAnswerTitleAlias},
      {"time-out, player finish", true, -100, true, 0, RaidResultRunner::kNoAnswerTitleAlias},
      {"cancelled while connected", true, -102, true, 10695, nullptr},
      {"a server code without a dialog of its own", false, 10007, true, 10693, nullptr},
      {"the connection went while waiting", false, -102, false, 0, RaidResultRunner::kConnectionTitleAlias},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fightEnd_->calls.clear();
    // The dialog remembers the codes it has shown. Without the reset, a code used by an earlier
    // case would remain in ShownCodes.
    ServerErrorDialog::ResetForTests();
    session_ = std::make_shared<FakeSession>();
    // Both branches are turned into the base type because the conditional operator needs one
    // common type.
    engine::Ref<RaidResultRunner> runner = c.finishRunner ? engine::Ref<RaidResultRunner>(Finish(1))
                                                          : engine::Ref<RaidResultRunner>(Report(1));
    // The blocker is up from Show until the answer, so the player cannot press anything while the
    // request is out.
    EXPECT_TRUE(runner->IsBlockerShown());
    ASSERT_TRUE(ReachState(runner, RaidResultRunner::kStateWaiting));
    ASSERT_EQ(session_->commands.size(), 1u);
    EXPECT_EQ(session_->commands[0], c.finishRunner ? Command::FinishRaidBattle : Command::FinishRaidRound);
    // Set before answering, since the runner looks at the connection when the answer arrives.
    session_->connected = c.connectedAtAnswer;
    session_->Answer(session_->commands[0], nullptr, c.code);
    EXPECT_FALSE(runner->IsBlockerShown());
    ASSERT_TRUE(ReachState(runner, RaidResultRunner::kStateDialog));
    const auto boxes = OpenBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    if (c.box) {
      EXPECT_EQ(boxes[0].title, c.box);
      EXPECT_TRUE(ServerErrorDialog::Instance().ShownCodes().empty());
      EXPECT_FALSE(Left()) << "the box waits for the player";
      CloseTop(0);
      // Compared as a string_view, because two plain character pointers would be compared by
      // address and not by text.
      const bool connectionBox = c.box == std::string_view(RaidResultRunner::kConnectionTitleAlias);
      // Closing the box with 0 stops the session only for the connection message. After a time-out
      // the connection is still good and is kept.
      EXPECT_EQ(session_->stops, connectionBox ? 1 : 0) << "leaving the connection message stops the session";
    } else {
      EXPECT_EQ(ServerErrorDialog::Instance().ShownCodes(), std::vector<int>{c.dialog});
      EXPECT_FALSE(Left()) << "the dialog waits for the player";
      CloseTop(1);
    }
    ASSERT_TRUE(ReachState(runner, RaidResultRunner::kStateFinished));
    // Leaving may follow a few frames after the finished state, so the test gives it seven.
    Frames(7);
    EXPECT_TRUE(Left());
    EXPECT_EQ(session_->commands.size(), 1u) << "no second request";
    engine::Object::DestroyImmediate(runner->gameObject());
  }

  // The same code's dialog already open keeps its own action: the runner does not wait for it.
  fightEnd_->calls.clear();
  ServerErrorDialog::ResetForTests();
  // Opens the dialog from outside before the runner exists. When code 1 then asks for the same
  // one, no second box appears, and the runner has nothing of its own to wait for.
  ASSERT_TRUE(ServerErrorDialog::ShowOnce(RaidRoundReportRunner::kErrorCode));
  session_ = std::make_shared<FakeSession>();
  auto runner = Report(1);
  ASSERT_TRUE(ReachState(runner, RaidResultRunner::kStateWaiting));
  session_->Answer(Command::FinishRaidRound, nullptr, 1);
  // No box is closed here. The runner has to leave by itself within a second.
  for (int i = 0; i < 60 && !Left(); ++i) Frame();
  EXPECT_TRUE(Left());
  EXPECT_EQ(OpenBoxes().size(), 1u) << "the one dialog of that code";
}

// The request waits until the connection is up. Offline, the runner asks for one reconnect; while
// a connection is already being made it asks for none, as a second attempt would be pointless.
TEST_F(RaidResultRunnerTest, TheConnectionDecidesWhenTheRequestGoesAndARetrySendsTheSameRequest) {
  struct Case {
    const char* name;
    bool connecting, connected;
    int reconnects;
    int firstState;
  } const cases[] = {
      {"connected: sent at the next step", false, true, 0, RaidResultRunner::kStateConnected},
      {"connecting: waits", true, false, 0, RaidResultRunner::kStateConnecting},
      {"offline: reconnects and waits", false, false, 1, RaidResultRunner::kStateConnecting},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    session_ = std::make_shared<FakeSession>();
    session_->connecting = c.connecting;
    session_->connected = c.connected;
    auto runner = Report(2);
    // Read straight after Show with no frame in between, so this is the state Show itself chose.
    EXPECT_EQ(runner->GetState(), c.firstState);
    EXPECT_EQ(session_->reconnects, c.reconnects);
    engine::Object::DestroyImmediate(runner->gameObject());
  }

  // A reconnection that fails brings the connection message; its first button tries again.
  session_ = std::make_shared<FakeSession>();
  // The fake never comes online by itself, so the reconnect fails and the runner ends at the
  // connection message.
  session_->connected = false;
  auto runner = Report(2);
  ASSERT_TRUE(ReachState(runner, RaidResultRunner::kStateDialog));
  ASSERT_EQ(OpenBoxes().size(), 1u);
  EXPECT_FALSE(runner->IsBlockerShown());
  // The connection is back before the button is pressed, so the retry finds it up and goes on to
  // send.
  session_->connected = true;
  CloseTop(1);
  EXPECT_TRUE(runner->IsBlockerShown());
  ASSERT_TRUE(ReachState(runner, RaidResultRunner::kStateWaiting));
  // The address of the first request, kept for the comparison after the retry.
  const p::Message* first = session_->messages[0];
  // The connection goes while waiting; after the retry the very same request goes out again.
  session_->connected = false;
  // With the connection gone and -102 as the code, the answer opens the box at once, which is why
  // the state is checked without stepping frames.
  session_->Answer(Command::FinishRaidRound, nullptr, -102);
  ASSERT_EQ(runner->GetState(), RaidResultRunner::kStateDialog);
  session_->connected = true;
  CloseTop(1);
  ASSERT_TRUE(ReachState(runner, RaidResultRunner::kStateWaiting));
  ASSERT_EQ(session_->messages.size(), 2u);
  // The same object, not just an equal one: the runner keeps its request over the retry and does
  // not build it again from the round report.
  EXPECT_EQ(session_->messages[1], first);

  // A request the session cannot send would never answer: the connection message instead.
  session_ = std::make_shared<FakeSession>();
  // Send returns -1 and keeps no handler, so waiting for an answer would never end. The runner has
  // to notice the -1 itself, log an error and show the connection message.
  session_->refuseSend = true;
  auto refused = Report(1);
  ASSERT_TRUE(ReachState(refused, RaidResultRunner::kStateDialog));
  EXPECT_TRUE(log().Contains(engine::LogType::Error, "could not be sent"));
}

// The boss page comes first and only after a loss, the damage page in every case, and the daily
// quests page last and only when a quest was completed.
TEST_F(RaidResultRunnerTest, TheRoundReportsPagesFollowTheRoundsOutcome) {
  struct Case {
    const char* name;
    int outcome;
    bool questDone;
    std::vector<std::string> pages;
  } const cases[] = {
      {"lost: the boss page first", 2, false, {"RaidBossPage(Clone)", "RaidDamagePage(Clone)"}},
      {"won: the damage page alone", 1, false, {"RaidDamagePage(Clone)"}},
      {"drawn, a quest done", 3, true, {"RaidDamagePage(Clone)", "DailyQuestsPage(Clone)"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fightEnd_->calls.clear();
    const auto service = OnlineServices::Current().Quests();
    service->OnWentOffline();
    // Two lists are applied, the first with the quest open. With questDone the second has it
    // finished, which makes it newly completed; without, the quest stays open in both and no quest
    // page follows.
    for (const bool done : {false, c.questDone}) {
      auto quests = std::make_shared<p::DailyQuests>();
      auto quest = std::make_shared<p::DailyQuest>();
      quest->set_max_progress(3);
      quest->set_cur_progress(done ? 3 : 1);
      // An empty timestamp is enough, as it is the presence of a finish time that marks the quest
      // done.
      if (done) quest->set_finish_time(std::make_shared<p::Timestamp>());
      quests->get_quests().push_back(quest);
      service->Apply(quests);
    }
    auto runner = Report(c.outcome);
    ASSERT_TRUE(ReachState(runner, RaidResultRunner::kStateWaiting));
    session_->Answer(Command::FinishRaidRound, RoundAnswer(true));
    EXPECT_TRUE(runner->IsDamageAccepted());
    EXPECT_TRUE(RaidClient::Instance().ShowBattleOnNextScreen());
    // The battle from the answer has to reach RaidClient, whose next screen shows it; the boss
    // health of 0 below comes from that answer.
    ASSERT_TRUE(RaidClient::Instance().Battle());
    EXPECT_EQ(RaidClient::Instance().Battle()->get_boss()->get_cur_hp(), 0);
    // Cleared after the answer and before any page opens, so the events that follow belong to this
    // case's pages.
    UiManager::Instance().ClearUiEvents();
    EXPECT_EQ(Pages(runner), c.pages);
    EXPECT_TRUE(Left());
    std::vector<std::string> announced;
    for (const auto& event : UiManager::Instance().UiEvents()) {
      // Other parts of the interface may raise events too, so only those in the page section are
      // compared.
      if (event.section == RaidResultRunner::kPageSection) announced.push_back(event.name);
    }
    EXPECT_EQ(announced, c.pages) << "each page is announced as it opens";
    engine::Object::DestroyImmediate(runner->gameObject());
  }
}

// A win shows the reward page, followed by the loot items if there are any, or an error text if
// the server sent no reward. A loss shows that the battle is over, and a draw or leaving shows a
// message. The place is worked out only after a win.
TEST_F(RaidResultRunnerTest, ThePlayerFinishsPagesFollowTheOutcomeAndTheReward) {
  struct Case {
    const char* name;
    int outcome;
    std::shared_ptr<p::BattleReward> reward;
    std::vector<std::string> pages;
    int place;
  } const cases[] = {
      {"won with a reward and loot items", 1, Reward("", true), {"RewardPage(Clone)", "LootItemsPage(Clone)"}, 1},
      {"won with a reward of gems alone", 1, Reward("", false), {"RewardPage(Clone)"}, 1},
      {"won without a reward: the error text", 1, nullptr, {"MessagePage(Clone)"}, 1},
      {"lost: the battle is over", 2, nullptr, {"BattleOverPage(Clone)"}, 0},
      {"drawn: the message", 3, nullptr, {"MessagePage(Clone)"}, 0},
      {"left: the message, and the finish says the round was not won", -1, nullptr, {"MessagePage(Clone)"}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fightEnd_->calls.clear();
    auto runner = Finish(c.outcome);
    ASSERT_TRUE(ReachState(runner, RaidResultRunner::kStateWaiting));
    const auto* request = dynamic_cast<const p::RaidBattlePlayerFinishRequest*>(runner->Request().get());
    ASSERT_NE(request, nullptr);
    // Only outcome 1 is reported as a win. A draw (3) and leaving (-1) go out as not won.
    EXPECT_EQ(request->get_final_round_win(), c.outcome == 1);
    auto answer = std::make_shared<p::RaidBattlePlayerFinishResponse>();
    // The local player stands second in the list but has the most damage, 950 against 900 and 100.
    // Place 1 therefore shows that the place comes from the damage and not from the position in
    // the list.
    answer->set_battle_info(Battle({RaidResultRunnerEntry(3, 900),
                                    RaidResultRunnerEntry(kRaidResultRunnerOwnId, 950, c.reward),
                                    RaidResultRunnerEntry(4, 100)}));
    session_->Answer(Command::FinishRaidBattle, answer);
    EXPECT_EQ(runner->GetPlace(), c.place);
    EXPECT_EQ(Pages(runner), c.pages);
    EXPECT_TRUE(Left());
    engine::Object::DestroyImmediate(runner->gameObject());
  }
}

// With the console on, the runner still sends its request and leaves after the answer, but opens
// no page after a success and no dialog after a failure.
TEST_F(RaidResultRunnerTest, WithTheConsoleOnNoPageShowsAndAFailureDoesNotWait) {
  ASSERT_TRUE(BuildConfig::DeveloperBuild()) << "the tests are a developer build";
  BuildConfig::SetDebugMode(true);
  CheatConsole::SetEnabled(true);
  // Confirms that the switch took effect. Otherwise the runner would take its normal path and the
  // checks below would fail for the wrong reason.
  ASSERT_TRUE(CheatConsole::IsEnabled());
  RaidRoundReport::Current().RecordRound(1000, 700, 0, 2, 1);
  auto runner = Report(2);
  ASSERT_TRUE(ReachState(runner, RaidResultRunner::kStateWaiting));
  // The console holds the request by the time the runner waits for its answer. Its base damage is
  // 1000 - 700 = 300, as no missiles were used.
  ASSERT_TRUE(CheatConsole::LastRoundReport());
  EXPECT_EQ(CheatConsole::LastRoundReport()->get_base_damage(), 300);
  session_->Answer(Command::FinishRaidRound, RoundAnswer(true));
  for (int i = 0; i < 60 && !Left(); ++i) Frame();
  EXPECT_TRUE(Left());
  EXPECT_FALSE(runner->CurrentPage());
  engine::Object::DestroyImmediate(runner->gameObject());

  // The first runner already left a "leave" entry, which would make Left true before the second
  // one has done anything.
  fightEnd_->calls.clear();
  auto failed = Finish(1);
  ASSERT_TRUE(ReachState(failed, RaidResultRunner::kStateWaiting));
  // The session is shared by both runners, and Answer takes the latest handler, which is the
  // second runner's. Code 1 would normally open dialog 10695 and wait.
  session_->Answer(Command::FinishRaidBattle, nullptr, 1);
  for (int i = 0; i < 60 && !Left(); ++i) Frame();
  EXPECT_TRUE(Left());
  EXPECT_TRUE(OpenBoxes().empty());
}

// The session still holds the callback after the runner is destroyed, as happens when the screen
// is closed while a request is out. The callback therefore has to check that its runner is still
// there before it touches it.
TEST_F(RaidResultRunnerTest, AnAnswerAfterTheRunnerIsGoneIsDropped) {
  auto runner = Report(1);
  ASSERT_TRUE(ReachState(runner, RaidResultRunner::kStateWaiting));
  engine::Object::DestroyImmediate(runner->gameObject());
  EXPECT_NO_FATAL_FAILURE(session_->Answer(Command::FinishRaidRound, RoundAnswer(true)));
  // The answer was a success and carried a battle, so an empty client shows that the callback
  // returned before applying anything.
  EXPECT_FALSE(RaidClient::Instance().Battle()) << "nothing applied by a runner that is gone";
}

}  // namespace
}  // namespace riposte
