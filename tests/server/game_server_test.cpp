/*
 * Runs a real server on its own thread inside the test process and talks to it over sockets, so
 * logins, commands, faults and the HTTP front are checked by what arrives at the client. A server
 * is configured, started, and then run on its thread; its ports are read back after the start.
 * Script lines change its players, faults and list answers while clients are connected. Messages
 * are read in the order they arrive, so a test has to read the pushes it causes before it can read
 * the next answer. The script reader tests need no server and check the parsed commands or the
 * place of the error.
 */
#include "server/game_server.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <httplib.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <optional>
#include <string_view>

#include "protocol/command_table.h"
#include "protocol/messages.h"
#include "tests/server/raw_game_client.h"
#include "tests/support/source_files.h"

namespace riposte::game_server {
namespace {

using testing::RawGameClient;
using FrameKind = engine::realtime::wire::FrameKind;
namespace key = engine::realtime::wire::key;
namespace p = protocol;

// The test framework builds a new fixture for each test, so players, faults and connections made
// in one test do not reach the next. Within a test they are shared by all its table rows.
class GameServerTest : public ::testing::Test {
 protected:
  // The options go in at construction and the sockets open in Start, before the loop's thread
  // runs. Clients take the port from the started server, so no test depends on a fixed number.
  GameServerTest() : server_(Options()) {
    server_.Start({0, 0});
    server_.RunThread();
  }
  // Static because the constructor calls it while the fixture is still being built. The fixed seed
  // makes the handshake tokens repeat, and the token test builds its second server from these same
  // options.
  static ServerOptions Options() {
    ServerOptions options;
    options.seed = 7;
    return options;
  }
  // The line has run on the loop when this returns: a request sent after it meets its faults.
  void Script(std::string_view line) {
    // A failed assertion here returns from this helper and not from the test that called it, so
    // the test goes on with the failure recorded.
    const auto error = server_.Execute(line);
    ASSERT_FALSE(error) << error->Text();
    // The promise is shared with the posted closure because the wait below can give up first. The
    // closure may then still run after this function has returned, and it needs a live promise to
    // set.
    auto done = std::make_shared<std::promise<void>>();
    auto ran = done->get_future();
    server_.Post([done] { done->set_value(); });
    // The bound turns a loop that has stopped running its posted work into a failure instead of a
    // test that hangs.
    ASSERT_EQ(ran.wait_for(std::chrono::seconds(5)), std::future_status::ready);
  }
  // A client logged in as the user, its join push read.
  std::unique_ptr<RawGameClient> Joined(const std::string& user) {
    // An ASSERT cannot be used in a function that returns a value, so a failed join is recorded
    // and the client is returned all the same.
    auto client = std::make_unique<RawGameClient>(server_.port());
    EXPECT_TRUE(client->Join(user));
    return client;
  }
  // Builds the body of a Ping. The server sends the same value back as the client timestamp, so a
  // test can tell its own number in the answer.
  static p::Timestamp Stamp(std::int64_t ms) {
    p::Timestamp t;
    t.set_value(ms);
    return t;
  }
  // Uses the system clock and not the steady one, because the result is compared with timestamps
  // the server reports.
  static std::int64_t WallMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
  }

  // Outlives the clients a test body creates: they are locals of the body and are destroyed when
  // it returns, before the fixture and its server.
  GameServer server_;
};

// Each row uses a new connection and a user of its own, so a refusal comes from that row's form
// and not from an earlier login.
TEST_F(GameServerTest, LoginIsCheckedStepByStep) {
  struct Case {
    const char* name;
    RawGameClient::LoginForm form;
    const char* refusal;  // the start of the error text; null: accepted
  };
  const std::string wrong_digest(32, '0');
  // The versions pin both ends of the accepted range: 32 and 35 pass, while 31 and 36 get the same
  // refusal. A row without a digest leaves it to the test client; the rows that do give one must
  // fail.
  const Case cases[] = {
      {"current version", {"user-a", 35, std::nullopt, "riposte"}, nullptr},
      {"oldest version", {"user-b", 32, std::nullopt, "riposte"}, nullptr},
      {"too old", {"user-c", 31, std::nullopt, "riposte"}, "202_"},
      {"too new", {"user-d", 36, std::nullopt, "riposte"}, "202_"},
      {"empty user id", {"", 35, std::nullopt, "riposte"}, "203_"},
      {"digest of another token", {"user-e", 35, wrong_digest, "riposte"}, "204_"},
      {"digest of another user", {"user-f", 35, LoginDigest("x", "user-f"), "riposte"}, "204_"},
      {"another zone", {"user-g", 35, std::nullopt, "elsewhere"}, "1_"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RawGameClient client(server_.port());
    // The login needs a finished handshake on the same connection, so this call cannot be dropped
    // even where its token is not looked at further.
    ASSERT_EQ(client.Handshake().size(), 32u);
    const auto answer = client.Login(c.form);
    ASSERT_TRUE(answer);
    if (c.refusal == nullptr) {
      ASSERT_EQ(engine::realtime::wire::KindOf(*answer), FrameKind::LoginOk);
      EXPECT_EQ(answer->GetText(key::kUser), c.form.user);
      // The join arrives as a second message after the login answer. It is a push, so it carries
      // no request id, and it reports no player because none has been created for this user.
      const auto joined = client.NextMessage();
      ASSERT_EQ(joined.command, "ZoneJoined");
      EXPECT_FALSE(joined.id);
      EXPECT_FALSE(joined.Body<p::JoinZoneEvent>()->get_player_exists());
    } else {
      ASSERT_EQ(engine::realtime::wire::KindOf(*answer), FrameKind::LoginError);
      const std::string text = answer->GetText(key::kError).value_or("");
      EXPECT_EQ(text.rfind(c.refusal, 0), 0u) << text;
      // The refusal is sent twice, as a number and as the start of the text, and the two must
      // agree. A code of 202 gives "202_", which is exactly the row's string because those strings
      // hold nothing after the underscore.
      EXPECT_EQ(std::to_string(answer->GetInt(key::kCode)) + "_", c.refusal);
    }
  }
}

// Both refusals depend on the state of the connection: the first client has done no handshake, and
// the second is already logged in. The forms are left at their defaults for that reason.
TEST_F(GameServerTest, LoginBeforeTheHandshakeAndASecondLoginAreRefused) {
  RawGameClient early(server_.port());
  const auto refused = early.Login({});
  ASSERT_TRUE(refused);
  EXPECT_EQ(refused->GetText(key::kError).value_or("").rfind("100_", 0), 0u);

  auto client = Joined("user-1");
  const auto again = client->Login({});
  ASSERT_TRUE(again);
  EXPECT_EQ(again->GetText(key::kError).value_or("").rfind("200_", 0), 0u);
}

// The order of the joins matters, since the connection that logged in first is the one to go. The
// user in between shows that the kick goes by user and does not touch other connections.
TEST_F(GameServerTest, ASecondLoginOfAUserKicksTheOlderConnection) {
  auto older = Joined("user-1");
  auto other_user = Joined("user-2");
  auto newer = Joined("user-1");

  const auto kicked = older->NextMessage();
  ASSERT_EQ(kicked.command, "Kicked");
  EXPECT_EQ(kicked.Body<p::KickEvent>()->get_reason(), p::KickReason::ANOTHER_SESSION_LOGIN);
  // The reason is sent before the connection closes, so the client can read it first and then see
  // the close.
  EXPECT_TRUE(older->ClosedWithin());

  // The newer connection and the other user carry on.
  for (RawGameClient* client : {newer.get(), other_user.get()}) {
    const std::int32_t id = client->Request(p::Command::Ping, Stamp(5));
    // Comparing the id also shows that no stray push was queued on this connection, because a push
    // would be read here in place of the pong.
    const auto pong = client->NextMessage();
    EXPECT_EQ(pong.id, id);
    EXPECT_EQ(pong.header.status, 0);
  }
}

// The first connection to each server gets the same token, as both start from one seed, and the
// second connection to the same server gets another. The handshake of a must therefore come before
// that of b.
TEST_F(GameServerTest, TokensDifferPerConnectionAndFollowTheSeed) {
  GameServer twin(Options());
  twin.Start({});
  twin.RunThread();
  RawGameClient a(server_.port());
  RawGameClient b(server_.port());
  RawGameClient c(twin.port());
  const std::string first = a.Handshake();
  EXPECT_NE(first, b.Handshake());
  EXPECT_EQ(first, c.Handshake());
}

TEST_F(GameServerTest, CreatePlayerTakesThreeToSixteenLettersDigitsOrUnderscores) {
  struct Case {
    std::string nickname;
    std::int32_t status;
  };
  // The lengths 3 and 16 are accepted while 2 and 17 are refused. The last name is eight bytes
  // outside ASCII, which is within the length limit, so it is refused for its characters.
  const Case cases[] = {
      {"abc", 0},
      {"Under_score_9", 0},
      {std::string(16, 'x'), 0},
      {"ab", 10005},
      {std::string(17, 'x'), 10005},
      {"", 10005},
      {"two words", 10005},
      {"bang!", 10005},
      {"\xd0\x98\xd0\xb2\xd0\xb0\xd0\xbd", 10005},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.nickname);
    // A user for each row, numbered from 0, so that a player created by an accepted row cannot
    // influence the answer to a later one.
    auto client = Joined("name-user-" + std::to_string(n++));
    p::CreatePlayerRequest create;
    create.set_nickname(c.nickname);
    client->Request(p::Command::CreatePlayer, create);
    const auto answer = client->NextMessage();
    ASSERT_EQ(answer.header.status, c.status);
    if (c.status == 0) {
      const auto player = answer.Body<p::ExtendedPlayer>();
      // Stops here when the body could not be read or holds no primary player, since the next line
      // goes through both pointers.
      ASSERT_TRUE(player && player->get_primary_player());
      EXPECT_EQ(
          player->get_primary_player()->get_public_player()->get_short_player()->get_nickname(),
          c.nickname);
    } else {
      EXPECT_FALSE(answer.header.data);
    }
  }
}

TEST_F(GameServerTest, APlayerMadeOnceIsThereAtTheNextLogin) {
  {
    // This client lives in an inner scope, so its connection is gone before the second login. What
    // the later client finds must have been kept by the server and not by the connection.
    auto client = Joined("user-1");
    client->Request(p::Command::GetPlayer, p::NullDTO());
    // Before the creation the user is logged in but has no player, and the request is answered
    // with 10000. An unknown public player gets the same status in the command table below.
    EXPECT_EQ(client->NextMessage().header.status, 10000);
    p::CreatePlayerRequest create;
    create.set_nickname("Fighter");
    client->Request(p::Command::CreatePlayer, create);
    EXPECT_EQ(client->NextMessage().header.status, 0);
  }
  // The login is written out because Joined reads the join push and drops it, and here the push is
  // what has to be checked.
  RawGameClient client(server_.port());
  client.Handshake();
  RawGameClient::LoginForm form;
  form.user = "user-1";
  client.Login(form);
  // The next message is the join push, which now reports a player. It has to be read before the
  // player is requested, or it would be taken for that answer.
  EXPECT_TRUE(client.NextMessage().Body<p::JoinZoneEvent>()->get_player_exists());
  client.Request(p::Command::GetPlayer, p::NullDTO());
  const auto player = client.NextMessage().Body<p::ExtendedPlayer>();
  ASSERT_TRUE(player && player->get_primary_player());
  EXPECT_EQ(player->get_primary_player()->get_public_player()->get_short_player()->get_nickname(),
            "Fighter");
}

// The rows share one server and two connections and depend on their order: a variable is set
// before it is read, the profile before it is fetched, the cheat before its gems. The switch comes
// last because it changes which player the user plays as.
TEST_F(GameServerTest, CommandsAnswerFromThePlayersKeptInMemory) {
  // The three numbers after "medal" are the season id, the season's start and the place. The first
  // medal here is season 2, starting at 1700000000000, place 3, and the public player row reads it
  // back that way.
  Script("player user-1 Hero dan 4 gems 250 medal 2 1700000000000 3 medal 1 1600000000000 1");
  // The trailing word is what lets this player set resources. The same request is refused for
  // user-1 and accepted for this one.
  Script("player cheat-user Cheater cheater");
  // Gives user-1 a second player, which the last row of the table switches to.
  Script("link user-1 OtherHero");
  auto client = Joined("user-1");
  auto cheater = Joined("cheat-user");
  using Check = std::function<void(const RawGameClient::Received&)>;
  struct Case {
    const char* name;
    RawGameClient* client;
    std::string_view command;
    std::shared_ptr<p::Message> request;
    std::int32_t status;
    // Null where the status alone decides the row.
    Check check;
  };
  auto var = std::make_shared<p::SetVar>();
  var->set_key(std::string("color"));
  var->set_val(std::string("red"));
  auto var_key = std::make_shared<p::Str>();
  var_key->set_value(std::string("color"));
  auto profile = std::make_shared<p::UpdateClientProfileRequest>();
  // The zero bytes, one of them at the end, show that the profile is kept as raw bytes with its
  // length and is not cut like a C string.
  profile->set_client_profile(p::Bytes{0, 1, 2, 250, 0});
  auto huge_profile = std::make_shared<p::UpdateClientProfileRequest>();
  // 65537 bytes, one more than 64 KiB. The refusal must also leave the kept profile alone, because
  // a later row reads back the five bytes sent before it.
  huge_profile->set_client_profile(p::Bytes(64 * 1024 + 1, 7));
  auto own_id = std::make_shared<p::PlayerId>();
  // The scripted players are numbered from 1 in the order of their lines, so this is Hero and 2 is
  // Cheater.
  own_id->set_value(1);
  auto unknown_id = std::make_shared<p::PlayerId>();
  unknown_id->set_value(999);
  auto ids = std::make_shared<p::PlayerIds>();
  // Two of the three ids exist. An unknown one is left out of the answer, which then holds 2
  // players, and does not fail the request.
  ids->get_values() = {1, 999, 2};
  auto too_many = std::make_shared<p::PlayerIds>();
  // The same valid id 101 times, so the refusal can only be about the number of entries and not
  // about an unknown player. Repeats count towards the limit.
  too_many->get_values().assign(101, 1);
  auto cheat = std::make_shared<p::SetResourceCheatRequest>();
  cheat->set_gems(5000);
  auto tutorial = std::make_shared<p::Int64>();
  tutorial->set_value(3);
  auto none = std::make_shared<p::NullDTO>();
  auto round = std::make_shared<p::RaidBattleFinishRoundRequest>();
  auto battle = std::make_shared<p::RaidBattleId>();
  auto chat = std::make_shared<p::ChatRequest>();
  chat->set_type(p::ChatMessageType::COMMON);
  chat->set_message(std::string("hello"));

  const Case cases[] = {
      {"gems", client.get(), p::Command::RefreshGems, none, 0,
       [](const auto& r) {
         // The parameter's type is deduced, so the word template is needed for the compiler to
         // read what follows as a template call.
         EXPECT_EQ(r.template Body<p::RefreshGemsResponse>()->get_gems(), 250);
       }},
      {"set a variable", client.get(), p::Command::SetPlayerVar, var, 0, nullptr},
      {"read it back", client.get(), p::Command::GetPlayerVar, var_key, 0,
       [](const auto& r) { EXPECT_EQ(r.template Body<p::Str>()->get_value(), "red"); }},
      {"tutorial", client.get(), p::Command::SetTutorial, tutorial, 0, nullptr},
      {"client profile", client.get(), p::Command::UpdateClientProfile, profile, 0, nullptr},
      {"client profile over 64 KiB", client.get(), p::Command::UpdateClientProfile, huge_profile, 1,
       nullptr},
      {"public player with the profile as sent", client.get(), p::Command::GetPublicPlayer, own_id,
       0,
       [](const auto& r) {
         // These are the bytes of the accepted profile; the oversized one sent in between has left
         // no trace.
         EXPECT_EQ(r.template Body<p::PublicPlayer>()->get_client_profile(),
                   (p::Bytes{0, 1, 2, 250, 0}));
         // The script's medals, in its order.
         const auto body = r.template Body<p::PublicPlayer>();
         // A reference into the decoded message, which is why the body is held in a local above.
         // Taken from a temporary, it would dangle after this statement.
         const auto& medals = body->get_player_stats()->get_season_medals();
         ASSERT_EQ(medals.size(), 2u);
         EXPECT_EQ(medals[0]->get_season_id(), 2);
         EXPECT_EQ(medals[0]->get_season_start()->get_value(), 1700000000000);
         EXPECT_EQ(medals[0]->get_place(), 3);
         EXPECT_EQ(medals[1]->get_place(), 1);
       }},
      {"unknown public player", client.get(), p::Command::GetPublicPlayer, unknown_id, 10000,
       nullptr},
      {"short players skip unknown ids", client.get(), p::Command::GetShortPlayers, ids, 0,
       [](const auto& r) {
         EXPECT_EQ(r.template Body<p::ShortPlayers>()->get_values().size(), 2u);
       }},
      {"more short players than allowed", client.get(), p::Command::GetShortPlayers, too_many, 1,
       nullptr},
      {"chat acknowledged, the line coming back to everybody online", client.get(), p::Command::SendChatMessage,
       chat, 0,
       [&client, &cheater](const auto&) {
         // The acknowledgement has been read by the time this runs, so the sender finds the chat
         // line next. It must be read on both connections: left on the cheater's, it would be
         // taken for the answer to that client's next request.
         for (RawGameClient* online : {client.get(), cheater.get()}) {
           const auto line = online->NextMessage();
           ASSERT_EQ(line.command, p::Command::ChatMessage);
           EXPECT_EQ(line.template Body<p::ChatEvent>()->get_message(), "hello");
         }
       }},
      {"raid round outside a battle", client.get(), p::Command::FinishRaidRound, round, 10001,
       nullptr},
      {"no raid battle", client.get(), p::Command::GetRaidBattleInfo, battle, 10001, nullptr},
      {"cheat refused", client.get(), p::Command::SetResourceCheat, cheat, 1, nullptr},
      {"cheat allowed", cheater.get(), p::Command::SetResourceCheat, cheat, 0, nullptr},
      {"cheated gems", cheater.get(), p::Command::RefreshGems, none, 0,
       [](const auto& r) {
         EXPECT_EQ(r.template Body<p::RefreshGemsResponse>()->get_gems(), 5000);
       }},
      {"a command without a handler", client.get(), p::Command::SpareCommandA, none, 1, nullptr},
      {"switch to the linked player", client.get(), p::Command::SwitchPlayer, none, 0,
       [](const auto& r) {
         const auto player = r.template Body<p::ExtendedPlayer>();
         EXPECT_EQ(
             player->get_primary_player()->get_public_player()->get_short_player()->get_nickname(),
             "OtherHero");
         // The switch swaps the two: the player that was primary until now is still there as the
         // secondary one.
         EXPECT_EQ(player->get_secondary_player()
                       ->get_public_player()
                       ->get_short_player()
                       ->get_nickname(),
                   "Hero");
       }},
  };
  // A failed ASSERT ends the whole table, which is fitting because later rows build on what
  // earlier ones stored.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::int32_t id = c.client->Request(c.command, *c.request);
    const auto answer = c.client->NextMessage();
    // The command and the id are checked before the status, so a push that was left unread fails
    // here and not as a puzzling status.
    ASSERT_EQ(answer.command, c.command);
    EXPECT_EQ(answer.id, id);
    ASSERT_EQ(answer.header.status, c.status) << answer.header.message.value_or("");
    if (c.status != 0) EXPECT_FALSE(answer.header.data);
    if (c.check) c.check(answer);
  }
}

// A pack the script sells: for its gems or its one currency, each taken only when all of it is
// there; the answer holds the loot's consumables and the player after the charge, with the
// currencies the pack gives.
TEST_F(GameServerTest, APackIsSoldForItsGemsOrItsCurrencyAndGivesItsLoot) {
  // Enough gems for one crate at 30 but not for two: 50 leaves 20 after the first.
  Script("player user-1 Hero gems 50");
  Script("pack crate 30 currency crystals 300 item elixir 5 item tonic 1 gives tickets 5");
  // Execute is called directly because Script would fail on an error. A negative price and an item
  // count of 0 are both rejected, and the crate stays on sale at 30, as the rows below show.
  EXPECT_TRUE(server_.Execute("pack crate -1"));
  EXPECT_TRUE(server_.Execute("pack crate 5 item elixir 0"));
  auto client = Joined("user-1");
  // A null currency leaves the field unset, which means paying in gems, and a null id sends no
  // request id. The strings are copied into the request, so a temporary argument may end after the
  // call.
  const auto buy = [](const char* pack, const char* currency, const char* id = nullptr) {
    p::BuyPackRequest request;
    request.set_pack(std::string(pack));
    if (currency) request.set_currency_name(std::string(currency));
    if (id) request.set_request_id(std::string(id));
    return request;
  };
  struct Case {
    const char* what;
    p::BuyPackRequest request;
    std::int32_t status;
    // The value -1 marks the refused rows, for which the loop moves on before it compares any
    // gems.
    std::int32_t gemsAfter;
  } cases[] = {
      {"an unknown pack", buy("barrel", nullptr), 1, -1},
      {"for gems", buy("crate", nullptr, "r-1"), 0, 20},
      // A retry of a purchase whose answer was lost: answered as the first, applied once.
      {"the same request id again: nothing taken", buy("crate", nullptr, "r-1"), 0, 20},
      {"gems short: nothing taken", buy("crate", nullptr, "r-2"), 10004, -1},
      {"a request id too long", buy("crate", nullptr, std::string(65, 'x').c_str()), 1, -1},
      {"a currency it is not sold for", buy("crate", "medals"), 1, -1},
      {"for its currency", buy("crate", "crystals", "r-3"), 0, 20},
      {"for its currency again by its id", buy("crate", "crystals", "r-3"), 0, 20},
      {"its currency short: nothing taken", buy("crate", "crystals"), 10003, -1},
  };
  // Gems run 50, then 20 after r-1, and stay at 20 for its repeat. The request r-2 is a new
  // purchase and finds 20 where 30 are needed. The crystal purchases do not touch the gems, so
  // those rows expect 20 as well.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::int32_t id = client->Request(p::Command::BuyPack, c.request);
    const auto answer = client->NextMessage();
    ASSERT_EQ(answer.id, id);
    ASSERT_EQ(answer.header.status, c.status) << answer.header.message.value_or("");
    // A refused purchase has no loot or player to look at.
    if (c.status != 0) continue;
    const auto body = answer.Body<p::BuyPackResponse>();
    ASSERT_TRUE(body && body->get_loot() && body->get_player());
    EXPECT_EQ(body->get_loot()->get_loot_container_name(), std::optional<std::string>("crate"));
    ASSERT_EQ(body->get_loot()->get_consumables().size(), 2u);
    // The loot keeps the order of the script line, where the elixir with its count of 5 comes
    // first.
    EXPECT_EQ(body->get_loot()->get_consumables()[0]->get_value(), 5);
    EXPECT_EQ(body->get_player()->get_gems(), c.gemsAfter);
  }
  client->Request(p::Command::GetCurrencies, p::NullDTO());
  const auto held = client->NextMessage().Body<p::CountableItems>();
  ASSERT_TRUE(held);
  for (const auto& item : held->get_values()) {
    // A balance of 40 means 340 before the one charge of 300. That is why the purchase under r-3
    // succeeds, its repeat takes nothing, and the next one without an id falls short.
    if (item->get_name() == std::optional<std::string>("crystals")) EXPECT_EQ(item->get_value(), 40);
  }
  // Searched for and then asserted, because a loop with a condition inside would pass without a
  // word if the currency were not in the list.
  const auto tickets = std::find_if(held->get_values().begin(), held->get_values().end(), [](const auto& item) {
    return item->get_name() == std::optional<std::string>("tickets");
  });
  ASSERT_NE(tickets, held->get_values().end()) << "a currency the player had none of";
  // Of the successful answers only r-1 and r-3 were applied, which gives 2 times 5. Had the
  // repeats been applied too, there would be 20.
  EXPECT_EQ((*tickets)->get_value(), 10) << "two purchases, five each";
}

TEST_F(GameServerTest, BadBodiesGetStatusOneAndBadFramesClose) {
  auto client = Joined("user-1");
  // The parameters are put together by hand, because the typed request call would encode a proper
  // body. The id stays valid while the data does not decode as a timestamp, so the error can still
  // be matched to its request.
  auto params = engine::realtime::ParamObject::New();
  params->PutInt(p::RequestEntries::kRequestId, 77);
  params->PutByteArray(p::RequestEntries::kData, std::make_shared<engine::realtime::ByteArray>(
                                                     std::vector<std::uint8_t>{0xff, 0xff}));
  client->RequestRaw(p::Command::Ping, params);
  auto answer = client->NextMessage();
  EXPECT_EQ(answer.id, 77);
  EXPECT_EQ(answer.header.status, 1);
  // A name that is no command gets the same status, and the connection is still open after both
  // errors.
  client->RequestRaw("NoSuchCommand", params);
  EXPECT_EQ(client->NextMessage().header.status, 1);

  // A frame whose body is not a parameter object.
  client->SendBytes({0, 0, 0, 3, 0xde, 0xad, 0xbe});
  // The first four bytes announce three more and three follow, so the frame is complete. The close
  // is therefore about its contents and not about waiting for the rest.
  EXPECT_TRUE(client->ClosedWithin());

  // This client has done the handshake but not logged in. Its request is answered with status 100,
  // unlike the bad frame above, which ends the connection.
  RawGameClient stranger(server_.port());
  stranger.Handshake();
  stranger.Request(p::Command::Ping, Stamp(1));
  EXPECT_EQ(stranger.NextMessage().header.status, 100);
}

// A served folder: its files and those of its folders, never a link, what a linked folder holds
// or anything a '..' would reach.
TEST(GameServerFilesTest, AServedFolderAnswersItsOwnFilesOnly) {
  namespace fs = std::filesystem;
  // The process id keeps test runs going on at the same time out of each other's folder. The
  // removal that follows clears what an earlier process with the same id may have left.
  const fs::path base = fs::temp_directory_path() / ("riposte-served-" + std::to_string(::getpid()));
  fs::remove_all(base);
  fs::create_directories(base / "content" / "sub");
  fs::create_directories(base / "outside");
  // The stream is a temporary, so the file is flushed and closed by the end of the statement and
  // is complete before the server reads it.
  const auto write = [](const fs::path& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; };
  write(base / "content" / "listing.xml", "<bundles/>");
  write(base / "content" / "sub" / "b.bundle", "BB");
  write(base / "outside" / "secret.txt", "secret");
  write(base / "secret.txt", "secret");
  // Two ways out of the folder that need no '..' in the request: a link to a file, and below it a
  // link to a whole directory.
  fs::create_symlink(base / "outside" / "secret.txt", base / "content" / "link.txt");
  fs::create_directory_symlink(base / "outside", base / "content" / "linked");

  GameServer server;
  // The result is true when there is an error, here a folder that does not exist. The failed call
  // does not take the prefix, because the call after the start uses it again and succeeds.
  EXPECT_TRUE(server.ServeFolder("/bundles/", (base / "missing").string()));
  server.Start({-1, 0});
  ASSERT_FALSE(server.ServeFolder("/bundles/", (base / "content").string()));
  server.RunThread();
  httplib::Client http("127.0.0.1", server.http_port());
  http.set_read_timeout(5);
  // The path with "/sub/../" would lead back to a served file and is refused all the same, so the
  // rule is about the '..' itself and not about where it ends. The row with %2e%2e asks for the
  // same in its encoded form.
  struct Case {
    const char* path;
    const char* body;  // null: not served
    const char* type;
  } cases[] = {
      {"/bundles/listing.xml", "<bundles/>", "application/xml"},
      {"/bundles/sub/b.bundle", "BB", "application/octet-stream"},
      {"/bundles/link.txt", nullptr, nullptr},
      {"/bundles/linked/secret.txt", nullptr, nullptr},
      {"/bundles/../secret.txt", nullptr, nullptr},
      {"/bundles/sub/../listing.xml", nullptr, nullptr},
      {"/bundles/%2e%2e/secret.txt", nullptr, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    const auto answer = http.Get(c.path);
    ASSERT_TRUE(answer);
    if (c.body) {
      EXPECT_EQ(answer->body, c.body);
      EXPECT_EQ(answer->get_header_value("Content-Type"), c.type);
    } else {
      // A path that is not served is no HTTP error: it falls through to the answer of the server
      // list. The body is searched as well, so the contents of the outer files cannot slip through
      // under another type.
      EXPECT_EQ(answer->body.find("secret"), std::string::npos);
      EXPECT_EQ(answer->get_header_value("Content-Type"), "application/json") << "the list's answer";
    }
  }
  // The server is stopped before its folder is deleted.
  server.Stop();
  fs::remove_all(base);
}

TEST(GameServerFilesTest, AGetOfAServedPathAnswersItsBytesAndEveryOtherRequestTheList) {
  GameServer server;
  // A zero byte in the middle and a byte above 127 show that the body is sent by its length and
  // unchanged.
  const std::vector<std::uint8_t> bytes{'P', 'K', 0, 1, 0xff};
  server.ServeFile("/content.zip", bytes, "application/zip");
  server.Start({-1, 0});
  server.RunThread();
  httplib::Client http("127.0.0.1", server.http_port());
  http.set_read_timeout(5);
  // The query is not part of the comparison, so this finds the file registered without one.
  const auto file = http.Get("/content.zip?r=123");
  ASSERT_TRUE(file);
  EXPECT_EQ(file->status, 200);
  EXPECT_EQ(file->body, std::string(bytes.begin(), bytes.end()));
  EXPECT_EQ(file->get_header_value("Content-Type"), "application/zip");
  // The match is on the whole path and its case: a longer name, the root and the capital letters
  // all miss the file and get the list.
  for (const char* other : {"/content.zip.bak", "/", "/CONTENT.ZIP"}) {
    const auto answer = http.Get(other);
    ASSERT_TRUE(answer) << other;
    EXPECT_EQ(answer->get_header_value("Content-Type"), "application/json") << other;
  }
  const auto posted = http.Post("/content.zip", "{}", "application/json");
  ASSERT_TRUE(posted);
  EXPECT_EQ(posted->get_header_value("Content-Type"), "application/json") << "only a GET takes the file";
  server.Stop();

  // The path is what stands between "GET " and the version, without its query. No path comes back
  // when the version is absent, the path is empty or lacks its leading slash, or the method is
  // another one. Header lines after the first do not disturb it.
  struct Case {
    const char* head;
    std::optional<std::string_view> path;
  } cases[] = {
      {"GET /content.zip?r=1 HTTP/1.1", "/content.zip"},
      {"GET /a HTTP/1.1\r\nHost: x", "/a"},
      {"GET /a", std::nullopt},
      {"GET  HTTP/1.1", std::nullopt},
      {"GET content.zip HTTP/1.1", std::nullopt},
      {"POST /content.zip HTTP/1.1", std::nullopt},
      {"", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(GameServer::RequestedPath(c.head), c.path) << c.head;
}

TEST(GameServerHandlersTest, AddedHandlersAnswerAndAnAnswerOfTheWrongTypeIsRefused) {
  GameServer server;
  // The cast relies on the server decoding the body as the request type of this command, an Int64,
  // before it calls the handler. The reply depends on the user, so one handler covers the right
  // type and the wrong one.
  server.SetHandler(std::string(p::Command::GetLeague), [](RequestContext& c, const p::Message& m) {
    auto league = std::make_shared<p::GetLeagueResponse>();
    // The inner league has to be put in place first, since the next line sets its id through the
    // pointer.
    league->set_league(std::make_shared<p::League>());
    league->get_league()->set_league_id(static_cast<const p::Int64&>(m).get_value() + 1);
    return c.user == "user-1" ? Answer::Ok(league) : Answer::Ok(std::make_shared<p::Str>());
  });
  server.Start({});
  server.RunThread();
  RawGameClient right(server.port());
  ASSERT_TRUE(right.Join("user-1"));
  p::Int64 id;
  id.set_value(41);
  right.Request(p::Command::GetLeague, id);
  const auto answer = right.NextMessage();
  ASSERT_EQ(answer.header.status, 0);
  // The handler adds one to what it was sent, so 42 for 41 shows that the request body reached it
  // and its own answer came back.
  EXPECT_EQ(answer.Body<p::GetLeagueResponse>()->get_league()->get_league_id(), 42);
  RawGameClient wrong(server.port());
  ASSERT_TRUE(wrong.Join("user-2"));
  wrong.Request(p::Command::GetLeague, id);
  const auto refused = wrong.NextMessage();
  // The handler said Ok but with a Str where this command answers a GetLeagueResponse. The client
  // gets an error without data and never sees the wrong body.
  EXPECT_EQ(refused.header.status, 1);
  EXPECT_FALSE(refused.header.data);
}

TEST(GameServerBoundsTest, ConnectionsBeyondTheBoundAndOversizedFramesAreClosed) {
  ServerOptions options;
  options.max_connections = 1;
  GameServer server(options);
  server.Start({});
  server.RunThread();
  RawGameClient first(server.port());
  // The first client must be fully joined before the second connects, so that the single place is
  // certain to be taken by this one.
  ASSERT_TRUE(first.Join("user-1"));
  RawGameClient second(server.port());
  EXPECT_TRUE(second.ClosedWithin());

  // A frame announcing more than the transport allows is refused before it is read.
  first.SendBytes({0x00, 0x20, 0x00, 0x00, 1, 2, 3});
  // The length is 0x00200000, or 2097152 bytes, and just three follow. A server that waited for
  // the rest would keep the connection open and this check would fail.
  EXPECT_TRUE(first.ClosedWithin());
  // One bad frame and not two: the connection turned away by the bound does not count as one.
  EXPECT_EQ(server.stats().bad_frames, 1u);
}

TEST_F(GameServerTest, ThePingAnswersTheServerClockWhichAScriptShifts) {
  auto client = Joined("user-1");
  client->Request(p::Command::Ping, Stamp(12345));
  const auto plain = client->NextMessage().Body<p::PingResponse>();
  ASSERT_TRUE(plain && plain->get_serverTimestamp());
  EXPECT_EQ(plain->get_clientTimestamp()->get_value(), 12345);
  // A minute either way leaves room for a slow machine. Milliseconds since the epoch fit a double
  // exactly, so the conversion loses nothing.
  EXPECT_NEAR(static_cast<double>(plain->get_serverTimestamp()->get_value()),
              static_cast<double>(WallMs()), 60000.0);

  Script("clock 86400000");
  client->Request(p::Command::Ping, Stamp(1));
  const auto shifted = client->NextMessage().Body<p::PingResponse>();
  // The shift is one day in milliseconds. The check has a lower bound alone, because time also
  // passes between the two pings.
  EXPECT_GE(shifted->get_serverTimestamp()->get_value() - plain->get_serverTimestamp()->get_value(),
            86400000 - 60000);
}

TEST_F(GameServerTest, ScriptedPushesReachTheirClients) {
  Script("player user-1 Hero");
  // The second user has no player of its own and still receives the short updates, since those go
  // to those who are online.
  auto one = Joined("user-1");
  auto two = Joined("user-2");

  Script("update user-1");
  const auto updated = one->NextMessage();
  ASSERT_EQ(updated.command, "PlayerUpdated");
  EXPECT_FALSE(updated.id);
  EXPECT_EQ(updated.Body<p::Player>()->get_public_player()->get_short_player()->get_nickname(),
            "Hero");
  // The owner gets two pushes for one update, the full player and then the short one, while the
  // other client gets just the short one. All three are read so that the next script line starts
  // with empty queues.
  EXPECT_EQ(one->NextMessage().command, "ShortPlayerUpdated");
  EXPECT_EQ(two->NextMessage().Body<p::ShortPlayer>()->get_nickname(), "Hero");

  // An update may move the player to another dan first.
  Script("update user-1 dan 5");
  const auto promoted = one->NextMessage();
  ASSERT_EQ(promoted.command, "PlayerUpdated");
  EXPECT_EQ(promoted.Body<p::Player>()->get_public_player()->get_short_player()->get_dan(), 5);
  EXPECT_EQ(one->NextMessage().command, "ShortPlayerUpdated");
  EXPECT_EQ(two->NextMessage().Body<p::ShortPlayer>()->get_dan(), 5);

  // Taken before the script line runs. The announced time must lie between this moment and the
  // moment of the check, both moved on by 630000 ms, so no fixed tolerance is needed.
  const std::int64_t before = WallMs();
  Script("restart 630000");
  for (RawGameClient* client : {one.get(), two.get()}) {
    const auto notice = client->NextMessage();
    ASSERT_EQ(notice.command, "RestartNotice");
    const std::int64_t at = notice.Body<p::Timestamp>()->get_value();
    EXPECT_GE(at, before + 630000);
    EXPECT_LE(at, WallMs() + 630000);
  }

  Script("ban user-2 90000");
  const auto ban = two->NextMessage();
  ASSERT_EQ(ban.command, "Kicked");
  EXPECT_EQ(ban.Body<p::KickEvent>()->get_reason(), p::KickReason::BAN);
  // The remaining time comes through as the line gave it, in milliseconds.
  EXPECT_EQ(ban.Body<p::KickEvent>()->get_ban_millis_left(), 90000);
  EXPECT_TRUE(two->ClosedWithin());

  // With no user named, the kick reaches the client that is still connected and gives the same
  // reason as a second login would.
  Script("kick");
  EXPECT_EQ(one->NextMessage().Body<p::KickEvent>()->get_reason(),
            p::KickReason::ANOTHER_SESSION_LOGIN);
  EXPECT_TRUE(one->ClosedWithin());
}

// Each fault seen by a client that reads the frames itself.
TEST_F(GameServerTest, EveryFaultKindShowsOnTheWire) {
  using Probe = std::function<void(GameServerTest&, RawGameClient&)>;
  struct Case {
    const char* fault;
    Probe probe;
  };
  // Returns the request id, which the probes use to tell which ping an answer belongs to.
  const auto ping = [](RawGameClient& c, std::int64_t t) {
    return c.Request(p::Command::Ping, Stamp(t));
  };
  const Case cases[] = {
      {"fault delay 300 on Ping",
       [&](GameServerTest&, RawGameClient& c) {
         // Read before the ping is sent, so the measured time covers the whole exchange and cannot
         // come out shorter than the delay.
         const auto sent = std::chrono::steady_clock::now();
         ping(c, 1);
         ASSERT_TRUE(c.NextMessage());
         EXPECT_GE(std::chrono::steady_clock::now() - sent, std::chrono::milliseconds(300));
       }},
      {"fault drop on Ping times 1",
       [&](GameServerTest&, RawGameClient& c) {
         // The first ping gets no answer, so the first message to arrive belongs to the second.
         // The limit of one time is what lets that second answer through.
         ping(c, 1);
         const std::int32_t second = ping(c, 2);
         EXPECT_EQ(c.NextMessage().id, second);
       }},
      {"fault duplicate on Ping times 1",
       [&](GameServerTest&, RawGameClient& c) {
         const std::int32_t id = ping(c, 1);
         EXPECT_EQ(c.NextMessage().id, id);
         EXPECT_EQ(c.NextMessage().id, id);
         // A further ping answered by its own id shows that there was one extra copy and that the
         // fault is used up.
         const std::int32_t next = ping(c, 2);
         EXPECT_EQ(c.NextMessage().id, next);
       }},
      {"fault reorder on Ping times 1",
       [&](GameServerTest&, RawGameClient& c) {
         // Both requests are sent before anything is read. The first answer is held back until the
         // second has gone out, so waiting for it after one ping would not end well.
         const std::int32_t first = ping(c, 1);
         const std::int32_t second = ping(c, 2);
         EXPECT_EQ(c.NextMessage().id, second);
         EXPECT_EQ(c.NextMessage().id, first);
       }},
      {"fault error 10005 on Ping",
       [&](GameServerTest&, RawGameClient& c) {
         const std::int32_t id = ping(c, 1);
         const auto answer = c.NextMessage();
         EXPECT_EQ(answer.id, id);
         EXPECT_EQ(answer.header.status, 10005);
         EXPECT_FALSE(answer.header.data);
       }},
      {"fault corrupt on Ping",
       [&](GameServerTest&, RawGameClient& c) {
         ping(c, 424242);
         const auto answer = c.NextMessage();
         ASSERT_TRUE(answer.header.data);
         std::vector<std::uint8_t> bytes = answer.header.data->bytes();
         // The fault inverts the bits of the data, so inverting them again restores it: 0x0f
         // becomes 0xf0 and then 0x0f. The header is left readable, which is how the data can be
         // found at all.
         for (auto& b : bytes) b = static_cast<std::uint8_t>(~b);
         const auto restored = p::ProtocolSerializer::Deserialize<p::PingResponse>(bytes);
         EXPECT_EQ(restored->get_clientTimestamp()->get_value(), 424242);
       }},
      {"fault cut on Ping times 1",
       [&](GameServerTest&, RawGameClient& c) {
         // The same ping is sent twice, once under the fault and once after it is used up, so that
         // the two sizes can be compared. Half is rounded down by the integer division.
         ping(c, 424242);
         const std::size_t cut = c.NextMessage().header.data->size();
         ping(c, 424242);
         const std::size_t whole = c.NextMessage().header.data->size();
         EXPECT_EQ(cut, whole / 2);
       }},
      {"fault split 1 on Ping",
       [&](GameServerTest&, RawGameClient& c) {
         // Both counters have been running since earlier rows and the join, so the probe compares
         // differences and not totals.
         const std::uint64_t pieces = server_.stats().pieces;
         const std::size_t read = c.bytes_read();
         const std::int32_t id = ping(c, 9);
         const auto answer = c.NextMessage();
         EXPECT_EQ(answer.id, id);
         EXPECT_EQ(answer.Body<p::PingResponse>()->get_clientTimestamp()->get_value(), 9);
         // One write per byte of the frame, and the frame whole at the other end.
         EXPECT_EQ(server_.stats().pieces - pieces, c.bytes_read() - read);
       }},
      {"fault close-after 1 on Ping",
       [&](GameServerTest&, RawGameClient& c) {
         const std::int32_t id = ping(c, 1);
         EXPECT_EQ(c.NextMessage().id, id);
         EXPECT_TRUE(c.ClosedWithin());
       }},
      {"fault close-inside on Ping",
       [&](GameServerTest&, RawGameClient& c) {
         // Some bytes of the answer must arrive but not a whole message. That tells this fault
         // from a connection closed before anything was written.
         const std::size_t before = c.bytes_read();
         ping(c, 1);
         EXPECT_FALSE(c.NextMessage());
         EXPECT_TRUE(c.closed());
         EXPECT_GT(c.bytes_read(), before);
       }},
      {"fault drop on Ping chance 0",
       [&](GameServerTest&, RawGameClient& c) {
         // A chance of 0 is valid and means that the fault does not strike, so the answer arrives
         // as usual.
         const std::int32_t id = ping(c, 1);
         EXPECT_EQ(c.NextMessage().id, id);
       }},
      {"at 200 restart 600000",
       [&](GameServerTest& t, RawGameClient& c) {
         const std::int64_t before = t.WallMs();
         const auto notice = c.NextMessage();
         ASSERT_EQ(notice.command, "RestartNotice");
         // The line waits 200 ms before it runs, and the clock was read a little after it was
         // scheduled. Asking for 150 of them leaves 50 ms for that gap.
         EXPECT_GE(notice.Body<p::Timestamp>()->get_value(), before + 600000 + 150);
       }},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fault);
    // The client joins before the fault is set, so the fault meets a connection that is already
    // logged in, and the delayed line finds somebody to push to.
    auto client = Joined("fault-user-" + std::to_string(n++));
    Script(c.fault);
    c.probe(*this, *client);
    // Several of the lines have no limit on how often they act, so without this they would carry
    // over into the next row.
    Script("clear faults");
  }
}

TEST_F(GameServerTest, ConnectionFaultsActBeforeTheLogin) {
  Script("fault refuse times 1");
  RawGameClient refused(server_.port());
  // The limit of one time means this connection uses the fault up, and the next client is accepted
  // again.
  EXPECT_TRUE(refused.ClosedWithin());

  Script("fault silent-handshake times 1");
  RawGameClient silent(server_.port());
  // Sent as a bare frame because Handshake waits for a token, and with this fault none comes.
  silent.Send(engine::realtime::wire::Envelope(FrameKind::Handshake));
  // The handshake went unanswered: a login on it is one before the handshake.
  const auto refusal = silent.Login({});
  ASSERT_TRUE(refusal);
  EXPECT_EQ(refusal->GetText(key::kError).value_or("").rfind("100_", 0), 0u);

  // Both faults are spent by now, so an ordinary client gets through.
  EXPECT_TRUE(Joined("user-1"));
}

TEST_F(GameServerTest, TheListFrontAnswersThePostWithTheGameAddress) {
  httplib::Client http("127.0.0.1", server_.http_port());
  http.set_read_timeout(5);
  struct Case {
    const char* script;
    int status;
    std::string body;
  };
  // The default answer is a JSON object with the game's address as its key, made from the port the
  // server was given at its start.
  const std::string ok = "{\"127.0.0.1:" + std::to_string(server_.port()) + "\":1}";
  const Case cases[] = {
      {nullptr, 200, ok},
      {"list empty", 200, "{}"},
      {"list body [\"127.0.0.1:1\"]", 200, "[\"127.0.0.1:1\"]"},
      {"list status 503", 503, ""},
      {"list ok", 200, ok},
  };
  // A list setting stays until another line replaces it, so the rows run in order. The first runs
  // before any line, and the last brings the default back after the 503.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script ? c.script : "default");
    if (c.script) Script(c.script);
    const auto answer = http.Post("/", "{\"version\":35}", "application/json");
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->status, c.status);
    EXPECT_EQ(answer->body, c.body);
  }
  Script("list close");
  // A closed connection gives no response at all, so the result is false; an answer with an error
  // status would still be true.
  EXPECT_FALSE(http.Post("/", "{}", "application/json"));
}

// Lines and columns count from 1. In "fault dorp" the wrong word starts at column 7. Where a word
// is absent the column is one past the end of the line, so "fault delay", 11 characters long,
// reports 12.
TEST(ServerScriptTest, ErrorsNameTheLineAndTheColumn) {
  struct Case {
    std::string text;
    int line;
    int column;
    // The start of the expected message, so a row can leave out the details that follow.
    const char* message;
  };
  const Case cases[] = {
      {"fault dorp", 1, 7, "unknown fault kind 'dorp'"},
      {"fault delay soon", 1, 13, "the delay must be a number, not 'soon'"},
      {"fault delay", 1, 12, "expected the delay"},
      {"fault drop on", 1, 14, "expected a command name or *"},
      {"fault drop sometimes", 1, 12, "unexpected 'sometimes'"},
      {"fault drop chance 101", 1, 19, "the chance 101 is outside [0, 100]"},
      {"# a comment\n\nplayer user-1", 3, 14, "expected a nickname"},
      {"drop\nat 0 drop", 2, 4, "the time 0 is outside"},
      {"list status 999", 1, 13, "the status 999 is outside [100, 599]"},
      {"list maybe", 1, 6, "unknown list answer 'maybe'"},
      {"chunk", 1, 6, "expected a status word"},
      {"chunk \"ok\"", 1, 7, "a status word is letters, digits or '_'"},
      {"chunk refused times 0", 1, 21, "the count 0 is outside [1, 1000]"},
      {"chunk refused twice", 1, 15, "unexpected 'twice'"},
      {"kick user-1 now", 1, 13, "unexpected 'now'"},
      {"  bogus", 1, 3, "unknown command 'bogus'"},
      {"clear all", 1, 7, "expected 'faults'"},
      {"start upload", 1, 13, "expected the member's value"},
      {"start up\"load 1", 1, 7, "a member name is letters"},
      {"start uid a\\b", 1, 11, "a member value is letters"},
      {"drop\x01", 1, 5, "control character in line"},
      {std::string(600, 'x'), 1, 513, "line longer than 512 bytes"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text.substr(0, 40));
    const ScriptResult result = ScriptReader::ReadText(c.text);
    ASSERT_TRUE(result.error);
    // One bad line empties the whole result. The text "drop" followed by "at 0 drop" has a valid
    // first line, and even that is not handed back, so a script is taken whole or not at all.
    EXPECT_TRUE(result.commands.empty());
    EXPECT_EQ(result.error->line, c.line);
    EXPECT_EQ(result.error->column, c.column);
    EXPECT_EQ(result.error->message.rfind(c.message, 0), 0u) << result.error->message;
  }
  // One empty line more than the limit. The error names the first line beyond it, even though an
  // empty line holds no command.
  EXPECT_EQ(ScriptReader::ReadText(std::string(ScriptReader::kMaxLines + 1, '\n')).error->line,
            static_cast<int>(ScriptReader::kMaxLines) + 1);
}

// Members come in pairs of name and value and become JSON strings, so 12.5 is sent as "12.5".
// After "raw" the rest of the line is the reply as written, with its spaces.
TEST(ServerScriptTest, StartLinesBecomeTheStartReply) {
  struct Case {
    const char* line;
    const char* reply;
  };
  const Case cases[] = {
      {"start", "{\"status\":\"ok\",\"data\":{}}"},
      {"start upload 1 spent 12.5", "{\"status\":\"ok\",\"data\":{\"upload\":\"1\",\"spent\":\"12.5\"}}"},
      {"start raw {\"status\": \"busy\"}", "{\"status\": \"busy\"}"},
  };
  for (const Case& c : cases) {
    const ScriptResult result = ScriptReader::ReadLine(c.line);
    ASSERT_FALSE(result.error) << c.line << ": " << result.error->Text();
    ASSERT_EQ(result.commands.size(), 1u) << c.line;
    EXPECT_EQ(result.commands[0].kind, ScriptCommand::Kind::Start) << c.line;
    EXPECT_EQ(result.commands[0].text, c.reply) << c.line;
  }
  std::string many = "start";
  // The count starts at 0 and includes the limit, so this makes one member more than is allowed.
  for (std::size_t i = 0; i <= ScriptCommand::kMaxStartMembers; ++i) many += " k 1";
  EXPECT_TRUE(ScriptReader::ReadLine(many).error);
}

TEST(ServerScriptTest, FaultListsReadLikeScriptLines) {
  // The rules stand without the word "fault" and are separated by semicolons, with or without a
  // space after them. They fill the same fields a script line would.
  const ScriptResult result = ScriptReader::ReadFaults(
      "delay 250 on Ping times 2; error 10005 on CreatePlayer;drop chance 10");
  ASSERT_FALSE(result.error) << result.error->Text();
  ASSERT_EQ(result.commands.size(), 3u);
  const FaultRule& delay = result.commands[0].fault;
  EXPECT_EQ(delay.kind, FaultKind::Delay);
  EXPECT_EQ(delay.value, 250);
  EXPECT_EQ(delay.command, "Ping");
  EXPECT_EQ(delay.times, 2);
  EXPECT_EQ(result.commands[1].fault.value, 10005);
  // The third rule has no "on" part, so it names no command.
  EXPECT_EQ(result.commands[2].fault.command, "");
  EXPECT_EQ(result.commands[2].fault.chance, 10);

  const ScriptResult bad = ScriptReader::ReadFaults("drop; delay x");
  ASSERT_TRUE(bad.error);
  // The column counts through the whole list and does not start again after the semicolon: in
  // "drop; delay x" the x is character 13.
  EXPECT_EQ(bad.error->column, 13);
  EXPECT_TRUE(ScriptReader::ReadFaults("").commands.empty());
}

// The guide's script blocks and the shipped example scripts read without an error.
TEST(ServerScriptTest, TheGuidesExamplesAndTheShippedScriptsRead) {
  const std::filesystem::path root = ::riposte::testing::SourceRoot();
  // A file that cannot be opened reads as empty text. For the guide the count of blocks further
  // down turns that into a failure.
  const auto read = [](const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  };
  const std::string guide = read(root / "docs/game_server.md");
  int blocks = 0;
  for (std::size_t at = guide.find("```script\n"); at != std::string::npos;
       at = guide.find("```script\n", at + 1)) {
    // Skips the opening fence: three backticks, the six letters of "script" and the line end make
    // 10 characters.
    const std::size_t start = at + 10;
    // If the closing fence were absent the length would be huge, and substr then stops at the end
    // of the text.
    const std::string block = guide.substr(start, guide.find("```", start) - start);
    const ScriptResult result = ScriptReader::ReadText(block);
    // The text of the error is evaluated only when the check fails, which is when there is an
    // error to take it from.
    EXPECT_FALSE(result.error) << block << result.error->Text();
    EXPECT_FALSE(result.commands.empty());
    ++blocks;
  }
  // Keeps the test from passing when the guide could not be read or its fences are written another
  // way, since the loop would then check nothing.
  EXPECT_GE(blocks, 2);
  // Every entry in this folder is read as a script, so a file of another kind placed there would
  // fail the test.
  for (const auto& entry : std::filesystem::directory_iterator(root /
                                                               "server/scripts")) {
    SCOPED_TRACE(entry.path().string());
    const ScriptResult result = ScriptReader::ReadText(read(entry.path()));
    EXPECT_FALSE(result.error) << result.error->Text();
  }
}

}  // namespace
}  // namespace riposte::game_server
