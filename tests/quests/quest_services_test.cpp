/*
 * Calls made on a QuestServices object must arrive at the services object it wraps, which records
 * them for the checks.
 */
#include "quests/quest_services.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/support/game_services_fake.h"

namespace riposte {
namespace {

// The services under the script runtime also count the notifications' clearing.
class PlatformCalls : public testing::RecordingGameServices {
 public:
  void ClearNotifications() override { ++cleared; }
  int cleared = 0;
};

TEST(QuestServicesTest, TheJournalAndTheNotificationsClearingReachTheWrappedServices) {
  auto inner = std::make_shared<PlatformCalls>();
  QuestServices services(inner);
  // The event number and its texts must arrive unchanged and in order, since the recorded pair is
  // compared whole.
  services.AddJournalEvent(4, {"5", "reward", "false"});
  services.ClearNotifications();
  ASSERT_EQ(inner->journal.size(), 1u);
  EXPECT_EQ(inner->journal[0].first, 4);
  EXPECT_EQ(inner->journal[0].second, (std::vector<std::string>{"5", "reward", "false"}));
  EXPECT_EQ(inner->cleared, 1);
}

}  // namespace
}  // namespace riposte
