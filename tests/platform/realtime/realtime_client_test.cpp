// The client over loopback against the test server.
#include "platform/realtime/realtime_client.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/realtime/transport.h"
#include "support/realtime_test_server.h"

namespace engine::realtime {
namespace {

using riposte::testing::RealtimeTestServer;

// Joins one client to a loopback server and records delivered events and error texts in order, so
// that the tests can check both what came and what did not. The server is declared before the
// client and is therefore destroyed after it.
class RealtimeClientTest : public ::testing::Test {
 protected:
  RealtimeClientTest() {
    for (EventKind kind : {EventKind::Connection, EventKind::ConnectionLost, EventKind::Login,
                           EventKind::LoginError, EventKind::ExtensionResponse}) {
      client.AddEventListener(
          kind, EventListener(this, [this](const RealtimeEvent& e) { events.push_back(e); }));
    }
    // Calls made in the wrong state, such as connecting twice or sending while disconnected, show
    // up here as logged errors, not as events or exceptions.
    client.AddLogListener(LogLevel::Error, LogListener(this, [this](const std::string& text) {
                            errors.push_back(text);
                          }));
  }

  // Delivers events frame by frame until the condition holds (or two seconds pass).
  bool PumpUntil(const std::function<bool()>& done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    while (std::chrono::steady_clock::now() < deadline) {
      client.WaitForEvents(std::chrono::milliseconds(5));
      client.ProcessEvents();
      if (done()) return true;
    }
    return false;
  }
  bool PumpUntilEvent(EventKind kind) {
    // Only events delivered after this call count, so an earlier one of the same kind cannot
    // satisfy a later wait: with 3 events recorded, the search starts at index 3. An event that is
    // queued but not yet delivered still counts.
    const std::size_t seen = events.size();
    return PumpUntil([&] {
      for (std::size_t i = seen; i < events.size(); ++i) {
        if (events[i].kind == kind) return true;
      }
      return false;
    });
  }
  // The login goes out only after the Connection event has been delivered, because IsConnected
  // turns true with that delivery and Send needs a connection.
  void ConnectAndLogIn() {
    client.Connect(server.Settings());
    ASSERT_TRUE(PumpUntilEvent(EventKind::Connection));
    ASSERT_TRUE(client.IsConnected());
    client.Send(LoginRequest{"", "", "riposte", ParamObject::New()});
    ASSERT_TRUE(PumpUntilEvent(EventKind::Login));
  }

  RealtimeTestServer server;
  RealtimeClient client;
  std::vector<RealtimeEvent> events;
  std::vector<std::string> errors;
};

TEST_F(RealtimeClientTest, ConnectionIsDeliveredOnlyByProcessEvents) {
  client.Connect(server.Settings());
  // The client counts as connecting as soon as Connect returns, and stays short of connected until
  // ProcessEvents hands over the result, even if the handshake is long done.
  EXPECT_TRUE(client.IsConnecting());
  ASSERT_TRUE(client.WaitForEvents(std::chrono::seconds(2)));
  EXPECT_TRUE(events.empty());  // queued, not delivered
  EXPECT_FALSE(client.IsConnected());
  ASSERT_TRUE(PumpUntilEvent(EventKind::Connection));
  EXPECT_TRUE(events.back().success);
  EXPECT_TRUE(client.IsConnected());
  EXPECT_FALSE(client.sessionToken().empty());

  // The repeated Connect is turned down with a single error text; the first one must have logged
  // none for the count to be one.
  client.Connect(server.Settings());  // already connected
  client.ProcessEvents();
  EXPECT_EQ(errors.size(), 1u);
}

TEST_F(RealtimeClientTest, LogsInWithAParameterObjectAndGetsTheExtensionAnswerInTheFrame) {
  server.SetExtensionScript([](const RealtimeTestServer::Message& request) {
    auto answer = ParamObject::New();
    answer->PutInt("id", request.params->GetInt("id"));
    answer->PutInt("status", 0);
    answer->PutByteArray("data", request.params->GetByteArray("data"));
    return std::vector<RealtimeTestServer::Message>{{request.command, answer}};
  });
  client.Connect(server.Settings());
  ASSERT_TRUE(PumpUntilEvent(EventKind::Connection));

  auto login = ParamObject::New();
  login->PutInt("id", 1);
  login->PutByteArray("data", std::make_shared<ByteArray>(std::vector<std::uint8_t>{8, 35}));
  client.Send(LoginRequest{"", "", "riposte", login});
  ASSERT_TRUE(PumpUntilEvent(EventKind::Login));
  const auto logins = server.logins();
  ASSERT_EQ(logins.size(), 1u);
  EXPECT_EQ(logins[0].zone, "riposte");
  // The server has to see the session token that the client has held since connecting, which ties
  // the login to this session.
  EXPECT_EQ(logins[0].token, client.sessionToken());
  EXPECT_EQ(logins[0].params->GetInt("id"), 1);
  EXPECT_EQ(logins[0].params->GetByteArray("data")->bytes(), (std::vector<std::uint8_t>{8, 35}));

  auto request = ParamObject::New();
  request->PutInt("id", 2);
  request->PutByteArray("data", std::make_shared<ByteArray>(std::vector<std::uint8_t>{8, 1}));
  client.Send(ExtensionRequest{"GetPlayer", request});
  ASSERT_TRUE(PumpUntilEvent(EventKind::ExtensionResponse));
  // A reference into the events vector: pumping again could grow the vector and leave it dangling,
  // so no event is processed while it is in use.
  const RealtimeEvent& answer = events.back();
  EXPECT_EQ(answer.cmd, "GetPlayer");
  EXPECT_EQ(answer.params->GetInt("id"), 2);
  EXPECT_EQ(answer.params->GetByteArray("data")->bytes(), (std::vector<std::uint8_t>{8, 1}));
}

TEST_F(RealtimeClientTest, RefusedLoginGivesTheServersErrorText) {
  server.SetLoginScript([](const RealtimeTestServer::Login&) {
    return std::optional<std::string>("203_bad credentials");
  });
  client.Connect(server.Settings());
  ASSERT_TRUE(PumpUntilEvent(EventKind::Connection));
  client.Send(LoginRequest{"", "", "riposte", ParamObject::New()});
  ASSERT_TRUE(PumpUntilEvent(EventKind::LoginError));
  EXPECT_EQ(events.back().errorMessage, "203_bad credentials");
}

TEST_F(RealtimeClientTest, ServerPushesArriveAsExtensionResponses) {
  ConnectAndLogIn();
  auto body = ParamObject::New();
  body->PutText("message", "restart soon");
  server.Push({"RestartNotice", body});
  ASSERT_TRUE(PumpUntilEvent(EventKind::ExtensionResponse));
  EXPECT_EQ(events.back().cmd, "RestartNotice");
  // A push answers no request and here carries no id, which sets it apart from an answer of the
  // same event kind.
  EXPECT_FALSE(events.back().params->Contains("id"));
}

// A run that waits for its server at fixed points hands on only what came by the last of them:
// what comes after waits for the next, however soon it came.
TEST_F(RealtimeClientTest, HeldEventsAreDeliveredOnlyOnceAMarkFollowsThem) {
  ConnectAndLogIn();
  // Holding starts after the login because ConnectAndLogIn pumps without setting marks, and its
  // events would otherwise stay queued.
  client.HoldUntilMarked(true);
  // Waits until the push is in the client's queue; without that, an empty result below could mean
  // that it was merely late.
  const auto pushed = [this](const char* command) {
    server.Push({command, ParamObject::New()});
    return client.WaitForQueued(EventKind::ExtensionResponse, std::chrono::seconds(2));
  };
  const auto delivered = [this] {
    std::vector<std::string> commands;
    for (const RealtimeEvent& e : events) {
      if (e.kind == EventKind::ExtensionResponse) commands.push_back(e.cmd);
    }
    return commands;
  };
  ASSERT_TRUE(pushed("First"));
  client.ProcessEvents();
  EXPECT_TRUE(delivered().empty());
  // The mark covers what is queued at this moment, so First is released and Second, which comes
  // later, needs a mark of its own.
  client.MarkDeliverable();
  client.ProcessEvents();
  EXPECT_EQ(delivered(), (std::vector<std::string>{"First"}));
  ASSERT_TRUE(pushed("Second"));  // after the mark
  client.ProcessEvents();
  EXPECT_EQ(delivered(), (std::vector<std::string>{"First"}));
  client.MarkDeliverable();
  client.ProcessEvents();
  EXPECT_EQ(delivered(), (std::vector<std::string>{"First", "Second"}));
  // No longer held: everything queued goes at once.
  ASSERT_TRUE(pushed("Third"));
  client.HoldUntilMarked(false);
  client.ProcessEvents();
  EXPECT_EQ(delivered(), (std::vector<std::string>{"First", "Second", "Third"}));
}

TEST_F(RealtimeClientTest, ADroppedConnectionIsReportedAsLost) {
  ConnectAndLogIn();
  server.DropConnections();
  ASSERT_TRUE(PumpUntilEvent(EventKind::ConnectionLost));
  // A drop with no text given is reported with the fixed unknown reason; further down, the
  // server's own text comes through instead.
  EXPECT_EQ(events.back().reason, kUnknownDisconnection);
  EXPECT_FALSE(client.IsConnected());
  EXPECT_TRUE(client.sessionToken().empty());

  // The client connects again afterwards, with a new session.
  client.Connect(server.Settings());
  ASSERT_TRUE(PumpUntilEvent(EventKind::Connection));
  EXPECT_TRUE(events.back().success);
  server.DropConnections("kicked");
  ASSERT_TRUE(PumpUntilEvent(EventKind::ConnectionLost));
  EXPECT_EQ(events.back().reason, "kicked");
}

TEST_F(RealtimeClientTest, DisconnectEndsTheSessionWithTheManualReason) {
  ConnectAndLogIn();
  client.Disconnect();
  EXPECT_FALSE(client.IsConnected());
  ASSERT_TRUE(PumpUntilEvent(EventKind::ConnectionLost));
  EXPECT_EQ(events.back().reason, kManualDisconnection);
  client.Disconnect();  // nothing left to end
  client.ProcessEvents();
  EXPECT_EQ(events.back().kind, EventKind::ConnectionLost);

  // With no connection the request is dropped and logged; the count of one also shows that the
  // second Disconnect logged nothing.
  client.Send(ExtensionRequest{"GetPlayer", ParamObject::New()});
  client.ProcessEvents();
  ASSERT_EQ(errors.size(), 1u);
}

// A listener that ends the session in the middle of a batch: nothing more of that session is
// delivered, a server close already queued among it included, and the session ends once.
TEST_F(RealtimeClientTest, DisconnectFromAListenerEndsTheBatchAndTheSessionOnce) {
  // The two passes differ in what calls Disconnect: an answer with the server's close still queued
  // behind it, or the close itself, when the session is already over.
  for (bool close_first : {false, true}) {
    SCOPED_TRACE(close_first ? "server close first" : "answers first");
    ConnectAndLogIn();
    events.clear();
    int ended = 0;
    const EventKind trigger = close_first ? EventKind::ConnectionLost : EventKind::ExtensionResponse;
    client.AddEventListener(trigger, EventListener(&ended, [&](const RealtimeEvent&) {
                              if (ended++ == 0) client.Disconnect();
                            }));
    if (!close_first) {
      for (int i = 0; i < 3; ++i) server.Push({"Notice", ParamObject::New()});
    }
    server.DropConnections("kicked");
    // The whole batch queued before it is delivered: the server's close comes last.
    ASSERT_TRUE(client.WaitForQueued(EventKind::ConnectionLost, std::chrono::seconds(2)));
    const auto count = [&](EventKind kind) {
      return std::count_if(events.begin(), events.end(),
                           [&](const RealtimeEvent& e) { return e.kind == kind; });
    };
    ASSERT_TRUE(PumpUntil([&] { return count(EventKind::ConnectionLost) > 0; }));
    client.ProcessEvents();  // anything late would show
    const auto answers = count(EventKind::ExtensionResponse);
    const auto lost = count(EventKind::ConnectionLost);
    // In the first pass three answers and the close are queued; the first answer triggers
    // Disconnect, and the other two and the close are discarded, leaving 1 answer and 1 loss with
    // the manual reason. In the second pass the close comes alone, so there are 0 answers, and the
    // Disconnect it triggers must add no second loss.
    EXPECT_EQ(answers, close_first ? 0 : 1);
    EXPECT_EQ(lost, 1);
    EXPECT_EQ(events.back().reason, close_first ? "kicked" : kManualDisconnection);
    EXPECT_FALSE(client.IsConnected());
    // The trigger listener refers to ended, which dies with this pass, so it has to go before the
    // next one. Removing everything also takes the fixture's recording listeners, which are put
    // back right after.
    client.RemoveAllEventListeners();
    for (EventKind kind : {EventKind::Connection, EventKind::ConnectionLost, EventKind::Login,
                           EventKind::LoginError, EventKind::ExtensionResponse}) {
      client.AddEventListener(
          kind, EventListener(this, [this](const RealtimeEvent& e) { events.push_back(e); }));
    }
  }
}

// A listener that destroys the client in the middle of a batch: the rest of the batch goes
// with the client, and nothing touches it afterwards.
TEST_F(RealtimeClientTest, AListenerMayDestroyTheClientDuringABatch) {
  auto owned = std::make_unique<RealtimeClient>();
  int answers = 0;
  owned->AddEventListener(EventKind::ExtensionResponse,
                          EventListener(&answers, [&](const RealtimeEvent&) {
                            ++answers;
                            // This runs inside the ProcessEvents call of the client it destroys,
                            // so that call must return without using any member again.
                            owned.reset();
                          }));
  bool connected = false;
  owned->AddEventListener(EventKind::Connection, EventListener(&connected, [&](const RealtimeEvent& e) {
                            connected = e.success;
                          }));
  bool logged_in = false;
  owned->AddEventListener(EventKind::Login, EventListener(&logged_in, [&](const RealtimeEvent&) {
                            logged_in = true;
                          }));
  auto pump = [&](const std::function<bool()>& done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    // The pointer is tested first in each round, since the listener may have emptied it during the
    // last ProcessEvents; done is asked before pumping, so nothing runs once it holds.
    while (owned && std::chrono::steady_clock::now() < deadline && !done()) {
      owned->WaitForEvents(std::chrono::milliseconds(5));
      owned->ProcessEvents();
    }
    return done();
  };
  owned->Connect(server.Settings());
  ASSERT_TRUE(pump([&] { return connected; }));
  owned->Send(LoginRequest{"", "", "riposte", ParamObject::New()});
  ASSERT_TRUE(pump([&] { return logged_in; }));
  for (int i = 0; i < 3; ++i) server.Push({"Notice", ParamObject::New()});
  server.DropConnections("kicked");
  // All four events have to be queued before delivery starts, or the batch might hold only the
  // first answer and leave nothing to discard.
  ASSERT_TRUE(owned->WaitForQueued(EventKind::ConnectionLost, std::chrono::seconds(2)));
  pump([&] { return !owned; });
  EXPECT_EQ(owned, nullptr);
  EXPECT_EQ(answers, 1);
}

// A server that closes the connection during the handshake: the failure says so.
TEST_F(RealtimeClientTest, AHandshakeEndedByTheServerSaysWhy) {
  // The server takes the connection but does not answer the handshake, which leaves time to close
  // it in between.
  server.SetHandshakeSilent(true);
  for (std::string reason : {"", "full"}) {
    // Waiting for the server's count to rise makes sure that it has this pass's connection to
    // drop.
    const std::size_t before = server.connections();
    client.Connect(server.Settings());
    ASSERT_TRUE(PumpUntil([&] { return server.connections() > before; }));
    server.DropConnections(reason.empty() ? "unknown" : reason);
    ASSERT_TRUE(PumpUntilEvent(EventKind::Connection));
    EXPECT_FALSE(events.back().success);
    EXPECT_NE(events.back().errorMessage.find("closed by the server"), std::string::npos);
    if (!reason.empty()) {
      EXPECT_NE(events.back().errorMessage.find(reason), std::string::npos);
    }
  }
}

TEST_F(RealtimeClientTest, FailedConnectionsReportFailure) {
  ConnectionSettings settings = server.Settings();
  {
    // The inner server takes a port and is gone at the end of the block, so nothing should be
    // listening there when the client connects.
    RealtimeTestServer gone;
    settings.port = gone.port();
  }
  client.Connect(settings);
  ASSERT_TRUE(PumpUntilEvent(EventKind::Connection));
  EXPECT_FALSE(events.back().success);
  EXPECT_FALSE(client.IsConnected());

  server.SetHandshakeSilent(true);
  settings = server.Settings();
  // 50 ms lies well inside the two seconds PumpUntil allows, so the client's own timeout is what
  // ends the wait. The same client connects again after a failure without further steps.
  settings.connectTimeoutMs = 50;
  client.Connect(settings);
  ASSERT_TRUE(PumpUntilEvent(EventKind::Connection));
  EXPECT_FALSE(events.back().success);
  EXPECT_EQ(events.back().errorMessage, "handshake timed out");
}

TEST_F(RealtimeClientTest, DisconnectWhileConnectingDeliversNothingOfThatConnection) {
  server.SetHandshakeSilent(true);
  client.Connect(server.Settings());
  client.Disconnect();
  // Unlike ending an established session, giving up during the handshake yields neither a
  // Connection nor a ConnectionLost event.
  client.ProcessEvents();
  EXPECT_TRUE(events.empty());
  EXPECT_FALSE(client.IsConnecting());
}

// The frame cap: a frame announcing more than it is refused from its header alone, before its
// body is waited for; a large legitimate message passes.
TEST(RealtimeFrameTest, FramesPastTheCapAreRefusedFromTheirHeader) {
  ParamObject big = wire::Envelope(wire::FrameKind::ExtensionResponse);
  big.PutByteArray("data", std::make_shared<ByteArray>(std::vector<std::uint8_t>(256 * 1024, 7)));
  wire::FrameReader reader;
  reader.Feed(wire::EncodeFrame(big));
  ASSERT_NE(reader.Next(), nullptr);

  const auto over = static_cast<std::uint32_t>(wire::kMaxFrameSize + 1);
  // The header carries the length with its high byte first, here one more than the cap allows. The
  // reader has just given out a whole frame, so these four bytes start a new one.
  const std::uint8_t header[4] = {static_cast<std::uint8_t>(over >> 24),
                                  static_cast<std::uint8_t>(over >> 16),
                                  static_cast<std::uint8_t>(over >> 8),
                                  static_cast<std::uint8_t>(over)};
  reader.Feed(header);
  EXPECT_THROW(reader.Next(), ParamFormatError);
  EXPECT_LE(wire::kMaxFrameSize, std::size_t{1} << 20);
}

TEST(RealtimeClientLogTest, DebugTextsOnlyInDebugMode) {
  RealtimeTestServer server;
  for (bool debug : {false, true}) {
    RealtimeClient client(debug);
    int debug_lines = 0;
    client.AddLogListener(LogLevel::Debug,
                          LogListener(&client, [&](const std::string&) { ++debug_lines; }));
    bool connected = false;
    client.AddEventListener(
        EventKind::Connection,
        EventListener(&client, [&](const RealtimeEvent&) { connected = true; }));
    client.Connect(server.Settings());
    for (int i = 0; i < 400 && !connected; ++i) {
      client.WaitForEvents(std::chrono::milliseconds(5));
      client.ProcessEvents();
    }
    ASSERT_TRUE(connected);
    // Must hold both ways: at least one text with the flag, none without.
    EXPECT_EQ(debug_lines > 0, debug);
  }
}

}  // namespace
}  // namespace engine::realtime
