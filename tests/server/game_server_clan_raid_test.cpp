// The server's clan raids and chat over loopback: each clan raid command's codes in one walk, the
// pushes to the clan's online members (the opener included, the actor of a change not), a start
// into a raid battle of the members, chat to its channel's members, mutes and the script lines.
#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <map>
#include <string_view>

#include "protocol/command_table.h"
#include "protocol/messages.h"
#include "tests/server/raw_game_client.h"
#include "server/game_server.h"

namespace riposte::game_server {
namespace {

using testing::RawGameClient;
namespace p = protocol;

constexpr std::int64_t kStartMs = 1800000000000;
constexpr std::string_view kScript = R"(
player u1 Leader
player u2 Adept
player u3 Novice
player u4 Outsider
raid boss 11 hp 3000 members 2
raid boss 12 hp 3000 members 4
clan create 100 Blades
clan member 100 u1 role 1
clan member 100 u2 role 3
clan member 100 u3 role 4
)";

class GameServerClanRaidTest : public ::testing::Test {
 protected:
  GameServerClanRaidTest() : server_(Options()) {
    server_.Start({0, -1});
    server_.RunThread();
    const auto error = server_.ExecuteScript(kScript);
    EXPECT_FALSE(error) << error->Text();
    Settle();
    for (const char* user : {"u1", "u2", "u3", "u4"}) {
      clients_[user] = std::make_unique<RawGameClient>(server_.port());
      EXPECT_TRUE(clients_[user]->Join(user));
    }
  }
  static ServerOptions Options() {
    ServerOptions options;
    options.seed = 5;
    options.manual_clock_ms = kStartMs;
    return options;
  }
  // Everything posted so far has run on the loop, and what that posted in turn (the pushes a
  // script line makes are posted after it).
  void Settle() {
    for (int round = 0; round < 2; ++round) {
      auto done = std::make_shared<std::promise<void>>();
      auto future = done->get_future();
      server_.Post([done] { done->set_value(); });
      ASSERT_EQ(future.wait_for(std::chrono::seconds(5)), std::future_status::ready);
    }
  }
  RawGameClient::Received Ask(const std::string& user, std::string_view command, const p::Message& request) {
    RawGameClient& client = *clients_[user];
    const std::int32_t id = client.Request(command, request);
    while (true) {
      auto message = client.NextMessage();
      if (!message || message.id == id) return message;
      pushes_[user].push_back(message);
    }
  }
  // The names of the pushes that came to the user until now (a ping marks now).
  std::vector<std::string> PushNames(const std::string& user) {
    p::Timestamp ping;
    ping.set_value(1);
    Ask(user, p::Command::Ping, ping);
    std::vector<std::string> names;
    for (const auto& push : std::exchange(pushes_[user], {})) names.push_back(push.command);
    return names;
  }
  static p::Int32 Boss(std::int32_t id) {
    p::Int32 value;
    value.set_value(id);
    return value;
  }
  static p::Int64 Id(std::int64_t id) {
    p::Int64 value;
    value.set_value(id);
    return value;
  }
  std::int64_t PlayerId(const char* user) { return server_.players().Of(user)->id; }
  static p::ChatRequest Line(p::ChatMessageType type, std::string text) {
    p::ChatRequest line;
    line.set_type(type);
    line.set_message(std::move(text));
    return line;
  }

  GameServer server_;
  std::map<std::string, std::unique_ptr<RawGameClient>> clients_;
  std::map<std::string, std::vector<RawGameClient::Received>> pushes_;
};

TEST_F(GameServerClanRaidTest, EachClanRaidCommandAnswersItsCodeAndTellsTheOtherMembers) {
  const auto created = Ask("u2", p::Command::CreateClanRaid, Boss(11));
  ASSERT_EQ(created.header.status, 0) << created.header.message.value_or("");
  const auto raid = created.Body<p::ClanRaid>();
  ASSERT_TRUE(raid);
  EXPECT_GT(raid->get_id(), std::int64_t{1} << 32);
  EXPECT_EQ(raid->get_members(), (std::vector<std::int64_t>{PlayerId("u2")}));
  EXPECT_EQ(PushNames("u2"), (std::vector<std::string>{std::string(p::Command::ClanRaidCreated)}))
      << "the opener hears of its raid too";
  EXPECT_EQ(PushNames("u1"), (std::vector<std::string>{std::string(p::Command::ClanRaidCreated)}));
  EXPECT_EQ(PushNames("u3"), (std::vector<std::string>{std::string(p::Command::ClanRaidCreated)}));
  EXPECT_TRUE(PushNames("u4").empty()) << "nobody outside the clan";
  const std::int64_t a = raid->get_id();

  struct Step {
    const char* user;
    std::string_view command;
    const p::Message* request;
    std::int32_t status;
  };
  const p::Int32 boss11 = Boss(11), boss12 = Boss(12), boss99 = Boss(99);
  const p::Int64 raidA = Id(a), leader = Id(PlayerId("u1")), novice = Id(PlayerId("u3")), unknown = Id(77);
  const p::NullDTO none;
  const Step steps[] = {
      {"u3", p::Command::CreateClanRaid, &boss12, 10113},  // a novice may not open raids
      {"u4", p::Command::CreateClanRaid, &boss12, 1},      // in no clan
      {"u1", p::Command::CreateClanRaid, &boss99, 1},      // no such boss
      {"u1", p::Command::CreateClanRaid, &boss11, 10114},  // the clan has one against it
      {"u2", p::Command::CreateClanRaid, &boss12, 10113},  // in a raid already
      {"u4", p::Command::JoinClanRaid, &raidA, 1},         // another clan's raid
      {"u1", p::Command::JoinClanRaid, &unknown, 1},
      {"u3", p::Command::JoinClanRaid, &raidA, 0},         // the raid is full now
      {"u1", p::Command::JoinClanRaid, &raidA, 10112},
      {"u2", p::Command::KickFromClanRaid, &leader, 10106},
      {"u3", p::Command::KickFromClanRaid, &raidA, 10113},  // only the leader removes
      {"u2", p::Command::KickFromClanRaid, &novice, 0},
      {"u3", p::Command::JoinClanRaid, &raidA, 10110},
      {"u3", p::Command::GetClanRaid, &none, 10106},  // leaves no raid
      {"u1", p::Command::JoinClanRaid, &raidA, 0},
      {"u1", p::Command::ClanRaidAction, &none, 10113},  // only the leader starts
      {"u2", p::Command::GetClanRaid, &none, 10113},     // the leader disbands instead
      {"u1", p::Command::GetClanRaid, &none, 0},
      {"u1", p::Command::LeaveClanRaid, &none, 10106},
      {"u2", p::Command::LeaveClanRaid, &none, 0},
      {"u2", p::Command::LeaveClanRaid, &none, 10106},
  };
  int i = 0;
  for (const Step& s : steps) {
    const auto answer = Ask(s.user, s.command, *s.request);
    EXPECT_EQ(answer.header.status, s.status) << "step " << i << " " << s.command << " by " << s.user << ": "
                                              << answer.header.message.value_or("");
    ++i;
  }
  const std::string updated(p::Command::ClanRaidUpdated);
  const std::string removed(p::Command::ClanRaidRemoved);
  // Each change goes to the members but its actor: the removed novice hears of its removal.
  EXPECT_EQ(PushNames("u3"), (std::vector<std::string>{updated, updated, updated, removed}));
  EXPECT_EQ(PushNames("u1"), (std::vector<std::string>{updated, updated, std::string(p::Command::ClanRaidRemoved)}));
  EXPECT_EQ(PushNames("u2"), (std::vector<std::string>{updated, updated, updated}))
      << "the disbanding leader learns of it by the answer";
}

TEST_F(GameServerClanRaidTest, AStartedRaidOpensABattleOfItsMembersAndALeaverOfTheClanLeavesItsRaid) {
  ASSERT_EQ(Ask("u2", p::Command::CreateClanRaid, Boss(12)).header.status, 0);
  ASSERT_EQ(Ask("u1", p::Command::JoinClanRaid, Id(server_.clan_raids().raids().begin()->first)).header.status, 0);
  ASSERT_EQ(Ask("u3", p::Command::JoinClanRaid, Id(server_.clan_raids().raids().begin()->first)).header.status, 0);
  PushNames("u1");
  ASSERT_EQ(server_.Execute("clan leave u3"), std::nullopt);
  Settle();
  EXPECT_EQ(server_.clan_raids().raids().begin()->second.members,
            (std::vector<std::int64_t>{PlayerId("u2"), PlayerId("u1")}));
  EXPECT_EQ(PushNames("u1"), (std::vector<std::string>{std::string(p::Command::ClanRaidUpdated),
                                                       std::string(p::Command::ClanMemberLeft)}));
  ASSERT_EQ(Ask("u2", p::Command::ClanRaidAction, p::NullDTO()).header.status, 0);
  const std::vector<std::string> expected{std::string(p::Command::RaidBattleMatched),
                                          std::string(p::Command::ClanRaidUpdated)};
  EXPECT_EQ(PushNames("u1"), expected);
  const std::string updated(p::Command::ClanRaidUpdated);
  EXPECT_EQ(PushNames("u2"),
            (std::vector<std::string>{std::string(p::Command::ClanRaidCreated), updated, updated, updated,
                                      std::string(p::Command::ClanMemberLeft), std::string(p::Command::RaidBattleMatched),
                                      updated}))
      << "the leader hears of the start by the push as the others do";
  EXPECT_TRUE(server_.clan_raids().raids().begin()->second.in_battle);
  EXPECT_EQ(Ask("u2", p::Command::ClanRaidAction, p::NullDTO()).header.status, 10113) << "once";
}

TEST_F(GameServerClanRaidTest, ChatGoesToTheChannelsMembersAndAMuteRefusesTheLine) {
  const auto sent = Ask("u1", p::Command::SendChatMessage, Line(p::ChatMessageType::CLAN, "hello <b>all</b>"));
  ASSERT_EQ(sent.header.status, 0);
  const std::string chat(p::Command::ChatMessage);
  for (const char* user : {"u1", "u2", "u3"}) {
    EXPECT_EQ(PushNames(user), (std::vector<std::string>{chat})) << user;
  }
  EXPECT_TRUE(PushNames("u4").empty());
  EXPECT_EQ(Ask("u4", p::Command::SendChatMessage, Line(p::ChatMessageType::CLAN, "hi")).header.status, 1)
      << "in no clan";
  EXPECT_EQ(Ask("u4", p::Command::SendChatMessage, Line(p::ChatMessageType::RAID_BATTLE, "hi")).header.status, 1)
      << "in no battle";
  EXPECT_EQ(Ask("u4", p::Command::SendChatMessage, Line(p::ChatMessageType::COMMON, "")).header.status, 1);
  ASSERT_EQ(Ask("u4", p::Command::SendChatMessage, Line(p::ChatMessageType::COMMON, "hi")).header.status, 0);
  EXPECT_EQ(PushNames("u2"), (std::vector<std::string>{chat})) << "the common channel reaches everybody";

  ASSERT_EQ(server_.ExecuteScript("mute u1 3 60000\nchat 3 u2 Scripted line"), std::nullopt);
  Settle();
  EXPECT_EQ(PushNames("u1"), (std::vector<std::string>{chat, std::string(p::Command::PlayerMuted), chat}));
  EXPECT_EQ(server_.chat().MutedUntil(PlayerId("u1"), 3), kStartMs + 60000);
  const auto record = Ask("u1", p::Command::GetPlayer, p::NullDTO()).Body<p::ExtendedPlayer>()->get_primary_player();
  ASSERT_EQ(record->get_mute_info().size(), 1u) << "a new login finds the mute in the player's record";
  EXPECT_EQ(record->get_mute_info()[0]->get_millis(), kStartMs + 60000);
  EXPECT_EQ(Ask("u1", p::Command::SendChatMessage, Line(p::ChatMessageType::CLAN, "muted")).header.status, 1);
  server_.AdvanceClock(60000);
  Settle();
  EXPECT_EQ(Ask("u1", p::Command::SendChatMessage, Line(p::ChatMessageType::CLAN, "free")).header.status, 0);
}

TEST_F(GameServerClanRaidTest, TheClanRaidAndChatLinesAreReadWithTheirBounds) {
  struct Case {
    const char* line;
    const char* error;  // null: read
  };
  const Case cases[] = {
      {"clanraid open u1 11", nullptr},
      {"at 500 clanraid join u2 11", nullptr},
      {"clanraid start u1", nullptr},
      {"clanraid open u1", "1:17: expected the boss id"},
      {"clanraid fly u1", "1:10: unknown clan raid line 'fly'"},
      {"chat 3 u2 Hello there, clan", nullptr},
      {"chat 4 u2 Hello", "1:6: the channel 4 is outside [1, 3]"},
      {"chat 3 u2", "1:10: expected the line's text"},
      {"mute u1 2 -1", nullptr},
      {"mute u1 2 -2", "1:11: the mute's length -2 is outside [-1, 31536000000]"},
  };
  for (const Case& c : cases) {
    const ScriptResult result = ScriptReader::ReadLine(c.line);
    if (c.error == nullptr) {
      EXPECT_FALSE(result.error) << c.line << ": " << result.error->Text();
    } else {
      ASSERT_TRUE(result.error) << c.line;
      EXPECT_EQ(result.error->Text(), c.error) << c.line;
    }
  }
  const ScriptResult chat = ScriptReader::ReadLine("chat 3 u2 Hello  there");
  ASSERT_EQ(chat.commands.size(), 1u);
  EXPECT_EQ(chat.commands[0].chat.text, "Hello  there") << "the text as written";
}

}  // namespace
}  // namespace riposte::game_server
