#pragma once
// The game-server session: the one realtime client, its connection attempt, the zone login, the
// requests sent over it, the pushes handed to their handlers and the numbered session events.
//
// Connect starts a watchdog on the session's job runner that ends an attempt still open after 5 s
// of game time (a debug line, journal event 0, Disconnect). An attempt ends exactly once, and
// AttemptEnded says how: by the connection event (success or failure), by a loss of the
// connection, by the watchdog, or by Disconnect. The watchdog's end raises no numbered event:
// AttemptEnded is its only news.
//
// Every sent request ends exactly once: its answer (code 0 or the server's), its time-out (-100;
// a request sent without one still times out after the session's longest wait) or the end of its
// connection (-102). A connection ends (loss, Disconnect, the watchdog, a new client) by first
// ending its requests with -102 and only then raising its event, so a handler that reconnects
// finds no stale request. Answers match their request id once: a duplicate or a late answer is
// dropped. A received message without a request id entry is a push.
//
// The screens read the current session's state (none: not connected). Main thread; the client's
// events are delivered once per frame by a job of the session.
#include <any>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "generic/listener_map.h"
#include "online/session/push_registry.h"
#include "online/session/request_result.h"
#include "online/session/session_names.h"
#include "platform/realtime/realtime_client.h"
#include "protocol/protocol_request.h"

#include "foundation/job_runner.h"
#include "platform/engine/event.h"
#include "platform/engine/routine.h"

namespace riposte {

class ServerSession;

// The session's numbered events, raised through ServerSession::SessionEvents() by number.
// Data: LoggedIn the user id (std::string), LoginFailed the RequestResult; none for the others.
enum class SessionEvent : std::int32_t {
  Connected = 0,
  ConnectAttemptFailed = 1,
  ConnectionLost = 2,
  SpareClientEventA = 3,  // the kit's logout
  SpareClientEventB = 4,  // the kit's room join error
  LoggedIn = 5,
  LoginFailed = 6,
  ClientNotice = 7,   // the kit's room join: the join went through
  ClientFailure = 8,  // the kit's transport error
  RequestTimedOut = 9,
};
using SessionEventKind = SessionEvent;

// How a connection attempt ended.
enum class AttemptEnd : std::int32_t {
  Connected = 0,
  Refused = 1,   // the connection event reported a failure
  Lost = 2,      // the connection was lost before its event
  TimedOut = 3,  // the watchdog: no connection event in time
  Closed = 4,    // Disconnect while the attempt was open
};
using SessionEventMap = ListenerMap<std::int32_t>;
using SessionEventRecord = ListenerEvent<std::int32_t>;

// What the session asks of the folders above it. The runner installs the game's; the default
// records nothing.
class SessionHost {
 public:
  virtual ~SessionHost() = default;
  // The event journal's entry of an id and a value.
  virtual void AddJournalEntry(int id, int value) { (void)id, (void)value; }
  // The journal's entry of a request that had no answer in time.
  virtual void AddTimeoutEntry(std::string_view command) { (void)command; }
  // Sends the server list request the game's own way; false leaves it to the list's plain
  // POST. `done` is called once, within a time-out.
  virtual bool PostListRequest(const std::string& address, std::function<void(bool success, std::string text)> done) {
    (void)address, (void)done;
    return false;
  }

  // The hosts' (`OnlineHosts::session`); a null part is a fresh default.
  static SessionHost& Current();
};

// Ends a connection attempt that has not completed in time. Holds its session weakly: a
// session gone meanwhile is left alone.
class ConnectWatchdog : public engine::Enumerator {
 public:
  static constexpr float kTimeoutSeconds = names::session::kConnectWatchdogSeconds;

  explicit ConnectWatchdog(std::weak_ptr<ServerSession> session) : session_(std::move(session)) {}
  // Step 0 waits; step 1 fires and finishes; any other step ends at once.
  bool MoveNext() override;
  engine::Yield Current() const override { return current_; }
  void Dispose() override;

  int Step() const { return step_; }
  bool IsDisposed() const { return disposed_; }

 private:
  std::weak_ptr<ServerSession> session_;
  engine::Yield current_;
  bool disposed_ = false;
  int step_ = 0;
};

// Left on the session's timer by a sent request.
class RequestTimeout {
 public:
  RequestTimeout(std::weak_ptr<ServerSession> session, int requestId)
      : session_(std::move(session)), requestId_(requestId) {}
  void Fire() const;
  int RequestId() const { return requestId_; }

 private:
  std::weak_ptr<ServerSession> session_;
  int requestId_;
};

class ServerSession : public std::enable_shared_from_this<ServerSession> {
 public:
  static constexpr int kLogChannel = 6;
  using CommandTimeoutFunction = std::function<float(std::string_view command)>;

  // Jobs run on the runner given, else on the game's job runner.
  explicit ServerSession(IJobRunner* runner = nullptr);
  virtual ~ServerSession();
  ServerSession(const ServerSession&) = delete;
  ServerSession& operator=(const ServerSession&) = delete;

  // Starts an attempt: stops any running watchdog and starts a new one.
  virtual void Connect();
  // Makes the realtime client, asks it to connect and starts the attempt. A connected client is
  // kept (an error log) and no attempt starts.
  void Connect(const engine::realtime::ConnectionSettings& settings);
  // Delivers the client's queued events; the session's job calls it every frame.
  void ProcessEvents();
  // For tools and tests: blocks until the client has something queued or the time is up.
  bool WaitForEvents(std::chrono::milliseconds timeout);
  // For a run that waits for its server at each frame's end: the events are delivered only up
  // to the last mark (this client and every later one), so that each lands on the same frame
  // however fast the answer came.
  void HoldEventsToMarks(bool held);
  void MarkEventsDeliverable();
  bool HasClient() const { return static_cast<bool>(client_); }
  // For tools and tests: what the client's connection has moved; none without one.
  std::optional<engine::realtime::LinkTraffic> Traffic() const;

  // Sends the message as the command's request and returns its id; -1 (logged, the callback not
  // called) without a client, when the message cannot be encoded, when the traffic log finds the
  // message's type is not the command's, or when the most requests already wait. Otherwise the
  // callback runs once with the answer, the time-out (-100: after timeoutMs when above 0, else
  // after the longest wait) or the end of the connection (-102). A listener carries its owner
  // for ForgetCallbacks.
  std::int32_t SendRequest(std::string_view command, const protocol::Message& message, ResultListener callback,
                           std::any userState = {}, float timeoutMs = 0.0f);
  std::int32_t SendRequest(std::string_view command, const protocol::Message& message, ResultHandler callback,
                           std::any userState = {}, float timeoutMs = 0.0f);
  // The zone login: logs the supported protocol versions against the server's, then sends the
  // login with the session token, the stored user id and the extra data (a JSON object text).
  // False (logged) without a connected client.
  bool Login(const protocol::Timestamp* serverTime = nullptr, const std::optional<std::string>& extraData = {});
  // An answer or push as the client delivers it.
  void OnExtensionResponse(const engine::realtime::RealtimeEvent& event);
  // The kit's login error: "<code>_<phrase>[_...]" gives that code; anything else -101.
  void OnLoginError(const engine::realtime::RealtimeEvent& event);
  static RequestResult MakeLoginError(std::string_view errorText);
  // Ends every waiting request with a cancelled result.
  void CancelAllRequests();
  // Takes the owner's handlers off every waiting request; requests left without a handler are
  // removed and their time-out stopped.
  template <class T>
  void ForgetCallbacks(const T* owner) {
    ServerMessage::RemoveByTarget(pending_, owner);
  }
  std::size_t PendingCount() const { return pending_.size(); }
  void CancelWatchdog();
  // The connection event of the attempt; a second event, or one without an attempt, is ignored.
  void OnConnectResult(bool success);
  void OnConnectionLost();
  // Closes the connection; an open attempt ends as failed.
  virtual void Disconnect();
  // The request of that id has had no answer in time: it ends with a time-out result (nothing
  // when its answer came first).
  virtual void OnTimeout(int requestId);
  // Called after every answer has been handed to its callback.
  virtual void OnAnswered(const RequestResult& result) { (void)result; }
  // Applied to the received body of commands with the transform option; unchanged here.
  virtual std::vector<std::uint8_t> TransformReceived(std::string_view command, std::vector<std::uint8_t> bytes) {
    (void)command;
    return bytes;
  }

  // The traffic log: off by default. When on, requests, answers and pushes are written to the
  // session channel as JSON without user ids, tokens or digests, and requests are checked against
  // the command table.
  virtual bool IsLoggingEnabled() const { return loggingEnabled_; }
  void SetLoggingEnabled(bool enabled) { loggingEnabled_ = enabled; }
  void LogRequest(std::string_view kind, std::string_view command, std::string_view idText,
                  const protocol::MessageDescriptor* type, const protocol::Message* message) const;
  void LogPush(std::string_view command, const protocol::MessageDescriptor* type, const protocol::Message* message) const;
  // The JSON text of a message as the traffic log writes it (identifying members hidden).
  static std::string DumpForLog(const protocol::Message& message);

  // The time-out the features give a command; 10000 ms for every command by default.
  float CommandTimeout(std::string_view command) const;
  void SetCommandTimeout(CommandTimeoutFunction function);
  // How long a request sent without a time-out may wait (real time).
  float MaxWaitMs() const { return maxWaitMs_; }
  void SetMaxWaitMs(float ms) { maxWaitMs_ = ms; }

  const std::string& Zone() const { return zone_; }
  void SetLoginPlatform(protocol::LoginPlatform platform);

  bool IsConnecting() const { return connecting_; }
  bool Connected() const { return connected_; }
  // The outcome of the last connection event; false after Disconnect.
  bool IsConnectedFlag() const { return connected_; }
  // A client exists and reports itself connected.
  bool IsClientConnected() const;
  bool IsLoggedIn() const { return loggedIn_; }
  // The client's token while it is connected, else empty.
  std::string GetSessionToken() const;
  bool HasWatchdog() const { return static_cast<bool>(watchdog_); }
  // Once per attempt, with how it ended.
  engine::Event<AttemptEnd>& AttemptEnded() { return attemptEnded_; }
  // Listeners of the numbered events (SessionEvent), by number.
  SessionEventMap& SessionEvents() { return sessionEvents_; }
  PushRegistry& PushHandlers() { return pushHandlers_; }

  // The session the screens read; none by default.
  static std::shared_ptr<ServerSession> CurrentSession();
  static void SetCurrent(std::shared_ptr<ServerSession> session);
  static bool IsConnected();

 private:
  friend class ConnectWatchdog;
  void WatchdogFired(const ConnectWatchdog& watchdog);
  void EndAttempt(AttemptEnd end);
  IJobRunner& Runner();
  void CreateClient();
  void DropClient();
  void StartEventJob();
  void Raise(SessionEvent event, std::any data = {});
  void EndConnection(AttemptEnd end);

  IJobRunner* runner_;
  std::string zone_;
  CommandTimeoutFunction commandTimeout_;
  float maxWaitMs_;
  bool loggingEnabled_ = false;
  bool loggedIn_ = false;
  bool heldToMarks_ = false;
  std::unique_ptr<protocol::ProtocolRequest> packer_;
  PushRegistry pushHandlers_;
  SessionEventMap sessionEvents_;
  std::shared_ptr<engine::realtime::RealtimeClient> client_;
  PendingRequestTable pending_;
  engine::Routine eventJob_;
  std::shared_ptr<ConnectWatchdog> watchdog_;
  engine::Routine watchdogJob_;
  bool connecting_ = false;
  bool connected_ = false;
  // How a Disconnect ends an open attempt: the watchdog's is a time-out.
  AttemptEnd closing_ = AttemptEnd::Closed;
  engine::Event<AttemptEnd> attemptEnded_;
};

}  // namespace riposte
