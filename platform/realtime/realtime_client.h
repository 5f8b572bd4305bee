#pragma once
// Our stand-in for the realtime game-server client kit.
//
// The client talks to the server over its own transport (transport.h) on a network thread of its
// own. That thread only queues: connection results, received messages and log texts wait until
// ProcessEvents, which the game calls once per frame on the main thread, delivers them in arrival
// order. Connection state (IsConnected, the session token) changes as those events are
// delivered, so the main thread never sees a state ahead of the events it has handled.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/engine/event.h"
#include "platform/realtime/param_object.h"

namespace engine::realtime {

enum class EventKind {
  Connection,         // success; errorMessage when it failed
  ConnectionLost,     // reason
  Login,              // user, params
  LoginError,         // errorMessage, errorCode
  ExtensionResponse,  // cmd, params
  RoomJoin,
  RoomJoinError,  // errorMessage
  Logout,
  TransportError,  // errorMessage
};

enum class LogLevel : int { Debug = 100, Info = 200, Warn = 300, Error = 400 };

struct RealtimeEvent {
  EventKind kind = EventKind::Connection;
  bool success = false;
  std::string errorMessage;
  std::int32_t errorCode = 0;
  std::string reason;
  std::string cmd;
  std::string user;
  std::string token;
  std::shared_ptr<const ParamObject> params;
};

using EventListener = Delegate<void(const RealtimeEvent&)>;
using LogListener = Delegate<void(const std::string&)>;

// Reason of the connection-lost event that follows Disconnect().
inline constexpr char kManualDisconnection[] = "manual";
// Reason when the server closed without telling why.
inline constexpr char kUnknownDisconnection[] = "unknown";

struct ConnectionSettings {
  std::string host = "127.0.0.1";
  int port = 9933;
  std::string zone;
  bool debug = false;
  // Kept for the game's settings; this transport is TCP only.
  std::string udpHost;
  int udpPort = 0;
  int httpPort = 8080;
  bool useTunnel = false;
  int tunnelPollingMs = 750;
  // Connect and handshake together, then a failed connection event.
  int connectTimeoutMs = 10000;
};

struct LoginRequest {
  std::string userName;
  std::string password;
  std::string zoneName;
  std::shared_ptr<const ParamObject> params;
};

struct ExtensionRequest {
  std::string command;
  std::shared_ptr<const ParamObject> params;
};

// What the client holds for the game at most. The received queue waits for ProcessEvents: a game
// that stops calling it, or a server that floods, must not grow it without end. Beyond any bound
// the connection ends as a transport failure (a transport-error event, then connection lost).
struct QueueBounds {
  std::size_t receivedBytes = 8 * 1024 * 1024;
  std::size_t receivedEvents = 4096;
  std::size_t outgoingBytes = 8 * 1024 * 1024;
};
// Reasons of the connection-lost event after a bound was passed.
inline constexpr char kReceivedQueueFull[] = "received queue full";
inline constexpr char kOutgoingQueueFull[] = "outgoing queue full";

// What the current connection has moved so far, for a caller that waits until both sides are
// quiet: the socket's local port names the connection to its server.
struct LinkTraffic {
  int localPort = 0;             // 0 until the socket is open
  std::uint64_t written = 0;     // bytes sent on the socket
  std::uint64_t read = 0;        // bytes received, every whole frame among them queued
  std::size_t outgoing = 0;      // handed to the link and not yet sent
  bool ended = false;            // the connection is over, its last event queued
};

// 32 lowercase hexadecimal digits of the MD5 digest of the text's bytes.
std::string Md5Hex(std::string_view text);

class RealtimeClient {
 public:
  explicit RealtimeClient(bool debug = false, QueueBounds bounds = {});
  ~RealtimeClient();
  RealtimeClient(const RealtimeClient&) = delete;
  RealtimeClient& operator=(const RealtimeClient&) = delete;

  // Delivers the queued events and log texts; main thread, once per frame. A listener may
  // destroy the client: the rest of the batch then goes with it.
  void ProcessEvents();
  // Blocks until something is queued or the time is up; for tools and tests.
  bool WaitForEvents(std::chrono::milliseconds timeout);
  // For a caller that waits for its server at fixed points (a headless run at each frame's
  // end): while held, ProcessEvents delivers only what was queued by the last mark, so that
  // an answer that comes quickly is not delivered a frame sooner than one that comes late.
  void HoldUntilMarked(bool held);
  void MarkDeliverable();
  // Blocks until an event of that kind is queued, not yet delivered, or the time is up; for
  // tools and tests that need a whole batch queued before it is delivered.
  bool WaitForQueued(EventKind kind, std::chrono::milliseconds timeout);
  // The traffic of the connection there is or is being made; none without one. Any thread
  // that owns the client.
  std::optional<LinkTraffic> Traffic() const;

  void AddEventListener(EventKind kind, EventListener listener);
  void RemoveAllEventListeners();
  void AddLogListener(LogLevel level, LogListener listener);

  // Starts connecting; the connection event follows. Refused (error log) while a connection
  // exists or is being made.
  void Connect(const ConnectionSettings& settings);
  bool IsConnected() const { return state_ == State::Connected; }
  bool IsConnecting() const { return state_ == State::Connecting; }
  // Valid while connected; empty otherwise.
  const std::string& sessionToken() const { return token_; }
  bool debug() const { return debug_; }

  // Closes the connection; a connected client then gets one connection-lost event with the
  // reason (kManualDisconnection for Disconnect), also when a listener calls it in the middle
  // of ProcessEvents. Events of the session not yet delivered are dropped, the rest of the
  // batch being delivered included.
  void Disconnect();
  void EndSession(std::string_view reason);

  // Dropped with an error log unless connected.
  void Send(const LoginRequest& request);
  void Send(const ExtensionRequest& request);

 private:
  enum class State { Disconnected, Connecting, Connected };
  struct Queue;
  struct Link;
  // The network thread, defined in the source so this header does not carry <thread>.
  struct Worker;

  void Log(LogLevel level, std::string text);
  void StopLink();
  void SendFrame(std::vector<std::uint8_t> frame, std::string_view what);
  // Ends the session as a transport failure of our side.
  void FailTransport(std::string_view reason);

  bool debug_;
  QueueBounds bounds_;
  State state_ = State::Disconnected;
  std::string token_;
  std::uint64_t generation_ = 0;
  std::shared_ptr<Queue> queue_;
  std::shared_ptr<Link> link_;
  std::unique_ptr<Worker> worker_;
  std::map<EventKind, Event<const RealtimeEvent&>> listeners_;
  std::map<LogLevel, Event<const std::string&>> log_listeners_;
  // Expires with the client, so ProcessEvents can tell that a listener destroyed it.
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace engine::realtime
