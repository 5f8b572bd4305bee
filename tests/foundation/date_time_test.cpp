/*
 * Pins down DateTime, TimeSpan and the Unix conversions in TimeUtils at their awkward points:
 * range ends, rounding, times before 1970 and the handling of the kind. A DateTime is a count of
 * 100-nanosecond ticks from the start of year 1 plus a kind, and comparison looks at the ticks
 * alone, so tests that care about the kind check it separately. The device tests fix the global
 * device clock in SetUp and hand it back in TearDown.
 */
#include "foundation/date_time.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

#include "foundation/internal/time_utils.h"
#include "platform/engine/device_clock.h"

namespace riposte {
namespace {

constexpr auto kUtc = DateTimeKind::Utc;

TEST(DateTimeTest, CalendarFieldsRoundTripThroughTicks) {
  const DateTime epoch(1970, 1, 1, 0, 0, 0, 0, kUtc);
  EXPECT_EQ(epoch.Ticks(), DateTime::kUnixEpochTicks);
  // 2024 is a leap year; the same day in 2023 is refused below. The 125 ms are 1,250,000 ticks,
  // printed as seven fraction digits.
  const DateTime leap(2024, 2, 29, 23, 59, 58, 125, kUtc);
  EXPECT_EQ(leap.Year(), 2024);
  EXPECT_EQ(leap.Month(), 2);
  EXPECT_EQ(leap.Day(), 29);
  EXPECT_EQ(leap.Hour(), 23);
  EXPECT_EQ(leap.Minute(), 59);
  EXPECT_EQ(leap.Second(), 58);
  EXPECT_EQ(leap.Millisecond(), 125);
  // A second has 10,000,000 ticks, so 9,999,999 more reach the last tick of year 9999.
  EXPECT_EQ(DateTime(9999, 12, 31, 23, 59, 59).AddTicks(9999999).Ticks(), DateTime::kMaxTicks);
  EXPECT_EQ(DateTime(1, 1, 1, 0, 0, 0).Ticks(), 0);
  EXPECT_EQ(leap.ToIsoString(), "2024-02-29T23:59:58.1250000Z");
  EXPECT_THROW(DateTime(2023, 2, 29, 0, 0, 0), std::out_of_range);
  EXPECT_THROW(DateTime(-1, DateTimeKind::Unspecified), std::out_of_range);
}

TEST(DateTimeTest, ComparisonAndSubtractionIgnoreTheKind) {
  const DateTime a(1000, DateTimeKind::Local);
  const DateTime b(1000, kUtc);
  EXPECT_EQ(a, b);
  EXPECT_EQ((DateTime(1500, kUtc) - a).Ticks(), 500);
  EXPECT_LT(a, DateTime(1001, DateTimeKind::Unspecified));
  // A sum takes its kind from the DateTime operand.
  EXPECT_EQ((a + TimeSpan(5)).Kind(), DateTimeKind::Local);
}

TEST(DateTimeTest, AddSecondsRoundsToTheNearestTickHalvesToEven) {
  const DateTime epoch = DateTime::UnixEpoch(kUtc);
  EXPECT_EQ(epoch.AddSeconds(0.00000005).Ticks() - epoch.Ticks(), 0);  // 0.5 tick -> 0
  EXPECT_EQ(epoch.AddSeconds(0.00000015).Ticks() - epoch.Ticks(), 2);  // 1.5 ticks -> 2
  EXPECT_EQ(epoch.AddSeconds(-1.0).Ticks() - epoch.Ticks(), -10000000);
  EXPECT_EQ(epoch.AddSeconds(2.5).Kind(), kUtc);
  // Neither value fits a 64-bit integer, and converting one anyway is undefined in C++, so the
  // range check has to come before the cast.
  EXPECT_THROW(epoch.AddSeconds(1e300), std::out_of_range);
  EXPECT_THROW(epoch.AddSeconds(std::nan("")), std::out_of_range);
  EXPECT_THROW(DateTime().AddTicks(-1), std::out_of_range);
  // Rounding goes to whole milliseconds here, not ticks: 2.5 gives 2 ms, or 20,000 ticks.
  EXPECT_EQ(TimeSpan::FromMilliseconds(2.5).Ticks(), 20000);  // halves to even
  EXPECT_EQ(TimeSpan::FromMilliseconds(3.5).Ticks(), 40000);
}

TEST(TimeUtilsTest, UnixConversionsAroundTheEpoch) {
  const DateTime zero = TimeUtils::FromUnixSecondsUtc(0);
  EXPECT_EQ(zero, DateTime(1970, 1, 1, 0, 0, 0, 0, kUtc));
  EXPECT_EQ(zero.Kind(), kUtc);
  EXPECT_EQ(TimeUtils::ToUnixSecondsFloor(zero), 0);

  // Half a second before the epoch: truncation toward zero gives 0, flooring gives -1, and the
  // milliseconds are exact at -500.
  const DateTime before(1969, 12, 31, 23, 59, 59, 500, kUtc);
  EXPECT_EQ(TimeUtils::ToUnixSeconds(before), 0);
  EXPECT_EQ(TimeUtils::ToUnixSecondsFloor(before), -1);
  EXPECT_EQ(TimeUtils::ToUnixMillis(before), -500);

  const DateTime after = DateTime::UnixEpoch(kUtc).AddTicks(12345000);  // 1.2345 s
  EXPECT_EQ(TimeUtils::ToUnixMillis(after), 1234);
  EXPECT_EQ(TimeUtils::UnixTicksMillis(after), 1234);
  // -15,000 ticks are -1.5 ms, cut toward zero to -1 rather than floored to -2.
  EXPECT_EQ(TimeUtils::UnixTicksMillis(DateTime::UnixEpoch(kUtc).AddTicks(-15000)), -1);

  EXPECT_EQ(TimeUtils::FromUnixSecondsUtc(-1), DateTime(1969, 12, 31, 23, 59, 59, 0, kUtc));
  EXPECT_THROW(TimeUtils::FromUnixSecondsUtc(253402300800.0), std::out_of_range);  // year 10000
}

TEST(TimeUtilsTest, FromUnixSecondsVariantsDifferOnlyInKind) {
  const DateTime plain = TimeUtils::FromUnixSeconds(86400);
  const DateTime ticks = TimeUtils::FromUnixSecondsTicks(86400);
  EXPECT_EQ(plain.Ticks(), ticks.Ticks());
  EXPECT_EQ(plain.Kind(), DateTimeKind::Unspecified);
  EXPECT_EQ(ticks.Kind(), kUtc);
  // 10^7 times these does not fit 64 bits: refused rather than wrapped.
  EXPECT_THROW(TimeUtils::FromUnixSecondsTicks(INT64_MAX / 1000), std::out_of_range);
  EXPECT_THROW(TimeUtils::FromUnixSecondsTicks(INT64_MIN / 1000), std::out_of_range);
  // Its product with 10^7 fits 64 bits, so an overflow check alone would let it through; year 1
  // starts at second -62,135,596,800.
  EXPECT_THROW(TimeUtils::FromUnixSecondsTicks(-62135596801), std::out_of_range);  // before 0001
}

// The device two hours ahead of universal time, its clock at a fixed instant.
class DeviceTimeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::DeviceClock::SetFixedUtcTicks(DateTime(2020, 6, 1, 12, 0, 0, 0, kUtc).Ticks());
    engine::DeviceClock::SetFixedOffsetSeconds(7200);
  }
  // The fixed clock is global and would otherwise carry over into later tests.
  void TearDown() override { engine::DeviceClock::UseSystem(); }
};

TEST_F(DeviceTimeTest, NowReadsTheDeviceClock) {
  EXPECT_EQ(DateTime::UtcNow(), DateTime(2020, 6, 1, 12, 0, 0, 0, kUtc));
  EXPECT_EQ(DateTime::UtcNow().Kind(), kUtc);
  EXPECT_EQ(DateTime::Now(), DateTime(2020, 6, 1, 14, 0, 0));
  EXPECT_EQ(DateTime::Now().Kind(), DateTimeKind::Local);
  EXPECT_EQ(TimeUtils::UnixNowSeconds(), 1591012800);
}

TEST_F(DeviceTimeTest, LocalAndUniversalConversions) {
  const DateTime utc(2020, 1, 1, 0, 0, 0, 0, kUtc);
  const DateTime local = utc.ToLocalTime();
  EXPECT_EQ(local, DateTime(2020, 1, 1, 2, 0, 0));
  EXPECT_EQ(local.Kind(), DateTimeKind::Local);
  // A value already marked Local is not shifted a second time.
  EXPECT_EQ(local.ToLocalTime(), local);
  EXPECT_EQ(local.ToUniversalTime(), utc);
  EXPECT_EQ(utc.ToUniversalTime().Ticks(), utc.Ticks());
  // An unspecified value is read as local time.
  EXPECT_EQ(DateTime(2020, 1, 1, 2, 0, 0).ToUniversalTime(), utc);
  // Shifts past the ends are clamped, not refused.
  EXPECT_EQ(DateTime(0, DateTimeKind::Local).ToUniversalTime().Ticks(), 0);
  EXPECT_EQ(DateTime(DateTime::kMaxTicks, kUtc).ToLocalTime().Ticks(), DateTime::kMaxTicks);
  EXPECT_EQ(TimeUtils::FromUnixSecondsLocal(0), DateTime(1970, 1, 1, 2, 0, 0));
}

TEST_F(DeviceTimeTest, FlooredSecondsConvertTheKindAndTruncatedOnesDoNot) {
  const DateTime local = DateTime::Now();
  // Local 14:00 is first converted to universal time and floors to 1591012800, while the
  // truncating call takes the ticks as they stand and gives 1591020000.
  EXPECT_EQ(TimeUtils::ToUnixSecondsFloor(local), TimeUtils::ToUnixSeconds(local) - 7200);
  EXPECT_EQ(TimeUtils::ToUnixMillis(local), TimeUtils::ToUnixMillis(DateTime::UtcNow()) + 7200000);
}

}  // namespace
}  // namespace riposte
