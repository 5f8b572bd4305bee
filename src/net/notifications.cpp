#include "net/notifications.h"

#include <exception>
#include <limits>

#include "device/local_time_text.h"
#include "foundation/log.h"
#include "platform/engine/device_clock.h"
#include "platform/engine/notification_services.h"
#include "platform/engine/number_format.h"

namespace riposte {

using engine::LocalNotification;
using engine::NotificationServices;

namespace {

bool HasId(const LocalNotification& n, const std::string& id) {
  const auto& info = n.userInfo();
  if (!info) return false;
  auto it = info->find(Notifications::kIdKey);
  return it != info->end() && it->second == id;
}

template <class Fetch>
void CancelIn(const char* label, int count, Fetch fetch, const std::string& id) {
  // A failure in one list ends that list quietly; the other is still gone through.
  try {
    std::vector<NotificationServices::Notification> matches;
    for (int i = 0; i < count; ++i) {
      auto n = fetch(i);
      if (n && HasId(*n, id)) matches.push_back(n);
    }
    for (const auto& n : matches) {
      n->Cancel();
      Log::Info(std::string("Notifications: cancelled ") + label + " notification with id " + id);
    }
  } catch (const std::exception&) {
  }
}

void Block(std::string& out, int index, const LocalNotification& n) {
  out += "  #" + engine::FormatInt(index) + ":";
  if (const auto& info = n.userInfo()) {
    if (auto it = info->find(Notifications::kIdKey); it != info->end()) out += " id " + it->second;
  }
  out += "\n    body: " + n.alertBody();
  out += "\n    action: " + n.alertAction();
  out += "\n    fires: " + LocalTimeText::Stamp(n.fireDate());
  out += "\n    repeat: " + std::string(engine::ToString(n.repeatInterval()));
  out += "\n    sound: " + n.soundName() + "\n";
}

}  // namespace

int64_t Notifications::FireTicks(int64_t delay_seconds) {
  // Local ticks plus whole seconds, held at the 64-bit limits rather than wrapping.
  const int64_t now = engine::DeviceClock::LocalNowTicks();
  constexpr int64_t kPerSecond = engine::DeviceClock::kTicksPerSecond;
  constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
  constexpr int64_t kMin = std::numeric_limits<int64_t>::min();
  if (delay_seconds > kMax / kPerSecond) return kMax;
  if (delay_seconds < kMin / kPerSecond) return kMin;
  const int64_t delta = delay_seconds * kPerSecond;
  if (delta > 0 && now > kMax - delta) return kMax;
  if (delta < 0 && now < kMin - delta) return kMin;
  return now + delta;
}

void Notifications::ScheduleLocal(int32_t id, std::string_view title, std::string_view body,
                                  int64_t delay_seconds) {
  (void)title;
  auto n = LocalNotification::Create();
  n->set_userInfo({{kIdKey, engine::FormatInt(id)}});
  n->set_fireDate(FireTicks(delay_seconds));
  n->set_alertBody(std::string(body));
  n->Schedule();
}

void Notifications::CancelById(int32_t id) {
  const std::string text = engine::FormatInt(id);
  const auto scheduled = NotificationServices::scheduledLocalNotifications();
  CancelIn(
      "scheduled", static_cast<int>(scheduled.size()),
      [&](int i) { return scheduled[static_cast<size_t>(i)]; }, text);
  CancelIn("delivered", NotificationServices::localNotificationCount(),
           [](int i) { return NotificationServices::GetLocalNotification(i); }, text);
}

void Notifications::ClearLocal(bool register_again) {
  CancelAll();
  NotificationServices::UnregisterForRemoteNotifications();
  if (register_again) {
    NotificationServices::RegisterForNotifications(
        engine::NotificationType::Alert | engine::NotificationType::Badge |
            engine::NotificationType::Sound,
        true);
  }
}

void Notifications::CancelAll() {
  NotificationServices::ClearLocalNotifications();
  NotificationServices::ClearRemoteNotifications();
  NotificationServices::CancelAllLocalNotifications();
}

std::string Notifications::Describe() {
  const int delivered = NotificationServices::localNotificationCount();
  std::string out = "Notifications\n";
  out += "delivered local: " + engine::FormatInt(delivered) + "\n";
  out += "enabled types: " + engine::ToString(NotificationServices::enabledNotificationTypes()) + "\n";
  if (const std::string error = NotificationServices::registrationError(); !error.empty())
    out += "registration error: " + error + "\n";
  const auto scheduled = NotificationServices::scheduledLocalNotifications();
  out += "scheduled local: " + engine::FormatInt(static_cast<int64_t>(scheduled.size())) + "\n";
  for (size_t i = 0; i < scheduled.size(); ++i) Block(out, static_cast<int>(i), *scheduled[i]);
  out += "delivered local: " + engine::FormatInt(delivered) + "\n";
  for (int i = 0; i < delivered; ++i) Block(out, i, *NotificationServices::GetLocalNotification(i));
  out += "delivered remote: " + engine::FormatInt(NotificationServices::remoteNotificationCount()) + "\n";
  return out;
}

}  // namespace riposte
