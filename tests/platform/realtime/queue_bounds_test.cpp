// A client that is not given its events in time, or whose server takes nothing, holds no more than
// its bounds: past them the connection ends once as a transport failure.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/realtime/realtime_client.h"
#include "support/realtime_test_server.h"

namespace engine::realtime {
namespace {

using riposte::testing::RealtimeTestServer;

// Puts a client with chosen bounds beside its own server and records the events it delivers.
// Members are destroyed in reverse order, so the client goes before the server it talks to.
struct BoundedClient {
  explicit BoundedClient(QueueBounds bounds) : client(false, bounds) {
    for (EventKind kind : {EventKind::Connection, EventKind::ConnectionLost, EventKind::Login,
                           EventKind::ExtensionResponse, EventKind::TransportError}) {
      client.AddEventListener(kind, EventListener(this, [this](const RealtimeEvent& e) { events.push_back(e); }));
    }
  }
  // The condition is tested after each delivery, so at least one round of ProcessEvents runs even
  // if it already holds. The limit is five seconds.
  bool PumpUntil(const std::function<bool()>& done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (std::chrono::steady_clock::now() < deadline) {
      client.WaitForEvents(std::chrono::milliseconds(5));
      client.ProcessEvents();
      if (done()) return true;
    }
    return false;
  }
  bool Seen(EventKind kind) const {
    for (const RealtimeEvent& e : events) {
      if (e.kind == kind) return true;
    }
    return false;
  }
  int Count(EventKind kind) const {
    int n = 0;
    for (const RealtimeEvent& e : events) n += e.kind == kind ? 1 : 0;
    return n;
  }
  // A failed ASSERT leaves only this function, so callers wrap the call in ASSERT_NO_FATAL_FAILURE
  // to stop as well.
  void LogIn() {
    client.Connect(server.Settings());
    ASSERT_TRUE(PumpUntil([&] { return Seen(EventKind::Connection); }));
    ASSERT_TRUE(client.IsConnected());
    client.Send(LoginRequest{"", "", "riposte", ParamObject::New()});
    ASSERT_TRUE(PumpUntil([&] { return Seen(EventKind::Login); }));
  }

  RealtimeTestServer server;
  RealtimeClient client;
  std::vector<RealtimeEvent> events;
};

std::shared_ptr<ParamObject> Body(std::size_t bytes) {
  auto params = ParamObject::New();
  params->PutByteArray("data", std::make_shared<ByteArray>(std::vector<std::uint8_t>(bytes, 7)));
  return params;
}

TEST(RealtimeQueueBoundsTest, AFloodOfPushesEndsTheConnectionAtTheReceivedBound) {
  struct Case {
    const char* name;
    QueueBounds bounds;
    std::size_t bodyBytes;
    int pushes;
    int mostKept;  // answers the queue may hold before it is full
  };
  // The bounds are received bytes, received events and outgoing bytes, in that order. By count, 40
  // bodies of 16 bytes make only 640 bytes, so the limit of 8 events is what stops them. By bytes,
  // 8 bodies of 1024 already make 8192, so no more than 8 can fit, while 4096 events are far off.
  const Case cases[] = {
      {"by count", {1 << 20, 8, 1 << 20}, 16, 40, 8},
      {"by bytes", {8 * 1024, 4096, 1 << 20}, 1024, 40, 8},
      {"within both", {1 << 20, 64, 1 << 20}, 16, 20, 20},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BoundedClient run(c.bounds);
    ASSERT_NO_FATAL_FAILURE(run.LogIn());
    for (int i = 0; i < c.pushes; ++i) run.server.Push({"Flood", Body(c.bodyBytes)});
    // 40 pushes against 8 overflow the queue; 20 against 20 do not.
    const bool full = c.pushes > c.mostKept;
    if (full) {
      // Nothing is delivered while the pushes arrive: the queue alone meets them.
      ASSERT_TRUE(run.client.WaitForQueued(EventKind::TransportError, std::chrono::seconds(5)));
      ASSERT_TRUE(run.PumpUntil([&] { return run.Seen(EventKind::ConnectionLost); }));
      // An upper limit rather than an exact number, as the byte case works out mostKept from the
      // bodies alone.
      EXPECT_LE(run.Count(EventKind::ExtensionResponse), c.mostKept);
      EXPECT_EQ(run.Count(EventKind::TransportError), 1);
      EXPECT_EQ(run.Count(EventKind::ConnectionLost), 1);
      // ConnectionLost has to be the last event of all, since its reason is read from the back of
      // the list.
      EXPECT_EQ(run.events.back().reason, kReceivedQueueFull);
      EXPECT_FALSE(run.client.IsConnected());
      // The end came once: the link has stopped, so later frames deliver nothing more.
      for (int i = 0; i < 3; ++i) run.client.ProcessEvents();
      EXPECT_EQ(run.Count(EventKind::ConnectionLost), 1);
    } else {
      ASSERT_TRUE(run.PumpUntil([&] { return run.Count(EventKind::ExtensionResponse) == c.pushes; }));
      EXPECT_FALSE(run.Seen(EventKind::TransportError));
      EXPECT_TRUE(run.client.IsConnected());
    }
  }
}

TEST(RealtimeQueueBoundsTest, SendingPastTheOutgoingBoundEndsTheConnectionOnce) {
  // The outgoing bound is 4096 bytes: the 256-byte body stays under it, the 8192-byte one cannot
  // fit even in an empty queue.
  BoundedClient run(QueueBounds{1 << 20, 4096, 4 * 1024});
  ASSERT_NO_FATAL_FAILURE(run.LogIn());
  run.client.Send(ExtensionRequest{"Small", Body(256)});
  EXPECT_TRUE(run.client.IsConnected());
  run.client.Send(ExtensionRequest{"Large", Body(8 * 1024)});
  // The state changes within Send itself, before any event is processed; the ConnectionLost event
  // still waits for the pump below.
  EXPECT_FALSE(run.client.IsConnected());
  run.client.Send(ExtensionRequest{"After", Body(16)});  // not connected: dropped
  ASSERT_TRUE(run.PumpUntil([&] { return run.Seen(EventKind::ConnectionLost); }));
  for (int i = 0; i < 3; ++i) run.client.ProcessEvents();
  EXPECT_EQ(run.Count(EventKind::TransportError), 1);
  EXPECT_EQ(run.Count(EventKind::ConnectionLost), 1);
  EXPECT_EQ(run.events.back().reason, kOutgoingQueueFull);
  // The message that broke the bound must not reach the server.
  for (const auto& request : run.server.requests()) EXPECT_NE(request.command, "Large");
}

}  // namespace
}  // namespace engine::realtime
