// Window 30 through the window registry: three quests (a bar, a mark, a completed one with its
// countdown and price) in their slots, the badge count reset by the opening, and its golden.
#include "screens/windows/daily_quest_window_prefab.h"

#include <gtest/gtest.h>

#include <memory>

#include "core/services/game_content.h"
#include "online/online_services.h"
#include "data/content_service.h"
#include "data/content_tables.h"
#include "online/quests/daily_quest_service.h"
#include "online/quests/daily_quest_window.h"
#include "platform/engine/application.h"
#include "tests/support/daily_quest_host_fake.h"
#include "tests/support/daily_quest_records.h"
#include "tests/support/golden_picture.h"
#include "tests/support/window_host_fixture.h"
#include "ui/windows/window_helpers.h"
#include "ui/windows/window_manager.h"

namespace riposte {
namespace {

// Opens the daily quest window on the program's shared quest service, with a fake host whose clock
// stands still. The table gives each quest its text and goal kind, the applied quests give
// progress and finish time, and the two are joined by quest id. SetUp therefore fills the table,
// sets the host and clock, and only then applies the quests; TearDown takes the host out again
// because the service outlives the test.
constexpr std::int64_t kNowMs = 1'800'000'000'000;

class DailyQuestWindowPrefabTest : public testing::WindowHostTest {
 protected:
  void SetUp() override {
    WindowHostTest::SetUp();
    DailyQuestWindowPrefab::Register();
    auto table = std::make_shared<DailyQuestTable>();
    // Together these give the third quest's numbers. Of 3600 seconds 1200 have passed, so 2400 are
    // left, shown as 40:00. That is less than one step of 3600 but is charged as a whole one, at
    // 10 gems.
    table->RefreshDelaySeconds = 3600;
    table->ForceStepSeconds = 3600;
    table->ForceGemsPerStep = 10;
    // The ids must be those of the quests applied below, since a quest carries no text or goal
    // kind of its own here.
    for (const auto& [id, kind, text] : std::vector<std::tuple<int, int, const char*>>{
             {21, 2, "Play 5 fights"}, {22, 3, "Deal 2000 damage"}, {23, 9, "Fight 3 times"}}) {
      DailyQuestDef def;
      def.id = id;
      def.description = text;
      def.goal.kind = kind;
      table->quests[id] = def;
    }
    GameContent::Service()->SetDailyQuests(table);
    service_ = OnlineServices::Current().Quests();
    service_->SetHost(host_);
    host_->nowMs = kNowMs;
    // Resets the shared service before the new quests go in; after Apply it would come too late to
    // give a known start.
    service_->OnWentOffline();
    service_->Apply(testing::MakeQuests({
        testing::MakeQuest({.id = 21, .cur = 2, .max = 5, .rating = 25}),
        testing::MakeQuest({.id = 22, .cur = 800, .max = 2000, .gems = 10, .rating = 25}),
        // Completed 20 minutes ago: 40 minutes left, one step of the price.
        testing::MakeQuest({.id = 23, .cur = 3, .max = 3, .finishMs = kNowMs - 1'200'000, .rating = 25}),
    }));
    // Starts above zero, so that the 0 expected after the opening proves a reset.
    service_->SetNewQuestCount(2);
  }
  void TearDown() override {
    service_->SetHost(nullptr);
    service_->OnWentOffline();
    WindowHostTest::TearDown();
  }
  std::shared_ptr<testing::RecordingDailyQuestHost> host_ = std::make_shared<testing::RecordingDailyQuestHost>();
  std::shared_ptr<DailyQuestService> service_;
};

TEST_F(DailyQuestWindowPrefabTest, OpensWithAViewPerQuestAndResetsTheBadge) {
  auto window = engine::RefCast<DailyQuestWindow>(WindowHelpers::ShowDailyQuests());
  ASSERT_TRUE(window);
  Frames(2);
  EXPECT_EQ(service_->NewQuestCount(), 0);
  ASSERT_EQ(window->Views.size(), 3u);
  // The views follow the order in which the quests were applied. The two active ones list rewards,
  // the completed one a price instead.
  EXPECT_EQ(window->Views[0]->DumpState(), "quest=21 active bar rewards=200");
  EXPECT_EQ(window->Views[1]->DumpState(), "quest=22 active mark rewards=160");
  EXPECT_EQ(window->Views[2]->DumpState(), "quest=23 completed price=10");
  // Exact to the second because the host's clock does not move while the frames run.
  EXPECT_EQ(window->Views[2]->timerLabel->GetText(), "40:00");
  EXPECT_EQ(window->titleLabel->GetText(), "Daily quests");
  EXPECT_FALSE(log().Contains(engine::LogType::Error, "Destroying assets")) << "the prefab's parts are assets";
}

TEST_F(DailyQuestWindowPrefabTest, LooksAsItsGolden) {
  engine::Application::set_isPlaying(true);
  ASSERT_TRUE(WindowHelpers::ShowDailyQuests());
  Frames(3);
  testing::ExpectFrameLooksLikeGolden("tests/screens/golden/window_30.png");
}

}  // namespace
}  // namespace riposte
