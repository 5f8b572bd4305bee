#pragma once
// Local notifications through the engine's notification interface: one scheduled after a delay
// carrying the caller's id (user info "id" → the id as decimal text), cancelling every one of an
// id, clearing everything (optionally registering for alert, badge and sound), and a developer's
// description of the state. Main thread.
#include <cstdint>
#include <string>
#include <string_view>

namespace riposte {

class Notifications {
 public:
  static constexpr const char* kIdKey = "id";

  // The title is not shown by the system and is not used.
  static void ScheduleLocal(int32_t id, std::string_view title, std::string_view body,
                            int64_t delay_seconds);
  // Every scheduled and every delivered notification of the id; one log line each.
  static void CancelById(int32_t id);
  // Clears and cancels everything and unregisters; registers again when asked.
  static void ClearLocal(bool register_again);
  static void CancelAll();
  static std::string Describe();
  // The local time a notification scheduled now with this delay fires at.
  static int64_t FireTicks(int64_t delay_seconds);
};

}  // namespace riposte
