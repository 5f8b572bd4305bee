// The game server against the realtime kit's own client and the protocol's login packer: what the
// game will meet, not what a raw test client makes of the frames.
#include <gtest/gtest.h>

#include <chrono>
#include <deque>
#include <functional>
#include <optional>
#include <thread>

#include "platform/realtime/realtime_client.h"
#include "protocol/command_table.h"
#include "protocol/messages.h"
#include "protocol/protocol_request.h"
#include "protocol/protocol_serializer.h"
#include "server/game_server.h"

namespace riposte::game_server {
namespace {

namespace rt = engine::realtime;
namespace p = protocol;

class GameServerKitTest : public ::testing::Test {
 protected:
  GameServerKitTest() {
    server.Start({});
    server.RunThread();
    for (rt::EventKind kind :
         {rt::EventKind::Connection, rt::EventKind::ConnectionLost, rt::EventKind::Login,
          rt::EventKind::LoginError, rt::EventKind::ExtensionResponse}) {
      client.AddEventListener(kind, rt::EventListener(this, [this](const rt::RealtimeEvent& e) {
                                events.push_back(e);
                              }));
    }
  }

  // Delivers events until one of the kind has come since event number `from` (or five seconds
  // pass); that event.
  const rt::RealtimeEvent* Await(rt::EventKind kind, std::optional<std::size_t> from = {}) {
    const std::size_t seen = from.value_or(events.size());
    for (std::size_t i = seen; i < events.size(); ++i) {
      if (events[i].kind == kind) return &events[i];
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (std::chrono::steady_clock::now() < deadline) {
      client.WaitForEvents(std::chrono::milliseconds(5));
      client.ProcessEvents();
      for (std::size_t i = seen; i < events.size(); ++i) {
        if (events[i].kind == kind) return &events[i];
      }
    }
    return nullptr;
  }

  const rt::RealtimeEvent* ConnectAndLogIn(const std::string& user, std::int32_t version) {
    rt::ConnectionSettings settings;
    settings.port = server.port();
    settings.zone = "riposte";
    settings.connectTimeoutMs = 3000;
    client.Connect(settings);
    const rt::RealtimeEvent* connected = Await(rt::EventKind::Connection);
    if (connected == nullptr || !connected->success) return nullptr;
    p::ProtocolRequest packer;
    auto login = packer.CreateLogin(client.sessionToken(), user, version, nullptr,
                                    std::string("{\"platform\":\"Linux\"}"));
    client.Send(rt::LoginRequest{"", "", "riposte", login});
    const std::size_t seen = events.size();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (std::chrono::steady_clock::now() < deadline) {
      client.WaitForEvents(std::chrono::milliseconds(5));
      client.ProcessEvents();
      for (std::size_t i = seen; i < events.size(); ++i) {
        if (events[i].kind == rt::EventKind::Login || events[i].kind == rt::EventKind::LoginError) {
          after_login = i + 1;
          return &events[i];
        }
      }
    }
    return nullptr;
  }

  template <class T>
  static std::shared_ptr<T> BodyOf(const rt::RealtimeEvent& e) {
    const p::ResponseHeader header = p::ProtocolRequest::ReadHeader(e.params);
    if (header.status != 0 || !header.data) return nullptr;
    return p::ProtocolSerializer::Deserialize<T>(header.data->bytes());
  }

  GameServer server;
  rt::RealtimeClient client;
  std::deque<rt::RealtimeEvent> events;
  std::size_t after_login =
      0;  // the join push may come in the login's batch  // keeps the addresses Await hands out
};

TEST_F(GameServerKitTest, TheKitLogsInJoinsAndMakesItsPlayer) {
  const rt::RealtimeEvent* login = ConnectAndLogIn("kit-user", 35);
  ASSERT_NE(login, nullptr);
  ASSERT_EQ(login->kind, rt::EventKind::Login) << login->errorMessage;
  const rt::RealtimeEvent* joined = Await(rt::EventKind::ExtensionResponse, after_login);
  ASSERT_NE(joined, nullptr);
  EXPECT_EQ(joined->cmd, p::Command::ZoneJoined);
  EXPECT_FALSE(joined->params->Contains(p::RequestEntries::kRequestId));
  ASSERT_TRUE(BodyOf<p::JoinZoneEvent>(*joined));
  EXPECT_FALSE(BodyOf<p::JoinZoneEvent>(*joined)->get_player_exists());

  p::CreatePlayerRequest create;
  create.set_nickname("KitHero");
  auto params = p::ProtocolRequest::Create(create, p::Command::CreatePlayer);
  client.Send(rt::ExtensionRequest{std::string(p::Command::CreatePlayer), params});
  const rt::RealtimeEvent* answer = Await(rt::EventKind::ExtensionResponse);
  ASSERT_NE(answer, nullptr);
  EXPECT_EQ(answer->cmd, p::Command::CreatePlayer);
  EXPECT_EQ(answer->params->GetInt(p::RequestEntries::kRequestId),
            params->GetInt(p::RequestEntries::kRequestId));
  const auto player = BodyOf<p::ExtendedPlayer>(*answer);
  ASSERT_TRUE(player && player->get_primary_player());
  EXPECT_EQ(player->get_primary_player()->get_public_player()->get_short_player()->get_nickname(),
            "KitHero");
}

TEST_F(GameServerKitTest, AnUnsupportedVersionIsALoginErrorTheSessionCanRead) {
  const rt::RealtimeEvent* refused = ConnectAndLogIn("kit-user", 36);
  ASSERT_NE(refused, nullptr);
  ASSERT_EQ(refused->kind, rt::EventKind::LoginError);
  EXPECT_EQ(refused->errorCode, 202);
  EXPECT_EQ(refused->errorMessage.rfind("202_", 0), 0u) << refused->errorMessage;
  EXPECT_LE(refused->errorMessage.size(), 1024u);
}

TEST_F(GameServerKitTest, AKickEndsTheKitsConnection) {
  const rt::RealtimeEvent* login = ConnectAndLogIn("kit-user", 35);
  ASSERT_NE(login, nullptr);
  ASSERT_EQ(login->kind, rt::EventKind::Login);
  ASSERT_NE(Await(rt::EventKind::ExtensionResponse, after_login), nullptr);  // the join
  const std::size_t mark = events.size();
  ASSERT_FALSE(server.Execute("ban kit-user -1"));
  const rt::RealtimeEvent* kicked = Await(rt::EventKind::ExtensionResponse, mark);
  ASSERT_NE(kicked, nullptr);
  EXPECT_EQ(kicked->cmd, p::Command::Kicked);
  EXPECT_EQ(BodyOf<p::KickEvent>(*kicked)->get_ban_millis_left(), -1);
  EXPECT_NE(Await(rt::EventKind::ConnectionLost, mark), nullptr);
  EXPECT_FALSE(client.IsConnected());
}

// A caller that waits until the connection is quiet finds every answer and push already queued:
// the created player's answer, and the drop's end of the connection.
TEST_F(GameServerKitTest, AQuietConnectionHasItsAnswersAndItsEndQueued) {
  const rt::RealtimeEvent* login = ConnectAndLogIn("kit-user", 35);
  ASSERT_NE(login, nullptr);
  ASSERT_EQ(login->kind, rt::EventKind::Login);
  ASSERT_NE(Await(rt::EventKind::ExtensionResponse, after_login), nullptr);  // the join
  const auto quiet = [this] {
    return server.WaitUntil(
        [this] {
          const auto traffic = client.Traffic();
          return traffic && traffic->localPort != 0 && traffic->outgoing == 0 &&
                 server.IsQuiet(traffic->localPort, traffic->written, traffic->read, traffic->ended);
        },
        std::chrono::seconds(5));
  };
  ASSERT_TRUE(quiet());
  EXPECT_FALSE(client.WaitForQueued(rt::EventKind::ExtensionResponse, std::chrono::milliseconds(0)));
  p::CreatePlayerRequest create;
  create.set_nickname("KitHero");
  client.Send(rt::ExtensionRequest{std::string(p::Command::CreatePlayer),
                                   p::ProtocolRequest::Create(create, p::Command::CreatePlayer)});
  ASSERT_TRUE(quiet());
  EXPECT_TRUE(client.WaitForQueued(rt::EventKind::ExtensionResponse, std::chrono::milliseconds(0)))
      << "the answer is there once the connection is quiet";
  client.ProcessEvents();
  ASSERT_FALSE(server.Execute("drop"));
  ASSERT_TRUE(quiet());
  EXPECT_TRUE(client.WaitForQueued(rt::EventKind::ConnectionLost, std::chrono::milliseconds(0)))
      << "the drop's end is there too";
}

}  // namespace
}  // namespace riposte::game_server
