#pragma once
// Where the analytics context gets the game server's time from: the web service's time request
// in the game, a source answered by hand in tests and offline runs.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "foundation/event_hub.h"

namespace riposte {

class ServerTimeSource {
 public:
  virtual ~ServerTimeSource() = default;
  // Calls exactly one of the two later, on the main thread: onTime with milliseconds since
  // 1970-01-01 UTC, or onError with a message.
  virtual void Request(ServiceContext::TimeCallback onTime,
                       ServiceContext::ErrorCallback onError) = 0;
};

// Keeps the requests until the owner answers them: every pending request gets the answer.
class ManualServerTimeSource : public ServerTimeSource {
 public:
  void Request(ServiceContext::TimeCallback onTime,
               ServiceContext::ErrorCallback onError) override {
    pending_.emplace_back(std::move(onTime), std::move(onError));
  }

  size_t PendingCount() const { return pending_.size(); }

  void AnswerMillis(int64_t millis) {
    for (auto& [onTime, onError] : Take()) {
      if (onTime) onTime(millis);
    }
  }
  void Fail(const std::string& message) {
    for (auto& [onTime, onError] : Take()) {
      if (onError) onError(message);
    }
  }

 private:
  using Pending = std::pair<ServiceContext::TimeCallback, ServiceContext::ErrorCallback>;
  std::vector<Pending> Take() {
    std::vector<Pending> out;
    out.swap(pending_);
    return out;
  }
  std::vector<Pending> pending_;
};

}  // namespace riposte
