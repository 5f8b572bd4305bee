// Clients that tie the game server up without playing: connections that announce large frames
// before their login or never log in, logged-in connections that hold incomplete frames, and
// idle sockets on the list front. Each is closed by its bound, the bytes held stay within the
// server's bound, and a fresh client is served all the while. Every wait is bounded.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <chrono>
#include <memory>
#include <thread>
#include <string>
#include <vector>

#include "protocol/command_table.h"
#include "protocol/messages.h"
#include "tests/server/raw_game_client.h"
#include "server/game_server.h"
#include "server/load_run.h"

namespace riposte::game_server {
namespace {

using testing::RawGameClient;
namespace p = protocol;

// The four bytes of a frame's length, then `body` bytes of its body.
std::vector<std::uint8_t> PartialFrame(std::uint32_t announced, std::size_t body) {
  std::vector<std::uint8_t> bytes = {static_cast<std::uint8_t>(announced >> 24), static_cast<std::uint8_t>(announced >> 16),
                                     static_cast<std::uint8_t>(announced >> 8), static_cast<std::uint8_t>(announced)};
  bytes.resize(4 + body, 0x11);
  return bytes;
}

// Waits, bounded, until the condition holds on the server's figures, looked at after each turn
// of its loop (the figures are taken under the server's lock).
template <class Condition>
bool StatsReach(const GameServer& server, Condition condition) {
  return server.WaitUntil([&] { return condition(server.stats()); }, std::chrono::seconds(20));
}

// A fresh player logs in and has its ping answered.
bool FreshClientServed(const GameServer& server, const std::string& user) {
  RawGameClient client(server.port());
  if (!client.Join(user)) return false;
  p::Timestamp now;
  now.set_value(1);
  const std::int32_t id = client.Request(p::Command::Ping, now);
  const auto answer = client.NextMessage();
  return answer.id == id && answer.header.status == 0;
}

class GameServerLimitsTest : public ::testing::Test {
 protected:
  void Start(ServerOptions options) {
    options.seed = 3;
    server_ = std::make_unique<GameServer>(options);
    server_->Start({0, 0});
    server_->RunThread();
  }
  std::unique_ptr<GameServer> server_;
};

TEST_F(GameServerLimitsTest, ConnectionsThatDoNotLogInHoldASmallFrameAtMostAndGoAtTheirTimeOut) {
  ServerOptions options;
  options.login_timeout_ms = 1500;
  Start(options);
  struct Case {
    const char* what;
    std::uint32_t announced;
    std::size_t sent;
    bool handshake;
    bool closedAtOnce;  // else by the login time-out
  } const cases[] = {
      {"a 1 MiB frame announced before the handshake", 1024 * 1024, 64 * 1024, false, true},
      {"a 1 MiB frame announced after the handshake", 1024 * 1024, 64 * 1024, true, true},
      {"a frame just over a login's", GameServer::kMaxLoginFrameBytes + 1, 1024, true, true},
      {"a small frame never finished", 8 * 1024, 8 * 1024 - 1, false, false},
      {"a handshake and no login", 0, 0, true, false},
  };
  constexpr int kClients = 60;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::uint64_t timedOutBefore = server_->stats().timed_out;
    std::vector<std::unique_ptr<RawGameClient>> clients;
    for (int i = 0; i < kClients; ++i) {
      auto client = std::make_unique<RawGameClient>(server_->port());
      ASSERT_TRUE(client->connected());
      if (c.handshake) ASSERT_FALSE(client->Handshake().empty());
      if (c.announced > 0) client->SendBytes(PartialFrame(c.announced, c.sent));
      clients.push_back(std::move(client));
    }
    // While they hang on, what they hold is bounded and the front door is open.
    EXPECT_LE(server_->stats().buffered_bytes, std::uint64_t{kClients} * (GameServer::kMaxLoginFrameBytes + 4));
    EXPECT_TRUE(FreshClientServed(*server_, "fresh-" + std::to_string(&c - cases)));
    for (auto& client : clients) EXPECT_TRUE(client->ClosedWithin(std::chrono::seconds(10)));
    EXPECT_TRUE(StatsReach(*server_, [](const ServerStats& s) { return s.buffered_bytes == 0; }));
    const std::uint64_t timedOut = server_->stats().timed_out - timedOutBefore;
    EXPECT_EQ(timedOut, c.closedAtOnce ? 0u : std::uint64_t{kClients});
  }
}

TEST_F(GameServerLimitsTest, LoggedInConnectionsHoldNoMoreThanTheServersBoundAndIdleOnesAreClosed) {
  ServerOptions options;
  options.max_buffered_bytes = 1024 * 1024;
  options.idle_timeout_ms = 1500;
  Start(options);
  std::vector<std::unique_ptr<RawGameClient>> holders;
  for (int i = 0; i < 3; ++i) {
    auto client = std::make_unique<RawGameClient>(server_->port());
    ASSERT_TRUE(client->Join("holder-" + std::to_string(i)));
    // Each announces a frame the transport allows and sends 400 KiB of it.
    client->SendBytes(PartialFrame(1000 * 1000, 400 * 1024));
    holders.push_back(std::move(client));
    if (i < 2) {
      const std::uint64_t held = std::uint64_t{i + 1} * 400 * 1024;
      ASSERT_TRUE(StatsReach(*server_, [held](const ServerStats& s) { return s.buffered_bytes >= held; }));
    }
  }
  EXPECT_TRUE(holders[2]->ClosedWithin()) << "the third passes the server's bound";
  EXPECT_LE(server_->stats().buffered_bytes, options.max_buffered_bytes);
  EXPECT_TRUE(FreshClientServed(*server_, "fresh-1"));
  // The two that hold their frames and send nothing more go at the idle time-out.
  EXPECT_TRUE(holders[0]->ClosedWithin(std::chrono::seconds(10)));
  EXPECT_TRUE(holders[1]->ClosedWithin(std::chrono::seconds(10)));
  EXPECT_TRUE(StatsReach(*server_, [](const ServerStats& s) { return s.buffered_bytes == 0 && s.timed_out >= 2; }));
}

TEST_F(GameServerLimitsTest, IdleSocketsOnTheListFrontNeitherLockItOutNorStay) {
  Start({});
  constexpr int kIdle = 100;
  std::vector<engine::Fd> idle;
  for (int i = 0; i < kIdle; ++i) {
    engine::Fd fd(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0));
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<std::uint16_t>(server_->http_port()));
    ASSERT_EQ(::connect(fd.get(), reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
    // Half of them begin a request and stop.
    if (i % 2 == 0) ::send(fd.get(), "GET / HTTP/1.1\r\n", 16, MSG_NOSIGNAL);
    idle.push_back(std::move(fd));
  }
  httplib::Client front("127.0.0.1", server_->http_port());
  front.set_connection_timeout(5);
  front.set_read_timeout(5);
  const auto answer = front.Get("/");
  ASSERT_TRUE(answer) << "the front answers beside the idle sockets";
  EXPECT_EQ(answer->status, 200);
  EXPECT_NE(answer->body.find("127.0.0.1:"), std::string::npos);
  EXPECT_TRUE(StatsReach(*server_, [](const ServerStats& s) { return s.http_open == 0; }))
      << "the idle sockets are closed";
}

// The load program's run against a server started apart (as `--server HOST:PORT` does), with
// the connection cap an option of that server: every client is served within the cap, and the
// requests answered per second are counted.
TEST_F(GameServerLimitsTest, ALoadRunMeetsAServerStartedApartWithinItsConnectionCap) {
  ServerOptions options;
  options.max_connections = 40;
  Start(options);
  LoadOptions load;
  load.clients = 30;
  load.pings = 3;
  load.deadline_s = 20;
  load.seed = 9;
  load.server = "127.0.0.1:" + std::to_string(server_->port());
  const LoadReport report = RunLoad(load);
  EXPECT_TRUE(report.ok()) << report.Text();
  EXPECT_FALSE(report.own_server);
  EXPECT_GT(report.requests_per_second, 0.0) << report.Text();
  EXPECT_NE(report.Text().find("requests per second "), std::string::npos);
  EXPECT_EQ(report.ping_answers, 90u);
  // Past the cap a client is turned away.
  load.clients = 50;
  load.seed = 10;
  const LoadReport over = RunLoad(load);
  EXPECT_FALSE(over.ok());
  EXPECT_GT(over.failures, 0) << over.Text();
  EXPECT_FALSE(ParseServerAddress("localhost:80"));
  EXPECT_FALSE(ParseServerAddress("127.0.0.1:0"));
  EXPECT_FALSE(ParseServerAddress("127.0.0.1"));
}

}  // namespace
}  // namespace riposte::game_server
