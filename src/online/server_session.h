#pragma once
// The game-server session's connection attempt: Connect starts a watchdog on the session's job
// runner that ends an attempt still open after 5 s of game time (a debug line on the session's
// channel, journal event 0, Disconnect). An attempt ends exactly once: by the connection event
// (success or failure), by a loss of the connection, or by the watchdog. A sent request leaves
// a RequestTimeout that asks the session to time the request out. The screens read the current
// session's state (none: not connected). Main thread.
#include <memory>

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

  static SessionHost& Current();
  // Null restores the default.
  static void Install(std::shared_ptr<SessionHost> host);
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
  void CancelWatchdog();
  // The connection event of the attempt; a second event, or one without an attempt, is ignored.
  void OnConnectResult(bool success);
  void OnConnectionLost();
  // Closes the connection; an open attempt ends as failed.
  virtual void Disconnect();
  // The request of that id has had no answer in time.
  virtual void OnTimeout(int requestId);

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

  IJobRunner* runner_;
  std::shared_ptr<ConnectWatchdog> watchdog_;
  engine::Routine watchdogJob_;
  bool connecting_ = false;
  bool connected_ = false;
  engine::Event<bool> attemptEnded_;
};

}  // namespace riposte
