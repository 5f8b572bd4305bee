#pragma once
// The notice of a server restart time: when its turn comes it shows a toast with its title, the
// whole minutes left until that time on the server clock (worked out then, not when it was
// queued) and an "OK" button, and finishes once, when the toast closes or its button is used.
// It waits while the hub or a fight is on screen. Main thread.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "rules/notice_queue.h"

namespace riposte {

class ServerTimeNotice : public QueuedNotice {
 public:
  using Clock = std::function<std::int64_t()>;
  // The toast's picture (ui/toasts/).
  static constexpr const char* kIcon = "warning";

  // The announced time in milliseconds since 1970; the clock is the server's (the online
  // client's when none is given).
  explicit ServerTimeNotice(std::int64_t timeMs, Clock now = nullptr);
  ~ServerTimeNotice() override;
  ServerTimeNotice(const ServerTimeNotice&) = delete;
  ServerTimeNotice& operator=(const ServerTimeNotice&) = delete;

  bool CanShow() override;
  void Show() override;
  void OnToastClosed();
  void OnToastButton();

  std::int64_t TimeMs() const { return timeMs_; }
  // Whole minutes from now to the time, toward zero, kept within 32 bits.
  static std::int32_t MinutesLeft(std::int64_t timeMs, std::int64_t nowMs);
  // The toast's text for that many minutes.
  static std::string Text(std::int32_t minutes);

 private:
  void Done();

  std::int64_t timeMs_;
  Clock now_;
  bool subscribed_ = false;
  bool finished_ = false;
  // The toast's callback may outlive the notice.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace riposte
