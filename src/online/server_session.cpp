/*
 * Runs a session's connection attempt to its end, with a watchdog job that ends it by time.
 * Connect opens the attempt and hands the watchdog to the job runner; the result event, a loss,
 * Disconnect and the watchdog all lead to EndAttempt, which raises the event only while an attempt
 * is open. Watchdogs and request time-outs hold the session weakly and do nothing once it is gone.
 * The installed host and the current session are process-wide.
 */
#include "online/server_session.h"

#include <string>
#include <utility>

#include "core/system/channel_log.h"

namespace riposte {
namespace {

std::shared_ptr<SessionHost>& InstalledHost() {
  // Allocated once and never freed, so it can still be used by destructors that run at program
  // exit.
  static auto* host = new std::shared_ptr<SessionHost>();
  return *host;
}

std::shared_ptr<ServerSession>& Current() {
  static auto* session = new std::shared_ptr<ServerSession>();
  return *session;
}

}  // namespace

SessionHost& SessionHost::Current() {
  static SessionHost fallback;
  return InstalledHost() ? *InstalledHost() : fallback;
}

void SessionHost::Install(std::shared_ptr<SessionHost> host) { InstalledHost() = std::move(host); }

bool ConnectWatchdog::MoveNext() {
  switch (step_) {
    case 0:
      current_ = engine::Yield(engine::WaitForSeconds{kTimeoutSeconds});
      if (!disposed_) step_ = 1;
      return true;
    case 1: {
      step_ = -1;
      if (auto session = session_.lock()) session->WatchdogFired(*this);
      return false;
    }
    default:
      return false;
  }
}

void ConnectWatchdog::Dispose() {
  disposed_ = true;
  step_ = -1;
}

void RequestTimeout::Fire() const {
  if (auto session = session_.lock()) session->OnTimeout(requestId_);
}

ServerSession::ServerSession(IJobRunner* runner) : runner_(runner) {}

ServerSession::~ServerSession() { CancelWatchdog(); }

IJobRunner& ServerSession::Runner() {
  if (runner_ != nullptr) return *runner_;
  return *JobRunner::Instance();
}

void ServerSession::Connect() {
  CancelWatchdog();
  connecting_ = true;
  connected_ = false;
  // The session must be owned by a shared_ptr: otherwise weak_from_this is empty and the watchdog
  // has nobody to report to.
  watchdog_ = std::make_shared<ConnectWatchdog>(weak_from_this());
  // The wait starts with the attempt, not a frame later.
  watchdogJob_ = Runner().Add(engine::Routine::FromEnumerator(watchdog_), false);
}

void ServerSession::CancelWatchdog() {
  if (!watchdog_) return;
  // The local keeps the watchdog alive through Dispose, which makes a later MoveNext return false.
  auto watchdog = std::move(watchdog_);
  watchdog_.reset();
  watchdog->Dispose();
  if (watchdogJob_) Runner().Remove(watchdogJob_);
  watchdogJob_ = engine::Routine();
}

void ServerSession::WatchdogFired(const ConnectWatchdog& watchdog) {
  // Only the attempt's own watchdog; its job ends by itself after this step.
  if (watchdog_.get() != &watchdog) return;
  // Dropped without Remove, as this runs inside the job's own step; the CancelWatchdog reached
  // through Disconnect then finds nothing to do.
  watchdog_.reset();
  watchdogJob_ = engine::Routine();
  ChannelLog::InfoDebug("connection attempt timed out after 5 s", {kLogChannel});
  SessionHost::Current().AddJournalEntry(0, 0);
  Disconnect();
}

void ServerSession::EndAttempt(bool success) {
  CancelWatchdog();
  if (!connecting_) return;
  // The flags change before the event, so listeners read the new state and one that calls
  // Disconnect does not raise the event again.
  connecting_ = false;
  connected_ = success;
  attemptEnded_.Invoke(success);
}

void ServerSession::OnConnectResult(bool success) { EndAttempt(success); }

void ServerSession::OnConnectionLost() {
  // Reports an attempt still open as failed; an established session only loses its flag, without
  // an event.
  EndAttempt(false);
  connected_ = false;
}

void ServerSession::Disconnect() {
  EndAttempt(false);
  connected_ = false;
}

void ServerSession::OnTimeout(int requestId) {
  ChannelLog::Warning("request " + std::to_string(requestId) + " had no answer in time", {kLogChannel});
}

std::shared_ptr<ServerSession> ServerSession::CurrentSession() { return Current(); }
void ServerSession::SetCurrent(std::shared_ptr<ServerSession> session) { Current() = std::move(session); }
bool ServerSession::IsConnected() { return Current() && Current()->Connected(); }

}  // namespace riposte
