/*
 * Schedules, cancels and lists the game's local notifications by kind. The per-kind methods choose
 * the text and whether the build may schedule that kind, then meet in Schedule, which hands the
 * notification to the system and remembers its title and delay in asked_. Scheduled joins the
 * system's list with those remembered values. While enabled_ is false, scheduling and cancelling
 * do nothing; ClearSystem alone ignores that flag, because SetEnabled calls it while the flag
 * still has its old value.
 */
#include "services/local_notifications.h"

#include <algorithm>

#include "base/switch_flags.h"
#include "device/build_config.h"
#include "foundation/log.h"
#include "net/notifications.h"
#include "platform/engine/application.h"
#include "platform/engine/notification_services.h"
#include "platform/engine/number_format.h"
#include "ui/text/localization.h"

namespace riposte {

LocalNotifications& LocalNotifications::Instance() {
  // The switch is read once, on first use; a later change takes effect through SetEnabled.
  static LocalNotifications instance(SwitchFlags::Get24());
  return instance;
}

LocalNotifications::LocalNotifications(bool enabled) { SetEnabled(enabled); }

void LocalNotifications::SetEnabled(bool enabled) {
  // Setting the same value again must not clear notifications that are already scheduled.
  if (enabled == enabled_) return;
  // The new value doubles as the register-again argument: turning on clears and registers, turning
  // off just clears.
  ClearSystem(enabled);
  enabled_ = enabled;
}

// Gates kinds 4, 8, 16, 32 and 128, which a release build schedules only when forced. Kinds 1, 2
// and 64 skip this test and depend on enabled_ alone.
bool LocalNotifications::CanSchedule() const { return force_schedule_ || !BuildConfig::IsReleaseBuild(); }

void LocalNotifications::ScheduleKind1(int64_t delaySeconds) {
  Schedule(kReturnReminder, Localization::Get(kReturnReminderAlias), delaySeconds);
}

void LocalNotifications::ScheduleKind2(int64_t delaySeconds) {
  Schedule(kFightAgain, Localization::Get(kFightAgainAlias), delaySeconds);
}

void LocalNotifications::ScheduleKind4(int64_t delaySeconds) {
  // Never on iOS, forced or not.
  if (engine::Application::platform() == engine::RuntimePlatform::IPhonePlayer) return;
  if (!CanSchedule()) return;
  Schedule(kEnergyNext, Localization::Get(kEnergyNextAlias), delaySeconds);
}

void LocalNotifications::ScheduleKind8(int64_t delaySeconds) {
  if (!CanSchedule()) return;
  Schedule(kEnergyFull, Localization::Get(kEnergyFullAlias), delaySeconds);
}

void LocalNotifications::ScheduleKind16(const std::string& text, int64_t delaySeconds) {
  if (!CanSchedule()) return;
  Schedule(kItemTimer, text, delaySeconds);
}

void LocalNotifications::ScheduleKind32(const std::string& text, int64_t delaySeconds) {
  if (!CanSchedule()) return;
  Schedule(kItemProcess, text, delaySeconds);
}

void LocalNotifications::ScheduleKind64(int64_t delaySeconds) {
  // The delay is appended to the text, so a delay of 90 gives a message ending in "90".
  Schedule(kDeveloper, std::string(kDeveloperText) + engine::FormatInt(delaySeconds), delaySeconds);
}

void LocalNotifications::ScheduleKind128(int64_t delaySeconds) {
  if (!CanSchedule()) return;
  Schedule(kRaidCooldown, Localization::Get(kRaidCooldownAlias), delaySeconds);
}

// The text is used by kinds 16 and 32 only; the others take theirs from the localisation or a
// constant. An unknown kind is logged and schedules nothing.
void LocalNotifications::ScheduleKind(int kind, int64_t delaySeconds, const std::string& text) {
  switch (kind) {
    case kReturnReminder: return ScheduleKind1(delaySeconds);
    case kFightAgain: return ScheduleKind2(delaySeconds);
    case kEnergyNext: return ScheduleKind4(delaySeconds);
    case kEnergyFull: return ScheduleKind8(delaySeconds);
    case kItemTimer: return ScheduleKind16(text, delaySeconds);
    case kItemProcess: return ScheduleKind32(text, delaySeconds);
    case kDeveloper: return ScheduleKind64(delaySeconds);
    case kRaidCooldown: return ScheduleKind128(delaySeconds);
    default: Log::WarningFormat("Local notifications: {0} is not a notification kind", engine::FormatInt(kind));
  }
}

// Checks the kind before Cancel, which takes any number. The warning therefore appears even while
// notifications are disabled.
void LocalNotifications::CancelKind(int kind) {
  switch (kind) {
    case kReturnReminder:
    case kFightAgain:
    case kEnergyNext:
    case kEnergyFull:
    case kItemTimer:
    case kItemProcess:
    case kDeveloper:
    case kRaidCooldown: return Cancel(kind);
    default: Log::WarningFormat("Local notifications: {0} is not a notification kind", engine::FormatInt(kind));
  }
}

void LocalNotifications::Schedule(int kind, const std::string& text, int64_t delaySeconds) {
  if (!enabled_) return;
  const std::string title = engine::Application::productName();
  Log::InfoFormat("Local notification {0} \"{1}\": \"{2}\" in {3} s", engine::FormatInt(kind), title, text,
                  engine::FormatInt(delaySeconds));
  Notifications::ScheduleLocal(kind, title, text, delaySeconds);
  // The system's list is read back to get hold of the notification just added, taken to be its
  // last entry.
  const auto scheduled = engine::NotificationServices::scheduledLocalNotifications();
  // Entries whose notification no longer exists are dropped here, so asked_ does not grow with
  // each one ever scheduled.
  std::erase_if(asked_, [](const Asked& a) { return a.notification.expired(); });
  if (!scheduled.empty()) asked_.push_back({scheduled.back(), title, delaySeconds});
}

// Returns a buffer that the next call clears and refills, so a caller that needs the list for
// longer must copy it.
const std::vector<LocalNotice>& LocalNotifications::Scheduled() const {
  std::vector<LocalNotice>& out = scheduled_;
  out.clear();
  for (const auto& n : engine::NotificationServices::scheduledLocalNotifications()) {
    const auto& info = n->userInfo();
    // Notifications without user info, or whose id is absent or not an integer, are left out
    // because no kind can be told for them.
    if (!info) continue;
    auto id = info->find(Notifications::kIdKey);
    int32_t kind = 0;
    if (id == info->end() ||
        !engine::TryParseInt32(id->second, engine::NumberStyles::Integer, kind))
      continue;
    // Title and delay start as empty and 0, and stay so for a notification that asked_ does not
    // know.
    LocalNotice notice{kind, {}, n->alertBody(), 0, n->fireDate()};
    for (const Asked& a : asked_) {
      // An expired entry locks to null and so matches no listed notification. If several entries
      // match, the last one wins.
      if (a.notification.lock() == n) {
        notice.title = a.title;
        notice.delaySeconds = a.delaySeconds;
      }
    }
    out.push_back(std::move(notice));
  }
  return out;
}

void LocalNotifications::Cancel(int kind) {
  if (!enabled_) return;
  Log::InfoFormat("Local notification {0} cancelled", engine::FormatInt(kind));
  Notifications::CancelById(kind);
}

void LocalNotifications::CancelAll() {
  if (!enabled_) return;
  Log::Info("Local notifications: all cancelled");
  // Goes straight to the engine and leaves cleared_ as it was, unlike ClearAll. Entries in asked_
  // stay until Schedule finds them expired.
  engine::NotificationServices::CancelAllLocalNotifications();
}

void LocalNotifications::ClearAll() {
  if (!enabled_) return;
  Log::Info("Local notifications: delivered cleared, scheduled cancelled");
  ++cleared_;
  Notifications::CancelAll();
}

// cleared_ counts these calls together with those of ClearAll; registered_ counts just the calls
// that register again.
void LocalNotifications::ClearSystem(bool registerAgain) {
  ++cleared_;
  Notifications::ClearLocal(registerAgain);
  if (registerAgain) ++registered_;
}

}  // namespace riposte
