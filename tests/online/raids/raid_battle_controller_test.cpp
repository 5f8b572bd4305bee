// The raid battle screen and its controller: a battle filling the boss panel and the player list,
// others' damage lowering the boss and moving the places, the boss's fall, the cool-down, the end
// by time and by a kill, one round start at a time and its answers, leaving, and the battle asked
// for once after the first reconnection.
#include "online/raids/raid_battle_controller.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "fight/runtime/raid_fight_setup.h"
#include "online/clans/clan_feed_service.h"
#include "online/list_screen.h"
#include "online/online_hosts.h"
#include "online/online_services.h"
#include "online/online_session.h"
#include "online/raids/raid_battle_info_util.h"
#include "online/raids/raid_battle_screen.h"
#include "online/raids/raid_client.h"
#include "online/raids/server_time_scheduler.h"
#include "online/session/push_registry.h"
#include "platform/engine/game_object.h"
#include "platform/ui/rect_transform.h"
#include "protocol/command_table.h"
#include "platform/render/screen_capture.h"
#include "tests/platform/ui/ui_fixture.h"
#include "tests/support/golden_picture.h"
#include "tests/support/online_host_fake.h"
#include "ui/text/localization.h"

namespace riposte {
namespace {

using protocol::Command;
using protocol::RaidBattleInfo;
using protocol::RaidBattlePlayer;
using protocol::RaidPlayerStatus;

// Runs the real raid battle screen, its controller and the shared raid client against stubs that
// write each request and side effect into lists of strings. Open gives one battle to both the
// client and a new controller, which the screen then owns. From there Push plays the server's
// events, Answer replies to a recorded request, and the stored start callback plays the player's
// choice in the round window. Time is the fixture's now_, which the battle sources and the
// scheduler share, so deadlines move only when a test moves it. The client and the battle sources
// are shared state, so TearDown has to put them back.
constexpr std::int64_t kRaidBattleControllerOwnId = 7;
constexpr std::int64_t kHour = 3600000;
// The boss panel ends a cool-down a little after the server's time.
constexpr std::int64_t kSlack = raid_boss_names::kCoolDownSlackMs;

// A row of the player list. The reward is what a player who qualified carries, and the case of a
// won battle sets it together with enough damage.
std::shared_ptr<RaidBattlePlayer> Entry(std::int64_t id, std::int32_t damage, bool reward = false,
                                        RaidPlayerStatus status = RaidPlayerStatus::IN_RAID) {
  auto entry = std::make_shared<RaidBattlePlayer>();
  entry->set_player_id(id);
  entry->set_damage_done(damage);
  entry->set_status(status);
  entry->set_started(true);
  if (reward) entry->set_reward(std::make_shared<protocol::BattleReward>());
  return entry;
}

// The maximum stays at 1000 unless given, so the health values in the tests read as parts of a
// thousand.
std::shared_ptr<protocol::RaidBoss> Boss(std::int32_t hp, std::int32_t maxHp = 1000) {
  auto boss = std::make_shared<protocol::RaidBoss>();
  boss->set_boss_id(3);
  boss->set_cur_hp(hp);
  boss->set_max_hp(maxHp);
  return boss;
}

// Battle 11 of boss 3 from 0 for an hour.
std::shared_ptr<RaidBattleInfo> Battle(std::int32_t bossHp, std::vector<std::shared_ptr<RaidBattlePlayer>> players,
                                       std::int64_t duration = kHour, bool withBoss = true) {
  auto info = std::make_shared<RaidBattleInfo>();
  info->set_battle_id(11);
  if (withBoss) info->set_boss(Boss(bossHp));
  auto start = std::make_shared<protocol::Timestamp>();
  start->set_value(0);
  info->set_start_time(start);
  info->set_max_duration_ms(duration);
  info->get_players() = std::move(players);
  return info;
}

// Code 0 is a success, and the tests pass other codes to play a refusal.
RequestResult Result(std::string_view command, std::shared_ptr<protocol::Message> payload, int code = 0) {
  return RequestResult(std::string(command), std::move(payload), code, std::nullopt, -1, {});
}

class RaidBattleControllerTest : public engine::testing::UiTest {
 protected:
  // Installs the stubs before a screen or controller exists, since both reach for the shared
  // sources. The tests that open a battle differ only in the battle, the clock and the player's
  // means.
  void SetUp() override {
    UiTest::SetUp();
    Localization::Init();
    RaidBattleController::ResetShared();
    // In order: the clock, the 60 s of a round, the damage of 200 that qualifies a player, and the
    // player's own id. With the clock at 60 s, an hour's battle has 3600 - 60 - 60 = 3480 s left
    // to start a round in.
    OnlineServices::Current().raidBattleSources = {
        [this] { return now_; }, [] { return std::int64_t{60000}; },
        [](std::int32_t) { return 200.0f; }, [] { return kRaidBattleControllerOwnId; }};
    OnlineHosts::Modify([&](OnlineHosts& hosts) { hosts.client = host_; });
    RaidClient::Sources client;
    // The client's requests go to sent_ but their handlers are dropped, so sent_ can grow without
    // callbacks_. Tests that use Answer clear both lists first, because it takes the same index
    // into each.
    client.send = [this](std::string_view command, const protocol::Message&, ResultHandler) {
      sent_.push_back(std::string(command));
      return static_cast<std::int32_t>(sent_.size());
    };
    client.scheduler = [this] { return &scheduler_; };
    client.currentScreen = [] { return RaidClient::kListScreen; };
    client.openBattleScreen = [] {};
    client.fireTrigger = [this](int trigger) { events_.push_back("trigger " + std::to_string(trigger)); };
    client.showToast = [](const std::string&, const std::string&) {};
    client.fightRunning = [] { return false; };
    client.lastLeftBattleId = [this] { return lastLeft_; };
    client.setLastLeftBattleId = [this](std::int64_t id) { lastLeft_ = id; };
    client.bossFight = [](std::int32_t) { return true; };
    RaidClient::Instance().SetSources(client);
    parent_ = canvas_go_;
    setup_ = std::make_shared<RaidFightSetup>();
    // The one opponent is the boss, and a started round writes the server's health into it.
    setup_->opponents.push_back(std::make_shared<FighterLoadout>());
  }
  void TearDown() override {
    // The controller goes first: its sources capture this fixture, and it should be gone before
    // the client and the shared sources are emptied.
    if (auto screen = RaidBattleScreen::Current()) screen->SetController(nullptr);
    RaidClient::Instance().ClearBattle();
    RaidClient::Instance().SetState(RaidClient::kStateNone);
    RaidClient::Instance().SetSources({});
    OnlineServices::Current().raidBattleSources = {};
    OnlineHosts::Modify([](OnlineHosts& hosts) { hosts.client = nullptr; });
    UiTest::TearDown();
  }

  // A full set of stubs for one controller. They capture the fixture, so changing a member such as
  // gems_ or potion_ also affects a controller that is already open.
  RaidBattleController::Sources Sources() {
    RaidBattleController::Sources s;
    s.send = [this](std::string_view command, const protocol::Message& message, ResultHandler callback) {
      std::string line(command);
      // Writes the parts of the message that matter behind the command, so a start for 50 gems
      // reads "StartRaidRound gems=50" and a request by battle id ends with that id.
      if (const auto* start = dynamic_cast<const protocol::RaidBattleStartRoundRequest*>(&message)) {
        line += " gems=" + std::to_string(start->get_force_gems());
        for (const auto& potion : start->get_potions()) line += " potion=" + potion;
      }
      if (const auto* id = dynamic_cast<const protocol::RaidBattleId*>(&message)) line += " " + std::to_string(id->get_value());
      sent_.push_back(line);
      callbacks_.push_back(std::move(callback));
      // The count of sent lines serves as the request id, so it is positive. A test below returns
      // -1 to play a request that could not be sent.
      return static_cast<std::int32_t>(sent_.size());
    };
    s.pushes = [this] { return &pushes_; };
    s.scheduler = [this] { return &scheduler_; };
    s.showError = [this](int code) { events_.push_back("error " + std::to_string(code)); };
    s.fireTrigger = [this](int trigger) { events_.push_back("trigger " + std::to_string(trigger)); };
    s.showMessageBox = [this](const std::string&, const std::string& text) { events_.push_back("box " + text); };
    s.openRoundWindow = [this](RaidRoundWindowArgs args, std::function<void(std::optional<int>)> onStart,
                               const std::function<void(RaidRoundWindowSetup&)>&) {
      events_.push_back("window " + std::to_string(args.roundTimeLeftMs));
      // No window is shown. Calling the kept function later plays the player's press on start,
      // with the gems offered or with none.
      onStart_ = std::move(onStart);
      return true;
    };
    s.closeRoundWindow = [this] { events_.push_back("window closed"); };
    // Hands out the same setup each time, so that a test can look at the health values the
    // controller wrote into it.
    s.bossFight = [this](std::int32_t, bool) { return setup_; };
    s.bossDefinition = [](std::int32_t) { return nullptr; };
    s.startFight = [this](const std::shared_ptr<FightSetup>&) {
      events_.push_back("fight");
      return true;
    };
    s.checkGems = [this](int gems) { return gems <= gems_; };
    s.dataValid = [] { return true; };
    s.roundConsumable = [this] { return potion_; };
    s.consumableCount = [this](const std::string&) { return potionCount_; };
    s.reportGemSkip = [this](int gems) { events_.push_back("skip " + std::to_string(gems)); };
    s.postRaidChat = [this](const std::string& text) { chat_.push_back(text); };
    s.setBlocking = [this](bool on) { events_.push_back(on ? "block" : "unblock"); };
    s.resetLobby = [this] { events_.push_back("lobby reset"); };
    s.showLobby = [](const protocol::RaidBattleInfo&) {};
    s.tutorialProgress = [] { return 10; };
    s.setLastBattleId = [](std::int64_t) {};
    // Each id is known at once under the name P and its number, which is why the rows below read
    // P7, P2 and P3.
    s.findPlayer = [](std::int64_t id) {
      auto player = std::make_shared<protocol::ShortPlayer>();
      player->set_player_id(id);
      player->set_display_name("P" + std::to_string(id));
      return player;
    };
    // Reports the players as loaded within the call, so the list is complete without running
    // frames.
    s.loadPlayers = [](const std::vector<std::int64_t>&, std::function<void()> loaded) { loaded(); };
    return s;
  }

  // The screen with its controller on the battle, which the raid client holds too.
  RaidBattleController& Open(std::shared_ptr<RaidBattleInfo> battle) {
    RaidClient::Instance().ClearBattle();
    if (battle) RaidClient::Instance().ApplyBattleInfo(battle, std::nullopt);
    screen_ = RaidBattleScreen::Open(parent_->transform());
    auto controller = std::make_unique<RaidBattleController>(screen_.get(), battle, Sources());
    // Taken before the pointer is moved. The move passes ownership to the screen but leaves the
    // controller where it is, so the reference holds for as long as the screen keeps it.
    RaidBattleController& held = *controller;
    screen_->SetController(std::move(controller));
    return held;
  }
  std::string Panel() const { return screen_->BossPanel()->DumpState(); }
  std::vector<std::string> Rows() const {
    // What the next frame's late update does: the list reorders once after its changes.
    screen_->PlayerList()->RefreshIfDirty();
    std::vector<std::string> rows;
    for (const auto& card : screen_->PlayerList()->Cards()) {
      // A row reads name, damage and place, for example "P7 300 #1".
      rows.push_back(card->Name() + " " + std::to_string(card->Damage()) + " #" + std::to_string(card->Place()));
    }
    return rows;
  }
  // Goes through the registry the controller subscribed to, so an event arrives only while that
  // subscription stands, and its effects are there when the call returns.
  void Push(std::string_view command, std::shared_ptr<protocol::Message> payload, int code = 0) {
    pushes_.Dispatch(command, Result(command, std::move(payload), code));
  }
  // Replies to a request by its position in the lists, 0 being the first since they were last
  // cleared. The callback runs inside the call.
  void Answer(std::size_t request, int code, std::shared_ptr<protocol::Message> payload = nullptr) {
    ASSERT_LT(request, callbacks_.size());
    callbacks_[request](Result(sent_[request], std::move(payload), code));
  }

  std::int64_t now_ = 60000;
  std::int64_t lastLeft_ = 0;
  int gems_ = 100;
  std::string potion_;
  std::int64_t potionCount_ = 0;
  // Reads now_ through the lambda, so raising now_ makes entries due, but they run only when
  // something asks the scheduler to run them.
  ServerTimeScheduler scheduler_{[this] { return now_; }};
  PushRegistry pushes_;
  std::shared_ptr<testing::RecordingOnlineHost> host_ = std::make_shared<testing::RecordingOnlineHost>();
  std::shared_ptr<RaidFightSetup> setup_;
  engine::Ref<engine::GameObject> parent_;
  engine::Ref<RaidBattleScreen> screen_;
  std::function<void(std::optional<int>)> onStart_;
  std::vector<std::string> sent_;
  std::vector<ResultHandler> callbacks_;
  std::vector<std::string> events_;
  std::vector<std::string> chat_;
};

// The time left can be negative: 5 s into the grace it is 3600 - 3605 - 60 = -65 and the fight is
// still offered. The grace ends 10 s after the hour, so the case at 10,001 ms is the first
// millisecond past it.
TEST_F(RaidBattleControllerTest, ABattleFillsTheBossPanelByItsState) {
  // The clock stands at one minute; a battle runs for an hour unless said otherwise, the last
  // round (60 s) included in the time left.
  struct Case {
    const char* what;
    std::shared_ptr<RaidBattleInfo> battle;
    std::int64_t now;
    std::string panel;
  } const cases[] = {
      {"running", Battle(600, {Entry(kRaidBattleControllerOwnId, 50), Entry(2, 350)}), 60000,
       "boss hp=600/1000 time=3480 players=0/2 cooldown=0 fight"},
      {"won: the own damage qualifies, the boss dead",
       Battle(0, {Entry(kRaidBattleControllerOwnId, 300, true), Entry(2, 700)}), 60000,
       "boss hp=0/1000 time=0 players=0/2 cooldown=0 nofight result=won"},
      {"killed before the player qualified",
       Battle(0, {Entry(kRaidBattleControllerOwnId, 50), Entry(2, 950)}), 60000,
       "boss hp=0/1000 time=0 players=0/2 cooldown=0 nofight result=over"},
      {"over by time, the 10 s grace passed", Battle(400, {Entry(kRaidBattleControllerOwnId, 300)}),
       kHour + 10001, "boss hp=400/1000 time=0 players=0/1 cooldown=0 nofight result=over"},
      {"within the grace the battle still runs",
       Battle(400, {Entry(kRaidBattleControllerOwnId, 300)}), kHour + 5000,
       "boss hp=400/1000 time=-65 players=0/1 cooldown=0 fight"},
      {"no boss: nothing to fight", Battle(0, {Entry(kRaidBattleControllerOwnId, 0)}, kHour, false),
       60000, "boss hp=0/0 time=0 players=0/1 cooldown=0 nofight result=over"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    now_ = c.now;
    // The controller keeps state that outlasts one screen, and a result left by one case would
    // otherwise reach into the next.
    RaidBattleController::ResetShared();
    Open(c.battle);
    EXPECT_EQ(Panel(), c.panel);
    screen_->Close();
    // The closed screen is gone only after a frame. Without it the next case would open while the
    // old screen is still the current one.
    Frame();
    EXPECT_FALSE(RaidBattleScreen::Current());
  }
}

TEST_F(RaidBattleControllerTest, NoBattleShowsNoFightButtonAndAPressOpensNothing) {
  RaidBattleController& controller = Open(nullptr);
  EXPECT_FALSE(screen_->BossPanel()->FightControlsShown());
  controller.OnFightPressed(screen_.get());
  EXPECT_TRUE(events_.empty());
}

// Equal damage shares a place and the next place is skipped: with 500, 500 and 300 the places are
// 1, 1 and 3. The last step sends a lower damage, which the row ignores, while the boss health of
// the same event is still taken.
TEST_F(RaidBattleControllerTest, OthersDamageLowersTheBossAndMovesThePlaces) {
  Open(Battle(1000, {Entry(kRaidBattleControllerOwnId, 300), Entry(2, 200), Entry(3, 0)}));
  EXPECT_EQ(Rows(), (std::vector<std::string>{"P7 300 #1", "P2 200 #2", "P3 0 #3"}));
  struct Step {
    std::int64_t player;
    std::int32_t damage;
    std::int32_t bossHp;
    std::string panel;
    std::vector<std::string> rows;
  } const steps[] = {
      {2, 500, 700, "boss hp=700/1000", {"P2 500 #1", "P7 300 #2", "P3 0 #3"}},
      {3, 500, 200, "boss hp=200/1000", {"P2 500 #1", "P3 500 #1", "P7 300 #3"}},
      // A late event with less damage is an older state: the row keeps its damage.
      {3, 100, 150, "boss hp=150/1000", {"P2 500 #1", "P3 500 #1", "P7 300 #3"}},
  };
  for (const Step& s : steps) {
    auto event = std::make_shared<protocol::RaidBattleFinishRoundEvent>();
    event->set_boss(Boss(s.bossHp));
    event->set_player(Entry(s.player, s.damage));
    event->set_damage(s.damage);
    Push(Command::RaidRoundFinished, event);
    // Compares only the beginning of the dump, because the time and the player count behind it are
    // not what this test is about.
    EXPECT_EQ(Panel().substr(0, s.panel.size()), s.panel) << s.player << " " << s.damage;
    EXPECT_EQ(Rows(), s.rows) << s.player << " " << s.damage;
    EXPECT_EQ(RaidClient::Instance().Battle()->get_boss()->get_cur_hp(), s.bossHp) << "the client's battle follows";
  }
  // The own 300 qualifies (200): no hint.
  EXPECT_FALSE(screen_->PlayerList()->HintsShown());
}

// The player's 50 is below the 200 that qualifies, so the fall brings the message box. The second
// step stays at 10 to show that a nearly dead boss sets nothing off.
TEST_F(RaidBattleControllerTest, TheBossFallFiresItsTriggerOnceAndTellsAPlayerWhoDidNotQualify) {
  struct Step {
    std::int32_t hp;
    std::vector<std::string> events;
  } const steps[] = {
      {1000, {}},
      {10, {}},
      {0, {"window closed", "trigger 38", "box raid.battle.killed_unqualified"}},
      {0, {"window closed"}},
  };
  RaidBattleController& controller =
      Open(Battle(1000, {Entry(kRaidBattleControllerOwnId, 50), Entry(2, 950)}));
  for (const Step& s : steps) {
    // Emptied for each step, so the repeated 0 shows by itself that the trigger and the box do not
    // come again, though the round window is told to close once more.
    events_.clear();
    controller.UpdateBoss(*Boss(s.hp));
    EXPECT_EQ(events_, s.events) << "hp " << s.hp;
  }
  EXPECT_TRUE(screen_->PlayerList()->HintsShown()) << "the damaged boss showed the hint to a player below 200";
  EXPECT_EQ(Panel(), "boss hp=0/1000 time=3480 players=0/2 cooldown=0 nofight result=over");
}

// Having no gems to pay and paying 0 give the same request. Lacking a single gem, 49 for 50, sends
// nothing and leaves the buttons usable. A chosen potion is named only if the player owns at least
// one.
TEST_F(RaidBattleControllerTest, ARoundStartSendsWhatThePlayerChoseOnceAtATime) {
  struct Case {
    const char* what;
    std::optional<int> gems;
    int owned;
    std::string potion;
    std::int64_t potions;
    std::vector<std::string> sent;
  } const cases[] = {
      {"no gems", std::nullopt, 100, "", 0, {"StartRaidRound gems=0"}},
      {"zero gems", 0, 100, "", 0, {"StartRaidRound gems=0"}},
      {"gems held", 50, 60, "", 0, {"StartRaidRound gems=50"}},
      {"gems lacking", 50, 49, "", 0, {}},
      {"a potion owned", std::nullopt, 0, "raid_tonic", 2, {"StartRaidRound gems=0 potion=raid_tonic"}},
      {"a potion chosen but none owned", std::nullopt, 0, "raid_tonic", 0, {"StartRaidRound gems=0"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    sent_.clear();
    callbacks_.clear();
    gems_ = c.owned;
    potion_ = c.potion;
    potionCount_ = c.potions;
    RaidBattleController& controller = Open(Battle(1000, {Entry(kRaidBattleControllerOwnId, 0)}));
    // Opening the screen may have sent requests of its own, and only those of the press are to be
    // compared.
    sent_.clear();
    callbacks_.clear();
    controller.OnFightPressed(screen_.get());
    ASSERT_TRUE(onStart_);
    onStart_(c.gems);
    // A second press while the first start is out sends nothing.
    onStart_(c.gems);
    EXPECT_EQ(sent_, c.sent);
    // Pending and locked buttons go together: both hold exactly when a request went out.
    EXPECT_EQ(controller.RoundRequestPending(), !c.sent.empty());
    EXPECT_EQ(screen_->BossPanel()->ButtonsInteractable(), c.sent.empty());
    screen_->Close();
    Frame();
  }
}

// A refusal does not always show the server's own code. 10002 on a free start and 1 on a start for
// gems both appear as 10696, while 10004 on a start for gems is shown as it came.
TEST_F(RaidBattleControllerTest, TheStartAnswerStartsTheFightOrShowsItsCode) {
  struct Case {
    const char* what;
    std::optional<int> gems;
    int code;
    std::vector<std::string> events;
    int state;
  } const cases[] = {
      {"started", std::nullopt, 0, {"lobby reset", "fight"}, RaidClient::kStateRound},
      {"started for gems", 30, 0, {"skip 30", "lobby reset", "fight"}, RaidClient::kStateRound},
      {"refused", std::nullopt, 10002, {"error 10696"}, RaidClient::kStateShown},
      {"refused for gems: a server error", 30, 1, {"error 10696"}, RaidClient::kStateShown},
      {"refused for gems: any other code", 30, 10004, {"error 10004"}, RaidClient::kStateShown},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RaidBattleController& controller = Open(Battle(1000, {Entry(kRaidBattleControllerOwnId, 0)}));
    // Sets a cool-down so that the success cases can tell whether it survives: a free start leaves
    // it, a start for gems clears it.
    controller.ShowCoolDown(now_ + 30000);
    controller.OnFightPressed(screen_.get());
    // After this the start request is the first entry of both lists, which is what Answer(0)
    // relies on.
    sent_.clear();
    callbacks_.clear();
    events_.clear();
    onStart_(c.gems);
    Answer(0, c.code, std::make_shared<protocol::RaidBattleStartRoundResponse>());
    EXPECT_EQ(events_, c.events);
    // Only a success moves the client on to the round. After a refusal it is back in the shown
    // state and the player can try again.
    EXPECT_EQ(RaidClient::Instance().State(), c.state);
    EXPECT_FALSE(controller.RoundRequestPending());
    EXPECT_EQ(screen_->BossPanel()->ButtonsInteractable(), c.code != 0) << "locked only while the fight starts";
    if (c.code == 0) {
      EXPECT_EQ(setup_->GetBossHealth(), 1000.0f);
      EXPECT_EQ(setup_->opponents.front()->maxHealth, 1000.0f) << "the server's maximum";
      // Without gems the end stays at 60,000 + 30,000 + 125 = 90,125 ms. With gems it is 0, which
      // stands for no cool-down.
      EXPECT_EQ(screen_->GetCoolDownEnd(), c.gems ? 0 : now_ + 30000 + kSlack) << "gems pay the cool-down away";
    }
    screen_->Close();
    Frame();
  }
}

// Whole seconds are cut, not rounded. The end lies 2,625 ms ahead, so the caption starts at 00:02;
// after 1,000 ms 1,625 are left and it reads 00:01; after 1,400 more 225 are left and it reads
// 00:00 until those have passed too.
TEST_F(RaidBattleControllerTest, TheCoolDownCountsDownOnTheServerClockInTheFightButton) {
  RaidBattleController& controller = Open(Battle(1000, {Entry(kRaidBattleControllerOwnId, 0)}));
  controller.ShowCoolDown(now_ + 2500);
  // The fight button's caption counts down (125 ms of slack on the end), then names the fight.
  const auto label = screen_->BossPanel()->coolDownLabel;
  struct Step {
    std::int64_t advance;
    std::string text;
  } const steps[] = {
      {0, "00:02"}, {1000, "00:01"}, {1400, "00:00"}, {225, Localization::Get(RaidBattleScreen::kFightAlias)},
  };
  for (const Step& s : steps) {
    now_ += s.advance;
    Frame();
    EXPECT_EQ(label->text(), s.text) << now_;
  }
}

// The second battle lasts 50 s while the clock stands at 60 s, so its time is up with the boss at
// 300. The first ends with the boss at 0 and the player's 400 above the 200 needed, which makes it
// a win.
TEST_F(RaidBattleControllerTest, TheBattleEndsByTimeOrByAKillThroughItsPush) {
  struct Case {
    const char* what;
    std::shared_ptr<RaidBattleInfo> finished;
    std::string result;
  } const cases[] = {
      {"by a kill, the player qualified",
       Battle(0, {Entry(kRaidBattleControllerOwnId, 400, true), Entry(2, 600)}), "won"},
      {"by time", Battle(300, {Entry(kRaidBattleControllerOwnId, 400), Entry(2, 300)}, 50000),
       "over"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Open(Battle(1000, {Entry(kRaidBattleControllerOwnId, 0), Entry(2, 0)}));
    EXPECT_TRUE(screen_->BossPanel()->FightControlsShown());
    // Marks the pushed battle as ended. It has the same id as the open one, so the screen takes it
    // as an update of its own battle.
    c.finished->set_finished(true);
    Push(Command::RaidBattleUpdated, c.finished);
    EXPECT_EQ(screen_->BossPanel()->Result(), c.result);
    EXPECT_FALSE(screen_->BossPanel()->FightControlsShown());
    screen_->Close();
    Frame();
  }
}

// Both ways reset the lobby and close the screen once. Only the exit button fires trigger 37 and
// stores battle 11 as the one last left.
TEST_F(RaidBattleControllerTest, LeavingClosesTheScreenOnceAndStopsItsPushes) {
  struct Case {
    const char* what;
    bool exitButton;
    std::vector<std::string> events;
  } const cases[] = {
      {"the exit button", true, {"trigger 37", "lobby reset"}},
      {"going offline", false, {"lobby reset"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The first case stores 11 here, which would spoil the check of the second.
    lastLeft_ = 0;
    RaidBattleController& controller = Open(Battle(1000, {Entry(kRaidBattleControllerOwnId, 0)}));
    int closed = 0;
    screen_->Closed.Add(this, [&closed](RaidBattleScreen*) { ++closed; });
    events_.clear();
    if (c.exitButton) {
      screen_->BossPanel()->exitButton->onClick().Invoke();
    } else {
      // The client's own offline handler has cleared the battle first.
      RaidClient::Instance().ClearBattle();
      controller.OnLeave();
    }
    EXPECT_EQ(events_, c.events);
    EXPECT_EQ(closed, 1);
    // Read before the next frame, because the screen owns the controller and is destroyed in that
    // frame.
    EXPECT_TRUE(controller.IsDisposed());
    // A handler left behind would be called on a controller that no longer exists.
    EXPECT_EQ(pushes_.HandlerCount(Command::RaidRoundFinished), 0u);
    EXPECT_EQ(lastLeft_, c.exitButton ? 11 : 0);
    Frame();
    EXPECT_FALSE(RaidBattleScreen::Current());
    EXPECT_FALSE(screen_);
  }
}

TEST_F(RaidBattleControllerTest, OnlyTheFirstReconnectionAsksForTheBattle) {
  RaidBattleController& controller = Open(Battle(1000, {Entry(kRaidBattleControllerOwnId, 0)}));
  // Both lists are emptied so that the request for the battle has index 0 in each.
  sent_.clear();
  callbacks_.clear();
  events_.clear();
  OnlineClient::Ready().Invoke();
  // The second reconnection comes while the first request is still unanswered, and nothing more is
  // sent.
  OnlineClient::Ready().Invoke();
  EXPECT_EQ(sent_, std::vector<std::string>{"GetRaidBattleInfo 11"});
  auto answer = std::make_shared<protocol::RaidBattleGetInfoResponse>();
  answer->set_battle(Battle(250, {Entry(kRaidBattleControllerOwnId, 750)}));
  Answer(0, 0, answer);
  // The input is blocked when the request goes out and freed by its answer, so one pair is
  // expected for the two reconnections.
  EXPECT_EQ(events_, (std::vector<std::string>{"block", "unblock"}));
  EXPECT_EQ(controller.Battle()->get_boss()->get_cur_hp(), 250);
  EXPECT_EQ(screen_->BossPanel()->CurrentHp(), 250);
}

// With -1 as the id no answer will ever arrive to lift the block, so the controller has to lift it
// itself. The recorded line has no battle id here because this stub notes the command alone.
TEST_F(RaidBattleControllerTest, AnAskThatCouldNotBeSentLiftsItsBlockAtOnce) {
  RaidBattleController::Sources sources = Sources();
  sources.send = [this](std::string_view command, const protocol::Message&, ResultHandler) {
    sent_.push_back(std::string(command));
    return -1;
  };
  screen_ = RaidBattleScreen::Open(parent_->transform());
  screen_->SetController(std::make_unique<RaidBattleController>(
      screen_.get(), Battle(1000, {Entry(kRaidBattleControllerOwnId, 0)}), sources));
  events_.clear();
  OnlineClient::Ready().Invoke();
  EXPECT_EQ(sent_, std::vector<std::string>{"GetRaidBattleInfo"});
  EXPECT_EQ(events_, (std::vector<std::string>{"block", "unblock"}));
}

// Reminders fall 30, 5 and 1 minutes before the end and at the end. With 3 minutes left the first
// two are already past and are dropped, leaving 1 and 0; a battle that has expired leaves none.
TEST_F(RaidBattleControllerTest, ExpiryRemindersAreScheduledOnceHoweverOftenTheBattleIsSet) {
  struct Case {
    std::int64_t minutesAhead;
    std::vector<int> waiting;
  } const cases[] = {
      {40, {30, 5, 1, 0}},
      {3, {1, 0}},
      {-1, {}},
  };
  for (const Case& c : cases) {
    auto battle = Battle(1000, {Entry(kRaidBattleControllerOwnId, 0)});
    auto expiry = std::make_shared<protocol::Timestamp>();
    expiry->set_value(now_ + c.minutesAhead * 60000);
    battle->set_expire_time(expiry);
    RaidBattleController& controller = Open(battle);
    // Opening has set the battle once already. Setting it again must not put the same reminders in
    // the queue twice.
    controller.SetBattle(battle);
    ASSERT_TRUE(controller.Reminders());
    EXPECT_EQ(controller.Reminders()->Waiting(), c.waiting) << c.minutesAhead << " minutes ahead";
    screen_->Close();
    Frame();
  }
}

TEST_F(RaidBattleControllerTest, ExpiryRemindersAreLinesOfTheRaidChatStartedAnewForTheBattle) {
  const auto feed = ClanFeedService::Current();
  ASSERT_TRUE(feed);
  feed->AddSystemMessage("an older battle's line", ClanFeedService::kRaidBattle, true);
  auto battle = Battle(5000000321, {Entry(kRaidBattleControllerOwnId, 0)});
  auto expiry = std::make_shared<protocol::Timestamp>();
  expiry->set_value(now_ + 40 * 60000);
  battle->set_expire_time(expiry);
  RaidClient::Instance().ClearBattle();
  // Taking on a new battle empties the raid chat, so the older line added above must be gone
  // before the controller posts its first reminder.
  RaidClient::Instance().ApplyBattleInfo(battle, std::nullopt);
  ASSERT_TRUE(feed->GetMessages(ClanFeedService::kRaidBattle)->empty()) << "a new battle's chat starts empty";
  screen_ = RaidBattleScreen::Open(parent_->transform());
  auto sources = Sources();
  // Without this stub the controller uses its own way of posting, which writes to the real feed
  // that is read below.
  sources.postRaidChat = nullptr;
  auto controller = std::make_unique<RaidBattleController>(screen_.get(), battle, sources);
  screen_->SetController(std::move(controller));
  // 10 minutes on, 30 of the 40 are left and the first reminder is due. The next jump covers the
  // remaining 30 minutes at once, so the other three run together.
  now_ += 10 * 60000;
  scheduler_.RunDue();
  now_ += 30 * 60000;
  scheduler_.RunDue();
  const auto* lines = feed->GetMessages(ClanFeedService::kRaidBattle);
  ASSERT_EQ(lines->size(), 4u) << "30, 5 and 1 minutes before the end, and the end";
  for (const auto& line : *lines) {
    EXPECT_NE(dynamic_cast<const SystemMessage*>(line.get()), nullptr);
    EXPECT_TRUE(line->unread);
  }
  EXPECT_EQ(feed->GetUnread(ClanFeedService::kRaidBattle), 4);
}

// A push can succeed and still carry no record, and the controller must not read through the null
// pointer. The notice needs no record: it alone sets every row to out of the raid.
TEST_F(RaidBattleControllerTest, PushesWithoutTheirRecordChangeNothingAndAllOutGreysEveryRow) {
  Open(Battle(1000, {Entry(kRaidBattleControllerOwnId, 0), Entry(2, 0)}));
  Push(Command::RaidRoundFinished, nullptr, 0);
  Push(Command::RaidPlayerUpdated, nullptr, 0);
  // 17 characters cover exactly "boss hp=1000/1000".
  EXPECT_EQ(Panel().substr(0, 17), "boss hp=1000/1000");
  Push(Command::RaidBattleNotice, nullptr);
  for (const auto& card : screen_->PlayerList()->Cards()) EXPECT_EQ(card->Status(), RaidPlayerStatus::OUT_OF_RAID);
}

// One row is inside a round, which gives players=1/4. The cool-down is the time of its end and not
// a length: 60,000 + 95,000 + 125 = 155,125 ms.
TEST_F(RaidBattleControllerTest, TheScreenShowsTheBossThePlayersByPlaceAndTheCoolDown) {
  RaidBattleController& controller =
      Open(Battle(420, {Entry(kRaidBattleControllerOwnId, 180), Entry(2, 250),
                        Entry(3, 150, false, RaidPlayerStatus::IN_RAID_ROUND),
                        Entry(4, 0, false, RaidPlayerStatus::OUT_OF_RAID)}));
  controller.ShowCoolDown(now_ + 95000);
  Frames(3);
  EXPECT_EQ(Panel(), "boss hp=420/1000 time=3480 players=1/4 cooldown=155125 fight");
  testing::ExpectFrameLooksLikeGolden("tests/online/golden/raid_battle_screen.png");
}

// The screen is shown over the list screen, so the first call fails until one exists. The second
// show finds a screen that has a controller and passes it only the new cool-down end, 60,000 +
// 9,000 + 125 = 69,125 ms.
TEST_F(RaidBattleControllerTest, ShowingTheScreenAgainKeepsTheOneWithAControllerAndHandsOverTheCoolDown) {
  EXPECT_FALSE(RaidBattleScreen::ShowForCurrentBattle()) << "no list screen to show it over";
  auto list = engine::GameObject::CreateWith<engine::RectTransform>("ListScreen", canvas_go_->transform());
  list->AddComponent<ListScreen>();
  ASSERT_TRUE(ListScreen::Instance());
  RaidClient::Instance().ApplyBattleInfo(Battle(800, {Entry(kRaidBattleControllerOwnId, 0)}),
                                         now_ + 5000);
  ASSERT_TRUE(RaidBattleScreen::ShowForCurrentBattle());
  const auto first = RaidBattleScreen::Current();
  ASSERT_TRUE(first && first->Controller());
  EXPECT_EQ(first->GetCoolDownEnd(), now_ + 5000 + kSlack);
  EXPECT_EQ(first->BossPanel()->CurrentHp(), 800);

  // The client now holds a battle with 700 health, so the 800 still on the panel below proves that
  // the open screen was not filled again.
  RaidClient::Instance().ApplyBattleInfo(Battle(700, {Entry(kRaidBattleControllerOwnId, 0)}),
                                         now_ + 9000);
  ASSERT_TRUE(RaidBattleScreen::ShowForCurrentBattle());
  EXPECT_EQ(RaidBattleScreen::Current(), first) << "no second screen";
  EXPECT_EQ(first->GetCoolDownEnd(), now_ + 9000 + kSlack);
  EXPECT_EQ(first->BossPanel()->CurrentHp(), 800) << "the screen itself is left as it was";
  int screens = 0;
  // Counts the screens under the list directly, since Current could name the first one while a
  // second lay beside it.
  for (int i = 0; i < list->transform()->childCount(); ++i) {
    if (list->transform()->GetChild(i)->GetComponent<RaidBattleScreen>()) ++screens;
  }
  EXPECT_EQ(screens, 1);
}

// Being the canvas's last child draws the screen above the offer layer, and the layer is switched
// off as well.
TEST_F(RaidBattleControllerTest, TheShownScreenGoesOnTheListsCanvasOverItsOfferWhichCloses) {
  // The list's component sits on an object of its own; its offer layer is on the canvas.
  auto list = engine::GameObject::CreateWith<engine::RectTransform>("ListScreen");
  list->AddComponent<ListScreen>();
  auto layer = engine::GameObject::CreateWith<engine::RectTransform>("OfferLayer", canvas_go_->transform());
  ListScreen::Instance()->offerLayer = layer;
  RaidClient::Instance().ApplyBattleInfo(Battle(800, {Entry(kRaidBattleControllerOwnId, 0)}),
                                         std::nullopt);
  ASSERT_TRUE(RaidBattleScreen::ShowForCurrentBattle());
  const auto screen = RaidBattleScreen::Current();
  ASSERT_TRUE(screen);
  EXPECT_EQ(screen->transform()->parent(), canvas_go_->transform()) << "drawn with the list";
  EXPECT_EQ(screen->transform()->GetSiblingIndex(), canvas_go_->transform()->childCount() - 1) << "over the offer";
  EXPECT_FALSE(layer->activeSelf());
  // The scale shrinks the screen's own height to 512 units.
  EXPECT_FLOAT_EQ(screen->transform()->localScale().y * RaidBattleScreen::kHeight, 512.0f)
      << "clear of the hub's header and tabs";
}

}  // namespace
}  // namespace riposte
