/*
 * Carries the outcome of a server request and keeps the requests still open. A RequestResult comes
 * from an answer or from the Timeout and Error102 factories; a PendingRequest holds the callbacks
 * and an optional time-out job; the table finds requests by id. Taking an entry out does not run
 * its callbacks: only Complete does, which CancelAll calls for each entry. A timer shares a stop
 * flag with its job, so the job can be ended without reaching the runner.
 */
#include "online/session/request_result.h"

#include <exception>
#include <utility>

#include "foundation/log.h"
#include "platform/engine/debug.h"
#include "platform/engine/time.h"
#include "protocol/command_table.h"

namespace riposte {
namespace {

constexpr std::int32_t kTimeoutCode = static_cast<std::int32_t>(protocol::ClientErrorCode::TIMEOUT);
constexpr std::int32_t kLoginErrorCode = static_cast<std::int32_t>(protocol::ClientErrorCode::LOGIN_ERROR);
constexpr std::int32_t kCancelledCode = static_cast<std::int32_t>(protocol::ClientErrorCode::CANCELLED);

const char* CategoryText(std::int32_t code) {
  // Tested before the sign, or the cancelled code -102 would read as "Other result", as a code
  // like -7 does.
  if (code == kTimeoutCode || code == kLoginErrorCode || code == kCancelledCode) return "Client error";
  if (code == 0) return "Success";
  if (code < 0) return "Other result";
  return "Server error";
}

}  // namespace

RequestResult::RequestResult(std::string command, std::shared_ptr<protocol::Message> payload, std::int32_t code,
                             std::optional<std::string> message, std::int32_t requestId, std::any userState)
    : command_(std::move(command)),
      code_(code),
      message_(std::move(message)),
      requestId_(requestId),
      userState_(std::move(userState)),
      payload_(std::move(payload)) {
  if (code_ != 0 && code_ != kTimeoutCode) {
    Log::ErrorFormat("{0}: {1} answered {2} ({3})", CategoryText(code_), command_, code_, message_.value_or(""));
  }
}

bool RequestResult::IsTimeout() const { return code_ == kTimeoutCode; }
bool RequestResult::IsCode101() const { return code_ == kLoginErrorCode; }
bool RequestResult::IsCode102() const { return code_ == kCancelledCode; }
bool RequestResult::IsClientError() const { return IsTimeout() || IsCode101() || IsCode102(); }

RequestResult RequestResult::Timeout(std::string command, std::int32_t requestId, std::any userState,
                                     const std::string& text) {
  return RequestResult(std::move(command), nullptr, kTimeoutCode, "Timed out: " + text, requestId,
                       std::move(userState));
}

RequestResult RequestResult::Error102(std::string command, std::any userState, std::string message) {
  return RequestResult(std::move(command), nullptr, kCancelledCode, std::move(message), -1, std::move(userState));
}

PendingRequest::~PendingRequest() {
  // The runner may be gone by now; the job sees the flag and ends without acting.
  if (stopped_) *stopped_ = true;
}

void PendingRequest::Complete(const RequestResult& result) const {
  // Walks the member list itself, so the request must stay alive until the last handler returns;
  // CancelAll's local map sees to that.
  for (const ResultHandler& handler : callback_) {
    if (!handler) continue;
    try {
      handler(result);
    } catch (const std::exception& e) {
      engine::Debug::LogException(e);
    }
  }
}

void PendingRequest::StartTimer(std::function<void()> action, float seconds, IJobRunner& runner) {
  if (timer_) {
    Log::Error("A request's time-out was started twice; the first is replaced");
    StopTimer();
  }
  // StopTimer uses this pointer, so the runner has to outlive any StopTimer call made while a
  // timer is set. The destructor does not touch it.
  runner_ = &runner;
  auto elapsed = std::make_shared<float>(0.0f);
  auto first = std::make_shared<bool>(true);
  // A new flag for each timer: stopping the old one cannot end its replacement.
  stopped_ = std::make_shared<bool>(false);
  timer_ = runner.Add(engine::Routine::FromFunction([elapsed, first, seconds, stopped = stopped_,
                                                     action = std::move(action)](engine::Yield& yield) {
    yield = engine::Yield();
    if (*stopped) return false;
    // The first step adds nothing, since its frame duration covers time before the timer started.
    // For 0.5 s and frames of 0.2 s, the next steps sum to 0.2, 0.4 and 0.6, and the action runs
    // on the third.
    if (*first) {
      *first = false;
      return true;
    }
    *elapsed += engine::Time::unscaledDeltaTime();
    if (*elapsed < seconds) return true;
    // The action may destroy the request: the job reads only its own captures, not the request's
    // fields.
    action();
    return false;
  }));
}

void PendingRequest::StopTimer() {
  if (stopped_) *stopped_ = true;
  stopped_.reset();
  if (!timer_) return;
  // Moved out and cleared before Remove, so a repeated call returns at the check above.
  engine::Routine timer = std::move(timer_);
  timer_ = engine::Routine();
  if (runner_ != nullptr) runner_->Remove(timer);
}

bool PendingRequestTable::Add(std::int32_t id, std::shared_ptr<PendingRequest> entry) {
  if (!entries_.emplace(id, std::move(entry)).second) {
    Log::Error("A pending request with this id is already waiting: " + std::to_string(id));
    return false;
  }
  return true;
}

std::shared_ptr<PendingRequest> PendingRequestTable::Get(std::int32_t id) const {
  auto it = entries_.find(id);
  return it == entries_.end() ? nullptr : it->second;
}

bool PendingRequestTable::Remove(std::int32_t id, bool stopTimer) {
  auto it = entries_.find(id);
  if (it == entries_.end()) return false;
  // Held past the erase because the table may own the last reference and StopTimer still needs the
  // object. Without stopTimer, an entry nobody else holds still ends its job through the
  // destructor's flag.
  std::shared_ptr<PendingRequest> entry = std::move(it->second);
  entries_.erase(it);
  if (stopTimer) entry->StopTimer();
  return true;
}

// Entries held nowhere else end their timers through the destructor; one that is held elsewhere
// keeps its timer running.
void PendingRequestTable::Clear() { entries_.clear(); }

void PendingRequestTable::CancelAll(const std::string& message) {
  // Taken out first: a callback that sends again adds to the emptied table, and every entry
  // ends here once.
  auto entries = std::move(entries_);
  entries_.clear();
  for (auto& [id, entry] : entries) {
    (void)id;
    // Stopped before the callbacks, so a time-out cannot follow the cancellation.
    entry->StopTimer();
    entry->Complete(RequestResult::Error102(entry->GetCommand(), entry->GetUserState(), message));
  }
}

}  // namespace riposte
