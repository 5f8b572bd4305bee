#include "services/local_notifications.h"

#include <algorithm>
#include <limits>

#include "core/base/switch_flags.h"
#include "device/build_config.h"
#include "foundation/log.h"
#include "platform/engine/application.h"
#include "platform/engine/device_clock.h"
#include "platform/engine/number_format.h"
#include "ui/text/localization.h"

namespace riposte {

namespace {

// Local ticks plus whole seconds, held at the 64-bit limits rather than wrapping.
int64_t DueTicks(int64_t delaySeconds) {
  const int64_t now = engine::DeviceClock::LocalNowTicks();
  constexpr int64_t kPerSecond = engine::DeviceClock::kTicksPerSecond;
  constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
  constexpr int64_t kMin = std::numeric_limits<int64_t>::min();
  if (delaySeconds > kMax / kPerSecond) return kMax;
  if (delaySeconds < kMin / kPerSecond) return kMin;
  const int64_t delta = delaySeconds * kPerSecond;
  if (delta > 0 && now > kMax - delta) return kMax;
  if (delta < 0 && now < kMin - delta) return kMin;
  return now + delta;
}

}  // namespace

LocalNotifications& LocalNotifications::Instance() {
  static LocalNotifications instance(SwitchFlags::Get24());
  return instance;
}

LocalNotifications::LocalNotifications(bool enabled) { SetEnabled(enabled); }

void LocalNotifications::SetEnabled(bool enabled) {
  if (enabled == enabled_) return;
  ClearSystem(enabled);
  enabled_ = enabled;
}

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
  Schedule(kDeveloper, std::string(kDeveloperText) + engine::FormatInt(delaySeconds), delaySeconds);
}

void LocalNotifications::ScheduleKind128(int64_t delaySeconds) {
  if (!CanSchedule()) return;
  Schedule(kRaidCooldown, Localization::Get(kRaidCooldownAlias), delaySeconds);
}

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
  scheduled_.push_back(LocalNotice{kind, title, text, delaySeconds, DueTicks(delaySeconds)});
}

void LocalNotifications::Cancel(int kind) {
  if (!enabled_) return;
  Log::InfoFormat("Local notification {0} cancelled", engine::FormatInt(kind));
  std::erase_if(scheduled_, [kind](const LocalNotice& notice) { return notice.id == kind; });
}

void LocalNotifications::CancelAll() {
  if (!enabled_) return;
  Log::Info("Local notifications: all cancelled");
  scheduled_.clear();
}

void LocalNotifications::ClearAll() {
  if (!enabled_) return;
  Log::Info("Local notifications: delivered cleared, scheduled cancelled");
  ++cleared_;
  scheduled_.clear();
}

void LocalNotifications::ClearSystem(bool registerAgain) {
  ++cleared_;
  scheduled_.clear();
  if (registerAgain) ++registered_;
}

}  // namespace riposte
