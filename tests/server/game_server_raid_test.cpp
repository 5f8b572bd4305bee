// The server's raid battles over loopback, on a manual server clock: each command's answers and
// codes, the participants' pushes at their scripted times, the boss's health and the rewards.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <future>
#include <string_view>
#include <vector>

#include "protocol/command_table.h"
#include "protocol/messages.h"
#include "tests/server/raw_game_client.h"
#include "server/game_server.h"

namespace riposte::game_server {
namespace {

using testing::RawGameClient;
namespace p = protocol;

constexpr std::int64_t kGameServerRaidStartMs = 1800000000000;
constexpr std::string_view kGameServerRaidScript = R"(
player user-1 Hero gems 100
player user-2 Friend gems 5
player user-3 Third gems 0
raid wait 2000
raid boss 11 hp 3000 cooldown 120 skip 60 5 time 600000 members 4 factor 0.1
raid place 11 1 rating 50 gems 30 loot raid_chest
raid place 11 3 rating 20 gems 10
raid participant 11 Brute
raid round 11 Brute 30000 400
raid leave 11 Brute 90000
raid notice 11 100000
raid boss 12 hp 100 members 1
)";

class GameServerRaidTest : public ::testing::Test {
 protected:
  GameServerRaidTest() : server_(Options()) {
    server_.Start({0, -1});
    server_.RunThread();
    const auto error = server_.ExecuteScript(kGameServerRaidScript);
    EXPECT_FALSE(error) << error->Text();
    Settle();
    hero_ = Joined("user-1");
    friend_ = Joined("user-2");
  }
  static ServerOptions Options() {
    ServerOptions options;
    options.seed = 3;
    options.manual_clock_ms = kGameServerRaidStartMs;
    return options;
  }
  // Everything posted so far has run on the loop.
  void Settle() {
    auto done = std::make_shared<std::promise<void>>();
    auto future = done->get_future();
    server_.Post([done] { done->set_value(); });
    ASSERT_EQ(future.wait_for(std::chrono::seconds(5)), std::future_status::ready);
  }
  void Advance(std::int64_t ms) {
    server_.AdvanceClock(ms);
    Settle();
  }
  std::unique_ptr<RawGameClient> Joined(const std::string& user) {
    auto client = std::make_unique<RawGameClient>(server_.port());
    EXPECT_TRUE(client->Join(user));
    return client;
  }
  // The answer to the request; pushes before it are kept in order for Pushes.
  RawGameClient::Received Ask(RawGameClient& client, std::string_view command,
                              const p::Message& request) {
    const std::int32_t id = client.Request(command, request);
    while (true) {
      auto message = client.NextMessage();
      if (!message) return message;
      if (message.id == id) return message;
      pushes_[&client].push_back(message);
    }
  }
  // The pushes that came to the client until now (a ping marks now: pushes go before it).
  std::vector<RawGameClient::Received> Pushes(RawGameClient& client) {
    p::Timestamp ping;
    ping.set_value(1);
    Ask(client, p::Command::Ping, ping);
    return std::exchange(pushes_[&client], {});
  }
  std::vector<std::string> PushNames(RawGameClient& client) {
    std::vector<std::string> names;
    for (const auto& push : Pushes(client)) names.push_back(push.command);
    return names;
  }
  static p::JoinRaidMatcherRequest JoinBoss(std::int32_t boss) {
    p::JoinRaidMatcherRequest join;
    join.set_raid_id(boss);
    return join;
  }
  static p::RaidBattleId BattleId(std::int64_t id) {
    p::RaidBattleId value;
    value.set_value(id);
    return value;
  }
  static p::RaidBattleStartRoundRequest Start(std::int32_t gems,
                                              std::vector<std::string> potions = {}) {
    p::RaidBattleStartRoundRequest start;
    start.set_force_gems(gems);
    start.get_potions() = std::move(potions);
    return start;
  }
  // A round's report; without hits given, as the game sends one: a hit on the boss dealt its
  // base part.
  static p::RaidBattleFinishRoundRequest Report(std::int32_t base, std::int32_t missile,
                                                std::optional<std::vector<float>> hits = std::nullopt,
                                                int perks = 0) {
    p::RaidBattleFinishRoundRequest report;
    report.set_base_damage(base);
    report.set_missile_damage(missile);
    report.set_player_survived(true);
    if (!hits && base > 0) hits = std::vector<float>{static_cast<float>(base)};
    for (const float damage : hits.value_or(std::vector<float>{})) {
      auto hit = std::make_shared<p::Hit>();
      hit->set_damage(damage);
      report.get_hits().push_back(std::move(hit));
    }
    for (int i = 0; i < perks; ++i) {
      auto perk = std::make_shared<p::Perk>();
      perk->set_perk_id(i + 1);
      report.get_triggered_perks().push_back(std::move(perk));
    }
    return report;
  }
  // Joins the matcher, waits the scripted time and gives the battle of push 42.
  std::shared_ptr<p::RaidBattleInfo> Matched(RawGameClient& client, std::int32_t boss = 11) {
    const auto joined = Ask(client, p::Command::JoinRaidMatcher, JoinBoss(boss));
    EXPECT_EQ(joined.header.status, 0) << joined.header.message.value_or("");
    Advance(2000);
    const auto pushes = Pushes(client);
    for (const auto& push : pushes) {
      if (push.command == p::Command::RaidBattleMatched) return push.Body<p::RaidBattleInfo>();
    }
    ADD_FAILURE() << "no battle started";
    return nullptr;
  }
  std::shared_ptr<p::Player> Record(RawGameClient& client) {
    const auto answer = Ask(client, p::Command::GetPlayer, p::NullDTO());
    return answer.Body<p::ExtendedPlayer>()->get_primary_player();
  }
  static std::int32_t Held(const p::Player& player, std::string_view name) {
    for (const auto& item : player.get_consumables()) {
      if (item->get_name() == name) return item->get_value();
    }
    return -1;
  }

  GameServer server_;
  std::unique_ptr<RawGameClient> hero_;
  std::unique_ptr<RawGameClient> friend_;
  std::map<RawGameClient*, std::vector<RawGameClient::Received>> pushes_;
};

TEST_F(GameServerRaidTest, TheRaidLinesAreReadWithTheirBoundsAndColumns) {
  struct Case {
    const char* line;
    const char* error;  // null: read
  };
  const Case cases[] = {
      {"raid boss 5 hp 10 cooldown 30 skip 60 5 time 1000 members 3 factor 0.25", nullptr},
      {"raid boss 5 hp 10 factor 11", "1:26: the factor must be a number from 0 to 10, not '11'"},
      {"raid boss 5 hp 10 factor -1", "1:26: the factor must be a number from 0 to 10, not '-1'"},
      {"raid boss 5 cooldown 3", "1:13: expected 'hp'"},
      {"raid boss 0 hp 10", "1:11: the boss id 0 is outside [1, 2147483647]"},
      {"raid boss 5 hp 10 members 201", "1:27: the member count 201 is outside [1, 200]"},
      {"raid place 5 3 rating 7 gems 2 loot chest", nullptr},
      {"raid place 5 0", "1:14: the last place 0 is outside [1, 200]"},
      {"raid participant 5 ab", "1:20: a nickname is 3 to 16 letters, digits or '_'"},
      {"raid round 5 Brute 100 40", nullptr},
      {"raid round 5 Brute 100", "1:23: expected the damage"},
      {"raid leave 5 Brute 100 extra", "1:24: unexpected 'extra'"},
      {"raid end 5 -1", "1:12: the time after the start -1 is outside [0, 2592000000]"},
      {"raid wait 10", nullptr},
      {"raid fly 5", "1:6: unknown raid line 'fly'"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    const ScriptResult result = ScriptReader::ReadLine(c.line);
    if (c.error == nullptr) {
      ASSERT_FALSE(result.error) << result.error->Text();
      ASSERT_EQ(result.commands.size(), 1u);
      EXPECT_EQ(result.commands[0].kind, ScriptCommand::Kind::Raid);
    } else {
      ASSERT_TRUE(result.error);
      EXPECT_EQ(result.error->Text(), c.error);
    }
  }
  const auto boss = ScriptReader::ReadLine(cases[0].line).commands[0].raid;
  EXPECT_EQ(boss.skip_step_s, 60);
  EXPECT_EQ(boss.skip_gems, 5);
  EXPECT_EQ(boss.time_ms, 1000);
  EXPECT_EQ(boss.factor, 0.25f);
}

TEST_F(GameServerRaidTest, TheMatcherStartsABattleAfterItsWaitUnlessLeft) {
  const auto unknown = Ask(*hero_, p::Command::JoinRaidMatcher, JoinBoss(99));
  EXPECT_EQ(unknown.header.status, 10001);

  ASSERT_EQ(Ask(*hero_, p::Command::JoinRaidMatcher, JoinBoss(11)).header.status, 0);
  Advance(1999);
  EXPECT_TRUE(Pushes(*hero_).empty()) << "the battle waits for the matcher";
  Advance(1);
  const auto pushes = Pushes(*hero_);
  ASSERT_EQ(pushes.size(), 1u);
  ASSERT_EQ(pushes[0].command, p::Command::RaidBattleMatched);
  const auto battle = pushes[0].Body<p::RaidBattleInfo>();
  EXPECT_GT(battle->get_battle_id(), std::int64_t{1} << 32) << "ids take 64 bits";
  EXPECT_EQ(battle->get_boss()->get_boss_id(), 11);
  EXPECT_EQ(battle->get_boss()->get_cur_hp(), 3000);
  EXPECT_EQ(battle->get_start_time()->get_value(), kGameServerRaidStartMs + 2000);
  EXPECT_EQ(battle->get_max_duration_ms(), 600000);
  ASSERT_EQ(battle->get_players().size(), 2u) << "the scripted participant and the player";
  const auto record = Record(*hero_);
  EXPECT_EQ(record->get_last_battle_id()->get_value(), battle->get_battle_id());
  EXPECT_EQ(record->get_public_player()->get_short_player()->get_status(),
            p::PlayerStatus::IN_RAID_BATTLE);

  // A second player joins the open battle; a leave before the wait keeps the battle away.
  ASSERT_EQ(Ask(*friend_, p::Command::JoinRaidMatcher, JoinBoss(11)).header.status, 0);
  ASSERT_EQ(Ask(*friend_, p::Command::LeaveRaidMatcher, p::NullDTO()).header.status, 0);
  Advance(5000);
  EXPECT_TRUE(Pushes(*friend_).empty());
  const auto shared = Matched(*friend_);
  ASSERT_TRUE(shared);
  EXPECT_EQ(shared->get_battle_id(), battle->get_battle_id());
  EXPECT_EQ(shared->get_players().size(), 3u);

  const auto again = Ask(*hero_, p::Command::JoinRaidMatcher, JoinBoss(11));
  EXPECT_EQ(again.header.status, 1) << "a player in a battle does not join another";
}

TEST_F(GameServerRaidTest, InfoAndCountedItemsAnswerTheAsker) {
  const auto battle = Matched(*hero_);
  ASSERT_TRUE(battle);
  struct Case {
    const char* name;
    std::int64_t id;
    std::int32_t status;
  };
  const Case cases[] = {
      {"the battle", battle->get_battle_id(), 0},
      {"an id cut to 32 bits", static_cast<std::int32_t>(battle->get_battle_id()), 10001},
      {"no such battle", battle->get_battle_id() + 1, 10001},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto answer = Ask(*hero_, p::Command::GetRaidBattleInfo, BattleId(c.id));
    ASSERT_EQ(answer.header.status, c.status);
    if (c.status == 0) {
      const auto info = answer.Body<p::RaidBattleGetInfoResponse>();
      EXPECT_EQ(info->get_battle()->get_battle_id(), c.id);
      EXPECT_EQ(info->get_cool_down_finish_time()->get_value(), 0);
    }
  }
  // The server's request list holds each answered command with its status, in order.
  const std::vector<std::string> log = server_.request_log();
  ASSERT_GE(log.size(), 3u);
  EXPECT_EQ(std::vector<std::string>(log.end() - 3, log.end()),
            (std::vector<std::string>{"GetRaidBattleInfo 0", "GetRaidBattleInfo 10001", "GetRaidBattleInfo 10001"}));
  const auto items = Ask(*hero_, p::Command::GetCurrencies, p::NullDTO());
  ASSERT_EQ(items.header.status, 0);
  const auto values = items.Body<p::CountableItems>()->get_values();
  ASSERT_EQ(values.size(), Record(*hero_)->get_currencies().size());
  EXPECT_EQ(values[2]->get_name(), "crystals");
  EXPECT_EQ(values[2]->get_value(), 340);
}

TEST_F(GameServerRaidTest, ARoundStartPaysItsSkipPriceAndSpendsItsPotion) {
  ASSERT_TRUE(Matched(*hero_));
  ASSERT_TRUE(Matched(*friend_));
  // A first round: no cool-down yet.
  ASSERT_EQ(Ask(*hero_, p::Command::StartRaidRound, Start(0, {"potion"})).header.status, 0);
  EXPECT_EQ(Held(*Record(*hero_), "potion"), 2);
  const auto first = Ask(*hero_, p::Command::FinishRaidRound, Report(300, 50));
  ASSERT_EQ(first.header.status, 0);
  const auto answer = first.Body<p::RaidBattleFinishRoundResponse>();
  EXPECT_TRUE(answer->get_damage_accepted());
  EXPECT_EQ(answer->get_battle_info()->get_boss()->get_cur_hp(), 2650);
  const std::int64_t cool_down_end = answer->get_cool_down_finish_time()->get_value();
  EXPECT_EQ(cool_down_end, kGameServerRaidStartMs + 4000 + 120000);
  EXPECT_EQ(answer->get_player()->get_gems(), 100);

  // The cool-down runs 120 s; a step is 60 s for 5 gems, a part of a step costs a whole one.
  struct Case {
    const char* name;
    std::int64_t advance_ms;
    RawGameClient* client;
    std::int32_t force_gems;
    std::vector<std::string> potions;
    std::int32_t status;
    std::int32_t boss_hp;     // of the answer, when it starts
    std::int32_t gems_after;  // -1: not looked at
  };
  const Case cases[] = {
      {"during the cool-down without gems", 0, hero_.get(), 0, {}, 10004, 0, 100},
      {"below the price of two steps", 0, hero_.get(), 9, {}, 10004, 0, 100},
      {"a potion not held, the price met", 0, hero_.get(), 10, {"nothing"}, 10003, 0, 100},
      {"the same potion twice, one held", 0, friend_.get(), 0, {"elixir", "elixir"}, 10003, 0, 5},
      {"gems offered without a cool-down are kept", 0, friend_.get(), 10, {}, 0, 2650, 5},
      // Meanwhile the participant's round took 400.
      {"59999 ms left: one step", 60001, hero_.get(), 5, {}, 0, 2250, 95},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.advance_ms > 0) Advance(c.advance_ms);
    const auto started = Ask(*c.client, p::Command::StartRaidRound, Start(c.force_gems, c.potions));
    ASSERT_EQ(started.header.status, c.status) << started.header.message.value_or("");
    if (c.status == 0) {
      EXPECT_EQ(started.Body<p::RaidBattleStartRoundResponse>()->get_boss()->get_cur_hp(), c.boss_hp);
    }
    if (c.gems_after >= 0) {
      EXPECT_EQ(Record(*c.client)->get_gems(), c.gems_after);
    }
  }
  EXPECT_EQ(Held(*Record(*friend_), "elixir"), 1) << "a refused start spends nothing";

  // The friend reports and waits out a cool-down it cannot pay: 5 gems, 10 asked.
  ASSERT_EQ(Ask(*friend_, p::Command::FinishRaidRound, Report(10, 0)).header.status, 0);
  const auto lacking = Ask(*friend_, p::Command::StartRaidRound, Start(10));
  EXPECT_EQ(lacking.header.status, 10004);
  EXPECT_EQ(Record(*friend_)->get_gems(), 5);
}

TEST_F(GameServerRaidTest, ReportsLowerTheSharedBossNeverBelowZero) {
  ASSERT_TRUE(Matched(*hero_));
  ASSERT_TRUE(Matched(*friend_));
  Pushes(*hero_);
  ASSERT_EQ(Ask(*friend_, p::Command::StartRaidRound, Start(0)).header.status, 0);
  ASSERT_EQ(Ask(*friend_, p::Command::FinishRaidRound, Report(600, 50)).header.status, 0);
  // The other member hears of the round; the reporter does not.
  auto heard = Pushes(*hero_);
  ASSERT_EQ(heard.size(), 1u);
  ASSERT_EQ(heard[0].command, p::Command::RaidRoundFinished);
  const auto event = heard[0].Body<p::RaidBattleFinishRoundEvent>();
  EXPECT_EQ(event->get_damage(), 650);
  EXPECT_EQ(event->get_boss()->get_cur_hp(), 2350);
  EXPECT_EQ(event->get_player()->get_damage_done(), 650);
  EXPECT_TRUE(Pushes(*friend_).empty());

  struct Case {
    const char* name;
    bool start;
    std::int32_t base, missile;
    bool accepted;
    std::int32_t boss_after;
    std::optional<std::vector<float>> hits = std::nullopt;
  };
  const Case cases[] = {
      {"a report without a started round", false, 500, 0, false, 2350},
      // The participant's round of 400 came meanwhile.
      {"negative numbers count nothing", true, -50, -7, true, 1950},
      // The fight's part is at most what its hits dealt, rounded up; the missiles' stands.
      {"more than its hits dealt", true, INT32_MAX, 30, true, 1950 - 101 - 30, std::vector<float>{40.5f, 60.25f, -5.0f}},
      {"more than the boss holds", true, 99999, 10, true, 0},
      {"after the boss fell", true, 10, 0, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.start) {
      Advance(120000);
      Ask(*hero_, p::Command::StartRaidRound, Start(0));
    }
    const auto answer = Ask(*hero_, p::Command::FinishRaidRound, Report(c.base, c.missile, c.hits));
    ASSERT_EQ(answer.header.status, 0);
    const auto body = answer.Body<p::RaidBattleFinishRoundResponse>();
    EXPECT_EQ(body->get_damage_accepted(), c.accepted);
    EXPECT_EQ(body->get_battle_info()->get_boss()->get_cur_hp(), c.boss_after);
  }
  // The kill finished the battle for the others.
  const auto names = PushNames(*friend_);
  EXPECT_EQ(names.back(), p::Command::RaidBattleUpdated);
}

// The fight deals its part by hits on the boss and by the perks it triggers: a round that lists
// neither lowers the boss by its missiles alone, however much it claims; one whose perks fired
// without a hit may deal its part, never more than the boss holds.
TEST_F(GameServerRaidTest, ARoundWithoutHitsCountsOnlyWhatItsPerksAndMissilesCouldDeal) {
  ASSERT_TRUE(Matched(*hero_));
  struct Case {
    const char* name;
    std::int32_t base, missile;
    int perks;
    std::int32_t boss_after;
  };
  const Case cases[] = {
      {"no hits, no perks", INT32_MAX, 20, 0, 3000 - 20},
      // Meanwhile the participant's round took 400.
      {"a perk, no hits", 300, 5, 1, 2980 - 400 - 305},
      {"a perk, more than the boss holds", INT32_MAX, 0, 2, 0},
  };
  bool first = true;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (!first) Advance(120000);
    first = false;
    ASSERT_EQ(Ask(*hero_, p::Command::StartRaidRound, Start(0)).header.status, 0);
    const auto answer = Ask(*hero_, p::Command::FinishRaidRound, Report(c.base, c.missile, std::vector<float>{}, c.perks));
    ASSERT_EQ(answer.header.status, 0);
    const auto body = answer.Body<p::RaidBattleFinishRoundResponse>();
    EXPECT_TRUE(body->get_damage_accepted());
    EXPECT_EQ(body->get_battle_info()->get_boss()->get_cur_hp(), c.boss_after);
  }
}

TEST_F(GameServerRaidTest, ParticipantsPushAtTheirScriptedTimes) {
  const auto battle = Matched(*hero_);
  ASSERT_TRUE(battle);
  struct Step {
    std::int64_t to_ms;  // after the battle's start
    std::vector<std::string> pushes;
  };
  const Step steps[] = {
      {29999, {}},
      {30000, {std::string(p::Command::RaidRoundFinished)}},
      {90000, {std::string(p::Command::RaidPlayerUpdated)}},
      {100000, {std::string(p::Command::RaidBattleNotice)}},
      {599999, {}},
      {600000, {std::string(p::Command::RaidBattleUpdated)}},
  };
  std::int64_t at = 0;
  std::vector<RawGameClient::Received> all;
  for (const Step& s : steps) {
    SCOPED_TRACE(s.to_ms);
    Advance(s.to_ms - at);
    at = s.to_ms;
    auto pushes = Pushes(*hero_);
    std::vector<std::string> names;
    for (const auto& push : pushes) names.push_back(push.command);
    EXPECT_EQ(names, s.pushes);
    for (auto& push : pushes) all.push_back(push);
  }
  ASSERT_EQ(all.size(), 4u);
  EXPECT_EQ(all[0].Body<p::RaidBattleFinishRoundEvent>()->get_boss()->get_cur_hp(), 2600);
  EXPECT_EQ(all[1].Body<p::RaidBattlePlayer>()->get_status(), p::RaidPlayerStatus::OUT_OF_RAID);
  const auto ended = all[3].Body<p::RaidBattleInfo>();
  EXPECT_TRUE(ended->get_finished());
  EXPECT_EQ(ended->get_boss()->get_cur_hp(), 2600);

  // After the end a round neither starts nor counts.
  EXPECT_EQ(Ask(*hero_, p::Command::StartRaidRound, Start(0)).header.status, 10002);
  const auto late = Ask(*hero_, p::Command::FinishRaidRound, Report(100, 0));
  EXPECT_FALSE(late.Body<p::RaidBattleFinishRoundResponse>()->get_damage_accepted());
}

TEST_F(GameServerRaidTest, AFinishedPlayerIsRewardedByPlaceOnceQualified) {
  EXPECT_EQ(RaidModel::PlaceOf({500, 500, 300}, 500), 1);
  EXPECT_EQ(RaidModel::PlaceOf({500, 500, 300}, 300), 3);

  auto third = Joined("user-3");
  for (RawGameClient* client : {hero_.get(), friend_.get(), third.get()}) ASSERT_TRUE(Matched(*client));
  // Hero 2000, Friend 650 and Brute's scripted 400; Third's 290 stays below 0.1 of 3000.
  const std::pair<RawGameClient*, std::int32_t> rounds[] = {
      {third.get(), 290}, {friend_.get(), 650}, {hero_.get(), 1000}};
  for (const auto& [client, damage] : rounds) {
    ASSERT_EQ(Ask(*client, p::Command::StartRaidRound, Start(0)).header.status, 0);
    ASSERT_EQ(Ask(*client, p::Command::FinishRaidRound, Report(damage, 0)).header.status, 0);
  }
  Advance(30000);  // Brute's round: 3000 - 1940 - 400 = 660 left
  Advance(120000);
  ASSERT_EQ(Ask(*hero_, p::Command::StartRaidRound, Start(0)).header.status, 0);
  ASSERT_EQ(Ask(*hero_, p::Command::FinishRaidRound, Report(5000, 0)).header.status, 0);

  struct Case {
    const char* name;
    RawGameClient* client;
    bool rewarded;
    const char* loot;
    std::int32_t gems_after;
    std::int32_t pos_rating;
  };
  const Case cases[] = {
      {"first place", hero_.get(), true, "raid_chest", 130, 3},
      {"second place, the tier of three", friend_.get(), true, "", 15, 2},
      {"a second finish gives nothing more", friend_.get(), true, "", 15, 2},
      {"below the qualifying damage", third.get(), false, nullptr, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    p::RaidBattlePlayerFinishRequest finish;
    finish.set_final_round_win(true);
    const auto answer = Ask(*c.client, p::Command::FinishRaidBattle, finish);
    ASSERT_EQ(answer.header.status, 0);
    const auto body = answer.Body<p::RaidBattlePlayerFinishResponse>();
    EXPECT_EQ(body->get_player()->get_gems(), c.gems_after);
    const std::int64_t own = body->get_player()->get_public_player()->get_short_player()->get_player_id();
    std::shared_ptr<p::RaidBattlePlayer> entry;
    for (const auto& e : body->get_battle_info()->get_players()) {
      if (e->get_player_id() == own) entry = e;
    }
    ASSERT_TRUE(entry);
    ASSERT_EQ(entry->get_reward() != nullptr, c.rewarded);
    if (c.rewarded) {
      EXPECT_EQ(entry->get_reward()->get_loot()->get_loot_container_name(), c.loot);
      EXPECT_EQ(entry->get_reward()->get_pos_rating(), c.pos_rating);
    }
  }
}

TEST_F(GameServerRaidTest, LeavingTellsTheOthersAndEndsThePlayersPart) {
  const auto battle = Matched(*hero_);
  ASSERT_TRUE(battle);
  ASSERT_TRUE(Matched(*friend_));
  Pushes(*hero_);
  struct Case {
    const char* name;
    std::int64_t id;
    std::int32_t status;
  };
  const Case cases[] = {
      {"another battle", battle->get_battle_id() + 7, 10001},
      {"the battle", battle->get_battle_id(), 0},
      {"the battle again", battle->get_battle_id(), 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Ask(*friend_, p::Command::LeaveRaidBattle, BattleId(c.id)).header.status, c.status);
  }
  const auto heard = Pushes(*hero_);
  ASSERT_EQ(heard.size(), 1u) << "one leave is told once";
  EXPECT_EQ(heard[0].Body<p::RaidBattlePlayer>()->get_status(), p::RaidPlayerStatus::OUT_OF_RAID);
  EXPECT_EQ(Ask(*friend_, p::Command::StartRaidRound, Start(0)).header.status, 10001);
  const auto record = Record(*friend_);
  EXPECT_EQ(record->get_last_battle_id()->get_value(), 0);
  EXPECT_EQ(record->get_public_player()->get_short_player()->get_status(), p::PlayerStatus::ONLINE);
}

}  // namespace
}  // namespace riposte::game_server
