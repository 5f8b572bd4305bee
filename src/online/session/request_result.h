#pragma once
// What every answer, push, time-out and cancellation of a server request hands the game, and
// the requests still waiting for their answers. Main thread.
#include <any>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "foundation/job_runner.h"
#include "protocol/message.h"

namespace riposte {

class RequestResult {
 public:
  // Logs every code but 0 and the time-out's, which the session logs itself.
  RequestResult(std::string command, std::shared_ptr<protocol::Message> payload, std::int32_t code,
                std::optional<std::string> message, std::int32_t requestId, std::any userState);

  const std::string& GetCommand() const { return command_; }
  std::int32_t GetCode() const { return code_; }
  const std::optional<std::string>& GetMessage() const { return message_; }
  std::int32_t GetRequestId() const { return requestId_; }
  const std::any& GetUserState() const { return userState_; }
  const std::shared_ptr<protocol::Message>& GetPayloadObject() const { return payload_; }
  // The payload when it is a T, else none.
  template <class T>
  std::shared_ptr<T> GetPayload() const {
    return std::dynamic_pointer_cast<T>(payload_);
  }

  bool IsOk() const { return code_ == 0; }
  bool IsServerError() const { return code_ > 0; }
  bool IsTimeout() const;
  bool IsCode101() const;
  bool IsCode102() const;
  bool IsClientError() const;

  static RequestResult Timeout(std::string command, std::int32_t requestId, std::any userState,
                               const std::string& text);
  static RequestResult Error102(std::string command, std::any userState, std::string message);

 private:
  std::string command_;
  std::int32_t code_;
  std::optional<std::string> message_;
  std::int32_t requestId_;
  std::any userState_;
  std::shared_ptr<protocol::Message> payload_;
};

using ResultHandler = std::function<void(const RequestResult&)>;

// One request waiting for its answer, with its time-out job when it has one.
class PendingRequest {
 public:
  PendingRequest(std::string command, std::vector<ResultHandler> callback, std::any userState)
      : command_(std::move(command)), userState_(std::move(userState)), callback_(std::move(callback)) {}
  ~PendingRequest();

  const std::string& GetCommand() const { return command_; }
  const std::any& GetUserState() const { return userState_; }
  // Every handler in order; an exception of one goes to the exception log and the next runs.
  void Complete(const RequestResult& result) const;
  // Calls the action once the summed real frame durations reach the seconds, also while the
  // game's time scale is 0. A running timer is replaced, with an error log.
  void StartTimer(std::function<void()> action, float seconds, IJobRunner& runner);
  void StopTimer();
  bool HasTimer() const { return static_cast<bool>(timer_); }

 private:
  std::string command_;
  std::any userState_;
  std::vector<ResultHandler> callback_;
  IJobRunner* runner_ = nullptr;
  engine::Routine timer_;
  std::shared_ptr<bool> stopped_;
};

class PendingRequestTable {
 public:
  // An id already present is refused with an error log; the first entry stays.
  bool Add(std::int32_t id, std::shared_ptr<PendingRequest> entry);
  std::shared_ptr<PendingRequest> Get(std::int32_t id) const;
  // Whether the id was present; its timer is stopped when asked.
  bool Remove(std::int32_t id, bool stopTimer);
  // Forgets every entry without completing it.
  void Clear();
  // Completes every entry once with a cancelled result (code -102, request id -1) and removes
  // it; requests sent from those callbacks stay in the table.
  void CancelAll(const std::string& message);
  std::size_t size() const { return entries_.size(); }

 private:
  std::map<std::int32_t, std::shared_ptr<PendingRequest>> entries_;
};

}  // namespace riposte
