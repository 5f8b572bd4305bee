// The server's clans over loopback: the script's clan lines, each clan command's answers and
// refusals, and the pushes every online member gets (the kicked member and the leaver included).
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
using p::Command;

constexpr std::string_view kGameServerClanScript = R"(
player lead-u Leader gems 10
player offi-u Officer gems 100
player nov-u Novice gems 100
player new-u Newcomer gems 100
player low-u Lowly gems 5
clan create 1 Wolves level 1 rating 50 icon 1,2,0
clan member 1 lead-u role 1 rating 300
clan member 1 offi-u role 2 rating 200
clan member 1 nov-u role 4 rating 100
clan create 2 Hermits request
)";

class GameServerClanTest : public ::testing::Test {
 protected:
  GameServerClanTest() : server_(Options()) {
    server_.Start({0, -1});
    server_.RunThread();
    const auto error = server_.ExecuteScript(kGameServerClanScript);
    EXPECT_FALSE(error) << error->Text();
    Settle();
    for (const char* user : {"lead-u", "offi-u", "nov-u", "new-u", "low-u"}) {
      clients_[user] = std::make_unique<RawGameClient>(server_.port());
      EXPECT_TRUE(clients_[user]->Join(user));
    }
    // The newcomer's rating, which the join's bound reads.
    server_.Post([this] { server_.players().Of("new-u")->rating = 60; });
    Settle();
  }
  static ServerOptions Options() {
    ServerOptions options;
    options.seed = 5;
    options.manual_clock_ms = 1800000000000;
    return options;
  }
  void Settle() {
    auto done = std::make_shared<std::promise<void>>();
    auto future = done->get_future();
    server_.Post([done] { done->set_value(); });
    ASSERT_EQ(future.wait_for(std::chrono::seconds(5)), std::future_status::ready);
  }
  RawGameClient::Received Ask(const std::string& user, std::string_view command, const p::Message& request) {
    RawGameClient& client = *clients_.at(user);
    const std::int32_t id = client.Request(command, request);
    while (true) {
      auto message = client.NextMessage();
      if (!message || message.id == id) return message;
      pushes_[user].push_back(message.command);
    }
  }
  std::vector<std::string> PushNames(const std::string& user) {
    p::Timestamp ping;
    ping.set_value(1);
    Ask(user, Command::Ping, ping);
    return std::exchange(pushes_[user], {});
  }
  static p::Int64 Id(std::int64_t value) {
    p::Int64 id;
    id.set_value(value);
    return id;
  }
  std::int64_t PlayerId(const std::string& user) {
    std::int64_t id = 0;
    server_.Post([&] { id = server_.players().Of(user)->id; });
    Settle();
    return id;
  }

  GameServer server_;
  std::map<std::string, std::unique_ptr<RawGameClient>> clients_;
  std::map<std::string, std::vector<std::string>> pushes_;
};

TEST_F(GameServerClanTest, TheClanLinesAreReadWithTheirBounds) {
  struct Case {
    const char* line;
    const char* error;  // null: read
  } cases[] = {
      {"clan create 3 Bears level 2 request rating 10 icon 0", nullptr},
      {"clan create 0 Bears", "1:13: the clan id 0 is outside [1, 2147483647]"},
      {"clan member 3 lead-u role 5", "1:27: the role 5 is outside [1, 4]"},
      {"clan permission raids 2", nullptr},
      {"clan kick nov-u by lead-u", nullptr},
      {"clan promote nov-u", "1:6: unknown clan line 'promote'"},
  };
  for (const auto& c : cases) {
    const auto result = ScriptReader::ReadLine(c.line);
    if (c.error) {
      ASSERT_TRUE(result.error) << c.line;
      EXPECT_EQ(result.error->Text(), c.error);
    } else {
      EXPECT_FALSE(result.error) << c.line << ": " << result.error->Text();
    }
  }
}

TEST_F(GameServerClanTest, EachCommandRefusesWithItsCode) {
  const p::Int64 novice = Id(PlayerId("nov-u"));
  const p::Int64 officer = Id(PlayerId("offi-u"));
  const p::Int64 unknown = Id(999);
  const p::Int64 wolves = Id(1);
  const p::Int64 hermits = Id(2);
  const p::NullDTO none;
  p::ClanCreateRequest taken;
  taken.set_name("wolves");
  p::ClanCreateRequest fresh;
  fresh.set_name("Paupers");
  p::ClanChangeRoleRequest lift;
  lift.set_target(officer.get_value());
  lift.set_target_role(p::ClanRole::ADEPT);
  struct Case {
    const char* user;
    std::string_view command;
    const p::Message& request;
    std::int32_t status;
  } cases[] = {
      {"new-u", Command::CreateClan, taken, 10101},  // names are taken whatever their case
      {"low-u", Command::CreateClan, fresh, 10004},
      {"lead-u", Command::CreateClan, fresh, 1},  // already in a clan
      {"new-u", Command::GetClan, unknown, 10102},
      {"nov-u", Command::KickClanMember, officer, 10108},
      {"lead-u", Command::KickClanMember, unknown, 10103},
      {"nov-u", Command::ChangeClanRole, lift, 10108},
      {"new-u", Command::JoinClan, hermits, 10109},
      {"low-u", Command::JoinClan, wolves, 10105},
      {"lead-u", Command::DisbandClan, none, 10107},
      {"lead-u", Command::LeaveClan, none, 10108},  // the leader hands over first
      {"nov-u", Command::TransferClanLeadership, novice, 10108},
      {"new-u", Command::CreateClan, fresh, 0},
  };
  for (const auto& c : cases) {
    const auto answer = Ask(c.user, c.command, c.request);
    ASSERT_TRUE(answer) << c.command;
    EXPECT_EQ(answer.header.status, c.status) << c.user << " " << c.command;
  }
}

TEST_F(GameServerClanTest, AClanNameIsTrimmedHoldsNoControlsAndIsTakenWhateverItsCaseAndSpaces) {
  struct Case {
    const char* name;
    std::int32_t status;
  } const cases[] = {
      {"Wolves ", 10101},
      {" W o l v e s", 10101},
      {"WOLVES\t", 10101},
      {"Wol\nves", 1},
      {"Pack\a", 1},
      {"Pack\x7f", 1},
      {"\xc2\x85Pack", 1},
      {"   ", 1},
      {"  Night Owls  ", 0},
  };
  for (const Case& c : cases) {
    p::ClanCreateRequest request;
    request.set_name(std::string(c.name));
    const auto answer = Ask("new-u", Command::CreateClan, request);
    ASSERT_TRUE(answer) << c.name;
    EXPECT_EQ(answer.header.status, c.status) << "'" << c.name << "'";
    if (c.status != 0) continue;
    const auto info = answer.Body<p::ClanJoinInfo>();
    ASSERT_TRUE(info && info->get_clan());
    EXPECT_EQ(info->get_clan()->get_name(), std::optional<std::string>("Night Owls")) << "kept trimmed";
  }
  // Another player's founding meets the trimmed name in any case and spacing.
  p::ClanCreateRequest again;
  again.set_name(std::string("nightowls"));
  EXPECT_EQ(Ask("low-u", Command::CreateClan, again).header.status, 10101);
}

TEST_F(GameServerClanTest, AFullClanTakesNoOneMore) {
  server_.Execute("clan create 3 Tiny");
  for (int i = 0; i < 10; ++i) {
    const std::string user = "filler-" + std::to_string(i);
    server_.Execute("player " + user + " Filler" + std::to_string(i));
    server_.Execute("clan member 3 " + user);
  }
  Settle();
  EXPECT_EQ(Ask("new-u", Command::JoinClan, Id(3)).header.status, 10104);
}

TEST_F(GameServerClanTest, AJoinAndAKickReachEveryOnlineMember) {
  const auto joined = Ask("new-u", Command::JoinClan, Id(1));
  ASSERT_EQ(joined.header.status, 0) << joined.header.message.value_or("");
  const auto info = joined.Body<p::ClanJoinInfo>();
  ASSERT_TRUE(info && info->get_clan());
  EXPECT_EQ(info->get_clan()->get_members().size(), 4u);
  EXPECT_EQ(info->get_player()->get_public_player()->get_short_player()->get_clan_id(), 1);
  // Ordered 60, 100, 200, 300: places 1 to 3 weigh 1, the fourth 0.5: 60 + 100 + 200 + 150.
  EXPECT_EQ(info->get_clan()->get_clan_rating(), 510);
  EXPECT_TRUE(PushNames("new-u").empty()) << "the joiner has its answer";
  EXPECT_EQ(PushNames("lead-u"), (std::vector<std::string>{std::string(Command::ClanMemberJoined)}));

  const std::int64_t newcomer = PlayerId("new-u");
  EXPECT_EQ(Ask("lead-u", Command::KickClanMember, Id(newcomer)).header.status, 0);
  for (const char* user : {"lead-u", "offi-u", "nov-u", "new-u"}) {
    const auto names = PushNames(user);
    EXPECT_EQ(std::count(names.begin(), names.end(), std::string(Command::ClanMemberKicked)), 1) << user;
  }
  EXPECT_EQ(Ask("new-u", Command::JoinClan, Id(1)).header.status, 10111) << "recently kicked";
  server_.AdvanceClock(ClanModel::kKickBarMs);
  Settle();
  EXPECT_EQ(Ask("new-u", Command::JoinClan, Id(1)).header.status, 0);
}

TEST_F(GameServerClanTest, RolesProfilesAndTheLeadChangeByThePushes) {
  const std::int64_t novice = PlayerId("nov-u");
  const std::int64_t officer = PlayerId("offi-u");
  p::ClanChangeRoleRequest promote;
  promote.set_target(novice);
  promote.set_target_role(p::ClanRole::ADEPT);
  EXPECT_EQ(Ask("offi-u", Command::ChangeClanRole, promote).header.status, 0);
  promote.set_target_role(p::ClanRole::OFFICER);
  EXPECT_EQ(Ask("offi-u", Command::ChangeClanRole, promote).header.status, 10108) << "not to the actor's rank";
  EXPECT_EQ(PushNames("nov-u"), (std::vector<std::string>{std::string(Command::ClanRoleChanged)}));

  p::ClanProfile profile;
  profile.set_description("Howl");
  profile.set_icon("1,2,0");
  profile.set_join_type(p::ClanJoinType::FREE);
  profile.set_rating_to_join(50);
  EXPECT_EQ(Ask("offi-u", Command::UpdateClanProfile, profile).header.status, 0) << "the description is the officer's";
  profile.set_icon("2,2,2");
  EXPECT_EQ(Ask("offi-u", Command::UpdateClanProfile, profile).header.status, 10108) << "the icon is the leader's";

  EXPECT_EQ(Ask("lead-u", Command::TransferClanLeadership, Id(officer)).header.status, 0);
  const auto clan = Ask("nov-u", Command::GetClan, Id(1)).Body<p::Clan>();
  ASSERT_TRUE(clan);
  EXPECT_EQ(clan->get_leader_id(), officer);
  EXPECT_EQ(clan->get_profile()->get_description(), std::optional<std::string>("Howl"));
  const auto names = PushNames("lead-u");
  EXPECT_EQ(names.back(), std::string(Command::ClanLeaderChanged));
  EXPECT_EQ(Ask("lead-u", Command::LeaveClan, p::NullDTO()).header.status, 0) << "no longer the leader";
}

TEST_F(GameServerClanTest, TheSearchAndTheShortClans) {
  p::ClanFindRequest find;
  find.set_name("wol");
  EXPECT_EQ(Ask("new-u", Command::FindClans, find).Body<p::ClanIdList>()->get_id(), (std::vector<std::int64_t>{1}));
  find.set_name("");
  find.set_required(true);
  EXPECT_EQ(Ask("new-u", Command::FindClans, find).Body<p::ClanIdList>()->get_id(), (std::vector<std::int64_t>{1}))
      << "the recommended list holds the free clans with room";
  p::ClanIdList ids;
  ids.get_id() = {2, 9, 1};
  const auto clans = Ask("new-u", Command::GetShortClans, ids).Body<p::ShortClans>();
  ASSERT_TRUE(clans);
  ASSERT_EQ(clans->get_values().size(), 2u);
  EXPECT_EQ(clans->get_values()[0]->get_name(), std::optional<std::string>("Hermits"));
  EXPECT_EQ(clans->get_values()[1]->get_member_count(), 3);
}

TEST_F(GameServerClanTest, AScriptedLeaveAndKickTellTheMemberItself) {
  server_.Execute("clan leave nov-u");
  Settle();
  EXPECT_EQ(PushNames("nov-u"), (std::vector<std::string>{std::string(Command::ClanMemberLeft)}));
  server_.Execute("clan kick offi-u");
  Settle();
  const std::vector<std::string> both = {std::string(Command::ClanMemberLeft), std::string(Command::ClanMemberKicked)};
  EXPECT_EQ(PushNames("offi-u"), both);
  EXPECT_EQ(PushNames("lead-u"), both);
  EXPECT_TRUE(PushNames("nov-u").empty()) << "no longer a member";
}

TEST_F(GameServerClanTest, AStarPutsEveryOnlinePlayerOutsideAClanInto) {
  server_.Execute("clan member 2 * role 3");
  Settle();
  const auto clan = Ask("lead-u", Command::GetClan, Id(2)).Body<p::Clan>();
  ASSERT_TRUE(clan);
  std::vector<std::string> names;
  for (const auto& member : clan->get_members()) names.push_back(member->get_display_name().value_or(""));
  EXPECT_EQ(names, (std::vector<std::string>{"Lowly", "Newcomer"}));
}

}  // namespace
}  // namespace riposte::game_server
