#include "platform/engine/notification_services.h"

#include <algorithm>
#include <stdexcept>

namespace engine {

namespace {

struct State {
  std::vector<NotificationServices::Notification> scheduled;
  std::vector<NotificationServices::Notification> delivered;
  int remote = 0;
  NotificationType enabled = NotificationType::None;
  bool remote_registered = false;
  std::string registration_error;
  std::string failure;
};

State& S() {
  static State state;
  return state;
}

// The engine refuses to track a notification twice: a second schedule is one entry.
void EraseFrom(std::vector<NotificationServices::Notification>& list, const LocalNotification* n) {
  std::erase_if(list, [n](const auto& e) { return e.get() == n; });
}

}  // namespace

std::string ToString(NotificationType types) {
  const int bits = static_cast<int>(types);
  if (bits == 0) return "None";
  std::string out;
  const std::pair<int, const char*> names[] = {{1, "Badge"}, {2, "Sound"}, {4, "Alert"}};
  for (const auto& [bit, name] : names) {
    if (!(bits & bit)) continue;
    if (!out.empty()) out += ", ";
    out += name;
  }
  return out;
}

std::string_view ToString(CalendarUnit unit) {
  switch (unit) {
    case CalendarUnit::None:
      return "0";
    case CalendarUnit::Era:
      return "Era";
    case CalendarUnit::Year:
      return "Year";
    case CalendarUnit::Month:
      return "Month";
    case CalendarUnit::Day:
      return "Day";
    case CalendarUnit::Hour:
      return "Hour";
    case CalendarUnit::Minute:
      return "Minute";
    case CalendarUnit::Second:
      return "Second";
    case CalendarUnit::Week:
      return "Week";
  }
  return "0";
}

std::shared_ptr<LocalNotification> LocalNotification::Create() {
  struct Made : LocalNotification {};
  return std::make_shared<Made>();
}

void LocalNotification::Schedule() {
  NotificationServices::ScheduleLocalNotification(shared_from_this());
}

void LocalNotification::Cancel() {
  NotificationServices::CancelLocalNotification(shared_from_this());
}

std::vector<NotificationServices::Notification> NotificationServices::scheduledLocalNotifications() {
  return S().scheduled;
}

int NotificationServices::localNotificationCount() {
  return static_cast<int>(S().delivered.size());
}

NotificationServices::Notification NotificationServices::GetLocalNotification(int index) {
  if (index < 0 || index >= localNotificationCount())
    throw std::out_of_range("no delivered local notification at that index");
  return S().delivered[static_cast<size_t>(index)];
}

int NotificationServices::remoteNotificationCount() {
  return S().remote;
}

void NotificationServices::ScheduleLocalNotification(const Notification& notification) {
  if (!notification) throw std::invalid_argument("no notification to schedule");
  EraseFrom(S().scheduled, notification.get());
  S().scheduled.push_back(notification);
}

void NotificationServices::CancelLocalNotification(const Notification& notification) {
  if (!notification) return;
  EraseFrom(S().scheduled, notification.get());
  EraseFrom(S().delivered, notification.get());
}

void NotificationServices::CancelAllLocalNotifications() {
  S().scheduled.clear();
}

void NotificationServices::ClearLocalNotifications() {
  S().delivered.clear();
}

void NotificationServices::ClearRemoteNotifications() {
  S().remote = 0;
}

void NotificationServices::RegisterForNotifications(NotificationType types, bool registerForRemote) {
  if (!S().failure.empty()) {
    S().registration_error = S().failure;
    return;
  }
  S().registration_error.clear();
  S().enabled = types;
  if (registerForRemote) S().remote_registered = true;
}

void NotificationServices::UnregisterForRemoteNotifications() {
  S().remote_registered = false;
  S().enabled = NotificationType::None;
}

NotificationType NotificationServices::enabledNotificationTypes() {
  return S().enabled;
}

bool NotificationServices::registeredForRemoteNotifications() {
  return S().remote_registered;
}

std::string NotificationServices::registrationError() {
  return S().registration_error;
}

void NotificationServices::DeliverDue(int64_t local_ticks) {
  auto& s = S();
  for (auto it = s.scheduled.begin(); it != s.scheduled.end();) {
    if ((*it)->fireDate() <= local_ticks) {
      s.delivered.push_back(*it);
      it = s.scheduled.erase(it);
    } else {
      ++it;
    }
  }
}

void NotificationServices::AddRemoteNotification() {
  ++S().remote;
}

void NotificationServices::SetRegistrationFailure(std::string error) {
  S().failure = std::move(error);
}

void NotificationServices::ResetForTests() {
  S() = State();
}

}  // namespace engine
