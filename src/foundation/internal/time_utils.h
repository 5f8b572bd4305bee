#pragma once
// Conversions between DateTime values and counts since the Unix epoch. They differ on purpose
// (kind conversion or not, floor or truncation, the kind of the result): keep them apart.
#include <cstdint>

#include "foundation/date_time.h"

namespace riposte {

class TimeUtils {
 public:
  // Current universal time in whole seconds since the epoch, floored.
  static int64_t UnixNowSeconds();
  // Converted to universal time first; seconds floored.
  static int64_t ToUnixSecondsFloor(const DateTime& value);
  // The ticks as they stand (no kind conversion); seconds truncated toward zero.
  static int64_t ToUnixSeconds(const DateTime& value);
  // The ticks as they stand; milliseconds truncated toward zero.
  static int64_t ToUnixMillis(const DateTime& value);
  // (ticks - epoch ticks) / 10000 in integer arithmetic.
  static int64_t UnixTicksMillis(const DateTime& value);

  // Epoch (unspecified) plus the seconds as a double; kind unspecified.
  static DateTime FromUnixSeconds(int64_t seconds);
  // Epoch (universal) plus the seconds; kind universal.
  static DateTime FromUnixSecondsUtc(double seconds);
  // FromUnixSecondsUtc converted to local time.
  static DateTime FromUnixSecondsLocal(double seconds);
  // Epoch (universal) plus seconds * 10^7 ticks in integer arithmetic; a product that does not
  // fit 64 bits or a result outside the valid dates throws std::out_of_range.
  static DateTime FromUnixSecondsTicks(int64_t seconds);
};

}  // namespace riposte
