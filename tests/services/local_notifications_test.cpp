/*
 * Checks how local notices are scheduled, cancelled and cleared, with the device clock held still
 * so that due times can be worked out by hand. The tests schedule by kind bit or through the call
 * for one kind, then read back the list of scheduled notices and the counts of registrations and
 * clears. The clock is static state shared by the whole process, so the fixture sets it before
 * each test and returns it to the system afterwards. The last test schedules nothing and looks up
 * the notice texts in two languages.
 */
#include "services/local_notifications.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "platform/engine/device_clock.h"
#include "platform/engine/notification_services.h"
#include "tests/support/localized_fixture.h"
#include "ui/text/localization.h"

namespace riposte {
namespace {

using engine::DeviceClock;

class LocalNotificationsTest : public ::testing::Test {
 protected:
  // The fixed moment lies 1,700,000,000 seconds after the Unix epoch, in ticks. The LL suffix
  // keeps the product at 64 bits or more whatever the type of the tick constant.
  static constexpr int64_t kNow = DeviceClock::kUnixEpochTicks + 1'700'000'000LL * DeviceClock::kTicksPerSecond;
  void SetUp() override {
    DeviceClock::SetFixedUtcTicks(kNow);
    // An offset other than zero is needed: with 0, a due time wrongly based on UTC would still
    // pass.
    DeviceClock::SetFixedOffsetSeconds(3600);
  }
  void TearDown() override { DeviceClock::UseSystem(); }

  // Keeps the order and the duplicates of the schedule, so one comparison checks both.
  static std::vector<int> Ids(const LocalNotifications& notices) {
    std::vector<int> ids;
    for (const LocalNotice& notice : notices.Scheduled()) ids.push_back(notice.id);
    return ids;
  }
};

TEST_F(LocalNotificationsTest, EachKindIsScheduledOnTheLocalClockAndCancelledByItsBit) {
  struct Case {
    int kind;
    const char* text;  // the caller's text, for the kinds that take one
  };
  const Case cases[] = {{1, ""}, {2, ""}, {4, ""}, {8, ""}, {16, "sword ready"}, {32, "forge done"}, {64, ""}, {128, ""}};
  for (const Case& c : cases) {
    // A new object for each kind, so the list holds one notice at most and index 0 is the one just
    // scheduled.
    LocalNotifications notices(true);
    notices.ScheduleKind(c.kind, 90, c.text);
    ASSERT_EQ(Ids(notices), std::vector<int>{c.kind}) << c.kind;
    const LocalNotice& notice = notices.Scheduled()[0];
    EXPECT_EQ(notice.delaySeconds, 90) << c.kind;
    // Local time (one hour ahead here) plus the delay.
    EXPECT_EQ(notice.dueLocalTicks, kNow + (3600 + 90) * DeviceClock::kTicksPerSecond) << c.kind;
    if (*c.text) {
      EXPECT_EQ(notice.text, c.text);
    }
    // This kind builds its text from the delay: with 90 seconds it is the fixed text followed by
    // "90".
    if (c.kind == 64) {
      EXPECT_EQ(notice.text, std::string(LocalNotifications::kDeveloperText) + "90");
    }
    notices.CancelKind(c.kind);
    EXPECT_TRUE(notices.Scheduled().empty()) << c.kind;
  }
}

TEST_F(LocalNotificationsTest, ACancelRemovesEveryNoticeOfItsKindAndNoOther) {
  LocalNotifications notices(true);
  // Scheduling again without a cancel adds a second notice of the same id.
  notices.ScheduleKind1(10);
  notices.ScheduleKind8(20);
  notices.ScheduleKind1(30);
  EXPECT_EQ(Ids(notices), (std::vector<int>{1, 8, 1}));
  notices.Cancel1();
  EXPECT_EQ(Ids(notices), std::vector<int>{8});
  // Values that are no kind bit change nothing.
  notices.ScheduleKind(3, 10);
  // The 3 scheduled above is the bits 1 and 2 together and is not split into two notices. 0 has no
  // bit, and 256 lies just past the highest kind, 128.
  notices.CancelKind(0);
  notices.CancelKind(256);
  EXPECT_EQ(Ids(notices), std::vector<int>{8});
  notices.CancelAll();
  EXPECT_TRUE(notices.Scheduled().empty());
}

TEST_F(LocalNotificationsTest, SwitchedOffNothingIsScheduledAndSwitchingClearsOnce) {
  // Built switched off, the object does not register, and even an explicit ClearAll is not
  // counted.
  LocalNotifications off(false);
  EXPECT_EQ(off.RegisteredCount(), 0);
  off.ScheduleKind1(10);
  off.ScheduleKind16("text", 10);
  off.ClearAll();
  EXPECT_TRUE(off.Scheduled().empty());
  EXPECT_EQ(off.ClearedCount(), 0);

  LocalNotifications on(true);
  EXPECT_EQ(on.RegisteredCount(), 1);
  // Taken as a baseline, so the checks do not depend on how many clears the constructor made.
  const int cleared = on.ClearedCount();
  // Setting the state it already has must neither register again nor clear, or notices already
  // scheduled would be lost.
  on.SetEnabled(true);
  EXPECT_EQ(on.RegisteredCount(), 1);
  EXPECT_EQ(on.ClearedCount(), cleared);
  on.ScheduleKind2(5);
  // Switching off clears everything and does not register.
  on.SetEnabled(false);
  EXPECT_TRUE(on.Scheduled().empty());
  EXPECT_EQ(on.ClearedCount(), cleared + 1);
  EXPECT_EQ(on.RegisteredCount(), 1);
  on.ScheduleKind2(5);
  EXPECT_TRUE(on.Scheduled().empty());
}

TEST_F(LocalNotificationsTest, ClearingAfterAMoveCancelsEverythingScheduled) {
  LocalNotifications notices(true);
  notices.ScheduleKind1(10);
  notices.ScheduleKind128(10);
  const int cleared = notices.ClearedCount();
  notices.ClearAll();
  EXPECT_TRUE(notices.Scheduled().empty());
  EXPECT_EQ(notices.ClearedCount(), cleared + 1);
}

TEST_F(LocalNotificationsTest, AHugeDelayIsHeldAtTheClocksLimitRatherThanWrapping) {
  LocalNotifications notices(true);
  notices.ScheduleKind1(std::numeric_limits<int64_t>::max());
  // The first delay overflows when it is turned into ticks. This one still fits after the
  // multiplication and overflows only when the local time is added, so both steps need the limit.
  // The negative extreme below is held at the minimum.
  notices.ScheduleKind2(std::numeric_limits<int64_t>::max() / DeviceClock::kTicksPerSecond);
  notices.ScheduleKind8(std::numeric_limits<int64_t>::min());
  ASSERT_EQ(notices.Scheduled().size(), 3u);
  EXPECT_EQ(notices.Scheduled()[0].dueLocalTicks, std::numeric_limits<int64_t>::max());
  EXPECT_EQ(notices.Scheduled()[1].dueLocalTicks, std::numeric_limits<int64_t>::max());
  EXPECT_EQ(notices.Scheduled()[2].dueLocalTicks, std::numeric_limits<int64_t>::min());
}

TEST_F(LocalNotificationsTest, TheDevelopmentBuildSchedulesTheGatedKinds) {
  LocalNotifications notices(true);
  // Kinds 4 and 32 depend on this answer, so a build where it is false stops here with a clear
  // cause instead of at the list below.
  ASSERT_TRUE(notices.CanSchedule());
  notices.ScheduleKind4(1);
  notices.ScheduleKind32("x", 1);
  EXPECT_EQ(Ids(notices), (std::vector<int>{4, 32}));
}

class ShippedNotificationTextsTest : public testing::LocalizedEngineTest {};

TEST_F(ShippedNotificationTextsTest, BothLanguagesCarryTheTextOfEveryNotice) {
  for (const char* code : {"en", "de"}) {
    // Checked first because the result of the same lookup is passed straight to SetLanguage.
    ASSERT_TRUE(Localization::FindLanguage(code)) << code;
    Localization::SetLanguage(Localization::FindLanguage(code), false);
    for (const char* alias : {LocalNotifications::kReturnReminderAlias, LocalNotifications::kFightAgainAlias,
                              LocalNotifications::kEnergyNextAlias, LocalNotifications::kEnergyFullAlias,
                              LocalNotifications::kRaidCooldownAlias}) {
      EXPECT_TRUE(Localization::Contains(alias)) << code << ": " << alias;
    }
  }
}

}  // namespace
}  // namespace riposte
