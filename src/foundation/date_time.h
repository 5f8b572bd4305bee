#pragma once
// Date and time values as the game stores and exchanges them: 100 ns ticks since
// 0001-01-01 00:00:00 with a kind (unspecified, universal, local). Equality, ordering and
// subtraction look at the ticks only; the kind matters only to the local/universal conversions.
#include <compare>
#include <cstdint>
#include <ostream>
#include <string>

#include "platform/engine/device_clock.h"

namespace riposte {

enum class DateTimeKind { Unspecified = 0, Utc = 1, Local = 2 };

// A signed count of 100 ns ticks.
class TimeSpan {
 public:
  // The device clock's ticks: one unit for both.
  static constexpr int64_t kTicksPerMillisecond = engine::DeviceClock::kTicksPerMillisecond;
  static constexpr int64_t kTicksPerSecond = engine::DeviceClock::kTicksPerSecond;
  static constexpr int64_t kTicksPerMinute = 60 * kTicksPerSecond;
  static constexpr int64_t kTicksPerHour = 60 * kTicksPerMinute;
  static constexpr int64_t kTicksPerDay = 24 * kTicksPerHour;

  constexpr TimeSpan() = default;
  constexpr explicit TimeSpan(int64_t ticks) : ticks_(ticks) {}

  // To whole milliseconds, halves to even; out of range of 64-bit ticks throws
  // std::out_of_range.
  static TimeSpan FromMilliseconds(double milliseconds);
  // To the nearest tick, halves to even; same range rule.
  static TimeSpan FromSeconds(double seconds);

  constexpr int64_t Ticks() const { return ticks_; }
  double TotalSeconds() const { return static_cast<double>(ticks_) / kTicksPerSecond; }
  double TotalMilliseconds() const { return static_cast<double>(ticks_) / kTicksPerMillisecond; }

  constexpr auto operator<=>(const TimeSpan&) const = default;
  constexpr TimeSpan operator-() const { return TimeSpan(-ticks_); }

 private:
  int64_t ticks_ = 0;
};

class DateTime {
 public:
  static constexpr int64_t kMaxTicks = 3155378975999999999;  // 9999-12-31 23:59:59.9999999
  static constexpr int64_t kUnixEpochTicks = engine::DeviceClock::kUnixEpochTicks;

  // 0001-01-01 00:00:00, unspecified.
  constexpr DateTime() = default;
  // Ticks outside 0 .. kMaxTicks throw std::out_of_range.
  explicit DateTime(int64_t ticks, DateTimeKind kind = DateTimeKind::Unspecified);
  // Calendar fields of the proleptic Gregorian calendar; invalid fields throw std::out_of_range.
  DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond = 0,
           DateTimeKind kind = DateTimeKind::Unspecified);

  // The device clock (engine::DeviceClock).
  static DateTime UtcNow();
  static DateTime Now();

  // 1970-01-01 00:00:00 with the given kind.
  static DateTime UnixEpoch(DateTimeKind kind) { return DateTime(kUnixEpochTicks, kind); }

  int64_t Ticks() const { return ticks_; }
  DateTimeKind Kind() const { return kind_; }

  int Year() const;
  int Month() const;
  int Day() const;
  int Hour() const { return static_cast<int>(ticks_ / TimeSpan::kTicksPerHour % 24); }
  int Minute() const { return static_cast<int>(ticks_ / TimeSpan::kTicksPerMinute % 60); }
  int Second() const { return static_cast<int>(ticks_ / TimeSpan::kTicksPerSecond % 60); }
  int Millisecond() const {
    return static_cast<int>(ticks_ / TimeSpan::kTicksPerMillisecond % 1000);
  }

  // The additions keep the kind; a result outside the valid ticks throws std::out_of_range.
  DateTime AddTicks(int64_t ticks) const;
  // Seconds * 10^7 to the nearest tick, halves to even.
  DateTime AddSeconds(double seconds) const;
  DateTime AddMilliseconds(double milliseconds) const;
  DateTime Add(TimeSpan span) const { return AddTicks(span.Ticks()); }

  // A local value is returned as it is; any other is shifted by the device's UTC offset at
  // that instant. The result is clamped to the valid range, as the platform does.
  DateTime ToLocalTime() const;
  // A universal value is returned as it is; any other is read as local time.
  DateTime ToUniversalTime() const;

  friend TimeSpan operator-(const DateTime& a, const DateTime& b) {
    return TimeSpan(a.ticks_ - b.ticks_);
  }
  friend DateTime operator+(const DateTime& a, TimeSpan s) { return a.Add(s); }
  friend DateTime operator-(const DateTime& a, TimeSpan s) { return a.AddTicks(-s.Ticks()); }
  friend bool operator==(const DateTime& a, const DateTime& b) { return a.ticks_ == b.ticks_; }
  friend std::strong_ordering operator<=>(const DateTime& a, const DateTime& b) {
    return a.ticks_ <=> b.ticks_;
  }

  // "yyyy-MM-ddTHH:mm:ss.fffffff", with a trailing "Z" for universal values.
  std::string ToIsoString() const;

 private:
  int64_t ticks_ = 0;
  DateTimeKind kind_ = DateTimeKind::Unspecified;
};

std::ostream& operator<<(std::ostream& os, const DateTime& value);

}  // namespace riposte
