/*
 * Holds the notification state of the whole process in one object that the static methods read and
 * change without a lock. A notification is shared by pointer: scheduling appends it to the
 * scheduled list, DeliverDue moves it to the delivered list once its fire date is reached, and
 * cancelling takes it out of both. Registration records the enabled types and the remote flag, or
 * copies a preset failure text and changes nothing else. Remote notifications are a bare count.
 */
#include "platform/engine/notification_services.h"

#include <algorithm>
#include <stdexcept>

namespace engine {

namespace {

struct NotificationServicesState {
  std::vector<NotificationServices::Notification> scheduled;
  std::vector<NotificationServices::Notification> delivered;
  int remote = 0;
  NotificationType enabled = NotificationType::None;
  bool remote_registered = false;
  std::string registration_error;
  std::string failure;
};

NotificationServicesState& SharedNotificationServicesState() {
  static NotificationServicesState state;
  return state;
}

// The engine refuses to track a notification twice: a second schedule is one entry.
void EraseFrom(std::vector<NotificationServices::Notification>& list, const LocalNotification* n) {
  // Compares addresses, not contents: two notifications with the same text and date are separate
  // entries.
  std::erase_if(list, [n](const auto& e) { return e.get() == n; });
}

}  // namespace

std::string ToString(NotificationType types) {
  const int bits = static_cast<int>(types);
  if (bits == 0) return "None";
  std::string out;
  // The table's order fixes the order in the text: Badge | Alert is 5, which skips the 2 and gives
  // "Badge, Alert".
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
  // Reached for a value that is no single unit, such as 12, the sum of Year and Month.
  return "0";
}

std::shared_ptr<LocalNotification> LocalNotification::Create() {
  // The constructor is protected, so make_shared cannot call it; this local derived type has a
  // public one that can.
  struct Made : LocalNotification {};
  return std::make_shared<Made>();
}

void LocalNotification::Schedule() {
  // shared_from_this needs an object already owned by a shared_ptr, as Create returns; otherwise
  // it throws std::bad_weak_ptr.
  NotificationServices::ScheduleLocalNotification(shared_from_this());
}

void LocalNotification::Cancel() {
  NotificationServices::CancelLocalNotification(shared_from_this());
}

std::vector<NotificationServices::Notification> NotificationServices::scheduledLocalNotifications() {
  return SharedNotificationServicesState().scheduled;
}

int NotificationServices::localNotificationCount() {
  return static_cast<int>(SharedNotificationServicesState().delivered.size());
}

NotificationServices::Notification NotificationServices::GetLocalNotification(int index) {
  if (index < 0 || index >= localNotificationCount())
    throw std::out_of_range("no delivered local notification at that index");
  return SharedNotificationServicesState().delivered[static_cast<size_t>(index)];
}

int NotificationServices::remoteNotificationCount() {
  return SharedNotificationServicesState().remote;
}

void NotificationServices::ScheduleLocalNotification(const Notification& notification) {
  if (!notification) throw std::invalid_argument("no notification to schedule");
  // Erasing first moves a rescheduled notification to the end of the list; a delivered entry for
  // it stays.
  EraseFrom(SharedNotificationServicesState().scheduled, notification.get());
  SharedNotificationServicesState().scheduled.push_back(notification);
}

void NotificationServices::CancelLocalNotification(const Notification& notification) {
  if (!notification) return;
  EraseFrom(SharedNotificationServicesState().scheduled, notification.get());
  EraseFrom(SharedNotificationServicesState().delivered, notification.get());
}

void NotificationServices::CancelAllLocalNotifications() {
  SharedNotificationServicesState().scheduled.clear();
}

void NotificationServices::ClearLocalNotifications() {
  SharedNotificationServicesState().delivered.clear();
}

void NotificationServices::ClearRemoteNotifications() {
  SharedNotificationServicesState().remote = 0;
}

void NotificationServices::RegisterForNotifications(NotificationType types, bool registerForRemote) {
  if (!SharedNotificationServicesState().failure.empty()) {
    // An earlier success keeps its enabled types and remote flag when a later registration fails.
    SharedNotificationServicesState().registration_error =
        SharedNotificationServicesState().failure;
    return;
  }
  SharedNotificationServicesState().registration_error.clear();
  SharedNotificationServicesState().enabled = types;
  // Registering without remote does not undo an earlier remote registration;
  // UnregisterForRemoteNotifications does.
  if (registerForRemote) SharedNotificationServicesState().remote_registered = true;
}

void NotificationServices::UnregisterForRemoteNotifications() {
  SharedNotificationServicesState().remote_registered = false;
  SharedNotificationServicesState().enabled = NotificationType::None;
}

NotificationType NotificationServices::enabledNotificationTypes() {
  return SharedNotificationServicesState().enabled;
}

bool NotificationServices::registeredForRemoteNotifications() {
  return SharedNotificationServicesState().remote_registered;
}

std::string NotificationServices::registrationError() {
  return SharedNotificationServicesState().registration_error;
}

// Delivery follows scheduling order, not fire dates: with A due at 300 and B at 100, scheduled in
// that order, DeliverDue(300) appends A, then B. The repeat interval is not looked at, so a
// delivered notification leaves the schedule.
void NotificationServices::DeliverDue(int64_t local_ticks) {
  auto& s = SharedNotificationServicesState();
  for (auto it = s.scheduled.begin(); it != s.scheduled.end();) {
    if ((*it)->fireDate() <= local_ticks) {
      // The pointer is copied before the erase destroys the list's own; erase returns the next
      // element, so the loop must not step as well.
      s.delivered.push_back(*it);
      it = s.scheduled.erase(it);
    } else {
      ++it;
    }
  }
}

void NotificationServices::AddRemoteNotification() {
  ++SharedNotificationServicesState().remote;
}

void NotificationServices::SetRegistrationFailure(std::string error) {
  SharedNotificationServicesState().failure = std::move(error);
}

void NotificationServices::ResetForTests() {
  SharedNotificationServicesState() = NotificationServicesState();
}

}  // namespace engine
