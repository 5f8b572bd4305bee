/*
 * Converts between DateTime and Unix time by measuring ticks from the epoch. The functions differ
 * in rounding before 1970 and in whether they convert the time zone first.
 */
#include "foundation/internal/time_utils.h"

#include <cmath>
#include <stdexcept>

namespace riposte {

namespace {

int64_t SinceEpoch(const DateTime& value) {
  return value.Ticks() - DateTime::kUnixEpochTicks;
}

}  // namespace

int64_t TimeUtils::UnixNowSeconds() {
  return static_cast<int64_t>(std::floor(TimeSpan(SinceEpoch(DateTime::UtcNow())).TotalSeconds()));
}

// Rounds down, so 1.5 seconds before the epoch gives -2.
int64_t TimeUtils::ToUnixSecondsFloor(const DateTime& value) {
  return static_cast<int64_t>(
      std::floor(TimeSpan(SinceEpoch(value.ToUniversalTime())).TotalSeconds()));
}

// The cast cuts toward zero, giving -1 for that same moment, and the ticks are taken without
// conversion to UTC.
int64_t TimeUtils::ToUnixSeconds(const DateTime& value) {
  return static_cast<int64_t>(TimeSpan(SinceEpoch(value)).TotalSeconds());
}

int64_t TimeUtils::ToUnixMillis(const DateTime& value) {
  return static_cast<int64_t>(TimeSpan(SinceEpoch(value)).TotalMilliseconds());
}

// Stays in integer arithmetic, with no detour through double.
int64_t TimeUtils::UnixTicksMillis(const DateTime& value) {
  return SinceEpoch(value) / TimeSpan::kTicksPerMillisecond;
}

DateTime TimeUtils::FromUnixSeconds(int64_t seconds) {
  return DateTime::UnixEpoch(DateTimeKind::Unspecified).AddSeconds(static_cast<double>(seconds));
}

DateTime TimeUtils::FromUnixSecondsUtc(double seconds) {
  return DateTime::UnixEpoch(DateTimeKind::Utc).AddSeconds(seconds);
}

DateTime TimeUtils::FromUnixSecondsLocal(double seconds) {
  return FromUnixSecondsUtc(seconds).ToLocalTime();
}

DateTime TimeUtils::FromUnixSecondsTicks(int64_t seconds) {
  int64_t ticks = 0;
  // Signed overflow would be undefined, so the product is checked before it is used.
  if (__builtin_mul_overflow(seconds, TimeSpan::kTicksPerSecond, &ticks)) {
    throw std::out_of_range("FromUnixSecondsTicks: seconds out of range");
  }
  return DateTime::UnixEpoch(DateTimeKind::Utc).AddTicks(ticks);
}

}  // namespace riposte
