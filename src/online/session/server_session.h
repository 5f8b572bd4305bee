#pragma once
// The game-server session: the one realtime client, its connection attempt and the requests
// sent over it. Connect starts a watchdog on the session's job runner that ends an attempt still
// open after 5 s of game time (a debug line on the session's channel, journal event 0,
// Disconnect). An attempt ends exactly once: by the connection event (success or failure), by a
// loss of the connection, or by the watchdog. A sent request waits by its id until its answer,
// its time-out (a RequestTimeout asks the session), or the end of the connection, and each of
// those ends it once. The screens read the current session's state (none: not connected). Main
// thread; the client's events are delivered once per frame by a job of the session.
#include <any>
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "online/session/request_result.h"
#include "platform/realtime/realtime_client.h"

#include "foundation/job_runner.h"
#include "platform/engine/event.h"
#include "platform/engine/routine.h"

namespace riposte {

class ServerSession;

// What the session asks of the folders above it. The runner installs the game's; the default
// records nothing.
class SessionHost {
 public:
  virtual ~SessionHost() = default;
  // The event journal's entry of an id and a value.
  virtual void AddJournalEntry(int id, int value) { (void)id, (void)value; }

  // The hosts' (`OnlineHosts::session`); a null part is a fresh default.
  static SessionHost& Current();
};

// Ends a connection attempt that has not completed in time. Holds its session weakly: a
// session gone meanwhile is left alone.
class ConnectWatchdog : public engine::Enumerator {
 public:
  static constexpr float kTimeoutSeconds = 5.0f;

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

  // Jobs run on the runner given, else on the game's job runner.
  explicit ServerSession(IJobRunner* runner = nullptr);
  virtual ~ServerSession();
  ServerSession(const ServerSession&) = delete;
  ServerSession& operator=(const ServerSession&) = delete;

  // Starts an attempt: stops any running watchdog and starts a new one.
  virtual void Connect();
  // Makes the realtime client (a connected one is kept, with an error log), asks it to connect
  // and starts the attempt.
  void Connect(const engine::realtime::ConnectionSettings& settings);
  // Delivers the client's queued events; the session's job calls it every frame.
  void ProcessEvents();
  // For tools and tests: blocks until the client has something queued or the time is up.
  bool WaitForEvents(std::chrono::milliseconds timeout);
  bool HasClient() const { return static_cast<bool>(client_); }

  // Sends the message as the command's request and returns its id; -1 (logged) without a
  // client or when the message cannot be encoded. The callback runs once with the answer, the
  // time-out (code -100, only with a time-out above 0) or the end of the connection (-102).
  std::int32_t SendRequest(std::string_view command, const protocol::Message& message, ResultHandler callback,
                           std::any userState = {}, float timeoutMs = 0.0f);
  // An answer or push as the client delivers it.
  void OnExtensionResponse(const engine::realtime::RealtimeEvent& event);
  // Ends every waiting request with a cancelled result.
  void CancelAllRequests();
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

  bool IsConnecting() const { return connecting_; }
  bool Connected() const { return connected_; }
  bool HasWatchdog() const { return static_cast<bool>(watchdog_); }
  // Once per attempt: true when it connected.
  engine::Event<bool>& AttemptEnded() { return attemptEnded_; }

  // The session the screens read; none by default.
  static std::shared_ptr<ServerSession> CurrentSession();
  static void SetCurrent(std::shared_ptr<ServerSession> session);
  static bool IsConnected();

 private:
  friend class ConnectWatchdog;
  void WatchdogFired(const ConnectWatchdog& watchdog);
  void EndAttempt(bool success);
  IJobRunner& Runner();
  void CreateClient();
  void DropClient();
  void StartEventJob();

  IJobRunner* runner_;
  std::shared_ptr<engine::realtime::RealtimeClient> client_;
  PendingRequestTable pending_;
  engine::Routine eventJob_;
  std::shared_ptr<ConnectWatchdog> watchdog_;
  engine::Routine watchdogJob_;
  bool connecting_ = false;
  bool connected_ = false;
  engine::Event<bool> attemptEnded_;
};

}  // namespace riposte
