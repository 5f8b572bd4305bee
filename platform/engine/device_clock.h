#pragma once
// The device's wall clock: what the phone's clock says now, in ticks of 100 ns since
// 0001-01-01 00:00:00, and the local time zone's offset. Tests fix it, move it and choose the
// time zone; the game's date-time values are built on these ticks.
#include <cstdint>

namespace engine {

class DeviceClock {
 public:
  static constexpr int64_t kTicksPerSecond = 10'000'000;
  static constexpr int64_t kTicksPerMillisecond = 10'000;
  // Ticks of 1970-01-01 00:00:00 UTC.
  static constexpr int64_t kUnixEpochTicks = 621'355'968'000'000'000;

  static int64_t UtcNowTicks();
  // The same clock read coarsely (a few milliseconds), at a fraction of the cost: for time
  // stamps of log lines written many times a second.
  static int64_t UtcNowTicksCoarse();
  // UtcNowTicks plus the local offset at that instant.
  static int64_t LocalNowTicks();
  // Offset of local time from UTC at a UTC instant (daylight saving included), in seconds.
  static int LocalUtcOffsetSeconds(int64_t utc_ticks);
  // Offset in force at a local wall-clock time; for times that occur twice or not at all
  // around a daylight-saving change the C library's choice is taken.
  static int LocalUtcOffsetSecondsAtLocal(int64_t local_ticks);

  // Test control. A fixed clock stands still until moved; AdvanceSeconds on the system clock
  // sets the device clock ahead (or back) of the real time, like a player changing the phone's
  // clock. A fixed offset replaces the process time zone. UseSystem undoes all three.
  static void SetFixedUtcTicks(int64_t utc_ticks);
  static void AdvanceSeconds(double seconds);
  static void SetFixedOffsetSeconds(int offset_seconds);
  static void UseSystem();
};

}  // namespace engine
