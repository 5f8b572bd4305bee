// The daily quests against the project's game server: the login's list arrives silently, a
// scripted completion reaches the completed list, a free renewal brings a new quest that counts,
// and a forced renewal without the gems shows the 10004 dialog once.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

#include "core/services/game_content.h"
#include "online/online_services.h"
#include "data/content_service.h"
#include "data/content_tables.h"
#include "online/common_ui/server_error_dialog.h"
#include "online/online_session.h"
#include "online/quests/daily_quest_service.h"
#include "support/game_server_client_fixture.h"
#include "tests/support/recorded_window_host.h"
#include "ui/ui_hosts.h"

namespace riposte {
namespace {

// A fixed start time in milliseconds, so renewal dates and prices do not depend on when the test
// runs.
constexpr std::int64_t kDailyQuestServerStartMs = 1700000000000;

class DailyQuestServerTest : public testing::GameServerClientTest {
 protected:
  void SetUp() override {
    GameServerClientTest::SetUp();
    windows_ = std::make_shared<testing::RecordedWindowHost>();
    UiHosts::Modify([this](UiHosts& hosts) { hosts.windows = windows_; });
    // A free renewal comes round every 21600 seconds, or six hours. A forced one costs 10 gems for
    // each started step of 3600 seconds.
    auto table = std::make_shared<DailyQuestTable>();
    table->RenewIntervalSeconds = 21600;
    table->RefreshDelaySeconds = 3600;
    table->ForceStepSeconds = 3600;
    table->ForceGemsPerStep = 10;
    GameContent::Service()->SetDailyQuests(table);
    // Set before the server and client start, so neither begins on another time.
    manualClockMs_ = kDailyQuestServerStartMs;
    // The player owns no gems, which is what makes the server refuse the forced renewals later on.
    StartServerAndClient(31, {"player u1 Hero gems 0"});
    ASSERT_TRUE(LogIn("u1"));
    service_ = OnlineServices::Current().Quests();
    ASSERT_TRUE(service_);
  }
  void TearDown() override {
    // Let go before the base class takes down the client the service belongs to.
    service_.reset();
    UiHosts::Modify([](UiHosts& hosts) { hosts.windows = nullptr; });
    GameServerClientTest::TearDown();
  }
  // Keeps the order of the list, so the tests can see where a renewed quest was placed. Gives an
  // empty list until the first one has arrived.
  std::vector<std::int32_t> Ids() const {
    std::vector<std::int32_t> ids;
    if (service_->Quests()) {
      for (const auto& q : service_->Quests()->get_quests()) ids.push_back(q->get_id());
    }
    return ids;
  }
  // Needs a list to have arrived, as it does not check for one. Null means the id is not in the
  // current list.
  std::shared_ptr<const protocol::DailyQuest> QuestOf(std::int32_t id) const {
    for (const auto& q : service_->Quests()->get_quests()) {
      if (q->get_id() == id) return q;
    }
    return nullptr;
  }

  std::shared_ptr<testing::RecordedWindowHost> windows_;
  std::shared_ptr<DailyQuestService> service_;
};

TEST_F(DailyQuestServerTest, TheServersQuestsCompleteRenewAndRefuseAForcedRenewalWithoutGems) {
  ASSERT_TRUE(Pump([&] { return service_->Quests() != nullptr; }));
  EXPECT_EQ(Ids(), (std::vector<std::int32_t>{21, 22, 23}));
  EXPECT_EQ(service_->NewQuestCount(), 0) << "the login's list is a first list";
  EXPECT_TRUE(service_->HasActiveQuest());

  // The content's goal: five fights.
  ASSERT_FALSE(server_->Execute("quest u1 21 4"));
  // The quest is looked up anew on each turn, because an update may replace the list and its
  // records.
  ASSERT_TRUE(Pump([&] { return QuestOf(21) && QuestOf(21)->get_cur_progress() == 4; }));
  EXPECT_FALSE(service_->HasCompletedQuests());
  EXPECT_EQ(QuestOf(21)->get_max_progress(), 5);
  // Progress is added to what is there: 4 and 1 make 5, the maximum, and the quest completes.
  ASSERT_FALSE(server_->Execute("quest u1 21 1"));
  ASSERT_TRUE(Pump([&] { return service_->HasCompletedQuests(); }));
  EXPECT_EQ(service_->CompletedQuests().front()->get_id(), 21);

  service_->Renew(*QuestOf(22));
  ASSERT_TRUE(Pump([&] { return QuestOf(24) != nullptr; }));
  // The new quest 24 takes the place of 22 in the middle and is not added at the end.
  EXPECT_EQ(Ids(), (std::vector<std::int32_t>{21, 24, 23}));
  EXPECT_EQ(service_->NewQuestCount(), 1);
  ASSERT_TRUE(QuestOf(24)->get_last_renew_date());
  EXPECT_FALSE(service_->CanRenew(*QuestOf(24))) << "the next free renewal waits six hours";

  const auto done = QuestOf(21);
  // A price of 0 would stop the request in the client. Being above 0, it lets both requests reach
  // the server, so the refusal tested is the server's.
  ASSERT_GT(service_->GetForceRenewPrice(*done), 0);
  service_->ForceRenew(*done);
  service_->ForceRenew(*done);
  ASSERT_TRUE(Pump([&] { return ServerErrorDialog::IsOpen(DailyQuestService::kNotEnoughGems); }));
  // The condition is never true, so this pumps for its full time and gives the second refusal the
  // chance to arrive before the dialogs are counted.
  Pump([&] { return false; });  // the second answer too
  const auto& shown = ServerErrorDialog::Instance().ShownCodes();
  EXPECT_EQ(std::count(shown.begin(), shown.end(), DailyQuestService::kNotEnoughGems), 1) << "one dialog for the two refusals";
  EXPECT_EQ(Ids(), (std::vector<std::int32_t>{21, 24, 23})) << "a refusal leaves the list";
}

}  // namespace
}  // namespace riposte
