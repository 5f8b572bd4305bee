/*
 * Converts between tick counts and calendar dates and enforces the valid ranges. Dates pass
 * through a day number counted from 1970: the field constructor turns year, month and day into
 * days and then ticks, while the calendar getters and ToIsoString go the other way through
 * CivilOf. Amounts given as doubles are rounded by RoundToTicks before they enter integer
 * arithmetic. Additions throw when they leave the range, whereas the local and universal
 * conversions clamp.
 */
#include "foundation/date_time.h"

#include <fmt/format.h>

#include <cmath>
#include <stdexcept>

#include "platform/engine/device_clock.h"

namespace riposte {

namespace {

constexpr int64_t kDaysToUnixEpoch = DateTime::kUnixEpochTicks / TimeSpan::kTicksPerDay;

// Days since 1970-01-01 of a proleptic Gregorian date (H. Hinnant's civil-day algorithms).
int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d) {
  // Years are counted from March, which puts the leap day last; January and February belong to the
  // year before.
  y -= m <= 2;
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const auto yoe = static_cast<unsigned>(y - era * 400);
  // Days since 1 March. For 1 April the month term is (153 * 1 + 2) / 5 = 31, the length of March.
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // 400 years have 146097 days. 1970-01-01 falls in era 4 with doe 135080, and 4 * 146097 + 135080
  // - 719468 = 0.
  return era * 146097 + static_cast<int64_t>(doe) - 719468;
}

struct Civil {
  int year;
  int month;
  int day;
};

Civil CivilFromDays(int64_t z) {
  z += 719468;
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const auto doe = static_cast<unsigned>(z - era * 146097);
  // Takes out the leap days before dividing, so that the last days of a cycle do not spill into a
  // further year. For doe 135080: (135080 - 92 + 3 - 0) / 365 = 369.
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int64_t y = static_cast<int64_t>(yoe) + era * 400;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  const unsigned d = doy - (153 * mp + 2) / 5 + 1;
  // mp counts from March as 0, so 10 and 11 are January and February, for which the return adds
  // the year back.
  const unsigned m = mp < 10 ? mp + 3 : mp - 9;
  return {static_cast<int>(y + (m <= 2)), static_cast<int>(m), static_cast<int>(d)};
}

bool IsLeap(int y) {
  return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

int DaysInMonth(int y, int m) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return m == 2 && IsLeap(y) ? 29 : kDays[m - 1];
}

// A double count of ticks to the nearest tick (halves to even), refusing what 64 bits cannot
// hold instead of converting out of range.
int64_t RoundToTicks(double ticks) {
  const double rounded = std::nearbyint(ticks);
  // Written as a negated test so that NaN, which fails every comparison, is refused too. The upper
  // bound is exclusive because 2^63 itself does not fit.
  if (!(rounded >= -9223372036854775808.0 && rounded < 9223372036854775808.0)) {
    throw std::out_of_range("time value out of range");
  }
  return static_cast<int64_t>(rounded);
}

// The platform clamps a shifted value to the valid range instead of failing.
int64_t ClampTicks(int64_t ticks) {
  return ticks < 0 ? 0 : (ticks > DateTime::kMaxTicks ? DateTime::kMaxTicks : ticks);
}

Civil CivilOf(int64_t ticks) {
  return CivilFromDays(ticks / TimeSpan::kTicksPerDay - kDaysToUnixEpoch);
}

}  // namespace

TimeSpan TimeSpan::FromMilliseconds(double milliseconds) {
  const int64_t whole = RoundToTicks(milliseconds);
  // Tested by division beforehand, since the multiplication could overflow. Rounding to whole
  // milliseconds has already happened: 1.5 and 2.5 both become 2.
  if (whole > INT64_MAX / kTicksPerMillisecond || whole < INT64_MIN / kTicksPerMillisecond) {
    throw std::out_of_range("time span out of range");
  }
  return TimeSpan(whole * kTicksPerMillisecond);
}

TimeSpan TimeSpan::FromSeconds(double seconds) {
  return TimeSpan(RoundToTicks(seconds * static_cast<double>(kTicksPerSecond)));
}

DateTime::DateTime(int64_t ticks, DateTimeKind kind) : ticks_(ticks), kind_(kind) {
  if (ticks < 0 || ticks > kMaxTicks) throw std::out_of_range("date-time ticks out of range");
}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond,
                   DateTimeKind kind)
    : kind_(kind) {
  // The month is checked before DaysInMonth uses it as an index; || stops at the first failure.
  if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 ||
      day > DaysInMonth(year, month) || hour < 0 || hour > 23 || minute < 0 || minute > 59 ||
      second < 0 || second > 59 || millisecond < 0 || millisecond > 999) {
    throw std::out_of_range("date-time field out of range");
  }
  const int64_t days =
      DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) +
      kDaysToUnixEpoch;
  // Valid fields keep this sum within 0 and kMaxTicks, so it needs no further check.
  ticks_ = days * TimeSpan::kTicksPerDay + hour * TimeSpan::kTicksPerHour +
           minute * TimeSpan::kTicksPerMinute + second * TimeSpan::kTicksPerSecond +
           millisecond * TimeSpan::kTicksPerMillisecond;
}

DateTime DateTime::UtcNow() {
  return DateTime(engine::DeviceClock::UtcNowTicks(), DateTimeKind::Utc);
}

DateTime DateTime::Now() {
  return DateTime(engine::DeviceClock::LocalNowTicks(), DateTimeKind::Local);
}

DateTime DateTime::ToLocalTime() const {
  // An unspecified value is taken as universal here, but as local in ToUniversalTime.
  if (kind_ == DateTimeKind::Local) return *this;
  const int64_t offset = engine::DeviceClock::LocalUtcOffsetSeconds(ticks_);
  return DateTime(ClampTicks(ticks_ + offset * TimeSpan::kTicksPerSecond), DateTimeKind::Local);
}

DateTime DateTime::ToUniversalTime() const {
  if (kind_ == DateTimeKind::Utc) return *this;
  // ticks_ is local wall time here, so the offset is looked up by local time and subtracted: at
  // UTC+2, 12:00 becomes 10:00.
  const int64_t offset = engine::DeviceClock::LocalUtcOffsetSecondsAtLocal(ticks_);
  return DateTime(ClampTicks(ticks_ - offset * TimeSpan::kTicksPerSecond), DateTimeKind::Utc);
}

int DateTime::Year() const {
  return CivilOf(ticks_).year;
}
int DateTime::Month() const {
  return CivilOf(ticks_).month;
}
int DateTime::Day() const {
  return CivilOf(ticks_).day;
}

DateTime DateTime::AddTicks(int64_t ticks) const {
  // Compares without adding, because ticks_ + ticks could overflow. ticks_ lies within 0 and
  // kMaxTicks, so neither side of these tests can.
  if (ticks > kMaxTicks - ticks_ || ticks < -ticks_) {
    throw std::out_of_range("date-time addition out of range");
  }
  return DateTime(ticks_ + ticks, kind_);
}

DateTime DateTime::AddSeconds(double seconds) const {
  return AddTicks(RoundToTicks(seconds * static_cast<double>(TimeSpan::kTicksPerSecond)));
}

DateTime DateTime::AddMilliseconds(double milliseconds) const {
  // Fractions of a millisecond survive, unlike in FromMilliseconds: 1.5 adds 15000 ticks.
  return AddTicks(RoundToTicks(milliseconds * static_cast<double>(TimeSpan::kTicksPerMillisecond)));
}

std::string DateTime::ToIsoString() const {
  const Civil c = CivilOf(ticks_);
  // The remainder within a second has up to seven digits, so zeros are filled in front: 5 ticks
  // print as .0000005.
  return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}.{:07}{}", c.year, c.month, c.day, Hour(),
                     Minute(), Second(), ticks_ % TimeSpan::kTicksPerSecond,
                     kind_ == DateTimeKind::Utc ? "Z" : "");
}

std::ostream& operator<<(std::ostream& os, const DateTime& value) {
  return os << value.ToIsoString();
}

}  // namespace riposte
