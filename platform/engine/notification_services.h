#pragma once
// The engine's notification interface, on every platform: local notifications scheduled to
// fire at a local date-time, the delivered local and remote lists, the registration and its
// enabled types. Nothing is shown; tests (and the driver) deliver notifications, add remote
// ones and make the registration fail. Main thread.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Flags of the notification kinds the application may present.
enum class NotificationType : int { None = 0, Badge = 1, Sound = 2, Alert = 4 };
constexpr NotificationType operator|(NotificationType a, NotificationType b) {
  return static_cast<NotificationType>(static_cast<int>(a) | static_cast<int>(b));
}
// "Badge, Sound, Alert" (the set flags in that order), "None" for none.
std::string ToString(NotificationType types);

enum class CalendarUnit : int {
  None = 0,
  Era = 2,
  Year = 4,
  Month = 8,
  Day = 16,
  Hour = 32,
  Minute = 64,
  Second = 128,
  Week = 256,
};
std::string_view ToString(CalendarUnit unit);

class LocalNotification : public std::enable_shared_from_this<LocalNotification> {
 public:
  using UserInfo = std::map<std::string, std::string>;

  static std::shared_ptr<LocalNotification> Create();

  // Absent until set.
  const std::optional<UserInfo>& userInfo() const { return user_info_; }
  void set_userInfo(UserInfo info) { user_info_ = std::move(info); }
  UserInfo* mutableUserInfo() { return user_info_ ? &*user_info_ : nullptr; }
  // Local ticks (100 ns since 0001-01-01).
  int64_t fireDate() const { return fire_date_; }
  void set_fireDate(int64_t local_ticks) { fire_date_ = local_ticks; }
  const std::string& alertBody() const { return alert_body_; }
  void set_alertBody(std::string body) { alert_body_ = std::move(body); }
  const std::string& alertAction() const { return alert_action_; }
  void set_alertAction(std::string action) { alert_action_ = std::move(action); }
  const std::string& soundName() const { return sound_name_; }
  void set_soundName(std::string name) { sound_name_ = std::move(name); }
  CalendarUnit repeatInterval() const { return repeat_interval_; }
  void set_repeatInterval(CalendarUnit unit) { repeat_interval_ = unit; }

  // Into the scheduled list; out of the scheduled and delivered lists.
  void Schedule();
  void Cancel();

 protected:
  LocalNotification() = default;

 private:
  std::optional<UserInfo> user_info_;
  int64_t fire_date_ = 0;
  std::string alert_body_;
  std::string alert_action_;
  std::string sound_name_;
  CalendarUnit repeat_interval_ = CalendarUnit::None;
};

class NotificationServices {
 public:
  using Notification = std::shared_ptr<LocalNotification>;

  // Snapshots, in scheduling (delivery) order.
  static std::vector<Notification> scheduledLocalNotifications();
  static int localNotificationCount();
  static Notification GetLocalNotification(int index);  // throws std::out_of_range
  static int remoteNotificationCount();

  static void ScheduleLocalNotification(const Notification& notification);
  static void CancelLocalNotification(const Notification& notification);
  static void CancelAllLocalNotifications();
  // Empties the delivered lists.
  static void ClearLocalNotifications();
  static void ClearRemoteNotifications();

  static void RegisterForNotifications(NotificationType types, bool registerForRemote);
  static void UnregisterForRemoteNotifications();
  static NotificationType enabledNotificationTypes();
  static bool registeredForRemoteNotifications();
  // Empty unless the last registration failed.
  static std::string registrationError();

  // --- driver and tests ---
  // Moves every scheduled notification due at or before the local time to the delivered list.
  static void DeliverDue(int64_t local_ticks);
  static void AddRemoteNotification();
  // The next registrations fail with this text (empty: they succeed).
  static void SetRegistrationFailure(std::string error);
  static void ResetForTests();
};

}  // namespace engine
