/*
 * Answers the device's UTC and local time in ticks, from the system clock or from values set by
 * the test controls. A reading returns the fixed time if there is one and otherwise adds the skew
 * to the system time; offsets likewise prefer a fixed value over the C library's time zone. All
 * calls share one state object, which UseSystem puts back to its starting values.
 */
#include "platform/engine/device_clock.h"

#include <atomic>
#include <chrono>
#include <climits>
#include <cstdint>
#include <cmath>
#include <ctime>

#include <time.h>
#include <mutex>
#include <optional>

namespace engine {
namespace {

// The markers for "not set" lie far outside real values. Zero would not do, since an offset of 0
// is UTC itself.
constexpr int64_t kNotFixed = INT64_MIN;
constexpr int kNoOffset = INT32_MIN;

// Readers (any thread, often several at once: log lines stamp their time) read the atomics
// without a lock; the setters, test controls, take the mutex among themselves.
struct ClockState {
  std::mutex mutex;
  std::atomic<int64_t> fixed_utc{kNotFixed};
  std::atomic<int64_t> skew_ticks{0};  // added to the system time
  std::atomic<int> fixed_offset{kNoOffset};
};

ClockState& DeviceClockState() {
  static ClockState state;
  return state;
}

int64_t SystemUtcTicks() {
  using namespace std::chrono;
  auto since_epoch = duration_cast<nanoseconds>(system_clock::now().time_since_epoch()).count();
  return DeviceClock::kUnixEpochTicks + since_epoch / 100;
}

int64_t SystemUtcTicksCoarse() {
  timespec now{};
  if (clock_gettime(CLOCK_REALTIME_COARSE, &now) != 0) return SystemUtcTicks();
  return DeviceClock::kUnixEpochTicks + static_cast<int64_t>(now.tv_sec) * 10'000'000 +
         static_cast<int64_t>(now.tv_nsec) / 100;
}

// Floor division of ticks to Unix seconds.
int64_t UnixSeconds(int64_t ticks) {
  int64_t t = ticks - DeviceClock::kUnixEpochTicks;
  int64_t s = t / DeviceClock::kTicksPerSecond;
  // Division truncates towards zero, so times before 1970 need a step down: one tick before the
  // epoch gives t = -1, quotient 0 and remainder -1, hence second -1.
  if (t % DeviceClock::kTicksPerSecond < 0) --s;
  return s;
}

int SystemOffsetAtUtc(int64_t utc_ticks) {
  std::time_t t = static_cast<std::time_t>(UnixSeconds(utc_ticks));
  std::tm local{};
  if (!localtime_r(&t, &local)) return 0;
  return static_cast<int>(local.tm_gmtoff);
}

int SystemOffsetAtLocal(int64_t local_ticks) {
  // Read the local wall-clock fields as if they were UTC, then ask mktime which instant shows
  // them locally.
  int64_t local_seconds = UnixSeconds(local_ticks);
  std::time_t as_utc = static_cast<std::time_t>(local_seconds);
  std::tm fields{};
  if (!gmtime_r(&as_utc, &fields)) return 0;
  // A negative flag makes mktime work out whether daylight saving applies; the 0 left by gmtime_r
  // would declare standard time.
  fields.tm_isdst = -1;
  std::time_t instant = std::mktime(&fields);
  if (instant == static_cast<std::time_t>(-1)) return 0;
  // In a zone two hours ahead, 12:00 on 1970-01-01 reads as 43200, mktime returns 36000, and the
  // offset is 7200.
  return static_cast<int>(local_seconds - static_cast<int64_t>(instant));
}

}  // namespace

int64_t DeviceClock::UtcNowTicks() {
  auto& s = DeviceClockState();
  // Loaded once, so the value tested is the value returned even if a setter runs in between.
  const int64_t fixed = s.fixed_utc.load();
  if (fixed != kNotFixed) return fixed;
  return SystemUtcTicks() + s.skew_ticks.load();
}

int64_t DeviceClock::UtcNowTicksCoarse() {
  auto& s = DeviceClockState();
  const int64_t fixed = s.fixed_utc.load();
  if (fixed != kNotFixed) return fixed;
  return SystemUtcTicksCoarse() + s.skew_ticks.load();
}

int64_t DeviceClock::LocalNowTicks() {
  // The clock is read once, so the offset belongs to the same instant it is added to.
  int64_t utc = UtcNowTicks();
  return utc + static_cast<int64_t>(LocalUtcOffsetSeconds(utc)) * kTicksPerSecond;
}

int DeviceClock::LocalUtcOffsetSeconds(int64_t utc_ticks) {
  if (const int fixed = DeviceClockState().fixed_offset.load(); fixed != kNoOffset) return fixed;
  return SystemOffsetAtUtc(utc_ticks);
}

int DeviceClock::LocalUtcOffsetSecondsAtLocal(int64_t local_ticks) {
  if (const int fixed = DeviceClockState().fixed_offset.load(); fixed != kNoOffset) return fixed;
  return SystemOffsetAtLocal(local_ticks);
}

void DeviceClock::SetFixedUtcTicks(int64_t utc_ticks) {
  auto& s = DeviceClockState();
  std::lock_guard lock(s.mutex);
  s.fixed_utc = utc_ticks;
}

void DeviceClock::AdvanceSeconds(double seconds) {
  // Rounds to the nearest tick: 0.25 seconds become 2,500,000 ticks. Negative seconds move the
  // clock back.
  auto ticks = static_cast<int64_t>(std::llround(seconds * static_cast<double>(kTicksPerSecond)));
  auto& s = DeviceClockState();
  std::lock_guard lock(s.mutex);
  // The mutex makes this load and the store below one step among setters, so two concurrent
  // advances both count.
  if (const int64_t fixed = s.fixed_utc.load(); fixed != kNotFixed) {
    s.fixed_utc = fixed + ticks;
  } else {
    s.skew_ticks += ticks;
  }
}

void DeviceClock::SetFixedOffsetSeconds(int offset_seconds) {
  auto& s = DeviceClockState();
  std::lock_guard lock(s.mutex);
  s.fixed_offset = offset_seconds;
}

void DeviceClock::UseSystem() {
  auto& s = DeviceClockState();
  std::lock_guard lock(s.mutex);
  s.fixed_utc = kNotFixed;
  s.skew_ticks = 0;
  s.fixed_offset = kNoOffset;
}

}  // namespace engine
