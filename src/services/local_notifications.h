#pragma once
// The game's local notifications: reminders the system shows while the game is not running.
// Every notice has a kind, a power of two from 1 to 128, which is also its id; scheduling a kind
// again adds a second notice of that id, so callers cancel the kind first. The notices go to
// the system through Notifications (net/); the system holds them, due on the device clock.
// Main thread.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class LocalNotification;
}

namespace riposte {

// One scheduled notice as the system holds it.
struct LocalNotice {
  int id = 0;
  std::string title;
  std::string text;
  int64_t delaySeconds = 0;
  // Local device ticks at which it fires.
  int64_t dueLocalTicks = 0;
};

class LocalNotifications {
 public:
  static constexpr int kReturnReminder = 1;
  static constexpr int kFightAgain = 2;
  static constexpr int kEnergyNext = 4;
  static constexpr int kEnergyFull = 8;
  static constexpr int kItemTimer = 16;
  static constexpr int kItemProcess = 32;
  static constexpr int kDeveloper = 64;
  static constexpr int kRaidCooldown = 128;

  // Text aliases of the kinds with a fixed text, and the developer kind's text before its delay.
  static constexpr const char* kReturnReminderAlias = "notification_return";
  static constexpr const char* kFightAgainAlias = "notification_fight_again";
  static constexpr const char* kEnergyNextAlias = "notification_energy_next";
  static constexpr const char* kEnergyFullAlias = "notification_energy_full";
  static constexpr const char* kRaidCooldownAlias = "notification_raid_ready";
  static constexpr const char* kDeveloperText = "Test notification after seconds: ";

  // The process's service, created on first use with the notification switch.
  static LocalNotifications& Instance();

  // A service of its own, switched on or off as the notification switch would be.
  explicit LocalNotifications(bool enabled);

  bool Enabled() const { return enabled_; }
  // A change clears every notice (registering again only when switching on).
  void SetEnabled(bool enabled);
  bool ForceSchedule() const { return force_schedule_; }
  void SetForceSchedule(bool force) { force_schedule_ = force; }
  // The kinds 4, 8, 16, 32 and 128 are scheduled only outside release builds, unless forced.
  bool CanSchedule() const;

  void ScheduleKind1(int64_t delaySeconds);
  void ScheduleKind2(int64_t delaySeconds);
  void ScheduleKind4(int64_t delaySeconds);
  void ScheduleKind8(int64_t delaySeconds);
  void ScheduleKind16(const std::string& text, int64_t delaySeconds);
  void ScheduleKind32(const std::string& text, int64_t delaySeconds);
  void ScheduleKind64(int64_t delaySeconds);
  void ScheduleKind128(int64_t delaySeconds);
  void Cancel1() { Cancel(kReturnReminder); }
  void Cancel2() { Cancel(kFightAgain); }
  void Cancel4() { Cancel(kEnergyNext); }
  void Cancel8() { Cancel(kEnergyFull); }
  void Cancel16() { Cancel(kItemTimer); }
  void Cancel32() { Cancel(kItemProcess); }
  void Cancel64() { Cancel(kDeveloper); }
  void Cancel128() { Cancel(kRaidCooldown); }

  // The operation of a kind bit: the caller's text for kinds 16 and 32, the fixed text
  // otherwise. Other values are not kinds: logged and ignored.
  void ScheduleKind(int kind, int64_t delaySeconds, const std::string& text = {});
  void CancelKind(int kind);

  // When enabled: cancels every scheduled notice.
  void CancelAll();
  // After user files were moved in, when enabled: clears the delivered notices and cancels
  // every scheduled one.
  void ClearAll();

  // What the system holds: its scheduled notices of the kinds, in the order they were
  // scheduled (read anew on every call; the list stays valid until the next call).
  const std::vector<LocalNotice>& Scheduled() const;
  // How often delivered notices were cleared and the service registered with the system.
  int ClearedCount() const { return cleared_; }
  int RegisteredCount() const { return registered_; }

 private:
  void Schedule(int kind, const std::string& text, int64_t delaySeconds);
  void Cancel(int kind);
  void ClearSystem(bool registerAgain);

  bool enabled_ = false;
  bool force_schedule_ = false;
  // What the system does not keep of a notice this service scheduled: its title and delay.
  struct Asked {
    std::weak_ptr<engine::LocalNotification> notification;
    std::string title;
    int64_t delaySeconds = 0;
  };
  std::vector<Asked> asked_;
  mutable std::vector<LocalNotice> scheduled_;
  int cleared_ = 0;
  int registered_ = 0;
};

}  // namespace riposte
