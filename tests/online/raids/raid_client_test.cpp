// The raid client's battle: places, merges, the battle-end entry, leaving once by a 64-bit id,
// where a started or ended battle takes the player, and the cool-down cue.
#include "online/raids/raid_client.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "foundation/event_hub.h"
#include "online/online_hosts.h"
#include "online/online_services.h"
#include "online/online_session.h"
#include "online/player_state.h"
#include "online/raids/raid_battle_info_util.h"
#include "online/raids/raid_battle_over_notice.h"
#include "online/raids/server_time_scheduler.h"
#include "profile/game_data.h"
#include "protocol/command_table.h"
#include "rules/notice_queue.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/online_host_fake.h"
#include "tests/support/localized_fixture.h"
#include "tests/support/profile_files_fixture.h"
#include "ui/ui_hosts.h"
#include "ui/windows/dialog_window.h"
#include "ui/windows/ui_root.h"
#include "ui/windows/window_base.h"
#include "ui/windows/window_helpers.h"

namespace riposte {
namespace {

using protocol::Command;
using protocol::RaidBattleInfo;
using protocol::RaidBattlePlayer;
using protocol::RaidPlayerStatus;

// The player the tests act as. The client finds its own entry through the ownPlayerId source, so
// battles that need an own status or reward list this id.
constexpr std::int64_t kRaidClientOwnId = 7;

std::shared_ptr<RaidBattlePlayer> RaidClientEntry(
    std::int64_t id, std::int32_t damage, RaidPlayerStatus status = RaidPlayerStatus::IN_RAID) {
  auto entry = std::make_shared<RaidBattlePlayer>();
  entry->set_player_id(id);
  entry->set_damage_done(damage);
  entry->set_status(status);
  return entry;
}

// Drives a RaidClient whose ways out are replaced by recorders: requests land in sent_, while
// screens, triggers, dialogs and toasts land in events_ in the order they happen. Time comes from
// now_, and due entries run when a test calls scheduler_.Tick().
class RaidClientTest : public testing::ProfileFilesTest {
 protected:
  void SetUp() override {
    ProfileFilesTest::SetUp();
    StartDataFolder({});
    // Filled by position: server time, round length, qualifying damage, own player id. The round
    // of 60000 ms puts the last round's start at 3540000 for the battles built here.
    OnlineServices::Current().raidBattleSources = {
        [this] { return now_; }, [] { return std::int64_t{60000}; },
        [](std::int32_t) { return 0.0f; }, [] { return kRaidClientOwnId; }};
    host_ = std::make_shared<testing::RecordingOnlineHost>();
    OnlineHosts::Modify([&](OnlineHosts& hosts) { hosts.client = host_; });
    client_ = std::make_unique<RaidClient>();
    RaidClient::Sources sources;
    // The result handler is left unnamed and dropped, so requests in this fixture get no answer;
    // tests hand answers to the client through Push. The returned number is the count of recorded
    // lines, which starts at 1 and so reads as a request that went out.
    sources.send = [this](std::string_view command, const protocol::Message& message, ResultHandler) {
      std::string line(command);
      // A message that is a battle id is written behind its command, so a test can check which
      // battle a request names; other messages leave the bare command.
      if (const auto* id = dynamic_cast<const protocol::RaidBattleId*>(&message)) line += " " + std::to_string(id->get_value());
      sent_.push_back(line);
      return static_cast<std::int32_t>(sent_.size());
    };
    sources.scheduler = [this] { return &scheduler_; };
    // Read at call time, so a test changes the screen by assigning screen_; in the cases below 2
    // stands for the hub and 4 for the list screen.
    sources.currentScreen = [this] { return screen_; };
    sources.openBattleScreen = [this] { events_.push_back("screen"); };
    sources.fireTrigger = [this](int trigger) { events_.push_back("trigger " + std::to_string(trigger)); };
    sources.showBattleOverDialog = [this](const std::string&) { events_.push_back("dialog"); };
    sources.showToast = [this](const std::string&, const std::string& text) { events_.push_back("toast " + text); };
    sources.fightRunning = [] { return false; };
    // Boss 3, which Battle() uses, has a fight. Another id, such as the 8 in later tests, has
    // none, and a battle with such a boss is left instead of held.
    sources.bossFight = [](std::int32_t bossId) { return bossId == 3; };
    client_->SetSources(sources);
  }
  // The client goes first, while the host, the scheduler and the sources it reaches still exist.
  void TearDown() override {
    client_.reset();
    OnlineHosts::Modify([](OnlineHosts& hosts) { hosts.client = nullptr; });
    OnlineServices::Current().raidBattleSources = {};
    ProfileFilesTest::TearDown();
  }

  // A battle of boss 3 running from 0 for an hour, its players as given.
  static std::shared_ptr<RaidBattleInfo> Battle(std::int64_t id, std::vector<std::shared_ptr<RaidBattlePlayer>> players,
                                                std::int32_t bossHp = 500) {
    // The defaults make a running battle: at now_ = 1000 its hour has barely begun, its boss has
    // 500 of 1000 health, and no expiry is set. Tests make a battle over by adding a reward, an
    // expiry or a boss without health.
    auto info = std::make_shared<RaidBattleInfo>();
    info->set_battle_id(id);
    auto boss = std::make_shared<protocol::RaidBoss>();
    boss->set_boss_id(3);
    boss->set_cur_hp(bossHp);
    boss->set_max_hp(1000);
    info->set_boss(boss);
    auto start = std::make_shared<protocol::Timestamp>();
    start->set_value(0);
    info->set_start_time(start);
    info->set_max_duration_ms(3600000);
    info->get_players() = std::move(players);
    return info;
  }
  // Wraps a payload as a pushed command. Code 0 is success; a test passes another code for a
  // failed push.
  static RequestResult Push(std::string_view command, std::shared_ptr<protocol::Message> payload, int code = 0) {
    return RequestResult(std::string(command), std::move(payload), code, std::nullopt, -1, {});
  }
  // Lists the damage in stored order, so one comparison checks values and positions together. A
  // battle must be held when this is called.
  std::vector<std::int32_t> Damages() const {
    std::vector<std::int32_t> damages;
    for (const auto& p : client_->Battle()->get_players()) damages.push_back(p->get_damage_done());
    return damages;
  }

  std::int64_t now_ = 1000;
  int screen_ = 2;
  // Members are destroyed in reverse order, so declaring the scheduler before client_ keeps it
  // alive for as long as the client can reach it.
  ServerTimeScheduler scheduler_{[this] { return now_; }};
  std::shared_ptr<testing::RecordingOnlineHost> host_;
  std::unique_ptr<RaidClient> client_;
  std::vector<std::string> sent_;
  std::vector<std::string> events_;
};

TEST_F(RaidClientTest, AnotherPlayersFinishedRoundLowersTheBossAndRaisesTheirDamageInTheHeldBattle) {
  client_->ApplyBattleInfo(
      Battle(5000000001, {RaidClientEntry(kRaidClientOwnId, 100), RaidClientEntry(2, 300)}),
      std::nullopt);
  const auto event = [](std::int64_t player, std::int32_t damage, std::int32_t bossHp) {
    auto round = std::make_shared<protocol::RaidBattleFinishRoundEvent>();
    round->set_player(RaidClientEntry(player, damage));
    auto boss = std::make_shared<protocol::RaidBoss>();
    boss->set_boss_id(3);
    boss->set_cur_hp(bossHp);
    boss->set_max_hp(1000);
    round->set_boss(boss);
    return round;
  };
  struct Case {
    const char* what;
    std::shared_ptr<protocol::RaidBattleFinishRoundEvent> round;
    std::vector<std::int32_t> damages;
    std::int32_t bossHp;
  } const cases[] = {
      // The battle screen may be away (a fight of one's own): the held battle stays true.
      {"a round of player 2", event(2, 700, 400), {100, 700}, 400},
      {"a late push with less damage keeps the higher", event(2, 500, 380), {100, 700}, 380},
      {"a player not in the battle is not added", event(9, 50, 370), {100, 700}, 370},
  };
  // The cases build on one another. Player 2's damage goes from 300 to 700 and stays there, while
  // the boss's health follows the pushes, 400, 380, 370: it is taken even when the player's entry
  // is older or unknown.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    client_->OnFinishRoundEvent(Push(protocol::Command::RaidRoundFinished, c.round));
    EXPECT_EQ(Damages(), c.damages);
    EXPECT_EQ(client_->Battle()->get_boss()->get_cur_hp(), c.bossHp);
  }
}

TEST_F(RaidClientTest, PlacesShareEqualDamageAndSkipTheSharedOnes) {
  struct Case {
    std::vector<std::int32_t> damages;  // of players 1, 2, 3, ...
    std::vector<std::int32_t> places;
  } const cases[] = {
      {{500, 500, 300}, {1, 1, 3}},
      {{300, 500, 500}, {3, 1, 1}},
      {{100, 200, 300, 400}, {4, 3, 2, 1}},
      {{0, 0, 0}, {1, 1, 1}},
      {{900, 10, 10, 10, 5}, {1, 2, 2, 2, 5}},
  };
  // A place is 1 plus the number of players with more damage. In {900, 10, 10, 10, 5} three
  // players have one above them and share place 2, and the last has four above and gets 5.
  for (const Case& c : cases) {
    RaidClient::PlayerList players;
    for (std::size_t i = 0; i < c.damages.size(); ++i)
      players.push_back(RaidClientEntry(static_cast<std::int64_t>(i + 1), c.damages[i]));
    for (std::size_t i = 0; i < c.places.size(); ++i) {
      EXPECT_EQ(RaidClient::GetPlace(players, static_cast<std::int64_t>(i + 1)), c.places[i])
          << "player " << i + 1 << " of " << ::testing::PrintToString(c.damages);
    }
    EXPECT_EQ(RaidClient::GetPlace(players, 99), -1) << "not in the list";
    EXPECT_EQ(RaidClient::GetPlaces(players), c.places) << "all at once, the same places";
  }
}

TEST_F(RaidClientTest, TheSameBattleMergesItsPlayersAnotherReplacesThem) {
  client_->ApplyBattleInfo(Battle(1, {RaidClientEntry(kRaidClientOwnId, 100),
                                      RaidClientEntry(2, 200), RaidClientEntry(3, 300)}),
                           std::nullopt);
  struct Case {
    const char* what;
    std::shared_ptr<RaidBattleInfo> info;
    std::vector<std::int32_t> damages;
    std::size_t count;
  } const cases[] = {
      {"more damage replaces the entry in its place",
       Battle(1, {RaidClientEntry(2, 250)}),
       {100, 250, 300},
       3},
      {"less damage is an older state: kept",
       Battle(1, {RaidClientEntry(3, 290)}),
       {100, 250, 300},
       3},
      {"equal damage replaces",
       Battle(1, {RaidClientEntry(kRaidClientOwnId, 100, RaidPlayerStatus::OUT_OF_RAID)}),
       {100, 250, 300},
       3},
      {"an unknown player is not added",
       Battle(1, {RaidClientEntry(44, 1000)}),
       {100, 250, 300},
       3},
      {"the stored order stands",
       Battle(1, {RaidClientEntry(3, 400), RaidClientEntry(kRaidClientOwnId, 150)}),
       {150, 250, 400},
       3},
      {"another battle replaces wholesale", Battle(2, {RaidClientEntry(9, 5)}), {5}, 1},
  };
  // The cases run against one held battle, so an expected row includes what the rows before it
  // changed: player 2's 250 from the first case remains until battle 2 comes in.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    client_->ApplyBattleInfo(c.info, std::nullopt);
    EXPECT_EQ(Damages(), c.damages);
    EXPECT_EQ(client_->Battle()->get_players().size(), c.count);
  }
  // The equal-damage entry carried its status with it.
  client_->ApplyBattleInfo(Battle(5, {RaidClientEntry(kRaidClientOwnId, 1)}), std::nullopt);
  // Damage 1 meets damage 1, and the newer entry wins. Its OUT_OF_RAID status turns IsInRaid off
  // and lets the player join the matcher again, although the battle is still held.
  client_->ApplyBattleInfo(
      Battle(5, {RaidClientEntry(kRaidClientOwnId, 1, RaidPlayerStatus::OUT_OF_RAID)}),
      std::nullopt);
  EXPECT_EQ(RaidClient::FindOwnPlayer(client_->Battle()->get_players())->get_status(), RaidPlayerStatus::OUT_OF_RAID);
  EXPECT_FALSE(client_->IsInRaid());
  EXPECT_TRUE(client_->CanJoinMatcher());

  // A new battle that lists a player twice keeps one entry with the larger damage, in the first
  // place; a missing entry is dropped.
  client_->ApplyBattleInfo(Battle(6, {RaidClientEntry(3, 10), RaidClientEntry(kRaidClientOwnId, 4),
                                      nullptr, RaidClientEntry(3, 30), RaidClientEntry(3, 20)}),
                           std::nullopt);
  // Player 3 comes with 10, 30 and 20: the place of the 10 is kept, its value rises to 30, and the
  // 20 is too low to count. The null entry leaves no gap.
  EXPECT_EQ(Damages(), (std::vector<std::int32_t>{30, 4}));
  client_->ApplyBattleInfo(
      Battle(5, {RaidClientEntry(kRaidClientOwnId, 1, RaidPlayerStatus::OUT_OF_RAID)}),
      std::nullopt);

  // A merge never edits the record an earlier reader holds.
  const RaidClient::BattlePtr held = client_->Battle();
  // The client swaps in a changed copy, so held still shows damage 1 while Battle() shows 9. A
  // reader that keeps a BattlePtr must ask for Battle() again to see later changes.
  client_->MergePlayerIntoBattle(RaidClientEntry(kRaidClientOwnId, 9));
  EXPECT_EQ(held->get_players().front()->get_damage_done(), 1);
  EXPECT_EQ(client_->Battle()->get_players().front()->get_damage_done(), 9);
  // Without a battle a merge changes nothing.
  RaidClient::MergePlayer(nullptr, RaidClientEntry(1, 1));
}

TEST_F(RaidClientTest, FlagsRaiseTheirEvents) {
  int online = 0;
  std::vector<int> states;
  client_->OnlineChanged.Add(engine::Delegate<void()>(this, [&] { ++online; }));
  client_->StateChanged.Add(engine::Delegate<void(int)>(this, [&](int s) { states.push_back(s); }));
  client_->SetOnline(true);
  client_->SetOnline(true);
  client_->SetOnline(false);
  EXPECT_EQ(online, 2) << "only a change is raised";
  client_->SetState(1);
  client_->SetState(1);
  EXPECT_EQ(states, (std::vector<int>{1, 1})) << "every set is raised";
  // The flag is up although the fixture gives no answer, so it does not wait for the server. Being
  // in the matcher counts as being in a raid, even without a battle, and bars a second join.
  client_->JoinMatcher(4, nullptr);
  EXPECT_TRUE(client_->InMatcher());
  EXPECT_TRUE(client_->IsInRaid());
  EXPECT_FALSE(client_->CanJoinMatcher());
  // The two calls together send a single LeaveRaidMatcher, as the list at the end shows.
  client_->LeaveMatcher(false);
  client_->LeaveMatcher(true);
  EXPECT_FALSE(client_->InMatcher());
  EXPECT_EQ(sent_, (std::vector<std::string>{std::string(Command::JoinRaidMatcher), std::string(Command::LeaveRaidMatcher)}));
}

TEST_F(RaidClientTest, TheBattleEndEntryIsHeldOnceAtTheLastRoundStart) {
  // The round is 60000 ms; the battle ends at 3600000.
  struct Case {
    const char* what;
    std::int64_t now;
    bool finished;
    std::size_t entries;
  } const cases[] = {
      {"ahead: one entry", 1000, false, 1},
      {"finished: none", 1000, true, 0},
      {"inside the last round: none", 3550000, false, 0},
      {"past the end: one, due at once", 3700000, false, 1},
  };
  // The entry is due at 3600000 - 60000 = 3540000. At 1000 that lies ahead. At 3550000 it has
  // passed but the battle still runs, so none is made. At 3700000 the battle's time is up and an
  // entry is made all the same, already due.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    now_ = c.now;
    // The rows share the battle id 1, so without this a row would merge into the battle of the row
    // before.
    client_->ClearBattle();
    auto battle = Battle(1, {RaidClientEntry(kRaidClientOwnId, 0)});
    battle->set_finished(c.finished);
    client_->ApplyBattleInfo(battle, std::nullopt);
    client_->ApplyBattleInfo(battle, std::nullopt);
    EXPECT_EQ(scheduler_.size(), c.entries) << "applying again replaces the entry";
  }
  // The entry fires at its moment: in state 2 off the fight screen the list screen is asked for.
  events_.clear();
  // The last case left the clock at 3700000 with its entry waiting, so the Tick below fires it. A
  // fired entry leaves the scheduler, which is why the size falls to 0.
  client_->SetState(RaidClient::kStateShown);
  scheduler_.Tick();
  EXPECT_TRUE(events_.empty()) << "silent in state 1";
  EXPECT_EQ(scheduler_.size(), 0u);
  client_->ClearBattle();
  EXPECT_FALSE(client_->Battle());
}

TEST_F(RaidClientTest, ABattleIsLeftOnceByItsWhole64BitId) {
  constexpr std::int64_t kLarge = 4294967297LL;  // 2^32 + 1, whose low half is 1
  struct Case {
    const char* what;
    std::int64_t id;
    bool left;
  } const cases[] = {
      {"a large id is left", kLarge, true},
      {"the same id again is refused", kLarge, false},
      {"the id its low half would read as is another battle", 1, true},
      {"only the last left id is refused", kLarge, true},
  };
  // After the second row the last left id is kLarge, so id 1 passes; leaving 1 takes its place in
  // the record, and kLarge passes again. A comparison cut to 32 bits would read 4294967297 as 1
  // and refuse the third row.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    events_.clear();
    client_->ApplyBattleInfo(Battle(c.id, {RaidClientEntry(kRaidClientOwnId, 10)}), std::nullopt);
    // Set again for each row, so that the kStateNone expected below comes from LeaveBattle.
    client_->SetState(RaidClient::kStateShown);
    client_->LeaveBattle(true);
    EXPECT_EQ(!client_->Battle(), c.left);
    if (c.left) {
      EXPECT_EQ(events_, std::vector<std::string>{"trigger 37"});
      EXPECT_EQ(client_->State(), RaidClient::kStateNone);
      EXPECT_EQ(GameData::Instance().GetUserStorage().GetLastLeftRaidBattleId(), c.id);
    } else {
      EXPECT_TRUE(events_.empty());
      // A refused leave keeps the battle held, so it is cleared by hand before the next id comes
      // in.
      client_->ClearBattle();
    }
  }
  EXPECT_TRUE(sent_.empty()) << "a running battle is left without a request";
}

// Also the player's record forgets the battle.
TEST_F(RaidClientTest, LeavingAnOverBattleTellsTheServerUnlessItExpired) {
  // The clock stands at 1000, so an expiry of 500 has passed and the battle is over without a
  // reward. In the other rows the hour still runs and the reward alone makes the battle over.
  struct Case {
    const char* what;
    std::int64_t id;
    bool reward;
    std::optional<std::int64_t> expire;
    bool trigger;
    std::vector<std::string> sent;
  } const cases[] = {
      {"over by its reward", 11, true, std::nullopt, true, {std::string(Command::LeaveRaidBattle) + " 11"}},
      {"over and expired: nothing to tell", 12, false, 500, true, {}},
      {"without the trigger", 13, true, std::nullopt, false, {std::string(Command::LeaveRaidBattle) + " 13"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    sent_.clear();
    events_.clear();
    auto own = RaidClientEntry(kRaidClientOwnId, 10);
    if (c.reward) own->set_reward(std::make_shared<protocol::BattleReward>());
    auto battle = Battle(c.id, {own});
    if (c.expire) {
      auto at = std::make_shared<protocol::Timestamp>();
      at->set_value(*c.expire);
      battle->set_expire_time(at);
    }
    // A player record naming this battle is put in place first. The assertion on it makes sure
    // that the nullopt at the end of the row comes from LeaveBattle and not from a record that was
    // empty all along.
    auto record = std::make_shared<protocol::Player>();
    auto last = std::make_shared<protocol::RaidBattleId>();
    last->set_value(c.id);
    record->set_last_battle_id(last);
    PlayerState::Apply(record);
    ASSERT_EQ(PlayerState::GetLastRaidBattleId(), std::optional<std::int64_t>(c.id));
    client_->ApplyBattleInfo(battle, std::nullopt);
    client_->LeaveBattle(c.trigger);
    EXPECT_EQ(sent_, c.sent);
    EXPECT_EQ(events_.size(), c.trigger ? 1u : 0u);
    EXPECT_EQ(PlayerState::GetLastRaidBattleId(), std::nullopt) << "the record keeps no battle left";
  }
}

TEST_F(RaidClientTest, AStartedBattleOpensTheScreenOnTheListOnlineElseAToast) {
  struct Case {
    const char* what;
    int screen;
    bool online;
    std::vector<std::string> events;
  } const cases[] = {
      {"list screen, online", 4, true, {"screen", "trigger 36"}},
      {"list screen, offline", 4, false, {"toast raid.toast.started", "trigger 36"}},
      {"hub", 2, true, {"toast raid.toast.started", "trigger 36"}},
  };
  // The screen opens when the player is both on the list and online; if either is missing, a toast
  // takes its place. The trigger comes last in all three rows.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    events_.clear();
    // The rows share the battle id 20, so the held battle is dropped to make each push the start
    // of a new one.
    client_->ClearBattle();
    screen_ = c.screen;
    client_->SetOnline(c.online);
    client_->OnBattleStarted(
        Push(Command::RaidBattleMatched, Battle(20, {RaidClientEntry(kRaidClientOwnId, 0)})));
    EXPECT_EQ(events_, c.events);
    ASSERT_TRUE(client_->Battle());
    EXPECT_EQ(client_->Battle()->get_battle_id(), 20);
  }
  events_.clear();
  client_->ClearBattle();
  // The payload is a battle of boss 3, which could be held, so the code 1 is what makes the client
  // ignore the push.
  client_->OnBattleStarted(Push(Command::RaidBattleMatched, Battle(21, {}), 1));
  EXPECT_TRUE(events_.empty()) << "a failed push is ignored";
  EXPECT_FALSE(client_->Battle());
}

TEST_F(RaidClientTest, AStartedBattleOfABossWithoutAFightIsLeftAndNotShown) {
  // On the list and online, a battle of a boss with a fight would open the screen, so the empty
  // event list below is due to boss 8.
  screen_ = 4;
  client_->SetOnline(true);
  auto unknown = Battle(40, {RaidClientEntry(kRaidClientOwnId, 0)});
  unknown->get_boss()->set_boss_id(8);
  client_->OnBattleStarted(Push(Command::RaidBattleMatched, unknown));
  EXPECT_FALSE(client_->Battle());
  EXPECT_TRUE(events_.empty()) << "no screen, no toast, no trigger";
  // The server is told although this battle still runs, unlike LeaveBattle, which leaves a running
  // battle without a request.
  EXPECT_EQ(sent_, std::vector<std::string>{std::string(Command::LeaveRaidBattle) + " 40"});
  EXPECT_TRUE(log().Contains(engine::LogType::Error, "boss 8"));
}

TEST_F(RaidClientTest, TheInfoAnswerLeavesABattleWithoutAFightForItsBoss) {
  // One answer object serves twice: first with a battle of boss 8, then with one the client can
  // hold.
  auto answer = std::make_shared<protocol::RaidBattleGetInfoResponse>();
  auto unknown = Battle(30, {RaidClientEntry(kRaidClientOwnId, 0)});
  unknown->get_boss()->set_boss_id(8);
  answer->set_battle(unknown);
  client_->OnBattleInfo(Push(Command::GetRaidBattleInfo, answer));
  EXPECT_FALSE(client_->Battle());
  EXPECT_EQ(sent_, std::vector<std::string>{std::string(Command::LeaveRaidBattle) + " 30"});

  sent_.clear();
  answer->set_battle(Battle(31, {RaidClientEntry(kRaidClientOwnId, 0)}));
  auto coolDown = std::make_shared<protocol::Timestamp>();
  coolDown->set_value(90000);
  // The cool-down's end arrives with the answer and stays with the client until it is taken;
  // taking it empties the slot.
  answer->set_cool_down_finish_time(coolDown);
  client_->OnBattleInfo(Push(Command::GetRaidBattleInfo, answer));
  ASSERT_TRUE(client_->Battle());
  EXPECT_TRUE(sent_.empty());
  EXPECT_EQ(events_, std::vector<std::string>{"toast raid.toast.running"}) << "the held battle is pointed out";
  EXPECT_EQ(client_->TakePendingCoolDownEnd(), std::optional<std::int64_t>(90000));
  EXPECT_EQ(client_->TakePendingCoolDownEnd(), std::nullopt) << "handed over once";

  // With a battle held, asking again sends nothing, whatever the id.
  client_->RequestBattleInfo(999);
  EXPECT_TRUE(sent_.empty());
  client_->ClearBattle();
  // With no battle held the id decides: nullopt sends nothing and 999 sends one request, so sent_
  // ends with a single line.
  client_->RequestBattleInfo(std::nullopt);
  client_->RequestBattleInfo(999);
  EXPECT_EQ(sent_, std::vector<std::string>{std::string(Command::GetRaidBattleInfo) + " 999"});
}

// The end of a battle by state: on its screen (1) the box, only without a reward and not
// silently; in a round (2) on the fight screen a running fight is lost and the notice is parked
// unless silent, whatever the reward; with no battle screen (0) the toast unless silent, over a
// running fight too. A dead boss is told by the round's own result.
TEST_F(RaidClientTest, ABattleOverIsToldByStateFightSilenceAndRewardAndNeverForADeadBoss) {
  struct Case {
    int state;
    bool fight;  // a fight runs on the fight screen
    bool silent;
    bool reward;
    std::vector<std::string> events;
  } const cases[] = {
      {1, false, false, false, {"dialog"}},
      {1, false, false, true, {}},
      {1, false, true, false, {}},
      {1, true, false, false, {"dialog"}},
      {1, true, true, true, {}},
      {2, true, false, false, {"fight lost", "notice"}},
      {2, true, false, true, {"fight lost", "notice"}},
      {2, true, true, false, {"fight lost"}},
      {2, true, true, true, {"fight lost"}},
      {2, false, false, true, {"notice"}},
      {2, false, true, false, {}},
      {0, false, false, false, {"toast raid.battle_over.toast"}},
      {0, false, false, true, {"toast raid.battle_over.toast"}},
      {0, true, false, false, {"toast raid.battle_over.toast"}},
      {0, true, true, false, {}},
      {0, false, true, true, {}},
  };
  // Both sources below capture this by reference, so a row sets it once and the client gets the
  // same answer from each.
  bool fight = false;
  // Starts from the sources already set, so the fixture's recorders stay in place while the two
  // about the fight change.
  RaidClient::Sources sources = client_->GetSources();
  sources.fightRunning = [&] { return fight; };
  sources.endFightAsLost = [&] {
    if (fight) events_.push_back("fight lost");
  };
  client_->SetSources(sources);
  screen_ = RaidClient::kFightScreen;
  // Dialogs, toasts and the lost fight are recorded in events_, but the notice waits in
  // NoticeQueue, so it is appended here by name; its last position says nothing about when it was
  // parked. Both stores are emptied on the way out, which lets a row ask twice without leftovers.
  const auto told = [&] {
    std::vector<std::string> events = events_;
    if (NoticeQueue::Instance().HasWaiting(RaidBattleOverNotice::kGroup)) events.push_back("notice");
    NoticeQueue::Instance().Clear();
    events_.clear();
    return events;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "state " << c.state << (c.fight ? ", fight" : "") << (c.silent ? ", silent" : "")
                                    << (c.reward ? ", reward" : ""));
    auto own = RaidClientEntry(kRaidClientOwnId, 0);
    if (c.reward) own->set_reward(std::make_shared<protocol::BattleReward>());
    // The row before ends with battle 50 held, so this id replaces it and the own entry arrives
    // with its reward or without one. Under the same id the entry would be merged instead.
    client_->ApplyBattleInfo(Battle(40 + (c.reward ? 1 : 0), {own}), std::nullopt);
    client_->SetState(c.state);
    fight = c.fight;
    // Drops whatever applying the battle and setting the state may have recorded, so the row sees
    // the events of CheckBattleOver alone.
    events_.clear();
    client_->CheckBattleOver(c.silent);
    EXPECT_EQ(told(), c.events);
    // The boss fell: nothing, in every state.
    client_->ApplyBattleInfo(Battle(50, {RaidClientEntry(kRaidClientOwnId, 0)}, 0), std::nullopt);
    client_->SetState(c.state);
    events_.clear();
    // fight keeps its value here, so in a row with a running fight the empty list also shows that
    // the fight is not ended as lost.
    client_->CheckBattleOver(c.silent);
    EXPECT_EQ(told(), std::vector<std::string>{});
  }
}

TEST_F(RaidClientTest, TheCoolDownCueWaitsForItsMomentAndStaysQuietInARoundOrOverRaidTabs) {
  struct Case {
    const char* what;
    int state;
    std::optional<int> tab;
    int cues;
  } const cases[] = {
      {"battle screen", 1, std::nullopt, 1},
      {"in a round", 2, std::nullopt, 0},
      {"inventory on tab 6", 0, 6, 0},
      {"inventory on tab 7", 0, 7, 0},
      {"inventory on tab 5", 0, 5, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new client for each row makes CoolDownCues start from 0, so a row's count does not include
    // earlier cues.
    client_ = std::make_unique<RaidClient>();
    RaidClient::Sources sources;
    sources.scheduler = [this] { return &scheduler_; };
    client_->SetSources(sources);
    client_->ApplyBattleInfo(Battle(50, {RaidClientEntry(kRaidClientOwnId, 0)}), std::nullopt);
    client_->SetState(c.state);
    // The tab the host reports for the inventory; nullopt stands for no inventory. Tabs 6 and 7
    // keep the cue quiet, while tab 5 lets it through.
    host_->inventoryTab = c.tab;
    client_->SetCoolDownTimer(0);
    EXPECT_EQ(scheduler_.size(), 1u) << "0 sets nothing; only the battle end is held";
    // This end, 1500, would be due by the Tick at 1999. In the rows that can give a cue, the count
    // of 0 there shows that setting 2000 removed it.
    client_->SetCoolDownTimer(now_ + 500);
    client_->SetCoolDownTimer(now_ + 1000);
    EXPECT_EQ(scheduler_.size(), 2u) << "a new cool-down replaces the old one";
    // At 1000 nothing is due: the cool-down ends at 2000 and the battle-end entry waits for
    // 3540000.
    scheduler_.Tick();
    now_ += 999;
    scheduler_.Tick();
    EXPECT_EQ(client_->CoolDownCues(), 0) << "not before its moment";
    now_ += 1;
    scheduler_.Tick();
    EXPECT_EQ(client_->CoolDownCues(), c.cues);
    client_->ClearBattle();
    EXPECT_EQ(scheduler_.size(), 0u);
    now_ = 1000;
  }
}

TEST_F(RaidClientTest, GoingOfflineForgetsTheBattleAndItsEntries) {
  client_->SetOnline(true);
  client_->ApplyBattleInfo(Battle(60, {RaidClientEntry(kRaidClientOwnId, 0)}), std::nullopt);
  // The two entries are the battle end at 3540000 and this cool-down at 5000, both ahead of the
  // clock at 1000.
  client_->SetCoolDownTimer(5000);
  ASSERT_EQ(scheduler_.size(), 2u);
  OnlineClient::WentOffline().Invoke();
  EXPECT_FALSE(client_->Battle());
  EXPECT_FALSE(client_->IsOnline());
  EXPECT_EQ(scheduler_.size(), 0u);
}

}  // namespace
}  // namespace riposte

namespace riposte {
namespace {

// PlayerLeftText builds its line from the localized texts, so the test needs a fixture that loads
// them.
class RaidClientTextTest : public testing::LocalizedEngineTest {};

TEST_F(RaidClientTextTest, ServerNamesStayLiteralInTheLeftLine) {
  // Names that could be mistaken for something else: a text key, placeholders, markup and the
  // empty string. The name {0} must come out as it is, followed by the sentence, and not be filled
  // in a second time.
  struct Case {
    const char* name;
  } const cases[] = {{"Alpha"}, {"raid.toast.title"}, {"{0}"}, {"{1} and {0}"}, {"<b>bold</b>"}, {""}};
  for (const Case& c : cases) {
    const std::string line = RaidClient::PlayerLeftText(c.name);
    EXPECT_EQ(line, std::string(c.name) + " left the raid battle.") << c.name;
  }
}

}  // namespace
}  // namespace riposte

namespace riposte {
namespace {

// The client going offline during a round, a window up (the fight's result, a box): its first
// button takes the player back to the battle screen, once; any other close, another screen,
// or no round leaves the screens as they are.
class RaidClientWindowTest : public engine::testing::EngineTest {
 protected:
  // The prefab and the window host must be in place before ShowDialog41 can put up a real window,
  // whose closing is what the client reacts to.
  void SetUp() override {
    EngineTest::SetUp();
    OnlineDialogWindow::RegisterPrefab();
    UiHosts::Modify([](UiHosts& hosts) { hosts.windows = UiRoot::MakeWindowHost(); });
    EventHub::Instance();
    client_ = std::make_unique<RaidClient>();
    RaidClient::Sources sources;
    sources.currentScreen = [this] { return screen_; };
    sources.openBattleScreen = [this] { ++opened_; };
    sources.scheduler = [this] { return &scheduler_; };
    client_->SetSources(sources);
  }
  // The client is destroyed while the engine is still up, before the base fixture takes it down.
  void TearDown() override {
    client_.reset();
    EngineTest::TearDown();
  }
  int screen_ = 5;
  int opened_ = 0;
  // The clock stands still at 0, as these cases turn on window results and not on time.
  ServerTimeScheduler scheduler_{[] { return std::int64_t{0}; }};
  std::unique_ptr<RaidClient> client_;
};

TEST_F(RaidClientWindowTest, GoneOfflineInARoundTheWindowUpOpensTheBattleOnItsFirstButton) {
  struct Case {
    const char* what;
    int state;
    int screen;
    int result;
    int opened;
  } const cases[] = {
      {"a round on the fight screen, the first button", RaidClient::kStateRound, 5, 1, 1},
      {"a round on the hub, the first button", RaidClient::kStateRound, 2, 1, 1},
      {"the second button", RaidClient::kStateRound, 5, 0, 0},
      {"a round on another screen", RaidClient::kStateRound, 4, 1, 0},
      {"the battle screen up, no round", RaidClient::kStateShown, 5, 1, 0},
  };
  // Result 1 is the first button and 0 the second. The screen opens when three things meet: a
  // round, the first button, and the fight screen or the hub. The three rows that expect 0 each
  // take one of them away.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    opened_ = 0;
    screen_ = c.screen;
    client_->SetState(c.state);
    // The window must be up before the client goes offline, since the way back to the battle hangs
    // on the window found at that moment.
    const WindowRef window = WindowHelpers::ShowDialog41("t", "b", std::string("online.close"), std::string(), nullptr);
    ASSERT_TRUE(window);
    Frame();
    // Lost twice under the same window: it opens the screen once.
    OnlineClient::WentOffline().Invoke();
    OnlineClient::WentOffline().Invoke();
    EXPECT_EQ(opened_, 0) << "not before the window closes";
    engine::RefCast<WindowBase>(window)->CloseWithResult(c.result);
    // The count is read a frame later, which gives the close time to be carried out.
    Frame();
    EXPECT_EQ(opened_, c.opened);
  }
}

}  // namespace
}  // namespace riposte
