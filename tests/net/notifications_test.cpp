/*
 * Checks how Notifications schedules, cancels, clears and describes notifications by looking at
 * what it leaves in the engine's NotificationServices. The fixture stops the clock and sets a
 * one-hour offset, so fire dates and printed times can be compared exactly. Since time never
 * advances by itself, a test calls DeliverDue to move due notifications from the scheduled list to
 * the delivered one.
 */
#include "net/notifications.h"

#include <gtest/gtest.h>

#include "platform/engine/device_clock.h"
#include "platform/engine/notification_services.h"
#include "tests/support/engine_fixture.h"

namespace riposte {
namespace {

using engine::DeviceClock;
using engine::NotificationServices;
using engine::NotificationType;

// 2026-12-19 07:05:03 on a clock that stands still.
constexpr int64_t kNow = DeviceClock::kUnixEpochTicks + int64_t{1797663903} * 10'000'000;

class NotificationsTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // With an hour between local and UTC time, a fire date computed from the wrong one would be
    // 3600 seconds off and fail.
    DeviceClock::SetFixedOffsetSeconds(3600);
    DeviceClock::SetFixedUtcTicks(kNow);
  }
  // Usable only while every scheduled notification carries user info with an "id" entry.
  static std::vector<std::string> ScheduledIds() {
    std::vector<std::string> ids;
    for (const auto& n : NotificationServices::scheduledLocalNotifications())
      ids.push_back(n->userInfo()->at("id"));
    return ids;
  }
  size_t InfoLines() { return log().Count(engine::LogType::Log); }
};

TEST_F(NotificationsTest, ScheduleCarriesTheIdAndFiresAfterTheDelay) {
  Notifications::ScheduleLocal(7, "title", "Come back", 3600);
  const auto scheduled = NotificationServices::scheduledLocalNotifications();
  ASSERT_EQ(scheduled.size(), 1u);
  EXPECT_EQ(*scheduled[0]->userInfo(), (engine::LocalNotification::UserInfo{{"id", "7"}}));
  EXPECT_EQ(scheduled[0]->fireDate(),
            DeviceClock::LocalNowTicks() + int64_t{3600} * DeviceClock::kTicksPerSecond);
  EXPECT_EQ(scheduled[0]->alertBody(), "Come back");
  // A negative id and a zero delay are accepted. The list keeps the order of scheduling: 7 stays
  // ahead of -3 although it fires an hour later.
  Notifications::ScheduleLocal(-3, "", "", 0);
  EXPECT_EQ(ScheduledIds(), (std::vector<std::string>{"7", "-3"}));
}

TEST_F(NotificationsTest, CancelByIdTakesEveryMatchInBothListsAndNothingElse) {
  Notifications::ScheduleLocal(7, "", "a", 0);
  Notifications::ScheduleLocal(7, "", "b", 10);
  Notifications::ScheduleLocal(8, "", "c", 10);
  auto bare = engine::LocalNotification::Create();  // no user info: skipped
  bare->set_fireDate(DeviceClock::LocalNowTicks() + DeviceClock::kTicksPerSecond);
  bare->Schedule();
  NotificationServices::DeliverDue(DeviceClock::LocalNowTicks());  // "a" is delivered
  ASSERT_EQ(NotificationServices::localNotificationCount(), 1);
  const size_t before = InfoLines();
  // An id without a match removes nothing and logs nothing.
  Notifications::CancelById(9);
  EXPECT_EQ(InfoLines(), before);
  EXPECT_EQ(NotificationServices::scheduledLocalNotifications().size(), 3u);
  Notifications::CancelById(7);
  // Two matches, "a" among the delivered and "b" among the scheduled, give two log lines.
  EXPECT_EQ(InfoLines(), before + 2);
  EXPECT_EQ(NotificationServices::localNotificationCount(), 0);
  const auto left = NotificationServices::scheduledLocalNotifications();
  ASSERT_EQ(left.size(), 2u);
  EXPECT_EQ(left[0]->alertBody(), "c");
  EXPECT_EQ(left[1], bare);
}

TEST_F(NotificationsTest, ClearLocalEmptiesEverythingAndRegistersOnlyWhenAsked) {
  for (bool again : {false, true}) {
    // Starting from Badge alone makes both outcomes visible: None without a new registration, all
    // three types with one.
    NotificationServices::RegisterForNotifications(NotificationType::Badge, true);
    // The zero delay gives DeliverDue something to deliver while the 60-second one stays
    // scheduled, so each list has an entry to clear.
    Notifications::ScheduleLocal(1, "", "x", 0);
    Notifications::ScheduleLocal(2, "", "y", 60);
    NotificationServices::DeliverDue(DeviceClock::LocalNowTicks());
    NotificationServices::AddRemoteNotification();
    Notifications::ClearLocal(again);
    EXPECT_TRUE(NotificationServices::scheduledLocalNotifications().empty());
    EXPECT_EQ(NotificationServices::localNotificationCount(), 0);
    EXPECT_EQ(NotificationServices::remoteNotificationCount(), 0);
    EXPECT_EQ(NotificationServices::registeredForRemoteNotifications(), again);
    EXPECT_EQ(NotificationServices::enabledNotificationTypes(),
              again ? NotificationType::Alert | NotificationType::Badge | NotificationType::Sound
                    : NotificationType::None);
  }
}

TEST_F(NotificationsTest, DescribeCountsAndBlocks) {
  EXPECT_EQ(Notifications::Describe(),
            "Notifications\ndelivered local: 0\nenabled types: None\nscheduled local: 0\n"
            "delivered local: 0\ndelivered remote: 0\n");
  // Must be set before ClearLocal(true), whose registration then fails and leaves the error for
  // Describe.
  NotificationServices::SetRegistrationFailure("no permission");
  Notifications::ClearLocal(true);
  Notifications::ScheduleLocal(7, "", "Come back", 3600);
  const std::string text = Notifications::Describe();
  EXPECT_NE(text.find("registration error: no permission\n"), std::string::npos) << text;
  EXPECT_NE(text.find("scheduled local: 1\n  #0: id 7\n    body: Come back\n"), std::string::npos)
      << text;
  // Local time: 07:05:03 UTC plus the one-hour offset plus the 3600-second delay.
  EXPECT_NE(text.find("fires: 2026-12-19 09:05:03.000"), std::string::npos) << text;
}

}  // namespace
}  // namespace riposte
