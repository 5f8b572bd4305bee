/*
 * Splits a local tick count into calendar fields and prints them as a log stamp or a file name
 * stamp. The forms without an argument read the device clock once and pass that value on, so all
 * fields of a text belong to the same moment.
 */
#include "device/local_time_text.h"

#include "platform/engine/device_clock.h"
#include "platform/engine/number_format.h"
#include "platform/engine/text_format.h"

namespace riposte {

namespace {

struct Civil {
  int64_t year, month, day, hour, minute, second, millisecond;
};

// Days since 0001-01-01 to a proleptic Gregorian date.
Civil FromTicks(int64_t ticks) {
  using engine::DeviceClock;
  int64_t days = ticks / (DeviceClock::kTicksPerSecond * 86400);
  int64_t rest = ticks % (DeviceClock::kTicksPerSecond * 86400);
  // Shift to days since 1970-01-01, then the civil-from-days algorithm.
  int64_t z = days - 719162 + 719468;
  // The two constants add 306 days, which moves day 0 to 1 March of year 0. Years then start in
  // March and a leap day comes last. An era is 400 years, always 146097 days.
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const int64_t doe = z - era * 146097;
  const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const int64_t mp = (5 * doy + 2) / 153;
  Civil c;
  // Tick 0 gives doy 306 and mp 10, so day 1, month 1 and, with the January carry, year 1.
  c.day = doy - (153 * mp + 2) / 5 + 1;
  c.month = mp < 10 ? mp + 3 : mp - 9;
  c.year = yoe + era * 400 + (c.month <= 2 ? 1 : 0);
  // Ticks below a millisecond are cut, not rounded. 25503042 ms gives 7, 5, 3 and 42.
  const int64_t ms = rest / DeviceClock::kTicksPerMillisecond;
  c.hour = ms / 3600000;
  c.minute = ms / 60000 % 60;
  c.second = ms / 1000 % 60;
  c.millisecond = ms % 1000;
  return c;
}

std::string D(int64_t v, const char* digits) {
  return engine::FormatNumber(v, digits);
}

}  // namespace

std::string LocalTimeText::Stamp(int64_t local_ticks) {
  const Civil c = FromTicks(local_ticks);
  return engine::Format("{0}-{1}-{2} {3}:{4}:{5}.{6}", D(c.year, "D4"), D(c.month, "D2"),
                        D(c.day, "D2"), D(c.hour, "D2"), D(c.minute, "D2"), D(c.second, "D2"),
                        D(c.millisecond, "D3"));
}

// Without milliseconds, two stamps taken within one second are equal.
std::string LocalTimeText::FileStamp(int64_t local_ticks) {
  const Civil c = FromTicks(local_ticks);
  return D(c.year, "D4") + D(c.month, "D2") + D(c.day, "D2") + "_" + D(c.hour, "D2") +
         D(c.minute, "D2") + D(c.second, "D2");
}

std::string LocalTimeText::Stamp() {
  return Stamp(engine::DeviceClock::LocalNowTicks());
}

std::string LocalTimeText::FileStamp() {
  return FileStamp(engine::DeviceClock::LocalNowTicks());
}

}  // namespace riposte
